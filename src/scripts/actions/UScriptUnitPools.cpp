// Unit pools, unit types and obsolete generations: a faction's force pool
// of one unit definition, the conversion of its units (on the map, in the
// pool, or both) from one definition or one pool generation to another,
// and the generations of models and structures it no longer builds.
#include <climits>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "scripts/actions/UScriptRecordScope.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using namespace scriptact;

namespace {

// The map conversion passes -1 through here and ChangeUnitType passes INT_MIN, so the lookup has
// to cope with UIDs that belong to no definition. All callers take nullptr as "unknown
// definition".
const TUnitDef* poolUnitDef(int32_t uid) {
    return UnitDefs().At(uid);
}

// The checks ChangeUnitType and ChangeUnitTypeByGen share: count, faction,
// scope and the InFP/OnMap options. Errors counted; stop when the command
// ends at once.
struct TUnitTypeLine {
    int32_t Errors = 0;
    // Errors above 0 does not imply Stop. The callers return early only on Stop; otherwise they
    // carry on and hand back the counted errors at the end.
    bool Stop = false;
    bool InFP = false, OnMap = false;
    TRecordScope Scope;
};

// The parameter count and the faction are checked first and end the command, since the callers
// read params[0] and params[1] and dereference CurrentFaction without testing them again. The
// later checks only add to Errors.
TUnitTypeLine readUnitTypeLine(TScriptEngine& e, const plat::TStringList& p,
                               const std::string& syntax) {
    TUnitTypeLine l;
    // The upper limit of five covers the two leading values plus InFP, OnMap and a scope.
    if (p.Count() < 2 || p.Count() > 5) {
        l.Errors = Fail(e, {"=> ChangeUnitType, need to have from 2 to 6 parameters: " + syntax});
        l.Stop = true;
        return l;
    }
    if (!e.CurrentFaction) {
        l.Errors = Fail(e, {"=> ChangeUnitType command, no faction selected"});
        l.Stop = true;
        return l;
    }
    l.Scope = ReadRecordScope(e, p);
    if (l.Scope.Kind == TRecordScopeKind::Region && !e.SelectedRegion())
        l.Errors += Fail(e, {"=> ChangeUnitType command, no region selected."});
    l.InFP = HasOption("InFP", p);
    l.OnMap = HasOption("OnMap", p);
    // With neither option both conversion steps of the callers are skipped, so nothing is
    // converted and this error is what they return.
    if (!l.InFP && !l.OnMap)
        l.Errors += Fail(e, {"=> ChangeUnitType command, Must be either InFp or OnMap, or both."});
    return l;
}

// Converts the faction's units of the scope: target gives each unit's new
// type (-1: the unit stays). Each region with a conversion is refreshed.
// The last unit converted, or nullptr.
template <class Target>
TUnit* convertUnitsOnMap(TScriptEngine& e, TFaction& f, const TRecordScope& scope,
                         Target&& target) {
    // Overwritten at each conversion, so the order of records, groups and units decides which unit
    // the caller receives.
    TUnit* last = nullptr;
    for (TRegion* record : ScopeRecords(e, f, scope)) {
        // Kept per record, so a region with ten converted units is refreshed once, after its last
        // group, and a region without a conversion is not refreshed.
        bool changed = false;
        for (int32_t g = 0; g < record->Groups.Count(); ++g) {
            TGroup* group = record->Groups.Get(g);
            if (!group) continue;
            for (int32_t u = 0; u < group->Count(); ++u) {
                TUnit* unit = group->Get(u);
                if (!unit) continue;
                const int32_t oldType = unit->UnitType;
                // The unit is asked once per visit, with its type still unchanged. A definition
                // that upgrades to 42, where 42 itself upgrades to 50, therefore leaves the unit
                // at 42 after this visit.
                const int32_t newType = target(*unit);
                const TUnitDef* newDef = poolUnitDef(newType);
                // A target UID without a definition is treated like -1: the unit keeps its type
                // and name, and no line is reported.
                if (newType < 0 || !newDef) continue;
                // Must be a copy taken before the rename below: it is compared with the old
                // definition's name and is also the name shown in the report.
                const std::string before = unit->GetName();
                unit->UnitType = newType;
                // Only a unit that still bears its old definition's name takes the new one. A unit
                // of type "Militia" named "Militia" is renamed, while one named "Town Guard" keeps
                // its name.
                if (const TUnitDef* oldDef = poolUnitDef(oldType); oldDef && before == oldDef->Name)
                    unit->Name = newDef->Name;
                last = unit;
                changed = true;
                e.Report({"ChangeUnitType command", "In Region", record->UID,
                          ScriptRegionName(record), "Unit:", before, "of type", oldType,
                          "converted to type", newType, "Database Name:", newDef->Name});
            }
        }
        if (changed && e.Owner && e.Owner->RegionCmns)
            e.Owner->RegionCmns->Update(record->UID, TRegionCmns::UpdOther);
    }
    return last;
}

// The list to extend comes in as a member function pointer, so both commands share the faction
// check. An empty parameter list returns 0 and adds nothing; the texts are not checked here.
int32_t obsoleteGenerations(TScriptEngine& e, const plat::TStringList& p, const char* name,
                            void (TFaction::*add)(const std::string&)) {
    if (!e.CurrentFaction)
        return Fail(e, {std::string("=> ") + name + " command, no faction selected"});
    for (int32_t i = 0; i < p.Count(); ++i) (e.CurrentFaction->*add)(p[i]);
    return 0;
}

}  // namespace

int32_t TScriptEngine::ChangeUnitPool(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> ChangeUnitPool, need to have exactly two parameters: Alias of "
                            "UnitDef and variation of Force Pool"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeUnitPool command, no faction selected"});
    const int32_t change = IntOr(params[1]);
    // Leaves before the definition is looked up, so a change of 0 with an unknown UID is no error
    // and gives no report.
    if (change == 0) return 0;
    // The fallback -1 sends a parameter without a number to the unknown-definition branch below.
    const int32_t uid = IntOr(params[0], -1);
    const TUnitDef* def = poolUnitDef(uid);
    if (!def) {
        // In triggered mode an unknown definition is a warning and returns 0; otherwise it counts
        // as an error.
        if (TriggeredMode) {
            Report(
                {"[Warning] ChangeUnitPool command, the current faction don't have such unit, "
                 "exiting silently."});
            return 0;
        }
        return Fail(*this, {"=> ChangeUnitPool command, the UnitDef UID given is either negative "
                            "or above the units definitions UID. ",
                            uid});
    }
    CurrentFaction->ChangeForcePool(uid, change);
    // Read back after the change, so the line shows the resulting pool and not the variation.
    Report({"ChangeUnitPool", CurrentFaction->GetName(), "New Force Pool for unit (UID/Name) is",
            uid, def->Name, CurrentFaction->GetForcePool(*def, true)});
    return 0;
}

int32_t TScriptEngine::ChangeUnitType(const plat::TStringList& params) {
    const TUnitTypeLine l = readUnitTypeLine(
        *this, params,
        "ChangeUnitType = <OldUnitDef>;<NewUnitDef>[;InFP][;OnMap][;REGorAREA_AreaUID]");
    if (l.Stop) return l.Errors;
    const int32_t oldUID = IntOr(params[0], INT_MIN);
    const int32_t newUID = IntOr(params[1], INT_MIN);
    const TUnitDef* oldDef = poolUnitDef(oldUID);
    const TUnitDef* newDef = poolUnitDef(newUID);
    // An unknown definition adds no error of its own, but errors already counted by
    // readUnitTypeLine are still returned.
    if (!oldDef) {
        Report(
            {"[Warning] ChangeUnitType command, the current faction don't have such (old) "
             "unit, exiting silently."});
        return l.Errors;
    }
    if (!newDef) {
        Report(
            {"[Warning] ChangeUnitType command, the current faction don't have such (new) "
             "unit, exiting silently."});
        return l.Errors;
    }
    TFaction& f = *CurrentFaction;
    if (l.OnMap) {
        // The test is on the exact old UID, and -1 tells convertUnitsOnMap to leave every other
        // unit alone.
        TUnit* last = convertUnitsOnMap(
            *this, f, l.Scope, [&](const TUnit& u) { return u.UnitType == oldUID ? newUID : -1; });
        // The selection moves to the last converted unit and its group, so later commands act on
        // it. If nothing was converted, the previous selection stays.
        if (last) {
            CurrentUnit = last;
            CurrentGroup = last->GetGroup();
        }
    }
    if (l.InFP) {
        // Has to be read before the conversion, which works on the same pool entry. It only
        // decides the report: ChangePoolUnitType is called even when the pool holds none.
        const bool held = f.ForcePool.ContainsKey(oldUID) && f.ForcePool.GetValue(oldUID) >= 1;
        f.ChangePoolUnitType(oldUID, newUID, -1);
        if (held)
            Report({"ChangeUnitType command", "Force Pool conversion of", oldUID, oldDef->Name,
                    "to", newUID, newDef->Name});
    }
    return l.Errors;
}

// Old types are found by their PoolGeneration text, compared exactly, and each definition supplies
// its own successor, so one command may convert several types to different new ones.
int32_t TScriptEngine::ChangeUnitTypeByGen(const plat::TStringList& params) {
    const TUnitTypeLine l = readUnitTypeLine(
        *this, params,
        "ChangeUnitType = <UnitGeneration>;<TechUpgPath>[;InFP][;OnMap][;REGorAREA_AreaUID]");
    if (l.Stop) return l.Errors;
    const std::string& generation = params[0];
    // Selects the field that holds the successor. Only TechUpgAlt, in upper or lower case, picks
    // the alternative; any other text, even a misspelt one, takes TechAutoUpg without an error.
    int32_t TUnitDef::*path = plat::asciiUpper(params[1]) == "TECHUPGALT" ? &TUnitDef::TechUpgAlt
                                                                          : &TUnitDef::TechAutoUpg;
    TFaction& f = *CurrentFaction;
    // The returned unit is ignored: unlike ChangeUnitType, this command leaves the current unit
    // and group as they were.
    if (l.OnMap)
        convertUnitsOnMap(*this, f, l.Scope, [&](const TUnit& u) {
            const TUnitDef* def = poolUnitDef(u.UnitType);
            // A matching definition with successor 42 gives 42; one whose field is negative leaves
            // the unit as it is, like a definition that does not match.
            return def && def->PoolGeneration == generation ? def->*path : -1;
        });
    // The order matters: without InFP the right side is not evaluated, so the pool is left
    // untouched. The report needs a true result as well.
    if (l.InFP && f.UpgradePoolGeneration(generation, path))
        Report({"ChangeUnitType command",
                "Force Pool conversion, units were found in FP and converted", generation});
    return l.Errors;
}

int32_t TScriptEngine::ObsoleteModelGen(const plat::TStringList& params) {
    return obsoleteGenerations(*this, params, "ObsoleteModelGen", &TFaction::AddObsoleteModelGen);
}

int32_t TScriptEngine::ObsoleteStrucGen(const plat::TStringList& params) {
    return obsoleteGenerations(*this, params, "ObsoleteStrucGen", &TFaction::AddObsoleteStrucGen);
}
