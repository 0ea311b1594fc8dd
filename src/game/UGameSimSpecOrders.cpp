// The special orders of the selected stack: given or withdrawn from the
// older panel's buttons or the newer stack panel, kept apart where they
// exclude each other, heard, and carried out at once where they act
// immediately (headquarters, combined units, redeployment, unload,
// disbanding); and the newer panel's hint for each order, which only reads.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using L = TLocStrings;

// The older panel's button runs: index n gives order n, 36 + n withdraws it.
constexpr int32_t lastOrder = 36, lastWithdraw = 72;
// The private-combination state: 3 is ordered this turn.
constexpr int32_t privateOrdered = 3;
// The rank from which a leader commands an army.
constexpr int32_t armyRank = 3;
// Days the hints give for razing a fort, and a depot or city.
constexpr int32_t fortRazeDays = 15, depotRazeDays = 5;
// Rail states of a region: a railway, and the same railway destroyed.
bool railIntact(int32_t state) {
    // Values other than 3 and 4 here, and 131 and 132 below, count as neither intact nor
    // destroyed, so the destroy-rail and rebuild-rail hints both refuse in such a region.
    return state == 3 || state == 4;
}
// Each destroyed state is the intact one plus 128: 3 becomes 131 and 4 becomes 132. A new rail
// state has to be added to both tests, or one of the two rail orders is refused for it.
bool railDestroyed(int32_t state) {
    return state == 131 || state == 132;
}

std::string num(int32_t value) {
    return std::to_string(value);
}

// An unknown region gives an empty name rather than a failure, so a hint still appears with its
// marker blank.
std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// Accepts null, which lets the hints pass on the result of a leader search without testing it
// first.
std::string nameOf(const TSubUnit* element) {
    return element ? element->GetName() : std::string();
}

// The values go in by position, so their order has to match the markers of the localized text;
// with the default empty list the text has nothing to insert.
std::string fill(L::Key key, const std::vector<std::string>& values = {}) {
    return ReplaceMarkers(LocStrings()[key], values);
}

// A unit counts as redeployed once it has a redeployment origin (the map
// pick of a unit redeployment records only where it came from).
bool isRedeployed(const TUnit* unit) {
    // Region 0 counts as an origin, so a negative value is what marks a unit that has not moved. A
    // null unit is simply not redeployed, which lets callers pass the first selected unit of an
    // empty selection.
    return unit && unit->RedeployFrom >= 0;
}

// The structures standing in the region, of every faction.
struct TRegionStructures {
    TStructure* Fort = nullptr;
    TStructure* Depot = nullptr;
    TStructure* City = nullptr;
    TStructure* Main = nullptr;
};

// Walks the region's list once and keeps the first structure found of each type, so with two
// depots the earlier one is used. The three tests are independent, and one structure may fill more
// than one field. An unknown region returns with every pointer null, which callers must expect.
TRegionStructures structuresIn(const TGameSim& game, int32_t regionUID) {
    TRegionStructures out;
    const TRegionCmn* record = game.RegionCmns ? game.RegionCmns->Get(regionUID) : nullptr;
    if (!record) return out;
    for (TStructure* s : record->Structures) {
        if (!s) continue;
        if (!out.Fort && s->IsFort()) out.Fort = s;
        if (!out.City && s->IsCity()) out.City = s;
        if (!out.Depot && s->IsDepot()) out.Depot = s;
    }
    // Main follows a fixed preference: fort, then city, then depot, whatever the list order. A
    // region listing a depot before a city therefore gets the city. The loop below runs only when
    // none of the three stands there, and takes the first structure of another type.
    out.Main = out.Fort ? out.Fort : out.City ? out.City : out.Depot;
    if (!out.Main)
        for (TStructure* s : record->Structures)
            if (s && !out.Main) out.Main = s;
    return out;
}

// The level below is read from the definition, not from the structure itself; without a structure
// or a definition the marker is filled with an empty string.
std::string noRazeLevel(const TStructure* s) {
    const TStrucDef* def = s ? s->GetDefinition() : nullptr;
    return def ? num(def->NoRazeLevel) : std::string();
}

// The build days of the structure a stack builds with the order (3 fort,
// 4 depot); empty when the module defines none.
std::string buildDays(int32_t order) {
    // The order number itself is the lookup key, which is why the hints pass soFort or soDepot
    // straight through.
    const TStrucDef* def = StrucDefs().GetSpecOpStruc(order);
    return def ? num(def->Cost.Day) : std::string();
}

// The unit's test for order 30: a lone land leader, forced, active or
// already paid for, without a command tag, not in a private combination,
// who may lead land stacks and is not barred from it, while the faction
// has a combination of size 3 free.
bool unitMayCombinePrivately(const TUnit& unit, bool forced) {
    // The cheap tests on the unit come first; the leader's attribute and the faction's allowance
    // are looked up only for a unit that passes them.
    if (unit.IsFixed() || !unit.IsLoneLeader() || unit.GetModelType() != 0) return false;
    // Being forced lifts this activation test alone. The command tag, the existing combination,
    // the leader's own bar and the faction's free places still count.
    if (!forced && unit.GetActivation() != 1 && unit.FormationFlag != 1) return false;
    if (unit.IsCommandTagged()) return false;
    // Levels 1 to 3 all mean that the unit is already in a private combination or has one ordered,
    // so it cannot ask for a second. runImmediateOrder sets 3 when the order is given, and
    // applySpecOrder puts the level back to 0 on withdrawal.
    if (unit.FormationLevel >= 1 && unit.FormationLevel <= 3) return false;
    const TSubUnit* leader = unit.GetLeader();
    if (!leader || !leader->IsLeaderForKind(0) || leader->HasAttribute("*NoPrivRecombine*"))
        return false;
    const TFaction* faction = unit.GetFaction();
    // A unit without a faction is refused, since there is no allowance to draw on.
    return faction && faction->GetFreeCombis(3) > 0;
}

}  // namespace

// One shared instance: the toggles OnSpecOrderButton checks are whatever was last stored here, not
// something worked out at the moment of the click.
TPanelSlots& PanelSlots() {
    return plat::Global<TPanelSlots>();
}

// ---------------------------------------------------------------------------
// Giving and withdrawing

void TGameSim::OnSpecOrderButton(int32_t buttonUID) {
    // Turns a button of the older panel into an order number and a direction. Index 4 gives order
    // 4, while index 40 is past 36 and withdraws order 40 - 36 = 4. Index 0, negative values and
    // those above 72 are ignored.
    TGroup* group = SelGroup;
    const int32_t index = IndexOfSpecOrderBtnUID(buttonUID);
    if (!group || index <= 0 || index > lastWithdraw) return;
    // Dropped before CanUseSpecOrder is asked below, so that the click is judged on the stack's
    // present state and not on an earlier answer.
    group->SpecOrderCacheValid = false;
    if (index <= lastOrder) {
        // Only an order the panel offered in its last frame: the button the
        // player saw was available.
        if (!PanelSlots().SpecOrderToggles[static_cast<size_t>(index)] ||
            !group->CanUseSpecOrder(index))
            return;
        applySpecOrder(*group, index, true, false);
    } else {
        // Withdrawing is not checked against the toggles or CanUseSpecOrder: an order the stack
        // could no longer take must still be removable.
        applySpecOrder(*group, index - lastOrder, false, false);
    }
}

// The newer panel's entry. It differs from the button handler in naming the order and direction
// directly, in not consulting the older panel's toggles, and in passing true for newer, which
// changes how redeployment and disbanding are carried out.
void TGameSim::SetSelGroupSpecOrder(int32_t order, bool on) {
    TGroup* group = SelGroup;
    if (!group || order <= 0 || order > lastOrder) return;
    group->SpecOrderCacheValid = false;
    if (on) {
        // Combining, detaching and private combination depend on which units are selected inside
        // the stack, so they are tested on the selection. The other orders are a matter for the
        // stack as a whole.
        bool allowed = false;
        if (order == soCombine)
            allowed = CanCombineSelUnits();
        else if (order == soDetachCombined)
            allowed = CanDetachSelUnit();
        else if (order == soPrivate)
            allowed = !SelUnits.empty() && SelUnits.front() &&
                      unitMayCombinePrivately(*SelUnits.front(), false);
        else
            allowed = group->CanUseSpecOrder(order);
        // Reached only when giving; a withdrawal skips the tests above altogether.
        if (!allowed) return;
    }
    applySpecOrder(*group, order, on, true);
}

// Returns the name of a sound and plays nothing itself. It reads the stack's current units and
// posture, so it has to be called while the stack still exists.
std::string TGameSim::GetSpecOrderSound(TGroup& group, int32_t order) {
    TByteSet cavalry;
    cavalry.set(3);
    // Doubling the count avoids a division that would round: 2 of 3 units gives 4 >= 3 and counts
    // as half, 1 of 3 gives 2 >= 3 and does not, and exactly half, 1 of 2, does.
    const bool halfCavalry = 2 * group.GetUnitCountBySubTypes(cavalry, false) >= group.Count();
    // The orders whose sound depends on the stack; the others play their
    // row's.
    switch (order) {
        case soForcedMarch:
            return halfCavalry ? "$sndMoveCav" : "$sndMoveForceMarch";
        case soEvade:
            // Postures other than 0, 1 and 2 fall through to the plain tick, as does a stack with
            // too little cavalry.
            if (halfCavalry && (group.Posture == 1 || group.Posture == 2))
                return "$sndUICavRetreat";
            if (halfCavalry && group.Posture == 0) return "$sndUICavCharge";
            return "$sndTick";
        case soIntercept:
            // The alias is looked up without a trailing blank: a name with
            // one never resolves.
            return group.GetKind() == 2 ? "$sndSeaIntercept" : "$sndTick";
        case soRail:
            // The border lies between 5 and 6: five units still play the sound for few.
            return group.Count() > 5 ? "$sndRailLot" : "$sndRailFew";
        default: {
            // An order without a row still gets a sound, so the caller never has to deal with an
            // empty name from here.
            const TSpecOrderRow* row = SpecOrderRow(order);
            return row ? row->Sound : "$sndTick";
        }
    }
}

// The path both panels share. It records the order, undoes what a withdrawal leaves behind,
// removes orders that exclude each other, plays the sound, and only then re-plans the path or
// carries the order out. The sequence matters: the later parts read the orders as the earlier ones
// left them.
void TGameSim::applySpecOrder(TGroup& group, int32_t order, bool on, bool newer) {
    int step = 0;
    GuardedVoid("TGameSim.SetSpecialOrder", step, [&] {
        const TSettings& s = Settings();
        TFrontService& front = FrontService();
        TUnit* first = SelUnits.empty() ? nullptr : SelUnits.front();
        // Set first, because everything below asks the stack what it holds rather than looking at
        // the order passed in.
        group.SetSpecOrder(order, on, true);
        if (!on) {
            // A private combination is not kept as an order but as a level on the first selected
            // unit, so clearing the order alone would leave it in force.
            if (order == soPrivate && first) first->FormationLevel = 0;
            // Under rule 2 the redeployment belongs to the stack and is rolled back outright.
            // Under rule 1 it belongs to the unit, and there is something to roll back only once
            // that unit has an origin region.
            if (order == soRedeploy &&
                (s.rulStratRedeploy == 2 || (s.rulStratRedeploy == 1 && isRedeployed(first))))
                OnRollBackStratRedeployOrder();
            // Under rule 2 the older panel gives rail movement together with redeployment, so
            // taking the rail away takes the redeployment with it.
            if (order == soRail && s.rulStratRedeploy == 2 && group.HasSpecOrder(soRedeploy))
                OnRollBackStratRedeployOrder();
        }
        step = 10;
        if (group.HasSpecOrder(soAmbush)) group.SetSpecOrder(soForcedMarch, false, true);
        // Called after every change, not just for the promotion order, so the marks on the
        // selected units follow whether the stack now holds it.
        group.MarkPromotions(SelUnits, group.HasSpecOrder(soPromote));
        if (group.HasSpecOrder(soForcedMarch)) {
            group.SetSpecOrder(soAmbush, false, true);
            group.SetSpecOrder(soEntrench, false, true);
            if (group.IsMoving()) group.GetMaxDaysSpent(group.GetNextSubSpaceUID(), false);
        }
        // An assault is kept only at posture 0 or below; a stack in posture 1, for instance, loses
        // the order as soon as this runs, even if it was just given.
        if (group.Posture > 0 && group.HasSpecOrder(soAssault))
            group.SetSpecOrder(soAssault, false, true);
        step = 20;
        // Played before the order is carried out, since the choice reads the stack and a disbanded
        // or merged one may be gone afterwards. A withdrawal plays the tick whatever the order
        // was.
        front.PlaySound(on ? GetSpecOrderSound(group, order) : "$sndTick");
        if (order == soRail || order == soRiver) {
            // Rail and river change how the stack travels, so a move already plotted is planned
            // again to the same destination and its costs renewed. A standing stack has no path to
            // renew.
            if (group.IsMoving()) {
                // Two separate bits of the keyboard state: a value of 5 has both set, giving true
                // for shift and 0 as the last argument of PathExists, while a value of 0 gives
                // false and 1.
                const bool shift = (ShiftState & 1) != 0;
                const bool ctrl = (ShiftState & 4) != 0;
                group.PathExists(group.EndSubSpace, true, shift, ctrl ? 0 : 1);
                group.UpdatePathCosts();
                if (PlayerFaction) PlayerFaction->UpdateOverallBalance();
            }
        } else {
            step = 30;
            // Runs after a withdrawal too, and then acts on whatever immediate order the stack
            // still holds.
            runImmediateOrder(group, newer);
        }
        // From here on the stack must not be touched: carrying out a disbanding may have removed
        // it. Only the settings and the windows are used.
        step = 40;
        if (s.inoArmyOutlinerDefined) front.RefreshWindow("TGUIArmyOutliner");
        if (s.inoTopBarGUI) front.RefreshWindow("TGUITopBarUpg");
    });
}

// Puts the game into the state of waiting for a region to be picked on the map. Kind 1 asks for a
// redeployment target and kind 2 for an unload region; the redeployment hints look for kind 1 and
// stay silent while the pick is open.
void TGameSim::startPendingClick(int32_t kind, const std::string& message, int32_t durationMs) {
    // The old region and both click flags are reset together, so that a click made before the
    // request is not left standing as its answer.
    PendingClickRegion = -999;
    PendingClickKind = kind;
    LeftClicked = false;
    RightClicked = false;
    SetStatusMessage(message, durationMs);
}

// Carries out at most one order per call, the first in the chain that the stack holds. The chain
// tests held orders, not the button just used, so an order that is finished at once must be
// withdrawn in its branch or the next click would carry it out again.
void TGameSim::runImmediateOrder(TGroup& group, bool newer) {
    const TSettings& s = Settings();
    TUnit* first = SelUnits.empty() ? nullptr : SelUnits.front();
    const auto has = [&](int32_t order) { return group.HasSpecOrder(order); };
    if (has(soFormGHQ)) {
        group.CreateGHQStack(-1, false);
        // The selection is moved to the stack's first unit once the headquarters has been formed,
        // before the order is cleared.
        SelectSingleUnit(group.Get(0));
        group.SetSpecOrder(soFormGHQ, false, true);
    } else if (has(soDismissGHQ)) {
        group.DissolveGHQ();
        group.SetSpecOrder(soDismissGHQ, false, true);
    } else if (has(soAttachHQ)) {
        group.CreateHQStack(nullptr, false, false);
        group.SetSpecOrder(soAttachHQ, false, true);
    } else if (has(soDetachHQ)) {
        group.DetachFromGHQ();
        group.SetSpecOrder(soDetachHQ, false, true);
    } else if (has(soCombine)) {
        CombineSelUnits();
        group.SetSpecOrder(soCombine, false, true);
    } else if (has(soDetachCombined)) {
        DetachSelUnit();
        group.SetSpecOrder(soDetachCombined, false, true);
    } else if (has(soPrivate)) {
        // The order is traded for a level on the unit. Clearing it directly on the stack, and not
        // through applySpecOrder, matters: that path would set the level back to 0.
        group.SetSpecOrder(soPrivate, false, true);
        if (first) first->FormationLevel = privateOrdered;
    } else if (has(soRedeploy)) {
        // Unit redeployment: the order is dropped as soon as the pick has been asked for, because
        // the lasting record is the unit's origin region. A unit that already has one is not asked
        // again.
        if (s.rulStratRedeploy == 1 && first && !isRedeployed(first)) {
            startPendingClick(1, LocStrings()[L::strUnitRedeployProcedure], 1500);
            group.SetSpecOrder(soRedeploy, false, true);
        } else if (s.rulStratRedeploy == 2 && group.RedeployRegion <= 0) {
            // Stack redeployment keeps its order while the region is chosen, and a region of 0 or
            // below counts as not chosen yet. Once it is above 0, later clicks no longer ask.
            startPendingClick(1, LocStrings()[L::strUnitRedeployProcedure], 1500);
            // Goes with the rollback in applySpecOrder, where withdrawing rail also ends a stack's
            // redeployment. The newer panel leaves the rail order alone.
            if (!newer) group.SetSpecOrder(soRail, true, true);
        }
    } else if (newer && (has(soDisband) || has(soSurrender)) && group.IsAllNewRecruits()) {
        // Bought this turn: the purchase is taken back instead; the stack
        // is gone after it.
        CancelNewRecruits(&group);
        // Clears the selection so that it does not go on pointing at the stack whose purchase was
        // cancelled.
        UnSelectGameElt();
    } else if (has(soDisband) || has(soSurrender)) {
        // The two orders shut out the rest: everything but the one kept is reset before the
        // posture is changed. Should both be held, disbanding is the one that stays.
        TByteSet keep;
        keep.set(static_cast<size_t>(has(soDisband) ? soDisband : soSurrender));
        group.ResetSpecOrders(keep);
        group.SetPosture(2);
        // Checked after the posture has been set to 2, so that the rules of engagement are tested
        // against the new posture and not the old one.
        group.ValidateROE();
        // Last: cancelling a move may merge the stack away.
        group.CancelMove(true);
    } else if (has(soUnload)) {
        // Only while no region is chosen: a chosen one is kept, and every
        // later click on a button would otherwise ask for another.
        if (group.RedeployRegion == -1)
            startPendingClick(2, LocStrings()[L::strDistUnloadChooseRegion], 2000);
    }
}

// Returns true only when it has actually withdrawn the order, so a caller can tell whether
// anything changed. Land stacks (kind 0) alone are looked at.
bool TGameSim::WithdrawLapsedAmbush(TGroup* group) {
    if (!group || group->GetKind() != 0 || !group->HasSpecOrder(soAmbush)) return false;
    // The chance is asked only of an activated stack; one that is not activated loses its ambush
    // without the chance being worked out.
    if (group->IsActivated() && group->GetAmbushChance() > 0) return false;
    group->SetSpecOrder(soAmbush, false, true);
    return true;
}

// ---------------------------------------------------------------------------
// Hints

namespace {

// What one hint works from, each read once for the call.
struct THintWork {
    // Holds references to the game, the stack and the caller's text, so it must not outlive the
    // call that builds it. Faction may be null, and the hints test it before use.
    TGameSim& Game;
    TGroup& G;
    int32_t Order;
    int32_t Kind;
    bool Active;
    bool Allowed;
    TFaction* Faction;
    std::string& Text;
};

// The hint's text, and whether the button may give the order.
bool say(THintWork& w, std::string text, bool enabled) {
    // Lets a hint set its text and give its answer in one return statement. The answer is false
    // for an order already held, even where the text describes it as active.
    w.Text = std::move(text);
    return enabled;
}

// Each case must also be listed in inNavalTable, or the order is sent to hintEveryKind and never
// arrives here.
bool hintNaval(THintWork& w) {
    TGroup& g = w.G;
    switch (w.Order) {
        case soBombard:
            if (w.Active) return say(w, fill(L::strSpecBombard), false);
            if (w.Allowed) return say(w, fill(L::strSpecToBombard), true);
            return say(w, fill(L::strSpecBombardNo), false);
        case soDepot:
            if (w.Allowed && !w.Active) return say(w, fill(L::strSpecToDepot), true);
            // An order already given is checked again for whether the depot can still be built; if
            // not, the refusal is shown although the order is held.
            if (w.Active && g.CanBuildStruc(soDepot, false))
                return say(w, fill(L::strSpecDepot, {buildDays(soDepot)}), false);
            return say(w, fill(L::strSpecDepotNo), false);
        case soFort:
            if (w.Allowed && !w.Active) return say(w, fill(L::strSpecToFort), true);
            if (w.Allowed) return say(w, fill(L::strSpecFort, {buildDays(soFort)}), false);
            return say(w, fill(L::strSpecFortNo), false);
        case soIntercept:
            if (w.Active) return say(w, fill(L::strNavIntercept), false);
            if (w.Allowed) return say(w, fill(L::strToNavIntercept), true);
            return say(w, fill(L::strNavInterceptNo), false);
        case soDisband: {
            // Comes before the tests for held and allowed: a stack made up wholly of new recruits
            // can be taken back whatever those say.
            if (g.IsAllNewRecruits()) return say(w, Localize("strGUI_DisbandBeingBuilt"), true);
            if (!w.Active && !w.Allowed) return say(w, fill(L::strSpecDestructNo), false);
            const TAssets cost = g.GetPoliticalCost();
            w.Text = fill(L::strSpecDestruct, {num(cost.VP), num(cost.Morale)});
            return !w.Active;
        }
        case soUnload:
            if (w.Active) {
                // Nothing to say until the unload region is chosen.
                if (g.RedeployRegion >= 0)
                    w.Text = fill(L::strSpecDistUnloadON, {regionName(g.RedeployRegion)});
                return false;
            }
            if (w.Allowed) return say(w, fill(L::strSpecDistUnload), true);
            return say(w, fill(L::strSpecDistUnloadNo), false);
        default:
            return false;
    }
}

// Order 16 for a stack that may take it. The candidate is the first unit of
// the stack, in its order, led by an army-rank leader of the stack's kind:
// the one forming the headquarters takes, chosen without a roll, so asking
// for the hint draws nothing from the game's dice.
std::string formGHQHint(THintWork& w) {
    // Two situations: a stack that already has the headquarters may swap its commander, and
    // another stack may form one. Both look for a prevalent leader who would be passed over;
    // without one the change is announced as free of cost.
    TGroup& g = w.G;
    TSubUnit* commander = g.GetLeader();
    if (g.IsGHQStack()) {
        TSubUnit* candidate = nullptr;
        for (int32_t i = 0; i < g.Count() && !candidate; ++i)
            if (TSubUnit* l = g.Get(i) ? g.Get(i)->GetLeader() : nullptr;
                l && l->GetLeaderRank() == armyRank && l->IsLeaderForKind(w.Kind))
                candidate = l;
        // Without a candidate or a faction no search is made, and the result is the text without
        // cost.
        const TSubUnit* prevalent =
            candidate && w.Faction ? w.Faction->FindPrevalentLeader(candidate, w.Kind, false, false)
                                   : nullptr;
        // A prevalent leader can only have come from w.Faction, so past this line the faction is
        // known to be there and ScaleByVP needs no test of its own.
        if (!prevalent) return fill(L::strFormGHQNoCost, {nameOf(commander)});
        const TSubUnit* ghqLeader = g.GetGHQLeader();
        // The cost shown is that of the leader now in command of the headquarters, not of the
        // prevalent leader, who only decides whether there is a cost. The first figure is a whole
        // division: a value of 12 gives 12 / 5 = 2.
        const int32_t pol = ghqLeader ? ghqLeader->POLValue() : 0;
        return fill(L::strSwapGHQComWillCost, {nameOf(candidate), g.GetName(), nameOf(ghqLeader),
                                               ghqLeader ? num(pol / 5) : "",
                                               ghqLeader ? num(w.Faction->ScaleByVP(pol)) : ""});
    }
    const TSubUnit* prevalent =
        commander && w.Faction ? w.Faction->FindPrevalentLeader(commander, w.Kind, false, false)
                               : nullptr;
    if (!prevalent) return fill(L::strFormGHQNoCost, {nameOf(commander)});
    // Here it is the prevalent leader's own value that sets the price, unlike the swap above. His
    // stack may be null, and the region is then left blank.
    const int32_t pol = prevalent->POLValue();
    const TGroup* home = prevalent->GetGroup();
    return fill(L::strFormGHQWillCost,
                {nameOf(commander), nameOf(prevalent), home ? home->GetStartRegionName() : "",
                 nameOf(commander), num(pol / 5), num(w.Faction->ScaleByVP(pol))});
}

// Reads the unit's level and not w.Active, because the order itself is cleared the moment it is
// carried out.
bool hintPrivateCombination(THintWork& w) {
    const TSettings& s = Settings();
    TGameSim& game = w.Game;
    const TUnit* first = game.SelUnits.empty() ? nullptr : game.SelUnits.front();
    const TFaction* f = w.Faction;
    const int32_t allowance = f ? f->GetCombiAllowance(3) : 0;
    const int32_t free = f ? f->GetFreeCombis(3) : 0;
    const int32_t privates = f ? f->CountPrivCombinations() : 0;
    if (first && unitMayCombinePrivately(*first, false)) {
        // Places in use come from the two faction figures: an allowance of 4 with 1 free shows 3
        // used of 4.
        const int32_t used = allowance - free;
        // A single cost above or below zero is enough to choose the longer text, which then lists
        // all three, zeros included.
        if (s.combCostMoney != 0 || s.combCostWSU != 0 || s.combCostConsc != 0)
            w.Text = fill(L::strDoPrivCombination,
                          {num(s.combCostMoney), num(s.combCostWSU), num(s.combCostConsc),
                           num(used), num(allowance), num(privates)});
        else
            w.Text = fill(L::strDoPrivCombinationNoCost, {num(used), num(allowance)});
        return true;
    }
    // Returns true although the combination exists already: the button stays usable so that it can
    // be taken back. It cannot clash with the branch above, which refuses levels 1 to 3.
    if (first && first->FormationLevel >= 1 && first->FormationLevel <= 3 &&
        first->IsLoneLeader()) {
        w.Text = fill(L::strRemovePrivCombination);
        return true;
    }
    // Free places mean that the unit itself is the obstacle; none left means that the allowance
    // is.
    w.Text = free > 0 ? fill(L::strCantDoPrivCombOthersCauses, {num(privates)})
                      : fill(L::strCantDoPrivCombNotEnough, {num(allowance)});
    return false;
}

// Used under rule 1, where single units redeploy; inLandTable sends the order here only then, and
// stack redeployment is answered in hintEveryKind.
bool hintUnitRedeployment(THintWork& w) {
    TGameSim& game = w.Game;
    const TUnit* first = game.SelUnits.empty() ? nullptr : game.SelUnits.front();
    const std::string unitName = first ? first->GetName() : std::string();
    // While the map pick is still open and the unit has no origin yet, the answer is false with no
    // text.
    if (isRedeployed(first) || game.PendingClickKind == 1) {
        if (isRedeployed(first)) {
            const TGroup* at = first->GetGroup();
            w.Text = fill(L::strUnitRedeployed,
                          {unitName, at ? regionName(at->StartSubSpace) : std::string()});
        }
        return false;
    }
    const TFaction* f = w.Faction;
    if (first && w.Allowed && f && f->IsUnitRedeployable(*first) && f->GetRedeploymentsLeft() > 0) {
        w.Text = fill(L::strUnitCanRedeploy, {unitName, num(f->GetRedeploymentsLeft())});
        return true;
    }
    const int32_t max = f ? f->GetMaxRedeployments() : 0;
    const int32_t left = f ? f->GetRedeploymentsLeft() : 0;
    // The last figure is the number already used: a maximum of 3 with 1 left shows 2. Without a
    // faction both figures are 0.
    w.Text = fill(L::strUnitCantRedeployReasons, {unitName, num(max), num(max - left)});
    return false;
}

// Each case must also be listed in inLandTable. Held is generally tested before allowed, so an
// order already given shows its active text and disables the button that would give it again.
bool hintLand(THintWork& w) {
    TGroup& g = w.G;
    TGameSim& game = w.Game;
    // For orders with one text for both held and available: the wording is the same, and only the
    // returned flag tells the two apart.
    const auto simple = [&](L::Key on, L::Key no) {
        if (w.Active) return say(w, fill(on), false);
        if (w.Allowed) return say(w, fill(on), true);
        return say(w, fill(no), false);
    };
    // Used once the order is known to be held or allowed; the result is then true exactly when it
    // has not been given yet.
    const auto politicalCost = [&](L::Key key) {
        const TAssets cost = g.GetPoliticalCost();
        w.Text = fill(key, {num(cost.VP), num(cost.Morale)});
        return !w.Active;
    };
    switch (w.Order) {
        case soFort:
            if (w.Allowed && !w.Active) return say(w, fill(L::strSpecToFort), true);
            if (w.Allowed) return say(w, fill(L::strSpecFort, {buildDays(soFort)}), false);
            return say(w, fill(L::strSpecFortNo), false);
        case soDestroyFort: {
            const TStructure* fort = structuresIn(game, g.StartSubSpace).Fort;
            if (!fort) return say(w, fill(L::strSpecFortNoFortThere), false);
            const bool razable = fort->CanBeRazed();
            if (razable && w.Active)
                return say(w, fill(L::strSpecDesFort, {num(fortRazeDays)}), false);
            if (razable && w.Allowed) return say(w, fill(L::strSpecToDesFort), true);
            // Also reached by a razable fort when the order is neither held nor allowed, so the
            // level shown is not necessarily the reason for the refusal.
            return say(w, fill(L::strSpecDesFortNo, {noRazeLevel(fort)}), false);
        }
        case soDepot:
            if (w.Allowed && !w.Active) return say(w, fill(L::strSpecToDepot), true);
            if (w.Allowed) return say(w, fill(L::strSpecDepot, {buildDays(soDepot)}), false);
            return say(w, fill(L::strSpecDepotNo), false);
        case soDestroyDepot: {
            const TRegionStructures here = structuresIn(game, g.StartSubSpace);
            // Depot and city share one order, and a depot that can be razed is described first. If
            // the depot cannot be razed but the city can, the city's text is used. When nothing
            // can be offered, the refusal names the depot's level before the city's.
            const bool depot = here.Depot && here.Depot->CanBeRazed();
            const bool city = here.City && here.City->CanBeRazed();
            if (depot && w.Active)
                return say(w, fill(L::strSpecDesDepot, {num(depotRazeDays)}), false);
            if (depot && w.Allowed) return say(w, fill(L::strSpecToDesDepot), true);
            if (city && w.Active)
                return say(w, fill(L::strSpecDesStruc, {num(depotRazeDays)}), false);
            if (city && w.Allowed) return say(w, fill(L::strSpecToDesStruc), true);
            if (here.Depot)
                return say(w, fill(L::strSpecDesDepotNo, {noRazeLevel(here.Depot)}), false);
            if (here.City)
                return say(w, fill(L::strSpecDesCityNo, {noRazeLevel(here.City)}), false);
            return say(w, fill(L::strSpecDesStrucNo), false);
        }
        case soEnter:
            if (w.Active) return say(w, fill(L::strSpecInCity), false);
            return say(w, fill(L::strSpecToIn), true);
        case soLeave: {
            // The name comes from the region's main structure, so a fort is named before a city or
            // depot in the same region.
            const TStructure* main = structuresIn(game, g.StartSubSpace).Main;
            if (main && w.Active) return say(w, fill(L::strSpecOutCity, {main->Name}), false);
            if (main && w.Allowed) return say(w, fill(L::strSpecToOut, {main->Name}), true);
            return say(w, fill(L::strSpecToOutNo), false);
        }
        case soAmbush: {
            // Only says so: withdrawing an ambush that lapsed is
            // WithdrawLapsedAmbush's, run before the hints are asked.
            const int32_t chance = g.IsActivated() ? g.GetAmbushChance() : 0;
            // A lapsed ambush shows the refusal even while the order is still held, because the
            // chance is tested before w.Active.
            if (chance <= 0) return say(w, fill(L::strSpecAmbushNo), false);
            if (w.Active) return say(w, fill(L::strSpecAmbush, {num(chance)}), false);
            return say(w, fill(L::strSpecToAmbush, {num(chance)}), true);
        }
        case soForcedMarch: {
            // A march already ordered shows its chance even at 0 or without activation; those two
            // count only when it is being offered.
            const int32_t chance = g.GetForcedMarchChance();
            if (w.Active) return say(w, fill(L::strSpecForcedMarch, {num(chance)}), false);
            if (g.IsActivated() && chance > 0)
                return say(w, fill(L::strSpecToForcedMarch, {num(chance)}), true);
            return say(w, fill(L::strSpecForcedMarchNo), false);
        }
        case soRail:
            return simple(L::strSpecRailMove, L::strSpecRailMoveNo);
        case soRiver:
            return simple(L::strSpecRiverMove, L::strSpecRiverMoveNo);
        case soSynchMove:
            return simple(L::strSpecSynchMove, L::strSpecSynchMoveNo);
        case soFormGHQ:
            if (!w.Allowed) return say(w, fill(L::strFormGHQNo), false);
            return say(w, formGHQHint(w), true);
        case soDismissGHQ: {
            if (!w.Allowed) return say(w, fill(L::strDismissGHQNo), false);
            // Without a headquarters leader the order is still offered, but with no text, as there
            // is no cost to name.
            if (const TSubUnit* l = g.GetGHQLeader()) {
                const int32_t pol = l->POLValue();
                w.Text = fill(L::strDismissArmyCost,
                              {nameOf(l), g.GetName(), num(pol / 5),
                               w.Faction ? num(w.Faction->ScaleByVP(pol)) : std::string()});
            }
            return true;
        }
        case soAttachHQ: {
            if (!w.Allowed) return say(w, fill(L::strAttachHQNo), false);
            const TSubUnit* l = g.GetLeader();
            const std::string nation = l ? l->GetNationTag(true) : std::string();
            // The search starts from the stack's region and uses its leader's nation tag. Finding
            // no headquarters leaves both markers blank and does not withdraw the offer.
            const TGroup* hq =
                w.Faction ? w.Faction->FindNearestHQStack(g.StartSubSpace, nation, false) : nullptr;
            w.Text = fill(L::strAttachHQ, {hq ? hq->GetName() : std::string(),
                                           hq ? hq->GetStartRegionName() : std::string()});
            return true;
        }
        case soDetachHQ: {
            if (!w.Allowed) return say(w, fill(L::strDetachHQNo), false);
            const TGroup* ghq = g.GetParentGHQ();
            w.Text = fill(L::strDetachHQ, {g.GetName(), ghq ? ghq->GetName() : std::string()});
            return true;
        }
        case soCombine:
            // Asks the selection test again instead of w.Allowed, as SetSelGroupSpecOrder does, so
            // the hint and the click agree. The refusal text is supplied by the game, which knows
            // the reason.
            if (game.CanCombineSelUnits()) return say(w, fill(L::strCombineUnit), true);
            return say(w, game.GetCombineRefusal(), false);
        case soPrivate:
            return hintPrivateCombination(w);
        case soDetachCombined:
            if (game.CanDetachSelUnit()) return say(w, fill(L::strDetachFromUnit), true);
            return say(w, fill(L::strDetachFromUnitNo), false);
        case soRebuildRail: {
            const TRegionCmn* r = game.RegionCmns ? game.RegionCmns->Get(g.StartSubSpace) : nullptr;
            // The state of the railway is tested before the order: an intact line, or none, is
            // refused even if the order is held.
            if (!r || !railDestroyed(r->TransportLvl))
                return say(w, fill(L::strSpecRebuildRailNo), false);
            if (w.Allowed) return say(w, fill(L::strSpecRebuildRail), !w.Active);
            return say(w, fill(L::strSpecRebuildRailNo), false);
        }
        case soDestroyRail: {
            const TRegionCmn* r = game.RegionCmns ? game.RegionCmns->Get(g.StartSubSpace) : nullptr;
            if (!r || !railIntact(r->TransportLvl)) return say(w, fill(L::strSpecDesRailNo), false);
            return simple(L::strSpecDesRail, L::strSpecDesRailNo);
        }
        case soBombard:
            if (Settings().rulExtFortFiring && w.Active)
                return say(w, fill(L::strSpeclandBombard), false);
            if (Settings().rulExtFortFiring && w.Allowed)
                return say(w, fill(L::strSpecToLandBombard), true);
            return say(w, fill(L::strSpecLandBombardNo), false);
        case soRedeploy:
            return hintUnitRedeployment(w);
        case soDisband:
            if (g.IsAllNewRecruits()) return say(w, Localize("strGUI_DisbandBeingBuilt"), true);
            // Disbanding and surrender divide the cases between them: a besieged stack gets no
            // text here and is answered under surrender, which in turn refuses a stack that is not
            // besieged.
            if (g.IsBesieged()) return false;
            if (w.Active || w.Allowed) return politicalCost(L::strSpecDestruct);
            return say(w, fill(L::strSpecDestructNo), false);
        case soSurrender:
            if (g.IsAllNewRecruits()) return say(w, Localize("strGUI_DisbandBeingBuilt"), true);
            if (!g.IsBesieged()) return say(w, fill(L::strSpecSurrenderNo), false);
            if (w.Active || w.Allowed) return politicalCost(L::strSpecSurrender);
            return say(w, fill(L::strSpecSurrenderNo), false);
        default:
            return false;
    }
}

// Order 26 for a stack that holds it or may take it: the political cost
// when a leader of the commander's rank and nation is passed over.
std::string promotionHint(THintWork& w) {
    // The passed-over leader is looked for by the commander's nation and rank and the stack's
    // kind. No commander or no faction means no search, and the promotion is shown as free of
    // cost.
    TSubUnit* commander = w.G.GetLeader();
    const TSubUnit* passed =
        commander && w.Faction
            ? w.Faction->FindLeader(commander->GetNationTag(true), commander->GetLeaderRank(),
                                    nullptr, -1, w.Kind)
            : nullptr;
    // A lead of up to 4 in seniority costs nothing: with 3 for the passed leader, a commander at 7
    // gives 3 + 4 >= 7 and is free, while one at 8 pays. A passed leader exists only if commander
    // and faction do, so both may be used below.
    if (!passed || passed->GetSeniority() + 4 >= commander->GetSeniority())
        return fill(L::strPromotionOkHint, {nameOf(commander)});
    const int32_t pol = passed->POLValue();
    // Given, the whole cost; only offered, half of it, rounded.
    const int32_t cost = w.Active ? pol / 5 : RoundHalfEven(int64_t{pol} * 50, int64_t{500});
    return fill(L::strPOLCostLowerSenNewRankHint, {nameOf(commander), nameOf(passed), num(cost),
                                                   num(w.Faction->ScaleByVP(pol)), nameOf(passed)});
}

// The last table asked, for land and naval stacks as well as other kinds. An order without a case
// here ends as false with the text left empty.
bool hintEveryKind(THintWork& w) {
    TGroup& g = w.G;
    const bool land = w.Kind == 0;
    switch (w.Order) {
        case soPromote:
            if (!w.Active && !w.Allowed) return say(w, fill(L::strPromotionNoHint), false);
            w.Text = promotionHint(w);
            return !w.Active;
        case soEvade:
            if (w.Active || w.Allowed) {
                w.Text = fill(land ? L::strSpecEvadeFightLand : L::strSpecEvadeFightNav);
                return !w.Active;
            }
            w.Text = fill(land ? L::strSpecEvadeFightLandNo : L::strSpecEvadeFightNavNo);
            return false;
        case soRedeploy:
            // Stack redeployment exists under rule 2 alone. Under rule 1 a land stack has already
            // been answered by hintLand, and another kind gets no text.
            if (Settings().rulStratRedeploy != 2) return false;
            if (g.RedeployRegion > 0) {
                w.Text = fill(L::strUnitRedeployed, {g.GetName(), regionName(g.RedeployRegion)});
                return false;
            }
            // Silent while the target region is being picked, after the test for a region already
            // chosen.
            if (w.Game.PendingClickKind == 1) return false;
            if (w.Allowed) return say(w, fill(L::strUnitCanRedeploy, {g.GetName()}), true);
            return say(w, fill(L::strUnitCantRedeployReasons, {g.GetName(), "0"}), false);
        case soExpForce:
            if (w.Active) return say(w, fill(L::strSpecExpForce), false);
            if (w.Allowed) return say(w, fill(L::strSpecExpForce), true);
            return say(w, fill(L::strSpecExpForceNo), false);
        default:
            return false;
    }
}

// Orders the kinds' own tables list; the others fall to the table of every
// kind.
bool inNavalTable(int32_t order) {
    // Has to name the same orders as the switch in hintNaval. One listed here without a case there
    // would come out with no text, as hintEveryKind is not asked after it.
    switch (order) {
        case soBombard:
        case soDepot:
        case soFort:
        case soIntercept:
        case soDisband:
        case soUnload:
            return true;
        default:
            return false;
    }
}

bool inLandTable(int32_t order) {
    switch (order) {
        case soFort:
        case soDestroyFort:
        case soDepot:
        case soDestroyDepot:
        case soEnter:
        case soLeave:
        case soAmbush:
        case soForcedMarch:
        case soRail:
        case soRiver:
        case soSynchMove:
        case soFormGHQ:
        case soDismissGHQ:
        case soAttachHQ:
        case soDetachHQ:
        case soCombine:
        case soPrivate:
        case soDetachCombined:
        case soRebuildRail:
        case soDestroyRail:
        case soBombard:
        case soDisband:
        case soSurrender:
            return true;
        case soRedeploy:
            // The one order whose table depends on a setting: under rule 1 single units redeploy
            // and hintLand answers, otherwise the order falls through to hintEveryKind.
            return Settings().rulStratRedeploy == 1;
        default:
            return false;
    }
}

}  // namespace

// Chooses the table by the stack's kind, 2 for naval and 0 for land, and falls back on the common
// one. The result says whether the button may give the order, so false with a text is an ordinary
// answer: the order is held already or refused for the reason shown.
bool TGameSim::GetSpecOrderHint(TGroup* group, int32_t order, std::string& text) {
    // Emptied before the checks, so a null stack or an order outside 1 to 36 does not leave the
    // previous hint in the caller's string.
    text.clear();
    if (!group || order <= 0 || order > lastOrder) return false;
    int step = 0;
    return Guarded("TGameSim.GetSpecOrderHint", step, false, [&] {
        const int32_t kind = group->GetKind();
        THintWork w{*this,
                    *group,
                    order,
                    kind,
                    group->HasSpecOrder(order),
                    group->CanUseSpecOrder(order),
                    group->GetFaction(),
                    text};
        step = 10;
        if (kind == 2 && inNavalTable(order)) return hintNaval(w);
        if (kind == 0 && inLandTable(order)) return hintLand(w);
        step = 20;
        return hintEveryKind(w);
    });
}
