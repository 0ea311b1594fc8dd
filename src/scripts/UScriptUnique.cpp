// Forces addressed by name (a unit's unique name, an element's name) and
// the commands that take forces out of play. Every force freed here, or by
// the model on the way, leaves the selection through the engine's
// ForgetGroup, ForgetUnit and ForgetSubUnit.
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scriptact::Fail;
using scriptact::HasOption;

namespace {

// The faction's units in its own order: its region records, their groups,
// their units.
template <class F>
void forEachUnit(TFaction& f, F&& fn) {
    // The nesting order of these loops is the order in which the index lists units of one name,
    // and SelUnqUnit relies on it when it reads the entries backwards. Empty slots are skipped at
    // all three levels.
    for (int32_t r = 0; r < f.Regions.Count(); ++r) {
        TRegion* record = f.Regions.Get(r);
        if (!record) continue;
        for (int32_t gi = 0; gi < record->Groups.Count(); ++gi)
            if (TGroup* g = record->Groups.Get(gi))
                for (int32_t ui = 0; ui < g->Count(); ++ui)
                    if (TUnit* u = g->Get(ui)) fn(*u);
    }
}

// The element's name as its const GetName gives it (its own, or its
// model's when it has none), without a copy.
std::string_view elementName(const TSubUnit& e) {
    // The view points into the element's or the model's own string, so it holds only while that
    // string is neither changed nor freed. A caller that wants to keep the name must copy it, as
    // buildSubUnitIndex does for its keys.
    if (!e.Name.empty()) return e.Name;
    const TModel* m = e.GetModel();
    return m ? std::string_view(m->Name) : std::string_view();
}

bool onMap(int32_t region) {
    // Valid regions run from 0 to RegionCount() - 1. A negative region, or one equal to the count,
    // is off the map and must not be used to fetch a record or refresh a region.
    return region >= 0 && region < TMap::RegionCount();
}

// A removal stops at a failure of the model's code: logged, the parse goes on.
template <class F>
void guardedRemoval(const char* command, F&& fn) {
    // Only exceptions derived from std::exception are caught. Nothing is rolled back: selection
    // changes and removals made before the throw stay, and the steps of fn after it don't run,
    // including its report.
    try {
        fn();
    } catch (const std::exception& ex) {
        // The failure is logged either way; FullDebug only raises its level from lsInfo to
        // lsError.
        AddToLog({command, ex.what()}, Settings().FullDebug ? lsError : lsInfo, loPadFirst,
                 MainChannel);
    }
}

}  // namespace

void TScriptEngine::DropUniqueIndex() {
    // One flag is enough for both indexes: buildSubUnitIndex builds the unit index first, so the
    // element index can't be built while this flag is false.
    if (!uniqueIndexBuilt_) return;
    uniqueIndex_.clear();
    subUnitIndex_.clear();
    uniqueIndexFactions_.clear();
    uniqueIndexBuilt_ = false;
    subUnitIndexBuilt_ = false;
}

void TScriptEngine::buildUniqueIndex() {
    uniqueIndex_.clear();
    subUnitIndex_.clear();
    uniqueIndexFactions_.clear();
    subUnitIndexBuilt_ = false;
    scriptact::ForEachFaction(*this, [&](TFaction& f) {
        // The faction is recorded even when it has no units. subUnitIn needs this to tell a
        // faction without the name from one that was not walked at all.
        uniqueIndexFactions_.insert(&f);
        forEachUnit(f, [&](TUnit& u) {
            // Keys are trimmed because the selection commands trim the name they look up; a key
            // with a trailing blank would not be found.
            const std::string_view name = plat::trimView(u.InternalName);
            auto it = uniqueIndex_.find(name);
            // The lookup goes by view, so a string is allocated only for a name not seen before.
            // Units sharing a name are all kept, appended in walk order.
            if (it == uniqueIndex_.end()) it = uniqueIndex_.try_emplace(std::string(name)).first;
            it->second.emplace_back(&f, &u);
        });
    });
    uniqueIndexBuilt_ = true;
}

void TScriptEngine::buildSubUnitIndex() {
    // The unit index has to come first: building it clears the element index and resets its flag,
    // so a later build would throw away the work below. It also fills uniqueIndexFactions_, which
    // subUnitIn consults.
    if (!uniqueIndexBuilt_) buildUniqueIndex();
    subUnitIndex_.clear();
    scriptact::ForEachFaction(*this, [&](TFaction& f) {
        // The faction's last element's name: the elements of a unit mostly
        // share theirs, and the first of them is in the index already.
        std::optional<std::string_view> last;
        for (int32_t gi = 0; gi < f.GroupCount(); ++gi) {
            TGroup* g = f.GetGroup(gi);
            if (!g) continue;
            for (TSubUnit* e : g->CurrentSubUnitList()) {
                if (!e) continue;
                const std::string_view name = plat::trimView(elementName(*e));
                // An empty optional equals no name, so the first element gets through even when
                // its name is empty. For elements named A, A, B, A in one faction, the second A
                // stops here, while the last one reaches the index and is turned away there
                // because the faction's entry already exists.
                if (last == name) continue;
                last = name;
                auto it = subUnitIndex_.find(name);
                if (it == subUnitIndex_.end())
                    it = subUnitIndex_.try_emplace(std::string(name)).first;
                // The first of the name in the faction: the faction's own
                // entries are the last ones so far.
                if (it->second.empty() || it->second.back().first != &f)
                    it->second.emplace_back(&f, e);
            }
        }
    });
    subUnitIndexBuilt_ = true;
}

const std::vector<std::pair<TFaction*, TUnit*>>* TScriptEngine::unitsNamed(std::string_view name) {
    // The index is built on the first lookup after a drop. The name must come in trimmed, like the
    // keys. The returned pointer leads into the index and holds only until that is dropped or
    // rebuilt; null means that no unit has the name.
    if (!uniqueIndexBuilt_) buildUniqueIndex();
    const auto it = uniqueIndex_.find(name);
    return it == uniqueIndex_.end() ? nullptr : &it->second;
}

const std::vector<std::pair<TFaction*, TSubUnit*>>* TScriptEngine::subUnitsNamed(
    std::string_view name) {
    // The result follows the rules of unitsNamed, but it lists one element for a faction, the
    // first of the name, where unitsNamed lists every unit.
    if (!subUnitIndexBuilt_) buildSubUnitIndex();
    const auto it = subUnitIndex_.find(name);
    return it == subUnitIndex_.end() ? nullptr : &it->second;
}

TSubUnit* TScriptEngine::subUnitIn(const TFaction& faction, std::string_view name,
                                   const std::vector<std::pair<TFaction*, TSubUnit*>>* hits) const {
    // A faction that was not walked for the index, which a restricted search may pass in, has no
    // entries. For it a missing hit proves nothing, so the faction itself is asked.
    if (!uniqueIndexFactions_.count(&faction))
        return faction.GetSubUnitByName(std::string(name), true);
    // The hits are null when no indexed faction has the name; the result is then null as well.
    if (hits)
        for (const auto& [f, e] : *hits)
            if (f == &faction) return e;
    return nullptr;
}

int32_t TScriptEngine::SelUnqUnit(const plat::TStringList& params) {
    if (params.Empty() || params.Count() > 4)
        return Fail(*this, {"=> Select Unique Unit command, need to have a unique name as an "
                            "argument & Optionnaly a search mode. Syntax: SelUnqUnit = Name "
                            "[;CondSkip][;OnlyUnfixed][;OnlyFixed] [;RestrictFac]"});
    // This test comes before the selection is cleared, so a skipped command leaves the selected
    // group and everything else as it was.
    if ((HasOption("NoSelGroup", params) || HasOption("CondSkip", params)) && CurrentGroup) {
        Report(
            {"[Warning] Select Unique unit: Evaluation skipped, NoSelGroup/CondSkip parameter "
             "& a group is already selected"});
        return 0;
    }
    // The old selection goes before the search, so a name that isn't found leaves no force
    // selected. CurrentFaction is kept, because RestrictFac reads it below.
    CurrentSubUnit = nullptr;
    CurrentUnit = nullptr;
    CurrentGroup = nullptr;
    SetSelectedRegion(nullptr);
    RegionList.Clear();
    const std::string name = plat::trim(params[0]);
    const bool onlyFixed = HasOption("OnlyFixed", params);
    const bool onlyUnfixed = HasOption("OnlyUnfixed", params);
    TFaction* restrict = HasOption("RestrictFac", params) ? CurrentFaction : nullptr;
    auto passes = [&](const TUnit& u) {
        // A unit with Fixing 0 counts as unfixed, one with another value as fixed. With both
        // options given no unit passes: 0 fails the first test and a nonzero value the second.
        return !(onlyFixed && u.Fixing == 0) && !(onlyUnfixed && u.Fixing != 0);
    };
    std::vector<TFaction*> factions;
    // RestrictFac without a current faction leaves the list empty, so both searches below find
    // nothing instead of falling back to all factions.
    if (restrict)
        factions.push_back(restrict);
    else if (!HasOption("RestrictFac", params))
        scriptact::ForEachFaction(*this, [&](TFaction& f) { factions.push_back(&f); });
    const auto* units = unitsNamed(name);
    for (TFaction* f : factions) {
        // The last unit of the name in the faction's order.
        TUnit* found = nullptr;
        // Reading backwards with the filter in the loop gives the last unit that passes, not
        // merely the last of the name. With units 1, 2 and 3 of one name, where only 3 is unfixed,
        // OnlyFixed selects 2.
        if (units)
            for (auto u = units->rbegin(); u != units->rend() && !found; ++u)
                if (u->first == f && passes(*u->second)) found = u->second;
        if (!found) continue;
        SelectForce(*found, true);
        Report({"Select Unique Unit, found:", f->GetName(),
                CurrentGroup ? CurrentGroup->GetName() : std::string(), found->GetName(), "in",
                ScriptRegionName(SelectedRegion())});
        return 0;
    }
    // Elements are tried only after no faction had a matching unit, so a unit in the last faction
    // wins over an element in the first. The element index is not needed, nor built, when a unit
    // was found.
    const auto* elements = subUnitsNamed(name);
    for (TFaction* f : factions) {
        TSubUnit* e = subUnitIn(*f, name, elements);
        TUnit* u = e ? e->GetUnit() : nullptr;
        if (!u || !passes(*u)) continue;
        CurrentSubUnit = e;
        SelectForce(*u, true);
        Report({"Select Unique unit:", "found into a unit as a sub unit of name:", name,
                f->GetName(), CurrentGroup ? CurrentGroup->GetName() : std::string(), u->GetName(),
                "in", ScriptRegionName(SelectedRegion())});
        return 0;
    }
    Report({"Select Unique unit:", name, " not found"});
    // A name that isn't found is no script error, hence the return of 0. Inside a conditions block
    // it makes the conditions false, which is what ConditionsFlag 1 stands for.
    if (InConditions) {
        ConditionsFlag = 1;
        Report({"We were in Conditions block, Conditions are now False."});
    }
    return 0;
}

int32_t TScriptEngine::SelUnqSubUnit(const plat::TStringList& params) {
    if (params.Empty() || params.Count() > 3)
        return Fail(*this, {"=> Select Unique Sub Unit command, Syntax is : SelUnqSubUnit = Name "
                            "[;Region RgnUID] [;Area AreaUID] [;CondSkip or NoSelGroup]"});
    if ((HasOption("NoSelGroup", params) || HasOption("CondSkip", params)) && CurrentGroup) {
        Report(
            {"[Warning] Select Unique Sub unit: Evaluation skipped, NoSelGroup/CondSkip "
             "parameter & a group is already selected"});
        return 0;
    }
    CurrentSubUnit = nullptr;
    CurrentUnit = nullptr;
    CurrentGroup = nullptr;
    // Unlike SelUnqUnit, this command also clears the faction, since its search has no option that
    // depends on it.
    CurrentFaction = nullptr;
    SetSelectedRegion(nullptr);
    RegionList.Clear();
    const std::string name = plat::trim(params[0]);
    plat::TStringList rest;
    // The name is left out of the parameters searched for options, so a force whose name contains
    // "Area" or "Region" isn't mistaken for a limit.
    for (int32_t i = 1; i < params.Count(); ++i) rest.Add(params[i]);
    std::vector<int32_t> limits;
    bool limited = false;
    // Area takes precedence: when it is present, a Region parameter is not read. Word(1) is the
    // UID after the option's own name.
    if (std::string p = FindParam("Area", rest); !p.empty()) {
        SplitWords(p);
        if (Word(1).empty())
            return Fail(*this, {"=> SelUnqSubUnit, Area specified but no Area UID"});
        const TArea* area = Areas().At(scriptact::IntOr(plat::trim(Word(1))));
        if (!area) return Fail(*this, {"=> SelUnqSubUnit, Area names no area:", Word(1)});
        // The flag is kept apart from the list because an area may hold no regions. Then limits is
        // empty, no element passes, and the note speaks of 0 regions; testing the list alone would
        // search the whole map.
        limited = true;
        for (int32_t i = 0; i < area->Count(); ++i) limits.push_back(area->Items(i));
    } else if (std::string r = FindParam("Region", rest); !r.empty()) {
        SplitWords(r);
        if (Word(1).empty())
            return Fail(*this, {"=> SelUnqSubUnit, Region specified but no Region UID"});
        limited = true;
        limits.push_back(scriptact::IntOr(plat::trim(Word(1))));
    }
    auto note = [&] {
        if (!limited) return;
        Report({"Note: Search was limited to", static_cast<int32_t>(limits.size()),
                limits.size() == 1 ? "region." : "regions."});
    };
    TSubUnit* found = nullptr;
    const auto* elements = subUnitsNamed(name);
    scriptact::ForEachFaction(*this, [&](TFaction& f) {
        // The walk over the factions isn't cut short, so this test turns the remaining calls into
        // no-ops and the first faction with a match wins.
        if (found) return;
        TSubUnit* e = subUnitIn(f, name, elements);
        TUnit* u = e ? e->GetUnit() : nullptr;
        if (!u) return;
        const TGroup* g = u->GetGroup();
        // A unit inside a group is placed by the group's region; its own value counts only when it
        // has no group.
        const int32_t region = g ? g->StartSubSpace : u->StartSubSpace;
        if (limited && std::find(limits.begin(), limits.end(), region) == limits.end()) return;
        found = e;
    });
    note();
    if (!found) {
        Report({"Select Unique SubUnit:", name, " not found",
                limited ? "in the region(s) list." : "on map"});
        if (InConditions) {
            ConditionsFlag = 1;
            Report({"We were in Conditions block, Conditions are now False."});
        }
        return 0;
    }
    CurrentSubUnit = found;
    TUnit* u = found->GetUnit();
    SelectForce(*u, false);
    Report({"Select Unique sub unit, found:", CurrentFaction ? CurrentFaction->GetName() : "",
            CurrentGroup ? CurrentGroup->GetName() : std::string(), u->GetName(), found->GetName(),
            "in", ScriptRegionName(SelectedRegion())});
    // Both lists are replaced so that they describe the found element alone. Without a selected
    // region, RegionList stays empty.
    RegionList.Clear();
    if (SelectedRegion()) RegionList.Add(SelectedRegionUID());
    SelectedSubUnits.assign(1, found);
    return 0;
}

namespace {
// After a unit left the group: the group is updated, or leaves play when
// empty; the region (on the main map) is refreshed.
void settleGroup(TScriptEngine& e, TGroup* group, TFaction* faction, int32_t region) {
    // The group must not be touched after KillGroup. That is why the region comes in as a number,
    // read by the callers before they removed anything.
    if (group && group->Count() > 0)
        group->Update(4);
    else if (group && faction)
        faction->KillGroup(group, false);
    if (!onMap(region) || !e.Owner || !e.Owner->RegionCmns) return;
    e.Owner->RegionCmns->Update(region, TRegionCmns::UpdOther);
}
}  // namespace

int32_t TScriptEngine::RemoveCuUnit(const plat::TStringList& params) {
    if (!params.Empty())
        Report({"[Warning] Remove Current Unit: There is no argument in this command."});
    if (!CurrentUnit) {
        Report({"[Warning] Remove Current Unit: No Selected unit."});
        return 0;
    }
    TUnit* unit = CurrentUnit;
    // The text, group, faction and region are all taken before the removal, because the unit can't
    // be asked once it is deleted.
    const std::string text = unit->GetName() + " (InternalName: " + unit->InternalName + ")";
    TGroup* group = unit->GetGroup();
    TFaction* faction = group ? group->GetFaction() : unit->GetFaction();
    const int32_t region = group ? group->StartSubSpace : unit->StartSubSpace;
    guardedRemoval("RemoveCuUnit", [&] {
        if (group)
            group->DeleteUnit(unit, false);
        else
            return;
        SetSelectedRegion(faction && onMap(region) ? faction->Regions.Fetch(region, true)
                                                   : nullptr);
        // The selection moves to the group the unit stood in. This has to precede settleGroup: if
        // the group is now empty and killed, ForgetGroup takes it out of the selection, whereas
        // setting it afterwards would leave a pointer to a freed group.
        CurrentFaction = faction;
        CurrentGroup = group;
        settleGroup(*this, group, faction, region);
        Report({"Unit ", text, "removed from play."});
    });
    return 0;
}

int32_t TScriptEngine::RemoveUnqUnit(const plat::TStringList& params) {
    if (params.Count() != 1) {
        Report(
            {"[Warning] Remove Unique Unit: Need exactly one argument in this command. Syntax "
             "is RemoveUnqUnit = UnitName or RemUnqUnit = UnitName"});
        // Without a name there is nothing to go on with.
        if (params.Empty()) return 1;
    }
    // Surplus arguments count as one error but don't stop the command, which goes on with the
    // first. Two names thus return 1, or 2 when no faction is selected.
    int32_t errors = params.Count() != 1 ? 1 : 0;
    if (!CurrentFaction) {
        Report({"[Warning] Remove Unique Unit: No Selected Faction."});
        return errors + 1;
    }
    const std::string& name = params[0];
    TFaction* faction = CurrentFaction;
    guardedRemoval("RemoveUnqUnit", [&] {
        for (int32_t gi = 0; gi < faction->GroupCount(); ++gi) {
            TGroup* group = faction->GetGroup(gi);
            if (!group) continue;
            for (int32_t ui = 0; ui < group->Count(); ++ui) {
                TUnit* unit = group->Get(ui);
                // The region is read while the group surely exists, since settleGroup may kill the
                // group and still needs it.
                const int32_t region = group->StartSubSpace;
                // The record is fetched only for the unit that matches.
                auto record = [&] {
                    return onMap(region) ? faction->Regions.Fetch(region, true) : nullptr;
                };
                // The match is on GetName, not on the InternalName that the unit index is keyed
                // on. A unit of that name goes as a whole; otherwise its elements of that name are
                // removed.
                if (unit->GetName() == name) {
                    CurrentGroup = group;
                    SetSelectedRegion(record());
                    group->DeleteUnit(unit, false);
                    Report({"RemoveUnqUnit, operation done on ", name, "in region",
                            ScriptRegionName(SelectedRegion()), "Removed entirely the unit."});
                } else {
                    const int32_t removed = unit->RemoveCombinedByName(name);
                    if (removed == 0) continue;
                    SetSelectedRegion(record());
                    Report({"RemoveUnqUnit, operation done on ", name, "in region",
                            ScriptRegionName(SelectedRegion()), "Removed", removed,
                            "SUs within the unit."});
                    // The unit is selected before the test for emptiness, so that deleting it
                    // below also takes it out of the selection.
                    CurrentUnit = unit;
                    CurrentGroup = group;
                    if (unit->Count() == 0) group->DeleteUnit(unit, false);
                }
                settleGroup(*this, group, faction, region);
                // Only the first match in group order is handled. Leaving here also ends both
                // loops, whose unit and group may no longer exist.
                return;
            }
        }
    });
    return errors;
}

int32_t TScriptEngine::RemoveCuSubUnit(const plat::TStringList& params) {
    if (!params.Empty() && params[0] != "NULL")
        Report(
            {"[Warning] Remove Current Sub Unit: There is no need for an argument in this "
             "command. Syntax is RemoveCuSubUnit"});
    if (!CurrentSubUnit) {
        Report({"[Warning] RemoveCuSubUnit: No Selected SubUnit, skipping."});
        return 0;
    }
    TSubUnit* element = CurrentSubUnit;
    TUnit* unit = element->GetUnit();
    // Selecting the unit sets the group and region that the report text and the faction lookup
    // below read.
    if (unit) SelectForce(*unit, false);
    TFaction* faction = CurrentGroup ? CurrentGroup->GetFaction() : element->GetFaction();
    // The whole text is built ahead of the removal, since the element, and with it perhaps its
    // unit and group, may be freed.
    const std::string text = element->GetName() +
                             " Unit: " + (unit ? unit->GetName() : std::string()) +
                             " Group: " + (CurrentGroup ? CurrentGroup->GetName() : std::string()) +
                             " Faction: " + (faction ? faction->GetName() : std::string()) +
                             " in region: " + ScriptRegionName(SelectedRegion());
    guardedRemoval("RemoveCuSubUnit", [&] {
        // Without a faction nothing is removed and CurrentSubUnit keeps its value, which
        // RemoveSubUnits takes as a failure.
        if (!faction) return;
        faction->RemoveSubUnit(element);
        Report({"RemoveCuSubUnit, operation done on " + text});
    });
    return 0;
}

int32_t TScriptEngine::RemoveSubUnits(const plat::TStringList& params) {
    if (!params.Empty() && params[0].find("NULL") == std::string::npos)
        Report(
            {"[Warning] Remove Sub Units: There is no need for an argument in this "
             "command, the list of currently selected SUs will be used. Syntax is "
             "RemoveSubUnits"});
    if (SelectedSubUnits.empty()) {
        Report({"[Warning] Remove Sub Units: Empty List."});
        return 0;
    }
    // Taken out of the selection for the walk: each removal would otherwise
    // search the whole list for the freed element.
    std::vector<TSubUnit*> list = std::move(SelectedSubUnits);
    // A vector that was moved from has no guaranteed content, so it is emptied explicitly.
    SelectedSubUnits.clear();
    std::unordered_set<const TSubUnit*> removed;
    TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
    // Each touched region is refreshed once, at the end.
    if (commons) commons->DeferUpdates();
    size_t i = 0;
    for (; i < list.size(); ++i) {
        TSubUnit* e = list[i];
        // An element listed twice would be freed by the first pass, so the second is skipped. The
        // set compares addresses only and doesn't read the elements.
        if (!removed.insert(e).second) continue;
        // RemoveCuSubUnit works on the current element. A successful removal clears it through
        // ForgetSubUnit, so finding it unchanged afterwards means that the element is still there.
        CurrentSubUnit = e;
        RemoveCuSubUnit(params);
        if (CurrentSubUnit == e) break;  // the removal failed: the rest stays selected
    }
    if (commons) commons->FlushUpdates();
    if (i < list.size()) {
        // The set also holds the failed element, hence the extra test for k == i. For the list a,
        // b, a, c with a failure at b, i is 1: b is kept by that test, the second a is dropped as
        // already freed, and c is kept, giving b, c.
        for (size_t k = i; k < list.size(); ++k)
            if (!removed.count(list[k]) || k == i) SelectedSubUnits.push_back(list[k]);
        return 0;
    }
    // After a full run no force remains selected, but CurrentFaction is left for the commands that
    // follow.
    CurrentUnit = nullptr;
    CurrentGroup = nullptr;
    SetSelectedRegion(nullptr);
    return 0;
}
