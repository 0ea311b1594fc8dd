// Structure commands: a faction's structure pool and custom structure
// names, the conversion of its structures from one definition to another,
// and the level, breaches, place and removal of chosen structures of the
// selected region. Commands that take out or add several structures
// refresh each region they touched once, when they end.
#include <algorithm>
#include <climits>
#include <memory>

#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "scripts/actions/UScriptRecordScope.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

using namespace scriptact;

namespace {

// Runs the script commands that rework structures, whose owning records belong to the factions,
// one per region, while a common region state lists the structures of all owners. Level, breach
// and removal commands pick their targets from a copy of that common list, and type conversion
// walks the records of one faction. Conversions and moves ask the same refusal check, which reads
// the factions' records directly and therefore sees what the running command has already changed.
// Moves and removals hold back the region refreshes while they work. Most commands need a faction
// or region selected beforehand, and removal itself shifts the region selection as it goes.
const TStrucDef* strucDefAt(int32_t uid) {
    return StrucDefs().At(uid);
}

// Null when the engine has no owner or the owner has no table, so callers must test it before
// asking for a refresh.
TRegionCmns* strucRegionTable(const TScriptEngine& e) {
    return e.Owner ? e.Owner->RegionCmns.get() : nullptr;
}

// Every structure of the region, of every owner, read from the factions'
// own records (the region's shared list is stale while updates wait).
std::vector<TStructure*> liveStructuresOf(const TScriptEngine& e, int32_t regionUID) {
    // The pointers are borrowed from the records that own the structures, so the list is for
    // immediate use and must not be kept across a removal.
    std::vector<TStructure*> out;
    ForEachFaction(e, [&](TFaction& f) {
        if (const TRegion* r = f.Regions.Find(regionUID))
            for (const auto& s : r->Structures.Items()) out.push_back(s.get());
    });
    return out;
}

// Why the region cannot hold the structure under the definition: another
// structure of a definition that allows no duplicate, or, for a structure
// that was not exclusive there before, an exclusive structure of another
// owner (a region's exclusive structures have one owner). Empty when it can.
std::string regionRefusal(const TScriptEngine& e, int32_t regionUID, const TStructure& s,
                          const TStrucDef& def, bool exclusiveThere) {
    // Scanned afresh on each call, so earlier steps of the same command count. If two structures
    // of type 4 are converted to a type 7 that allows no duplicate, the first passes, and the
    // second then meets it and stays.
    for (const TStructure* t : liveStructuresOf(e, regionUID)) {
        // The structure itself may already stand in the region; without this skip it could be
        // taken for its own duplicate.
        if (t == &s) continue;
        // The owner does not matter here: a structure of the same definition held by another
        // faction blocks as well.
        if (t->DefUID == def.UID && !def.CanDuplicate) return "allows no duplicate";
        // exclusiveThere spares a structure that was already exclusive in this region, as it
        // brings no new conflict. Exclusive structures of the same owner may stand together.
        if (def.IsExclusive && !exclusiveThere && t->IsExclusive() && t->FactionUID != s.FactionUID)
            return "holds an exclusive structure of another faction";
    }
    return {};
}

// The selection of ChangeStrucLevel and RemoveStructure: "ByDefUID",
// "ByAttrib" or "ByKind" and the value after a blank.
struct TStrucSelection {
    // Several flags can be set at once, as each keyword is looked for separately; Matches then
    // settles which one counts.
    bool ByDef = false, ByAttrib = false, ByKind = false;
    int32_t DefUID = 0, Kind = 0;
    std::string Attribute;

    // Must be asked before Matches, which falls back to comparing kinds: an empty selection would
    // match all structures of kind 0.
    bool Any() const { return ByDef || ByAttrib || ByKind; }
    // The first selection given decides.
    bool Matches(const TStructure& s) const {
        if (ByDef) return s.DefUID == DefUID;
        if (ByAttrib) return s.HasAttribute(Attribute);
        return s.GetKind() == Kind;
    }
};

// Looks for each keyword among all the parameters, so the selection need not come first for this
// function.
TStrucSelection readStrucSelection(TScriptEngine& e, const plat::TStringList& p) {
    TStrucSelection sel;
    if (std::string v = TScriptEngine::FindParam("ByDefUID", p); !v.empty()) {
        sel.ByDef = true;
        // SplitWords leaves its words in the engine, and Word(1) is the value after the keyword:
        // "ByDefUID 12" gives 12. It has to be read before the next split.
        e.SplitWords(v);
        sel.DefUID = IntOr(e.Word(1));
    }
    if (std::string v = TScriptEngine::FindParam("ByAttrib", p); !v.empty()) {
        sel.ByAttrib = true;
        e.SplitWords(v);
        sel.Attribute = e.Word(1);
    }
    if (std::string v = TScriptEngine::FindParam("ByKind", p); !v.empty()) {
        sel.ByKind = true;
        e.SplitWords(v);
        sel.Kind = IntOr(e.Word(1));
    }
    return sel;
}

// The structures of the selected region, of every owner, in order.
std::vector<TStructure*> selectedRegionStructures(const TScriptEngine& e) {
    // Returned by value, so callers walk their own copy of the list and can remove structures
    // without upsetting their loop. No state for the region gives an empty list.
    const TRegionCmn* s = RegionState(e, e.SelectedRegion());
    return s ? s->Structures : std::vector<TStructure*>{};
}

}  // namespace

int32_t TScriptEngine::ChangeStrucPool(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> ChangeStrucPool, need to have exactly two parameters: Alias of "
                            "StrucDef and variation of Force Pool"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeStrucPool command, no faction selected"});
    // An alias that does not resolve becomes -1, so it goes the same way as a UID without a
    // definition.
    const int32_t uid = IntOr(params[0], -1);
    const int32_t change = IntOr(params[1]);
    const TStrucDef* def = strucDefAt(uid);
    if (!def)
        return Fail(*this, {"=> ChangeStrucPool command, the StrucDef UID given is either "
                            "negative or above the structures definitions UID. ",
                            uid});
    CurrentFaction->ChangeStrucPool(uid, change);
    Report({"ChangeStrucPool", CurrentFaction->GetName(),
            "New Force Pool for structure (UID/Name) is", uid, def->Name,
            CurrentFaction->GetStrucPool(*def)});
    return 0;
}

// Converts matching structures of the selected faction within a scope read from the parameters,
// then optionally the force pool. A structure that its region refuses is reported and skipped
// while the others are still converted.
int32_t TScriptEngine::ChangeStrucType(const plat::TStringList& params) {
    if (params.Count() < 2 || params.Count() > 4)
        return Fail(*this,
                    {"=> ChangeStrucType, need to have from 2 to 4 parameters: "
                     "ChangeStrucType = <OldStrucDef>;<NewStrucDef>[;FP][;REGorAREA_AreaUID]"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeStrucType command, no faction selected"});
    int32_t errors = 0;
    // The scope decides which region records are walked. A region scope needs a selected region
    // and an area scope an existing area; the errors are held back until both definitions have
    // been checked too.
    const TRecordScope scope = ReadRecordScope(*this, params);
    if (scope.Kind == TRecordScopeKind::Region && !SelectedRegion())
        errors += Fail(*this, {"=> ChangeStrucType command, no region selected."});
    // An area that does not exist would quietly convert nothing.
    if (scope.Kind == TRecordScopeKind::Area)
        errors += CheckAreaUID(*this, "ChangeStrucType", scope.AreaUID);
    const int32_t oldUID = IntOr(params[0], INT_MIN);
    const int32_t newUID = IntOr(params[1], INT_MIN);
    const bool pool = HasOption("FP", params);
    const TStrucDef* oldDef = strucDefAt(oldUID);
    if (!oldDef)
        return errors + Fail(*this, {"=> ChangeStrucType command, the Old StrucDef UID given is "
                                     "either negative or above the structures definitions UID. ",
                                     oldUID});
    const TStrucDef* newDef = strucDefAt(newUID);
    if (!newDef)
        return errors + Fail(*this, {"=> ChangeStrucType command, the New StrucDef UID given is "
                                     "either negative or above the structures definitions UID. ",
                                     newUID});
    if (errors) return errors;
    TFaction& f = *CurrentFaction;
    TRegionCmns* table = strucRegionTable(*this);
    for (TRegion* record : ScopeRecords(*this, f, scope)) {
        bool changed = false;
        // The walk only rewrites fields of the structures and neither adds nor removes any, so the
        // record's list stays valid under the loop.
        for (const auto& owned : record->Structures.Items()) {
            TStructure& s = *owned;
            if (s.DefUID != oldUID) continue;
            // A conversion to the same type is not held back by a refusal. The old definition's
            // exclusivity is passed on because a structure that was already exclusive here brings
            // no new conflict.
            if (const std::string why =
                    regionRefusal(*this, record->UID, s, *newDef, oldDef->IsExclusive);
                oldUID != newUID && !why.empty()) {
                Report({"[WARNING] ChangeStrucType command, structure:", s.UID, s.Name,
                        "not converted: region", record->UID, ScriptRegionName(record), why});
                continue;
            }
            // Copied, since the name may be replaced just below and the report still needs the old
            // one.
            const std::string before = s.Name;
            s.DefUID = newUID;
            // A structure still called after its old definition takes the name of the new one; one
            // with a name of its own keeps it.
            if (before == oldDef->Name) s.Name = newDef->Name;
            changed = true;
            Report({"ChangeStrucType command", "In Region", record->UID, ScriptRegionName(record),
                    "Structure:", before, "of type", oldUID, "converted to type", newUID,
                    "Database Name:", newDef->Name});
        }
        // One refresh per record, after all its conversions; a record in which nothing changed
        // gets none.
        if (changed && table) table->Update(record->UID, TRegionCmns::UpdOther);
    }
    if (pool) {
        // Read before the move, which may alter the very entry it tests. It decides only whether a
        // report is written; the move is called either way.
        const bool held = f.StrucPool.ContainsKey(oldUID) && f.StrucPool.GetValue(oldUID) >= 1;
        f.MoveStrucPool(oldUID, newUID, -1);
        if (held)
            Report({"ChangeStrucType command", "Force Pool conversion of", oldUID, oldDef->Name,
                    "to", newUID, newDef->Name});
    }
    return 0;
}

// A faction must be selected, but it does not narrow the choice: matching structures of every
// owner in the region change level.
int32_t TScriptEngine::ChangeStrucLevel(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> ChangeStrucLevel, need to have 2 parameters: ChangeStrucLevel = "
                            "<SelectionType Value>;<LevelChange>"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeStrucLevel command, no faction selected"});
    if (!SelectedRegion()) return Fail(*this, {"=> ChangeStrucLevel command, no region selected"});
    // The fallback marks an amount that did not resolve, so -100 and anything lower is refused
    // with it and -99 is the lowest change accepted.
    const int32_t change = IntOr(params[1], -100);
    if (change <= -100)
        return Fail(*this, {"=> ChangeStrucLevel command, Level Change is not valid."});
    const TStrucSelection sel = readStrucSelection(*this, params);
    if (!sel.Any()) return Fail(*this, {"=> ChangeStrucLevel command, no selection type selected"});
    for (TStructure* s : selectedRegionStructures(*this)) {
        if (!sel.Matches(*s)) continue;
        s->SetLevel(ScriptAdd(s->Level, change));
        // Reads the level back after SetLevel, so the log shows the level the structure really
        // has.
        Report(
            {"ChangeStrucLevel command, structure:", s->UID, s->Name, "new level is:", s->Level});
    }
    return 0;
}

// Lists the destination regions, gathers the structures that fit the stance and the search, draws
// one destination for the whole group, then transfers them one by one. Structures that stay behind
// are reported as warnings and do not count as errors.
int32_t TScriptEngine::MoveStruc(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3)
        errors += Fail(*this, {"=> MoveStruc command, syntax is: MoveStruc = <DestArea>; "
                               "<FactionStance>; <StructureSearchType (one of STRUCKIND, STRUCDEF, "
                               "STRUCSUB, STRUCFAM, STRUCATR) value >"});
    if (!CurrentFaction) errors += Fail(*this, {"=> MoveStruc command, no faction selected"});
    TRegion* source = SelectedRegion();
    if (!source)
        errors += Fail(*this, {"=> MoveStruc command, no region selected, will be used as the "
                               "source region"});
    // Without a parameter or a source there is nothing to read below. A wrong count or a missing
    // faction does not stop the command here, so the region list is still rebuilt in those cases.
    if (params.Count() == 0 || !source) return errors;
    const int32_t sourceUID = source->UID;
    const std::string sourceName = ScriptRegionName(source);

    // This is the engine's own list, so a selection that the script made earlier is lost and the
    // destination regions remain in it afterwards.
    RegionList.Clear();
    // Builds the parameters that the region selection command expects and reuses it. Its result is
    // not looked at; an empty list tells that no destination was found.
    plat::TStringList selector;
    selector.Add(params[0]);
    selector.Add("Squared");
    selector.Add("OwnedCities");
    SelectRegInArea(selector, false, true);
    if (RegionList.Count() == 0 || !CurrentFaction)
        return errors + Fail(*this, {"=> MoveStruc, No region added in Current Regions List can "
                                     "be used as destinations regions"});
    TFaction& self = *CurrentFaction;

    // Without a stance keyword only the selected faction's own structures move. If several are
    // given, the first in the order of the array below wins.
    int32_t stance = 0;  // self, friend, enemy, all
    {
        const char* stances[] = {"StanceSelf", "StanceFriend", "StanceEnemy", "StanceAll"};
        for (int32_t i = 0; i < 4; ++i)
            if (HasOption(stances[i], params)) {
                stance = i;
                break;
            }
    }
    const TStrucSearch search = ReadStrucSearch(params);
    // The selected faction counts as its own friend, and friendship and enmity are asked of the
    // owner towards it. A structure without an owner passes only under StanceAll.
    auto stanceAllows = [&](const TStructure& s) {
        const TFaction* owner = s.Faction;
        switch (stance) {
            case 0:
                return owner == &self;
            case 1:
                return owner == &self || (owner && owner->IsFriend(&self));
            case 2:
                return owner && owner->IsEnemy(&self);
            default:
                return true;
        }
    };
    // Gathered in full before the first transfer, so the moves do not disturb the list being read.
    std::vector<TStructure*> candidates;
    if (const TRegionCmn* state = RegionStateOf(*this, sourceUID))
        for (TStructure* s : state->Structures)
            if (stanceAllows(*s) && search.Matches(s->GetDefinition())) candidates.push_back(s);
    if (candidates.empty()) {
        Report({"[WARNING] MoveStruc, No structure selected in region", sourceUID, sourceName});
        return errors;
    }

    // The destination is drawn among the listed regions other than the
    // source (a region listed twice counts twice); the source only when the
    // list holds nothing else.
    std::vector<int32_t> others;
    // With a list of 5, 8, 9, 9 and source 5, the draw is among 8, 9, 9, so region 9 comes up two
    // times in three.
    for (int32_t i = 0; i < RegionList.Count(); ++i)
        if (RegionList.Items(i) != sourceUID) others.push_back(RegionList.Items(i));
    // The die counts from 1, hence the minus one for the index. It is thrown once, so the group
    // stays together.
    const int32_t dest =
        others.empty() ? sourceUID
                       : others[static_cast<size_t>(Dice(static_cast<int32_t>(others.size())) - 1)];
    const TRegionDef* destDef = RegionDefs().At(dest);
    Report({"MoveStruc, structures", static_cast<int32_t>(candidates.size()), "selected in region",
            sourceUID, sourceName, "moving them to", dest,
            destDef ? destDef->Name : std::string()});

    // Has to exist before the first transfer and lives to the end of the method. Meanwhile the
    // common list may lag behind, which is why the refusal check reads the factions' own records.
    TDeferredRegionUpdates updates(Owner);
    for (TStructure* s : candidates) {
        TFaction* owner = s->Faction;
        // The transfer is an operation of the owner's record of the source region, so without an
        // owner or such a record the structure cannot be moved.
        TRegion* from = owner ? owner->Regions.Find(sourceUID) : nullptr;
        if (!owner || !from) {
            Report({"[WARNING] MoveStruc, structure", s->UID, s->Name,
                    "has no owner and stays in region", sourceUID, sourceName});
            continue;
        }
        const TStrucDef* def = s->GetDefinition();
        // A structure counts as already exclusive at the destination only when that is the source
        // itself; anywhere else it comes in as a newcomer. Without a definition the check is
        // skipped and the transfer decides.
        std::string why =
            def ? regionRefusal(*this, dest, *s, *def, dest == sourceUID && s->IsExclusive())
                : std::string();
        // The transfer is tried only when the region has no objection, and its own refusal is
        // reported in the same way.
        if (why.empty() && !from->TransferStructure(s, dest)) why = "refused it";
        if (!why.empty())
            Report({"[WARNING] MoveStruc, structure", s->UID, s->Name, "stays in region", sourceUID,
                    sourceName, ": region", dest, why});
    }
    return errors;
}

// Gives the whole change to one structure, the first fort in the region's list. With +2 and forts
// at 0 and 3 breaches, the first goes to 2 and the second is merely reported at 3.
int32_t TScriptEngine::ChangeFortBreach(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this,
                    {"=> ChangeFortBreach, need to have 1 parameter: ChangeFortBreach = <Amount>"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeFortBreach command, no faction selected"});
    if (!SelectedRegion()) return Fail(*this, {"=> ChangeFortBreach command, no region selected"});
    int32_t change = IntOr(params[0], -100);
    if (change <= -100)
        return Fail(*this, {"=> ChangeFortBreach command, Breach Change is not valid."});
    const std::vector<TStructure*> all = selectedRegionStructures(*this);
    // The member pointer chooses which structures are visited. The change is captured by reference
    // and set to 0 once used, so later structures are only reported; the result tells whether one
    // took it.
    auto walk = [&](bool (TStructure::*is)() const) {
        bool took = false;
        for (TStructure* s : all) {
            if (!(s->*is)()) continue;
            if (change != 0) {
                // A repair larger than the breaches leaves none, not a debt.
                s->Breaches = std::max(0, ScriptAdd(s->Breaches, change));
                change = 0;
                took = true;
            }
            Report({"ChangeFortBreach command, structure:", s->UID, s->Name,
                    "breaches are now at:", s->Breaches});
        }
        return took;
    };
    const bool positive = change > 0;
    // Cities are visited only when no fort took the change and it adds breaches. A repair in a
    // region without a fort therefore does nothing.
    if (!walk(&TStructure::IsFort) && positive) walk(&TStructure::IsCity);
    return 0;
}

int32_t TScriptEngine::SetStructureCustomNames(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 2)
        errors += Fail(*this, {"=> SetStructureCustomNames: Syntax is SetStructureCustomNames = "
                               "<sfmFamily>;<Name1>;<Name2>;<Name3>;.."});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetStructureCustomNames: No faction selected"});
    if (errors) return errors;
    const int32_t family = IntOr(params[0]);
    // Each name after the family is handed over in the order given, so the count reported below is
    // the number of parameters less one.
    for (int32_t i = 1; i < params.Count(); ++i)
        CurrentFaction->AddStrucCustName(family, params[i]);
    Report({params.Count() - 1, " Structure Custom Names Set for ", CurrentFaction->GetName(),
            " for the family ", params[0]});
    return 0;
}

// Takes out matching structures, all of them or one drawn at random, or lowers their level
// instead. When nothing matches, it returns 0 without a report.
int32_t TScriptEngine::RemoveStructure(const plat::TStringList& params) {
    if (params.Count() != 3 && params.Count() != 4)
        return Fail(*this,
                    {"=> RemoveStructure, need to have 3 or 4 parameters: RemoveStructure = "
                     "<SelectionType(=ByDefUID or ByAttrib or ByKind) "
                     "Value>;<ALL_OR_RANDOM_KEYWORD>;<ANYFAC_OR_SINGLEFAC_KEYWORD>[;LEVEL]"});
    // Any other word, a misspelt one included, limits the command to the selected faction, which
    // must then exist.
    const bool anyFaction = plat::asciiUpper(params[2]) == "ANYFAC";
    if (!anyFaction && !CurrentFaction)
        return Fail(*this, {"=> RemoveStructure command, no faction selected"});
    if (!SelectedRegion()) return Fail(*this, {"=> RemoveStructure command, no region selected"});
    const TStrucSelection sel = readStrucSelection(*this, params);
    if (!sel.Any()) return Fail(*this, {"=> RemoveStructure command, no selection type selected"});
    // Any word other than ALL, in either case, means one structure drawn at random.
    const bool all = plat::asciiUpper(params[1]) == "ALL";
    const bool levelOnly = HasOption("Level", params);
    // Copied now because the selected region is replaced by the owners' records while the command
    // runs.
    const int32_t regionUID = SelectedRegion()->UID;
    const TFaction* single = CurrentFaction;

    // The owner's record of the region becomes the selected region (a
    // structure without an owner has none).
    auto selectOwnerRecord = [&](const TStructure& s) -> TRegion* {
        // Changes the engine's selection as a side effect, so after the command the selected
        // region is the record of the last owner dealt with.
        TRegion* record = s.Faction ? s.Faction->Regions.Fetch(regionUID, true) : nullptr;
        if (record) SetSelectedRegion(record);
        return record;
    };
    auto ownerless = [&](const TStructure& s) {
        Report({"[WARNING] RemoveStructure command, structure:", s.UID, s.Name,
                "has no owner, left in place"});
    };
    auto deal = [&](TStructure* s, TRegion& record) {
        // Called only with a record, which only an owned structure has, so the owner can be
        // dereferenced.
        const std::string ownerName = s->Faction->GetName();
        // With LEVEL, a structure at level 3 drops to 2, while one at level 1 has no level to
        // spare and is removed.
        if (levelOnly && s->Level > 1) {
            Report({"RemoveStructure command, structure:", s->UID, s->Name, "owned by", ownerName,
                    "will lose one level."});
            s->SetLevel(s->Level - 1);
            return;
        }
        Report({"RemoveStructure command, structure:", s->UID, s->Name, "owned by", ownerName,
                "will be removed"});
        record.RemoveStructure(s);
    };

    TDeferredRegionUpdates updates(Owner);
    const std::vector<TStructure*> work = selectedRegionStructures(*this);
    TRandomPntBag bag;
    // Walked from the back of the copied list, so with ALL the last structure listed is dealt with
    // and reported first.
    for (auto it = work.rbegin(); it != work.rend(); ++it) {
        TStructure* s = *it;
        // Done before the match test, so the selection moves even for structures that are then
        // skipped.
        TRegion* record = selectOwnerRecord(*s);
        if (!sel.Matches(*s) || (!anyFaction && s->Faction != single)) continue;
        // An ownerless structure gets here only under ANYFAC, as the single faction test drops it
        // before. With ALL the structure is dealt with at once, otherwise it waits in the bag for
        // the draw.
        if (!record)
            ownerless(*s);
        else if (all)
            deal(s, *record);
        else
            bag.Add(s, 1, false);
    }
    if (!all && bag.Count() > 0) {
        TStructure* s = bag.DrawAs<TStructure>(false, false);
        // The loop has moved the selection on to other owners, so the record of the drawn
        // structure has to be selected again before it is dealt with.
        if (TRegion* record = selectOwnerRecord(*s)) deal(s, *record);
    }
    return 0;
}
