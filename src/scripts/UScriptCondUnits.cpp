// Conditions on how often an event fired and on a unit known by its unique
// name, the random pick of a unit, and the counts of controlled areas,
// victory points and units.
#include <cstdint>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/UScriptCondKit.h"
#include "scripts/UScriptEngine.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using condkit::HasWord;
using condkit::IntOf;
using condkit::RegionNameOf;
using condkit::Verdict;

namespace {

// A die of the value's faces; 1 for fewer than one face.
int32_t countDie(int32_t faces) {
    return faces >= 1 ? Dice(faces) : 1;
}

// The comparison of the unit counts: "=", "<=", ">=", with "<" and ">" only
// where the keyword has them, and "DICE", which holds while the count stays
// below the roll. Writes the keyword's line; any other operator tests and
// writes nothing.
void compareCount(TScriptEngine& e, const char* keyword, const std::string& op, int32_t n,
                  int32_t v, bool strict) {
    const std::string label = std::string(keyword) + " evaluated:";
    // `fails` is the negated test: "=" passes n != v. The flag is raised before Verdict reads the
    // engine, so the logged verdict already includes this test. It is not lowered here, so an
    // earlier failure stands.
    auto line = [&](bool fails, const TLogValues& middle) {
        if (fails) e.ConditionsFlag = 1;
        TLogValues values{label, "Checking"};
        values.insert(values.end(), middle.begin(), middle.end());
        values.emplace_back(Verdict(e));
        e.Report(values);
    };
    if (op == "=")
        line(n != v, {v, "equal to", n});
    else if (op == "<=")
        line(n > v, {n, "at most equal to", v});
    else if (op == ">=")
        line(n < v, {n, "at least equal to", v});
    else if (strict && op == "<")
        line(n >= v, {n, "lower than", v});
    else if (strict && op == ">")
        line(n <= v, {n, "greater than", v});
    else if (op == "DICE") {
        // The roll is drawn once and kept, since the test and the log must show the same number. A
        // count of 3 holds against a roll of 4 and fails against a roll of 3. A value of 0 or less
        // gives a roll of 1, which a count of 0 still stays below.
        const int32_t roll = countDie(v);
        line(n >= roll, {n, "vs Dice Roll of ", roll});
    }
}

bool isMapRegion(int32_t uid) {
    return uid >= 0 && uid < RegionDefs().Count();
}

// Null covers a missing game, missing region records and a UID outside them alike, so callers test
// one pointer. For a single region, PickUnit and CountUnits turn null into an error; the area
// walks that use it leave the region out of the bag or the total.
const TRegionCmn* regionStateOf(const TScriptEngine& e, int32_t uid) {
    return e.Owner && e.Owner->RegionCmns && uid >= 0 && uid < e.Owner->RegionCmns->Count()
               ? e.Owner->RegionCmns->Get(uid)
               : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Events and unique units

int32_t TScriptEngine::EvalEvent(const plat::TStringList& params) {
    // The return value counts errors in the script line, while the outcome of the condition goes
    // to ConditionsFlag, where 1 means failed. A malformed line therefore returns 1 and leaves the
    // flag as it was.
    if (params.Count() != 3) {
        Report(
            {"=> EvalEvent command, need to have 3 parameters: Name of Event, Operator (=, >=, "
             "<=) and number of occurences"});
        return 1;
    }
    const int32_t count = IntOf(params[2]);
    const TEventState* state =
        Owner && Owner->EventStates ? Owner->EventStates->FindByName(params[0]) : nullptr;
    // An event without a state fails the condition under every operator, so "=" with a count of 0
    // does not hold for it. This is no script error, hence the return of 0.
    if (!state) {
        ConditionsFlag = 1;
        Report({"EvalEvent evaluated:", params[0],
                "is unknown (or not referenced yet), Conditions set to False"});
        return 0;
    }
    const std::string op = plat::trim(params[1]);
    const int32_t o = state->Occurences;
    const std::string& n = state->Name;
    auto line = [&](bool holds, const TLogValues& middle) {
        if (!holds) ConditionsFlag = 1;
        TLogValues values{"EvalEvent evaluated:", "Checking"};
        values.insert(values.end(), middle.begin(), middle.end());
        values.emplace_back(Verdict(*this));
        Report(values);
    };
    // With 3 occurrences and a count of 3, "=", "<=" and ">=" hold while "<" and ">" fail. An
    // operator outside these five leaves ConditionsFlag alone and hands the count to
    // AddToActiveRegistry instead.
    if (op == "=")
        line(o == count, {n, o, "equal to", count});
    else if (op == "<=")
        line(o <= count, {n, o, "at most equal to", count});
    else if (op == ">=")
        line(o >= count, {n, n, o, "at least equal to", count});
    else if (op == "<")
        line(o < count, {n, o, "strictly inferior to", count});
    else if (op == ">")
        line(o > count, {n, n, o, "strictly superior to", count});
    else
        AddToActiveRegistry("EvalEvent", count);
    return 0;
}

// Searches in two passes: units bearing the name, then units holding a sub unit of that name. The
// first one that passes the fixation filter becomes the selection, with or without NOT; NOT
// changes only the flag.
int32_t TScriptEngine::EvalUnqUnit(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 1 || params.Count() > 3) {
        Report(
            {"=> Evaluate Unique Unit command, need to have 1 to 3 parameters: EvalUnqUnit = "
             "<UnitUniqueName> [;FixationType][;NOT]"});
        ++errors;
        // A fourth parameter counts as an error, but the search still runs on the first ones; only
        // an empty list stops here, because params[0] is read below.
        if (params.Empty()) return errors;
    }
    // The whole list is searched, so NOT may stand in second place: "name;NOT" has no fixation
    // type, and its second word, neither FIXED nor a number, filters nothing.
    const bool negated = HasWord("NOT", params);
    // The fixation filter: "FIXED" any fixed unit, a number that type only,
    // anything else (or nothing) every unit.
    bool anyFixed = false, oneType = false;
    int32_t fixType = 0;
    if (params.Count() >= 2) {
        if (plat::asciiUpper(plat::trim(params[1])) == "FIXED")
            anyFixed = true;
        else if (IsNumeric(params[1])) {
            oneType = true;
            fixType = IntOf(params[1]);
        }
    }
    // A numeric 0 is a filter of its own and passes only unfixed units, whereas FIXED passes each
    // unit whose Fixing is not 0.
    auto passes = [&](const TUnit& u) {
        return anyFixed ? u.Fixing != 0 : !oneType || u.Fixing == fixType;
    };
    const std::string name = plat::trim(params[0]);
    // The index yields every unit of the name faction by faction in the
    // factions' order, each faction's in its own order (records, groups,
    // units), as a walk of their unit lists would.
    if (const auto* units = unitsNamed(name)) {
        for (const auto& entry : *units) {
            TUnit* u = entry.second;
            Report({"Unique unit:", name, "found"});
            // A unit of the right name and the wrong fixation does not end the search, since
            // another faction or group may hold a namesake that passes.
            if (!passes(*u)) {
                Report({"... but Fixtype differs"});
                continue;
            }
            SelectForce(*u, false);
            CurrentSubUnit = u->Count() > 0 ? u->Get(0) : nullptr;
            if (negated) ConditionsFlag = 1;
            return errors;
        }
    }
    // Reached only when no unit of that name passed the filter. The lookup is made once and handed
    // to subUnitIn for each faction.
    const auto* elements = subUnitsNamed(name);
    for (int32_t i = 0; Owner && Owner->Factions && i < Owner->Factions->Count(); ++i) {
        TSubUnit* element = subUnitIn(*Owner->Factions->Get(i), name, elements);
        TUnit* u = element ? element->GetUnit() : nullptr;
        if (!u || !passes(*u)) continue;
        SelectForce(*u, false);
        CurrentSubUnit = element;
        Report({"Select Unique unit:", "found as an unit which have a sub unit of name", name});
        if (negated) ConditionsFlag = 1;
        return errors;
    }
    // A namesake with the wrong fixation counts as absent here, so with NOT the condition holds
    // although the name exists. The selection is left as it was.
    if (!negated) ConditionsFlag = 1;
    Report({"Unique unit:", name, "NOT found / FixType differs"});
    return errors;
}

// PickUnit does not touch ConditionsFlag: a pick that fails shows in the cleared selectors, and
// the return value counts only errors in the line or a missing faction.
int32_t TScriptEngine::PickUnit(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report(
            {"=> PickUnit command, need to have 3 parameters, syntax is: PickUnit = "
             "AreaOrRegionUID; UIDType; SubTypeUID"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> PickUnit command, no faction selected"});
        return errors + 1;
    }
    // A line lacking parameters is not read further.
    if (params.Count() < 3) return errors;
    const int32_t uid = IntOf(params[0]);
    const bool areaForm = params[1] == "1";
    const TArea* area = areaForm ? Areas().At(uid) : nullptr;
    if (areaForm && !area) {
        Report({"=> PickUnit command, the Area", uid, "is unknown."});
        ++errors;
    }
    // A region off the map would get a record of the faction.
    if (!areaForm && (!isMapRegion(uid) || !regionStateOf(*this, uid))) {
        Report({"=> PickUnit command, the Region", uid, "is not a region of the map."});
        ++errors;
    }
    const int32_t subType = IntOf(params[2]);
    if (subType > 6) {
        Report({"=> PickUnit command, SubType too high.", subType});
        ++errors;
    }
    // Errors leave before the selectors are cleared, so a faulty line keeps the earlier group,
    // unit and region.
    if (errors > 0) return errors;
    CurrentGroup = nullptr;
    CurrentUnit = nullptr;
    SetSelectedRegion(nullptr);
    RegionList.Clear();
    TFaction* faction = CurrentFaction;
    // Picks in the faction's record of the region; the unit, its group and
    // the record of the group's region become the selection.
    auto pickIn = [&](int32_t region) {
        // Fetch makes a missing record, so the region must have been checked first: the region
        // form does so above, the area form when it fills the bag.
        const TRegion* record = faction->Regions.Fetch(region, true);
        TUnit* u = record ? record->PickRandomUnit(subType, true) : nullptr;
        if (!u) return false;
        SelectForce(*u, false);
        return true;
    };
    // Reads CurrentUnit without a test, so it may run only after pickIn has returned true.
    auto pickedLine = [&](const char* label) {
        Report({label, CurrentUnit->GetName(), "in group",
                CurrentGroup ? CurrentGroup->GetName() : std::string(), "in region",
                SelectedRegionUID(), RegionNameOf(SelectedRegionUID())});
    };
    if (!areaForm) {
        // The record is taken (made when missing) whether or not the region
        // is blocked.
        faction->Regions.Fetch(uid, true);
        // regionStateOf cannot be null here, as the check above refused such a UID. A blocked
        // region is not searched at all; that case and a region without a fitting unit both return
        // 0 with the selectors empty and no line in the log.
        if (regionStateOf(*this, uid)->BlockState == 0 && pickIn(uid))
            pickedLine("PickUnit command, picked this unit");
        return 0;
    }
    TRandomBag bag;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const int32_t region = area->Items(i);
        const TRegionCmn* state = regionStateOf(*this, region);
        if (state && state->BlockState == 0) bag.Add(region, 1, false);
    }
    // Draws until a region yields a unit. The loop needs Draw to take the region out of the bag,
    // or an area without a fitting unit would keep it running forever.
    while (bag.Count() > 0) {
        const int32_t region = bag.Draw(true, true);
        if (!pickIn(region)) continue;
        // Only the area form fills RegionList, and with the one region of the pick; the region
        // form leaves it empty.
        if (SelectedRegion()) RegionList.Add(SelectedRegionUID());
        pickedLine("PickUnit command (Area), picked this unit");
        return 0;
    }
    Report(
        {"PickUnit command, failed to Pick a unit with these parameters (Blocked regions "
         "discarded)",
         params[0], params[1], params[2], "Group, Unit, Region selectors set to nil now."});
    return 0;
}

// ---------------------------------------------------------------------------
// Counts

int32_t TScriptEngine::CountCtrlAreas(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!CurrentFaction) {
        Report({"=> Count Controlled Areas: No faction selected"});
        ++errors;
    }
    if (params.Count() < 2) {
        Report(
            {"=> Count Controlled Areas: Need the esvIntVar where to store the result, and one "
             "argument for each area evaluated"});
        return errors + 1;
    }
    if (!IsExposedVar(params[0])) {
        Report({"=> Count Controlled Areas: not recognized as an exposed var", params[0]});
        ++errors;
    }
    if (errors > 0 || !Owner || !Owner->RegionCmns) return errors;
    const TRegionCmns& cmns = *Owner->RegionCmns;
    int32_t controlled = 0;
    for (int32_t p = 1; p < params.Count(); ++p) {
        const TArea* area = Areas().At(IntOf(params[p]));
        // An unknown area is reported and skipped. The others are still counted and the result is
        // stored, though the return value is then above 0.
        if (!area) {
            Report({"=> Count Controlled Areas: Area not found", params[p]});
            ++errors;
            continue;
        }
        // The area counts as controlled when the faction's VPs equal all VPs in it. Regions worth
        // 3, 0 and 2 make a total of 5, so holding the first and the last is enough. The sums are
        // 64 bits wide, so a long list cannot overflow them.
        int64_t held = 0, total = 0;
        for (int32_t i = 0; i < area->Count(); ++i) {
            const int32_t region = area->Items(i);
            if (const TRegionCmn* state = regionStateOf(*this, region)) total += state->VP;
            held += cmns.GetOwnedVP(CurrentFaction, region);
        }
        if (held == total) ++controlled;
    }
    SetExposedVar(params[0], controlled);
    Report({"Count Controlled Areas:", CurrentFaction->GetName(), "controls entirely", controlled,
            "area(s), value stored in", params[0]});
    return errors;
}

int32_t TScriptEngine::CountVP(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!CurrentFaction) {
        Report({"=> Count VP: No faction selected"});
        ++errors;
    }
    if (params.Count() != 1) {
        Report({"=> Count VP: Need the esvIntVar where to store the result"});
        return errors + 1;
    }
    if (!IsExposedVar(params[0])) {
        Report({"=> Count VP: not recognized as an exposed var", params[0]});
        ++errors;
    }
    if (errors > 0) return errors;
    // Stores a number and leaves ConditionsFlag alone. GetControlledVP is a different source from
    // the GetVP that EvalVP tests.
    const int32_t vp = CurrentFaction->GetControlledVP();
    SetExposedVar(params[0], vp);
    Report({"Count VP:", CurrentFaction->GetName(), "possess: ", vp, " VP(s), value stored in",
            params[0]});
    return 0;
}

int32_t TScriptEngine::CountUnits(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 6) {
        Report(
            {"=> CountUnits command, need to have 6 parameters, syntax is: EvalUnits = "
             "AreaOrRegionUID; UIDType; FacUID; SubTypeUID; Operator; Value"});
        ++errors;
    }
    // Each check reads only a parameter the line has.
    const bool areaForm = n >= 2 && params[1] == "1";
    const int32_t place = n >= 1 ? IntOf(params[0]) : -1;
    const TArea* area = areaForm ? Areas().At(place) : nullptr;
    if (areaForm && !area) {
        Report({"=> CountUnits command, the Area", place, "is unknown."});
        ++errors;
    }
    // A region off the map would get a record of the faction.
    if (n >= 2 && !areaForm && (!isMapRegion(place) || !regionStateOf(*this, place))) {
        Report({"=> CountUnits command, the Region", place, "is not a region of the map."});
        ++errors;
    }
    TFaction* faction = nullptr;
    if (n >= 3) {
        // The faction comes from the line, by UID or by tag, so this count needs no selected
        // faction, unlike CountUnitDef.
        if (IsNumeric(params[2]))
            faction = Owner && Owner->Factions
                          ? Owner->Factions->GetFactionByUID(IntOf(params[2]), false)
                          : nullptr;
        else
            faction = FactionByTag(params[2]);
        if (!faction) {
            Report({"=> CountUnits command, the Faction", IntOf(params[2]), "is unknown."});
            ++errors;
        }
    }
    const int32_t subType = n >= 4 ? IntOf(params[3]) : -1;
    if (subType > 6) {
        Report({"=> CountUnits command, SubType too high.", subType});
        ++errors;
    }
    // Past this point n is 6, and the faction and the area or region are known to exist, which the
    // code below relies on.
    if (errors > 0) return errors;
    TByteSet subTypes;
    // -1 is 255 once taken modulo 256: every sub-type.
    subTypes.set(static_cast<size_t>(subType & 0xFF));
    int32_t count = 0;
    if (areaForm) {
        // Find makes no record, so regions where the faction has none add nothing; the
        // single-region form below fetches one instead.
        for (int32_t i = 0; i < area->Count(); ++i)
            if (const TRegion* record = faction->Regions.Find(area->Items(i)))
                count = ScriptAdd(count, record->CountUnitsOfSubTypes(subTypes));
    } else if (const TRegion* record = faction->Regions.Fetch(place, true)) {
        count = record->CountUnitsOfSubTypes(subTypes);
    }
    // `strict` is false: "<" and ">" test and log nothing here, while CountUnitDef accepts both.
    compareCount(*this, "CountUnits", plat::trim(params[4]), count, IntOf(params[5]), false);
    return 0;
}

int32_t TScriptEngine::CountUnitDef(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 4) {
        Report(
            {"=> CountUnitDef command, need to have 4 parameters, syntax is: CountUnitDef = "
             "MAPorREGorAreaUID; UnitDefType; Operator; Value"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> CountUnitDef command, no faction selected."});
        ++errors;
    }
    // -1 the whole map, -2 the selected region, else an area.
    int32_t place = -3;
    if (n >= 1) {
        // A text that is no number becomes -3, which matches neither keyword and is then looked up
        // as an area. A written -1 or -2 has the effect of MAP or REG.
        place = params[0] == "MAP" ? -1 : params[0] == "REG" ? -2 : IntOf(params[0], -3);
        if (place != -1 && place != -2 && !Areas().At(place)) {
            Report({"=> CountUnitDef command, unknown Area Alias " + params[0]});
            ++errors;
        }
    }
    if (place == -2 && !SelectedRegion()) {
        Report({"=> CountUnitDef command, no region selected."});
        ++errors;
    }
    const TUnitDef* def = nullptr;
    if (n >= 2) {
        def = UnitDefs().At(IntOf(params[1], -1));
        if (!def) {
            Report({"=> CountUnitDef command, unknown UnitDef Alias " + params[1]});
            ++errors;
        }
    }
    if (errors > 0) return errors;
    const TFaction& f = *CurrentFaction;
    int32_t count = 0;
    auto add = [&](const TRegion* record) {
        if (record) count = ScriptAdd(count, record->CountUnitsOfDef(def, true));
    };
    if (place == -1) {
        // The faction's own records: a region where it has none adds
        // nothing.
        for (int32_t i = 0; i < f.Regions.Count(); ++i) add(f.Regions.Get(i));
    } else if (place == -2) {
        add(f.Regions.Find(SelectedRegionUID()));
    } else {
        const TArea* area = Areas().At(place);
        for (int32_t i = 0; i < area->Count(); ++i) add(f.Regions.Find(area->Items(i)));
    }
    compareCount(*this, "CountUnitDef", plat::trim(params[2]), count, IntOf(params[3]), true);
    return 0;
}
