// Units pinned in place or freed, regions given to a faction's
// sub-factions, loyalty toward the selected faction and its scaling by
// grand area, a unit placed in a region by script, and the attack rules
// that let an event happen once more each time the faction is attacked.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using scriptact::Fail;
using scriptact::HasOption;
using scriptact::IntOr;

namespace {

// The faction texts of the sub-faction regions and the loyalty
// coefficients: pairs of integers.
constexpr int32_t SubFacRegionsText = 11;
// Here the key is an area UID and the value its coefficient, with one pair for each area set by
// AddLoyFacCoeff. In the sub-faction text the key is a region UID and the value a faction
// definition's UID, and keys may repeat.
constexpr int32_t LoyaltyCoeffText = 12;

// Hands back a separate list. Edits to it reach the faction when the caller serializes it and
// calls SetText with the same index.
TDoubleList readPairs(const TFaction& f, int32_t text) {
    TDoubleList pairs;
    pairs.UnSerialize(f.GetText(text), false);
    return pairs;
}

// The sub-faction commands' shared checks; the definition, or nullptr
// with the errors counted (0 for the warning).
const TFactionDef* subFacDefinition(TScriptEngine& e, const plat::TStringList& params,
                                    const std::string& command, int32_t& errors) {
    // Callers return this count as their own result when they get nullptr, so it must be set on
    // every path.
    errors = 0;
    if (!e.CurrentFaction) {
        // A missing selection is a warning: errors stays 0 and the script goes on without a
        // counted error.
        e.Report({"[Warning] " + command + ": No faction selected"});
        return nullptr;
    }
    if (params.Count() != 2) {
        errors = Fail(e, {"=> " + command + ": Need to give the FactionTag & Region UID."});
        return nullptr;
    }
    // The tag is looked up among the faction definitions, not the factions in play. A non-null
    // result also tells the caller that CurrentFaction is set and that two parameters exist.
    const TFactionDef* def = FactionDefs().GetFactionByTag(params[0]);
    if (!def) errors = Fail(e, {"=> " + command + ": Unknown FactionTag", params[0]});
    return def;
}

}  // namespace

// Works on the selected group as a whole, while SetFixing below pins a single unit.
int32_t TScriptEngine::ChgGroupFixing(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this,
                    {"=> ChangeGroupFixing command, you need to specify the new Fixation type"});
    TGroup* g = CurrentGroup;
    if (!g) {
        // Having no group selected is a warning, not an error, so the command returns 0.
        Report({"[Warning] ChangeGroupFixing: No Selected Group."});
        return 0;
    }
    const int32_t value = IntOr(params[0]);
    // The new value has to be in place before IsFixed is asked below, since that answer decides
    // whether the march is cancelled.
    g->SetFixing(value);
    Report({"Group", g->GetName(), "has now this fixation value: ", value, "in region",
            scriptact::RegionDefName(g->StartSubSpace)});
    // A group that cannot move any more (fixed, or a unit without any move
    // ratio) stops its march.
    if (g->IsFixed(true, 0)) g->CancelMove(true);
    return 0;
}

// Pins or frees the selected unit. Its whole group is stopped when the unit is pinned, as the
// group marches together.
int32_t TScriptEngine::SetFixing(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SetFixing command, you need to specify the new Fixation type"});
    TUnit* u = CurrentUnit;
    if (!u) {
        Report({"[Warning] SetFixing: No Selected Unit."});
        return 0;
    }
    const int32_t value = IntOr(params[0]);
    u->Fixing = value;
    // The unit may have no group. The log then takes the region from the unit itself, and there is
    // no march to cancel.
    TGroup* g = u->GetGroup();
    Report({"Unit", u->InternalName, "has now this fixation value: ", value, "in region",
            scriptact::RegionDefName(g ? g->StartSubSpace : u->StartSubSpace)});
    // Any value other than 0 stops the march. Setting 0 frees the unit but does not bring back a
    // march cancelled earlier.
    if (value != 0 && g) g->CancelMove(true);
    return 0;
}

// Reads the pairs, adds one and writes the whole list back. RemSubFacRgn follows the same path in
// reverse.
int32_t TScriptEngine::AddSubFacRgn(const plat::TStringList& params) {
    int32_t errors = 0;
    const TFactionDef* def = subFacDefinition(*this, params, "AddSubFacRgn", errors);
    // Past this point CurrentFaction is known to be set, because subFacDefinition returns nullptr
    // without it.
    if (!def) return errors;
    TDoubleList pairs = readPairs(*CurrentFaction, SubFacRegionsText);
    const int32_t region = IntOr(params[1]);
    // The same pair may stand twice: one removal takes both.
    pairs.Add(region, def->UID);
    CurrentFaction->SetText(SubFacRegionsText, pairs.Serialize());
    // Comes after SetText, so that a display faction worked out afresh for this region is based on
    // the new pairs.
    CurrentFaction->ForgetRegionDisplayFaction(region);
    Report({"AddSubFacRgn:", CurrentFaction->GetName(), "Region:", params[1],
            "belong to SubFaction", def->Name});
    return 0;
}

// Removing a pair that is not in the list is no error: the list is written back with the same
// pairs and the command returns 0.
int32_t TScriptEngine::RemSubFacRgn(const plat::TStringList& params) {
    int32_t errors = 0;
    const TFactionDef* def = subFacDefinition(*this, params, "RemSubFacRgn", errors);
    if (!def) return errors;
    TDoubleList pairs = readPairs(*CurrentFaction, SubFacRegionsText);
    const int32_t region = IntOr(params[1]);
    // The walk goes backwards because Delete moves later pairs down. With two equal pairs at 0 and
    // 1, a forward walk would delete 0, step to 1 and miss the second. Both region and sub-faction
    // must match, so the region's other pairs stay.
    for (int32_t i = pairs.Count() - 1; i >= 0; --i)
        if (pairs.Keys.Items(i) == region && pairs.Values.Items(i) == def->UID) pairs.Delete(i);
    CurrentFaction->SetText(SubFacRegionsText, pairs.Serialize());
    CurrentFaction->ForgetRegionDisplayFaction(region);
    Report({"RemSubFacRgn:", CurrentFaction->GetName(), "Region:", params[1],
            "removed from SubFaction", def->Name});
    return 0;
}

// With one parameter, changes the loyalty of the selected region by that amount. With two, the
// first is an area and the amount goes to each of its regions on the main map. Failed checks add
// up, so one run can report several.
int32_t TScriptEngine::ChangeLoyaltyFac(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n < 1 || n > 2)
        errors += Fail(*this,
                       {"=> ChangeLoyaltyFac command, Invalid number of params, Params count:", n});
    // Stays null in the one-parameter form, which is how the code below tells the two forms apart.
    const TArea* area = nullptr;
    if (n == 2) {
        const int32_t areaUID = IntOr(params[0]);
        // The range is tested before Areas().Get is called. This failure returns at once, together
        // with the errors already counted.
        if (areaUID < 0 || areaUID >= Areas().Count())
            return errors +
                   Fail(*this, {"=> ChangeLoyaltyFac command, if two parameters, the first is an "
                                "area. If one parameter, do a SelectRegion first, the parameter "
                                "being the amount to change.",
                                n});
        area = Areas().Get(areaUID);
        // With nothing selected, the area's first region is taken so that the selection check
        // below can pass. The order of the tests matters: Items(0) needs a non-empty area, and
        // Fetch needs a faction and a region on the main map.
        if (area && !SelectedRegion() && area->Count() > 0 && CurrentFaction &&
            scriptact::OnMainMap(area->Items(0)))
            SetSelectedRegion(CurrentFaction->Regions.Fetch(area->Items(0), true));
    }
    if (!CurrentFaction)
        errors += Fail(*this, {"=> ChangeLoyaltyFac command, no Faction selected"});
    if (!SelectedRegion())
        errors += Fail(*this, {"=> ChangeLoyaltyFac command, no region selected"});
    // Also guards the next line: with no parameters at all, n - 1 would be -1.
    if (errors > 0) return errors;
    // The amount is the last parameter in both forms, at index 0 for one and index 1 for two.
    const int32_t amount = IntOr(params[n - 1]);
    TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
    if (!area) {
        if (commons) commons->ChangeLoyalty(CurrentFaction, SelectedRegionUID(), false, amount);
        Report({"ChangeLoyaltyFac, one region:", ScriptRegionName(SelectedRegion()),
                "Loyalty now at", SelectedRegion()->GetLoyalty()});
        return 0;
    }
    // The selection moves along with the loop, so after the command the last region fetched stays
    // selected and later region commands act on it.
    for (int32_t i = 0; i < area->Count(); ++i) {
        const int32_t uid = area->Items(i);
        // Areas may list regions off the main map. They are passed over before Fetch and are not
        // counted as errors.
        if (!scriptact::OnMainMap(uid)) continue;
        SetSelectedRegion(CurrentFaction->Regions.Fetch(uid, true));
        if (!SelectedRegion()) continue;
        if (commons) commons->ChangeLoyalty(CurrentFaction, uid, false, amount);
        Report({"ChangeLoyaltyFac, OnArea:", scriptact::RegionDefName(uid), "Loyalty now at",
                SelectedRegion()->GetLoyalty(), "for", CurrentFaction->GetName()});
    }
    return 0;
}

// Kept as a known command that changes nothing. It ignores its parameters and returns 1, so each
// use counts as a script error.
int32_t TScriptEngine::ChangeLoyalty(const plat::TStringList&) {
    AddToLog({"TScriptEngine.ChangeLoyalty", "ChangeLoyalty is deprecated, use ChangeLoyaltyFac"},
             lsInfo, loPadFirst, MainChannel);
    return 1;
}

// Stores a coefficient by which loyalty is scaled in a grand area. This command writes the text
// and touches no region's loyalty.
int32_t TScriptEngine::AddLoyFacCoeff(const plat::TStringList& params) {
    if (!CurrentFaction) {
        Report({"[Warning] AddLoyFacCoeff: No faction selected"});
        return 0;
    }
    if (params.Count() != 2)
        return Fail(*this, {"=> AddLoyFacCoeff: Need to give the Area UID & Coefficient."});
    const int32_t areaUID = IntOr(params[0]);
    // An area UID out of range becomes nullptr, so it ends in the same error as an area that is
    // not a grand area.
    const TArea* area = areaUID >= 0 && areaUID < Areas().Count() ? Areas().Get(areaUID) : nullptr;
    if (!area || !area->IsGrandArea())
        return Fail(*this, {"=> AddLoyFacCoeff: The AreaUID is invalid, this must be a GrandArea "
                            "identifier, $Canada for example"});
    const int32_t coefficient = IntOr(params[1]);
    TDoubleList pairs = readPairs(*CurrentFaction, LoyaltyCoeffText);
    // The old pair goes first, which makes the command a replacement: setting 10 and then 25 for
    // one area leaves 25, not two pairs or 35.
    if (const int32_t at = pairs.IndexOfKey(areaUID); at >= 0) pairs.Delete(at);
    pairs.Add(areaUID, coefficient);
    CurrentFaction->SetText(LoyaltyCoeffText, pairs.Serialize());
    Report({"AddLoyFacCoeff:", CurrentFaction->GetName(),
            area->InternalName.empty() ? area->Name : area->InternalName,
            "Loyalty Coeff. set to:", coefficient});
    return 0;
}

// Moves the selected unit by making a new group in the target region and transferring the unit to
// it. The checks come first, then the optional change of target, then the transfer with its way
// back if it fails.
int32_t TScriptEngine::MoveUnit(const plat::TStringList& params) {
    if (params.Count() < 1 || params.Count() > 2)
        return Fail(*this, {"=> MoveUnit command, no region selected"});
    TUnit* unit = CurrentUnit;
    if (!unit) {
        Report({"[WARNING] MoveUnit command, no unit selected"});
        return 0;
    }
    const bool notEnemy = HasOption("NotEnemy", params);
    TFaction* faction = unit->GetFaction();
    // The selection follows the unit's faction from here on, even when a later check ends the
    // command without a move.
    CurrentFaction = faction;
    const int32_t target = IntOr(params[0]);
    // A record is never made off the map.
    if (const int32_t bad = scriptact::CheckRegionUID(*this, "MoveUnit", target)) return bad;
    if (!faction) return 0;
    SetSelectedRegion(faction->Regions.Fetch(target, true));
    TRegion* region = SelectedRegion();
    // Applies with the NotEnemy option alone. Without it the unit goes to the given region whoever
    // controls it.
    if (notEnemy && region && region->IsEnemyControlled(true, false)) {
        Report({"MoveUnit", ScriptRegionName(region), "is enemy controlled"});
        // The neighbour list must be filled before the loop reads AdjacentRegions.
        region->FillAdjacentRegions(true);
        TRandomBag bag;
        // Candidates are neighbouring land regions not under enemy control. Each goes into the bag
        // with the same 1, so none is favoured.
        for (const TRegion* next : region->AdjacentRegions)
            if (next && scriptact::IsLandRegion(next->UID) && !next->IsEnemyControlled(true, false))
                bag.Add(next->UID, 1, false);
        if (bag.Count() == 0) {
            // Clearing the selection makes region null below, which ends the command with 0 and
            // leaves the unit where it was.
            SetSelectedRegion(nullptr);
            Report({"MoveUnit, no region can be selected"});
        } else {
            SetSelectedRegion(faction->Regions.Fetch(bag.Draw(true, true), true));
            Report({"MoveUnit", ScriptRegionName(SelectedRegion()), "selected"});
        }
        // The selection was either changed or cleared above, so the local pointer has to be read
        // again.
        region = SelectedRegion();
    }
    TGroup* old = unit->GetGroup();
    // A unit already in the target region keeps its group: no new group is made for a move to the
    // same place.
    if (!region || !old || old->StartSubSpace == region->UID) return 0;
    const int32_t kind = unit->GetModelType() == 2 ? 2 : 0;
    TGroup* made = faction->CreateGroup(region->UID, -2, unit->GetName(), 1, kind);
    if (!made) return 0;
    // Copied now because the old group may be gone by the time the regions are updated.
    const int32_t oldRegion = old->StartSubSpace;
    // The unit is owned by held between the two groups. The way back below relies on held still
    // owning it when AddUnit refuses, and on held being null when RemoveUnit gave nothing.
    std::unique_ptr<TUnit> held = old->RemoveUnit(unit);
    if (!held || !made->AddUnit(held, 4)) {
        // Nothing moved: the unit goes back where it was and the new group goes.
        if (held) old->AddUnit(held, 3);
        // The new group received no unit, so it is removed rather than left empty in the target
        // region.
        faction->KillGroup(made, true);
        return 0;
    }
    // The old group does not stay behind empty.
    if (old->Count() == 0) faction->KillGroupOrDefer(old);
    // Both regions are refreshed, the one left and the one entered. The target passed
    // CheckRegionUID or came from the land neighbours, while the old region needs its own test.
    if (TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr) {
        if (scriptact::OnMainMap(oldRegion)) commons->Update(oldRegion, 16);
        commons->Update(region->UID, 16);
    }
    Report({"MoveUnit:", unit->GetName(), "is now in region", ScriptRegionName(region)});
    return 0;
}

// Appends a rule to the selected faction's list. Earlier rules stay, and giving the same pair
// again adds it a second time.
int32_t TScriptEngine::OnAttack(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> OnAttack: need to have the name of the area and the event to "
                            "trigger as arguments (alias allowed): OnAttack <AreaName> "
                            "<EventName>"});
    if (!CurrentFaction) return Fail(*this, {"=> OnAttack command, no faction selected"});
    // Area and event are two entries of the "|"-joined list: the rules read
    // them so at once, not only after a save and load.
    std::string rules = CurrentFaction->GetText(ftRulesOnAttack);
    // The separator goes between rules, with none at the start: "A|E1" followed by B and E2
    // becomes "A|E1|B|E2". Reading in pairs depends on this even count of entries.
    if (!rules.empty()) rules += '|';
    rules += params[0] + '|' + params[1];
    CurrentFaction->SetText(ftRulesOnAttack, rules);
    Report({"OnAttack", CurrentFaction->GetName(), "AreaUID:", params[0], "EventName:", params[1]});
    return 0;
}
