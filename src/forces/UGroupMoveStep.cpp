// The daily move step of a group: the wait of synchronised moves, following
// and intercepting, traffic, one day toward the next region, the cohesion
// and attrition a day's move costs, and the rules that fire on arrival.
// MoveFactionGroups runs the day of every group of a faction in the order
// the turn resolution relies on.
#include "forces/UGroupMoveStep.h"

#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The faction attribute whose value 1 grants victory points for pillage.
constexpr int32_t PillageScoreAttribute = 70;

bool hasOrder(const TGroup& g, int32_t order) {
    return g.SpecOrders.IndexOf(order) >= 0;
}

// The text form is rebuilt even when the order was already in the list, so SpecOrdersText matches
// SpecOrders after each call.
void giveOrder(TGroup& g, int32_t order) {
    if (!hasOrder(g, order)) g.SpecOrders.Add(order);
    g.SpecOrdersText = g.SpecOrders.ToText();
}

// A region with no definition gives an empty name, so log and event lines can be built without
// testing for it first.
std::string stepRegionName(int32_t region) {
    const TRegionDef* def = RegionDefs().Get(region);
    return def ? def->Name : std::string();
}

TRegionCmns* stepRegionTable() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// Without a game or its weather this gives 0, and the visibility tests below run with that value.
int32_t stepWeather(int32_t region) {
    const TGameSim* game = GameSim();
    return game && game->Weather ? game->Weather->GetWeather(region) : 0;
}

int32_t stepTurn() {
    const TGameSim* game = GameSim();
    return game ? game->Turn : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Synchronised moves

void TGroup::CheckSynchMoveDelay() {
    // Lines up the groups that leave this region for the same next region, so that they get there
    // together. It runs on the first day and again after each region reached, since each leg has
    // its own step costs.
    if (!IsMoving() || !hasOrder(*this, soSynchMove)) return;
    if (Settings().rulOpReserve == 2 && IsSimpleStack()) return;
    TFaction* faction = GetFaction();
    // Candidates come from this faction's own record of the region the group stands in; without
    // that record there is nothing to line up.
    TRegion* record = faction ? faction->Regions.Fetch(StartSubSpace, false) : nullptr;
    if (!record) return;
    const int32_t next = GetNextSubSpaceUID();
    std::vector<TGroup*> followers;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        if (!g || g->FactionUID != FactionUID || !g->IsMoving()) continue;
        // The group itself is related by the first test, so the list below holds at least this
        // group. Its parent GHQ and its direct subordinates join without a synchronise order of
        // their own, while groups under the same parent, or led by rank 2 or higher under reserve
        // rule 1, need one.
        bool related =
            g == this || g == GetParentGHQ() || g->GetParentGHQ() == this ||
            (ShareParentGHQ(g) && hasOrder(*g, soSynchMove)) ||
            (Settings().rulOpReserve == 1 && g->GetLeaderRank() >= 2 && hasOrder(*g, soSynchMove));
        // Related groups bound for another region are left out, because waiting for them would not
        // bring them in together.
        if (!related || g->GetNextSubSpaceUID() != next) continue;
        followers.push_back(g);
    }
    // The first pass stores each step cost and finds the latest arrival, cost plus delay already
    // set. The delays can be handed out only when that maximum is known, hence the second loop.
    std::vector<int32_t> firstStep(followers.size());
    int32_t most = 0;
    for (size_t i = 0; i < followers.size(); ++i) {
        firstStep[i] = followers[i]->GetPathCost(false, 1);
        most = std::max(most, firstStep[i] + followers[i]->SpecOrderDelay);
    }
    if (most == 0) return;
    for (size_t i = 0; i < followers.size(); ++i) {
        TGroup* g = followers[i];
        // The delay is replaced, not added to. With step costs 2 and 5 and no delays, most is 5:
        // the first group gets a delay of 3 and the second is left alone. A second call then finds
        // 2 + 3 = 5 and changes nothing.
        if (firstStep[i] + g->SpecOrderDelay >= most) continue;
        giveOrder(*g, soSynchWait);
        g->SpecOrderDelay = most - firstStep[i];
    }
}

// ---------------------------------------------------------------------------
// Following and intercepting

void TGroup::ClearIntercept() {
    InterceptFactionUID = -1;
    InterceptUnitUID = -1;
}

// True tells MoveFactionGroups to put this group on its removal list for the day; false lets the
// day go on, whether the target was kept, dropped or reached.
bool TGroup::UpdateInterceptTarget(int32_t day) {
    if (InterceptFactionUID == -1) return false;
    TFaction* own = GetFaction();
    TFaction* targetFaction = nullptr;
    // The target may belong to the group's own faction, which is how one group follows and joins
    // another, so that faction is used directly without a search by UID.
    if (InterceptFactionUID == FactionUID) {
        targetFaction = own;
    } else if (TGameSim* game = GameSim(); game && game->Factions) {
        targetFaction = game->Factions->GetFactionByUID(InterceptFactionUID, false);
    }
    if (!targetFaction) {
        AddToLog({"TGroup.UpdateInterceptTarget", "Unknown faction", InterceptFactionUID}, lsError,
                 loPadFirst, MainChannel);
        ClearIntercept();
        return false;
    }
    // The target is held as a unit, not as a group, so the pursuit goes on when that unit has
    // passed to another group. A target that is gone or no longer seen from here ends the pursuit.
    TUnit* unit = targetFaction->GetUnitByUID(InterceptUnitUID, true);
    TGroup* target = unit ? unit->GetGroup() : nullptr;
    if (!target || !target->IsSeenBy(own, stepWeather(StartSubSpace))) {
        ClearIntercept();
        return false;
    }
    if (target->StartSubSpace == StartSubSpace) {
        if (CancelMove(true)) return true;
        // Caught up with another faction's group, this one just stops and keeps its target. Only a
        // group of the same faction is merged into, and never into itself.
        if (target->FactionUID != FactionUID || target == this) return false;
        // Names and region are read before AddGroup, because the merge can empty this group and
        // change the target, and the event afterwards still needs the old values. A lone unit is
        // reported under its own name.
        TSubUnit* leader = Count() == 1 ? GetLeader() : nullptr;
        const std::string joining = leader ? leader->GetName() : GetName();
        const std::string targetName = target->GetName();
        TGroup* self = this;
        const int32_t region = StartSubSpace;
        const bool merged = target->AddGroup(self, true, false);
        // The target may itself have been following a unit that has just come into it with this
        // group. Left set, that order would have the group pursue itself.
        if (target->InterceptFactionUID == target->FactionUID &&
            target->GetUnitByUID(target->InterceptUnitUID, true))
            target->ClearIntercept();
        target->Update(4);
        if (own) own->Events.MakeGroupsMergedEvent(joining, targetName, region, day);
        return merged;
    }
    // A moving group of the same faction is met at the region it is about to enter. Any other
    // target, moving or not, is headed for where it stands now.
    const bool following = target->FactionUID == FactionUID && target->IsMoving();
    if (EndSubSpace == target->StartSubSpace && !following) return false;
    const int32_t destination = following ? target->GetNextSubSpaceUID() : target->StartSubSpace;
    if (destination == EndSubSpace) return false;
    // The followed group may be about to enter this very region, so the destination becomes the
    // present one and the follower just waits. A group with a transport link cancels its move
    // instead.
    if (destination == StartSubSpace && LinkedGroupUID != -1) return CancelMove(true);
    InCreation = true;
    SetEndSubSpace(destination);
    InCreation = false;
    // The path is tested only after the new destination is set, and not at all when the
    // destination is the present region. Without a path the move is cancelled, and the result of
    // that cancel is what the caller gets.
    if (destination != StartSubSpace && !PathExists(destination, true, false, 1))
        return CancelMove(true);
    const TRegionDef* def = RegionDefs().Get(destination);
    EndX = def ? def->X : EndX;
    EndY = def ? def->Y : EndY;
    return false;
}

// ---------------------------------------------------------------------------
// Traffic

int32_t TGroup::GetTrafficWeight() const {
    // The weight is a sum over the units by family: the first set counts 3, the second 1 and the
    // rest 2. A group with one unit of each sort weighs 3 + 1 + 2 = 6.
    int32_t w = 0;
    for (const TSubUnit* e : subUnitList_) {
        switch (e->GetFamily()) {
            case 56:
            case 57:
            case 63:
            case 64:
            case 65:
            case 72:
            case 73:
                w += 3;
                break;
            case 33:
            case 34:
            case 54:
                w += 1;
                break;
            default:
                w += 2;
                break;
        }
    }
    return w;
}

// The loss grows with the whole weight passed in, not just this group's share, and is capped by
// traMaxMRPercLoss. For example, weight 100, rule 2 and a setting of 15 give 100 * 2 * 15 / 1000 =
// 3.
void TGroup::ApplyTrafficPenalty(int32_t regionWeight, int32_t day) {
    const int32_t rule = Settings().rulTraffic;
    if (rule <= 0 || regionWeight <= 0) return;
    const int32_t p =
        std::min(Settings().traMaxMRPercLoss, RandomRound(static_cast<double>(regionWeight) * rule *
                                                          Settings().traMRPercThousand / 1000.0));
    if (p <= 0) return;
    // The loss adds up over the days in TrafficLoss; units of model type 2 are spared.
    for (TSubUnit* e : subUnitList_)
        if (e->GetModelType() != 2) e->TrafficLoss += p;
    // Only the message is held back here, the loss has already been applied. It needs a loss above
    // 2, a day divisible by 4 and a leader in the group, which keeps repeated reports down; the
    // die picks one of three texts.
    if (p > 2 && day % 4 == 0 && GetLeaderRank() > 0) {
        if (TFaction* f = GetFaction())
            f->Events.MakeTextEvent("strTrafficPenalty" + std::to_string(Dice(3)), StartSubSpace, 2,
                                    GetName(), stepRegionName(StartSubSpace), "", "");
    }
}

// ---------------------------------------------------------------------------
// One day toward the next region

bool TGroup::MoveTowardDestination(int32_t day) {
    // True means the step into the next region is complete, and the caller then hands the group to
    // that region's record. False covers another day on the road as well as a blocked, cancelled
    // or impossible move.
    if (!IsMoving()) return false;
    const int32_t next = GetNextSubSpaceUID();
    if (next == -1) {
        AddToLog({"TGroup.MoveTowardDestination", "Group (UID, Name):", UID, GetName(),
                  "Unable to locate next region"},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // In these two transport states the group makes no step of its own.
    const int32_t state = GetTransportState();
    if (state == 3 || state == 4) return false;
    TFaction* faction = GetFaction();
    // Links and entry rights are tested each day, not just when the route is set, so a way closed
    // during the turn stops a group already on it.
    if (faction && next != StartSubSpace && !faction->LinkingExists(StartSubSpace, next)) {
        faction->Events.MakeLinkInterdictedEvent(GetName(), next);
        CancelMove(true);
        return false;
    }
    if (!CanEnterRegion(next, true)) {
        CancelMove(true);
        return false;
    }
    // A group is held by the front only if another faction controls the region and sees the group
    // there. Unseen groups slip through, and so do those in battle state 3.
    if (GetBattleState() != 3 && !CanPassRegion(StartSubSpace)) {
        TRegionCmns* table = stepRegionTable();
        TFaction* controller =
            table ? table->GetMilitaryController(StartSubSpace, faction) : nullptr;
        if (controller && controller != faction &&
            IsSeenBy(controller, stepWeather(StartSubSpace))) {
            if (faction) faction->Events.MakeGroupBlockByFrontEvent(GetName(), StartSubSpace);
            // On day 1 the group loses the day but keeps its route, so it can try again on the
            // next. From day 2 the route is dropped too. The posture falls to 0 in both cases.
            if (day >= 2) CancelMove(true);
            Posture = 0;
            return false;
        }
    }
    // Costs are taken per unit, in the order of units_, before the day's losses change the units.
    const std::vector<int32_t> costs = GetMaxDaysSpent(next, true);
    for (const auto& u : units_) u->Spare = 1;
    // The trench and the day's losses are charged before the test for arrival, so a group pays for
    // each day on the road, including those that do not finish the step.
    Trench = 0;
    if (Settings().rulCohesion) ApplyMoveLosses();
    // The slowest unit decides. With costs 2 and 4 and three days spent by both, the second unit
    // still lacks a day and the whole group waits.
    for (size_t i = 0; i < units_.size() && i < costs.size(); ++i)
        if (units_[i]->MoveDays < costs[i]) return false;

    ResetUnitsMove();
    // Boarding happens only at the final region of the route. The carrier takes the units, drops
    // its link and pays 5 cohesion for the loading.
    if (state == 6 && next == EndSubSpace) {
        TGroup* carrier = GetLinkedGroup();
        if (carrier) {
            TGroup* self = this;
            carrier->AddGroup(self, true, false);
            carrier->SetUnitsRegion();
            carrier->LinkedGroupUID = -1;
            if (Settings().rulCohesion) carrier->AddCohesion(-5);
            // This group may be gone now: nothing of it is read any more.
            return true;
        }
    } else if (state == 5) {
        ClearBothLinking(false);
        if (Settings().rulCohesion) AddCohesion(-10);
    } else if (Settings().rulCohesion && hasOrder(*this, soRiver) && faction) {
        // Going from water to land costs 20 cohesion when allied control of the landing region is
        // below ctlNoBeachHead. Leaving land for water costs 10, judged by control of the region
        // left behind. Without a record of the region no cost applies.
        const bool toLand = RegionDefs().IsLand(next);
        const bool fromLand = RegionDefs().IsLand(StartSubSpace);
        TRegion* nextRecord = faction->Regions.Fetch(next, true);
        TRegion* hereRecord = faction->Regions.Fetch(StartSubSpace, true);
        if (toLand && !fromLand && nextRecord &&
            nextRecord->GetAlliedControl() < Settings().ctlNoBeachHead)
            AddCohesion(-20);
        else if (fromLand && !toLand && hereRecord &&
                 hereRecord->GetAlliedControl() < Settings().ctlNoBeachHead)
            AddCohesion(-10);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Cohesion and attrition of a day's move

void TGroup::ApplyMoveLosses() {
    if (!Settings().rulCohesion) return;
    const int32_t region = IsMoving() ? GetNextSubSpaceUID() : StartSubSpace;
    TFaction* faction = GetFaction();
    const TGameSim* game = GameSim();
    const TWeather* weather = game ? game->Weather.get() : nullptr;
    // c and a are percentages added to each unit's base cohesion and attrition rates further down;
    // they are not losses themselves. Negative values make the move cheaper.
    double c = 0, a = 0;
    bool water = false;
    const bool rail = hasOrder(*this, soRail);
    // A move by rail skips all the modifiers for weather, control, posture and roads, and its
    // units take the flat rate below.
    if (!rail) {
        const int32_t harsh = weather ? weather->GetHarshness(region) : 0;
        if (harsh == 1) a += Settings().atrMoveCoeffHarsh;
        if (harsh == 2) a += Settings().atrMoveCoeffVHarsh;
        const int32_t fatigue = weather ? weather->GetFatigueLevel(region) : 0;
        if (fatigue == 1) c += Settings().cohMoveCoeffHarsh;
        if (fatigue == 2) c += Settings().cohMoveCoeffVHarsh;
        TRegion* record = faction ? faction->Regions.Fetch(region, true) : nullptr;
        if (GetKind() == 0) {
            // The less the allies control, the dearer the move. With 60 control and a coefficient
            // of 50, (100 - 60) * 50 / 100 adds 20; a region without a record counts as 0 control
            // and adds the full 50.
            const int32_t m = record ? record->GetAlliedControl() : 0;
            c += RoundHalfEven((100.0 - m) * Settings().cohMoveCoeffMilContr / 100.0);
            a += RoundHalfEven((100.0 - m) * Settings().atrMoveCoeffMilContr / 100.0);
        }
        // Water moves skip the modifiers for forced march, posture and transport level, which
        // matter only on land.
        if (GetKind() == 2 || hasOrder(*this, soRiver)) {
            water = true;
        } else {
            if (hasOrder(*this, soForcedMarch)) {
                c += 100;
                a += 100;
            }
            if (Posture == 0) c += 25;
            if (Posture == 2) c -= 25;
            TRegionCmns* table = stepRegionTable();
            const TRegionCmn* common = table ? table->Get(region) : nullptr;
            const int32_t level = common ? common->TransportLvl : 0;
            if (level == 1 || level == 3 || level == 4 || level == 131 || level == 132) {
                c -= 20;
                a -= 20;
            } else if (level == 2 || level == 5) {
                c -= 30;
                a -= 30;
            }
        }
        // One unit of these families is enough for the whole group. The factor works on the total,
        // so it shrinks a bonus as well as a penalty: 50 becomes 40, and -30 becomes -24.
        TByteSet hq;
        hq.set(72);
        hq.set(95);
        hq.set(100);
        if (CountSubUnitsInFamilies(hq) > 0) {
            c = RoundHalfEven(c * 0.8);
            a = RoundHalfEven(a * 0.8);
        }
    }
    const bool aiFaction = faction && faction->GetAILevel() >= 2;
    // A besieged garrison's losses give no conscripts back.
    const bool besieged = GetKind() == 0 && IsBesieged();
    int32_t lostSum = 0;
    for (TSubUnit* e : subUnitList_) {
        const TModel* model = e->GetModel();
        int32_t cohLoss, hitLoss;
        // The flat rate is a tenth of a point of cohesion and a thousandth of the hits a day,
        // which RandomRound turns into whole numbers. Move type 12 gets it even off the rails.
        if (rail || (model && model->MoveType == 12)) {
            cohLoss = RandomRound(10.0 / 100.0);
            hitLoss = RandomRound(10.0 * e->Hits / 10000.0);
        } else if (water && e->GetModelType() == 0) {
            cohLoss = RandomRound((25 + 25 * c / 100) / 100);
            hitLoss = RandomRound((25 + 25 * a / 100) * e->Hits / 10000.0);
        } else {
            // Rates are in hundredths. A cohesion rate of 200 with c at 50 gives (200 + 100) / 100
            // = 3 points; an attrition rate of 200 with a at 50 and 100 hits gives 300 * 100 /
            // 10000 = 3 hits.
            const double h = e->CohMove(), at = e->AtrMove();
            cohLoss = RandomRound((h + h * c / 100) / 100);
            hitLoss = RandomRound((at + at * a / 100) * e->Hits / 10000.0);
        }
        // For factions of AI level 2 and up both losses are folded into cohesion at half their
        // sum, and no hits are lost. Losses of 1 and 3 become 2 cohesion.
        if (aiFaction) {
            cohLoss = RandomRound((cohLoss + hitLoss) / 2.0);
            hitLoss = 0;
        }
        if (cohLoss > 0) e->SetCohesion(e->Cohesion - cohLoss);
        if (hitLoss > 0) {
            const int32_t before = e->Hits;
            e->SetHits(before - hitLoss);
            // The loss is read back from the unit, since SetHits has the last word on the value
            // kept.
            const int32_t lost = before - e->Hits;
            if (GetKind() == 0 && !e->IsSupport() && lost > 0 && !besieged && faction && model) {
                // About two thirds of the men lost return as conscripts. Ten hits lost by a model
                // costing 20 conscripts for 10 hits give 10 * 2 * 0.66 = 13.2, so 13. The lower
                // bound of 1 prevents a division by zero.
                const int32_t back = RoundHalfEven(
                    lost * (static_cast<double>(model->Cost.Conscript) / std::max(1, model->Hits)) *
                    66.0 / 100.0);
                if (back != 0) {
                    faction->SetConscripts(faction->GetConscripts() + back);
                    faction->History.SetOverTurnsData(1356, stepTurn(), false, back);
                }
            }
            // Attrition on the move can wear a unit down but leaves it at least one hit, so no
            // unit dies here and the list being walked stays whole.
            e->SetHits(std::max(1, e->Hits));
            lostSum += lost;
        }
    }
    if (lostSum > 1) AttritionLosses += lostSum;
}

// Works for gains and losses; the floor is applied here, so a unit at 3 that loses 10 ends at 0.
void TGroup::AddCohesion(int32_t delta) {
    for (TSubUnit* e : subUnitList_) e->SetCohesion(std::max(0, e->Cohesion + delta));
}

// ---------------------------------------------------------------------------
// Arrival

bool TGroup::TriggerGameRulesOnArrival() {
    // Runs at each region reached, after the group has been placed there, so StartSubSpace is
    // already the new region. The rules meant for the end of the route test IsMoving themselves.
    // True means coastal fire destroyed the group and the caller must remove it.
    TFaction* faction = GetFaction();
    TRegionCmns* table = stepRegionTable();
    TRegionCmn* common = table ? table->Get(StartSubSpace) : nullptr;
    // Forage and the pillage score.
    if (common && common->Owner && common->Owner->GetName() != "ee" && common->Forage == 0 &&
        RegionDefs().IsLand(StartSubSpace) && faction && common->Owner->IsEnemy(faction) && table &&
        !table->HasHostileGroups(StartSubSpace, false) && Posture != 2) {
        TByteSet irregular;
        irregular.set(1);
        if (GetUnitCountBySubTypes(irregular, false) > 0) {
            // Setting Forage also closes the rule: the test above wants 0, so later groups
            // arriving here find nothing to take and score no points while it stays set.
            common->SetForage(1);
            TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
            // The forage is taken in any case; the 2 victory points also need a structure in the
            // region and the faction attribute.
            if (record && record->Structures.Count() > 0 &&
                faction->Attributes.GetValueByCode(PillageScoreAttribute) == 1) {
                faction->SetVP(faction->GetVP() + 2);
                faction->History.SetOverTurnsData(1060, stepTurn(), false, 2);
            }
        }
    }
    AdjustPosture();
    // Entering the city.
    if (GetKind() == 0 && !IsMoving() && hasOrder(*this, soEnter) && faction) {
        // The city is entered only with no enemy group counted in the region. The trench is then
        // given up, as the group is now inside the structure.
        TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
        if (record && record->GetCityScape() && table &&
            table->GetEnemyGroupsNb(0, FactionUID, false, 0, StartSubSpace) == 0) {
            InStructure = 1;
            if (Trench > 0) Trench = 0;
            Posture = 1;
        }
    }
    Withdrew = false;
    // Putting the land forces ashore at the destination.
    if (!IsMoving() && RegionDefs().IsLand(StartSubSpace) && HasUnitOfModelType(2, true) &&
        HasUnitOfModelType(0, true) && faction) {
        // Ships and land units arriving as one group are split only where the region has a harbour
        // to dock at; elsewhere they stay together.
        TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
        if (record && record->HasDockableHarbor()) SplitLandFromNav(MainChannel);
    }
    CheckForMapAlea();
    // Fire comes last because it can destroy the group, and nothing of the group is read after it.
    return CheckCoastalFire(false);
}

void TGroup::CheckForMapAlea() {
    TGameSim* game = GameSim();
    if (!game || !game->MapAleas) return;
    TMapAleas& hazards = *game->MapAleas;
    for (int32_t i = 0; i < hazards.Count(); ++i) {
        TMapAlea* hazard = hazards.Get(i);
        if (!hazard) continue;
        // Area UIDs start at 0, and one below -1 covers the whole map, as in
        // the turn's hazard phase; a hazard naming no area (-1) or one that
        // does not exist is reported and passed over, the others still
        // checked.
        if (hazard->AreaUID == -1 || hazard->AreaUID >= Areas().Count()) {
            AddToLog({"TGroup.CheckForMapAlea", "Wrong Area UID", hazard->AreaUID}, lsError,
                     loPadFirst, MainChannel);
            continue;
        }
        // With three areas, UIDs 0 to 2 are looked up, -1 and 3 have been reported above, and -2
        // or lower skips the lookup and counts as here in any region.
        const TArea* area = hazard->AreaUID >= 0 ? Areas().Get(hazard->AreaUID) : nullptr;
        const bool here = hazard->AreaUID < -1 || (area && area->ContainsRegion(StartSubSpace));
        if (hazard->Active && here) hazard->ApplyEffects(StartSubSpace, this);
    }
}

// Rates are summed in hundredths and divided once at the end, so no fraction is lost for each
// unit. Harshness 1 counts the rate once and any higher level twice: rates of 150 and 50 in level
// 2 give 400 / 100 = 4. Leaders are left out.
double TGroup::GetHarshnessAttrition() const {
    const TGameSim* game = GameSim();
    const int32_t h = game && game->Weather ? game->Weather->GetHarshness(StartSubSpace) : 0;
    if (h <= 0) return 0;
    int64_t sum = 0;
    for (const TSubUnit* e : subUnitList_)
        if (!e->IsLeader()) sum += h == 1 ? e->AtrMove() : 2 * e->AtrMove();
    return sum / 100.0;
}

// ---------------------------------------------------------------------------
// The day of a faction's groups

bool MoveFactionGroups(TFaction& faction, int32_t day, int32_t days, TIntList& updatedRegions) {
    int step = 0;
    return Guarded(
        "MoveFactionGroups", step, false,
        [&]() {
            // Groups to be removed are only collected during the loop. Killing them at once would
            // change the faction's list under the index and leave other groups' pointers dangling.
            std::vector<TGroup*> removals;
            // Kills asked for while the groups move wait for the end of the
            // faction's groups (also when a step fails).
            struct DeferKills {
                TFaction& f;
                // The faction points at a vector local to this call, so the pointer must be
                // cleared on every way out, or it would outlive the vector.
                ~DeferKills() { f.MoveStepRemovals = nullptr; }
            } deferKills{faction};
            faction.MoveStepRemovals = &removals;
            auto listed = [&](TGroup* g) {
                return std::find(removals.begin(), removals.end(), g) != removals.end();
            };
            // The regions already listed, by UID: the list grows to a
            // thousand regions on a busy day, too long to search for each.
            std::vector<bool> noted;
            // The region must not be negative, because the cast would turn it into a huge index;
            // both callers test for that first.
            const auto mark = [&noted](int32_t r) {
                if (static_cast<size_t>(r) >= noted.size())
                    noted.resize(static_cast<size_t>(r) + 1);
                noted[static_cast<size_t>(r)] = true;
            };
            // The list may come in with regions noted earlier. Marking them first keeps them from
            // being added twice.
            for (int32_t k = 0; k < updatedRegions.Count(); ++k)
                if (updatedRegions.Items(k) >= 0) mark(updatedRegions.Items(k));
            auto noteRegion = [&](int32_t r) {
                if (r < 0 ||
                    (static_cast<size_t>(r) < noted.size() && noted[static_cast<size_t>(r)]))
                    return;
                mark(r);
                updatedRegions.Add(r);
            };
            // The walk runs backwards, so groups added at the end during a step are not given a
            // day in the same pass.
            for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
                step = 10;
                // A step can also shrink the list by more than one group. If i is 5 and only 4
                // groups remain, 5 and 4 are passed over and the walk goes on at 3.
                if (i >= faction.GroupCount()) continue;
                TGroup* g = faction.GetGroup(i);
                if (!g || listed(g) || g->Count() == 0) continue;
                // Arrived is cleared only on day 1, so a group that gets in on a later day keeps
                // the mark for the rest of the turn.
                if (day == 1) g->Arrived = false;
                // A group off the main map has no part in the map's days:
                // one line on the first day says so.
                if (!g->OnMainMap(day == 1 ? "MoveFactionGroups" : nullptr)) continue;
                // The step costs hold for a turn (the weather is drawn between
                // turns): computed again on its first day.
                if (day == 1) g->InvalidateLegCosts();
                if (day == 1 && g->IsMoving() && !g->PathExists(g->EndSubSpace, false, true, 1))
                    continue;
                // Power is used once a turn, on the first day, and only by groups of kind 2 that
                // are moving and have a path.
                if (day == 1 && g->IsMoving() && g->GetKind() == 2 &&
                    Settings().rulEconomyMode >= 2 && Settings().rulPowerUsage > 0)
                    g->ConsumePower();
                // Must come before the delay test, so that a wait set now already holds the group
                // today.
                if (day == 1) g->CheckSynchMoveDelay();
                if (g->SpecOrderDelay >= 1) continue;
                // A time-using order finished today: the group stays.
                if (g->OrderFinished) {
                    g->OrderFinished = false;
                    continue;
                }
                // Neither moving nor intercepting, off the day of static fire,
                // a group has nothing left to do today: known before its
                // units are walked for a hold.
                const bool staticFireDay = Settings().rulAllowStaticFire && day == days / 2;
                if (!staticFireDay && g->InterceptFactionUID == -1 && !g->IsMoving()) continue;
                if (g->IsFixed()) continue;
                step = 20;
                // The target is followed before the test for movement, because this call can give
                // a standing group a destination or stop a moving one.
                if (g->UpdateInterceptTarget(day)) {
                    removals.push_back(g);
                    continue;
                }
                if (staticFireDay) {
                    if (g->CheckCoastalFire(true)) removals.push_back(g);
                    continue;
                }
                if (!g->IsMoving()) continue;
                step = 30;
                if (Settings().rulTraffic > 0 && RegionDefs().IsLand(g->StartSubSpace)) {
                    if (TRegionCmns* table = stepRegionTable())
                        if (TRegionCmn* common = table->Get(g->StartSubSpace)) {
                            // The weight builds up as groups pass, so the order of groups matters:
                            // with weights 6 and then 4 in an untouched region, the first is
                            // charged for 6 and the second for 10. SaturatingAdd keeps the total
                            // from overflowing.
                            common->TrafficWeight =
                                SaturatingAdd(common->TrafficWeight, g->GetTrafficWeight());
                            g->ApplyTrafficPenalty(common->TrafficWeight, day);
                        }
                }
                const int32_t next = g->GetNextSubSpaceUID();
                TRegion* record = faction.Regions.Fetch(next, true);
                if (!record) {
                    AddToLog({"Faction", faction.GetName(), "Group", g->GetName(),
                              "Unable to find destination region", next},
                             lsError, loPadFirst, HostChannel);
                    continue;
                }
                step = 40;
                // State, regions and name are kept now because MoveTowardDestination can clear the
                // transport link or merge the group into its carrier, after which they can no
                // longer be read from it.
                const int32_t state = g->GetTransportState();
                const int32_t from = g->StartSubSpace;
                const bool atDestination = next == g->EndSubSpace;
                const std::string name = g->GetName();
                if (!g->MoveTowardDestination(day)) continue;
                if (state == 6 && atDestination) {
                    // Taken aboard by its carrier: the group is to be removed.
                    removals.push_back(g);
                    continue;
                }
                AddToLog({"Faction", faction.GetName(), "Group", name,
                          "has reached its waypoint:", stepRegionName(next), "at day:", day,
                          "Destination:", stepRegionName(g->EndSubSpace)},
                         lsInfo, loNone, HostChannel);
                if (atDestination) {
                    faction.Events.MakeGroupArrivedEvent(name, next, day);
                    g->Arrived = true;
                }
                step = 50;
                // The group must be in its new region before the next two calls, which both work
                // from StartSubSpace: the wait is set for the next leg, and the arrival rules look
                // at the region entered.
                record->SetGroupHome(g);
                g->CheckSynchMoveDelay();
                if (g->TriggerGameRulesOnArrival()) {
                    removals.push_back(g);
                } else {
                    noteRegion(from);
                    noteRegion(next);
                }
            }
            step = 60;
            // From here on kills are no longer put on the list, which must not grow while it is
            // being walked.
            faction.MoveStepRemovals = nullptr;
            for (TGroup* g : removals) {
                // A group can be listed twice or be gone already. The pointer is only looked up in
                // the faction here, and nothing is read through it unless it is found.
                if (!faction.HasGroup(g)) continue;
                AddToLog({"Removing ", g->GetName()}, lsInfo, loNone, HostChannel);
                TGroup* doomed = g;
                faction.KillGroup(doomed, false);
            }
            return true;
        },
        2);
}

// ---------------------------------------------------------------------------
// Groups that may not stay where they stand

bool CheckLockedGroupsInstantMove(TGroup& group) {
    // True means the group may stay or has found a place; false means it is lost. Groups without a
    // faction or units, fixed groups and those allowed in the region pass straight through.
    TFaction* faction = group.GetFaction();
    const int32_t region = group.StartSubSpace;
    if (!faction || group.Count() == 0) return true;
    if (group.CanEnterRegion(region, true) || group.IsFixed()) return true;
    const int32_t state = group.GetTransportState();
    if (group.LinkedGroupUID != -1) {
        if (state == 3) group.ClearBothLinking(true);
        // In this state dropping the link is all that is done, and the group stays where it is.
        // After state 3 the search for a new region still follows.
        if (state == 5) {
            group.ClearBothLinking(true);
            return true;
        }
    }
    const bool land = group.GetKind() == 0;
    const int32_t radius =
        land ? Settings().movArmyInstantRedeployDist : Settings().movFleetInstantRedeployDist;
    TRegionCmns* table = stepRegionTable();
    // The search widens one step at a time and ends at the first distance that offers a region, so
    // a near place beats a better one farther off. The radius itself is not reached: a setting of
    // 3 tries 0, 1 and 2.
    for (int32_t k = 0; k < radius; ++k) {
        TIntList near;
        RegionDefs().GetRegionsList(region, near, k, true, nullptr);
        TRandomBag bag;
        for (int32_t i = 0; i < near.Count(); ++i) {
            const int32_t r = near.Items(i);
            TRegion* record = faction->Regions.Fetch(r, false);
            if (!record || !group.CanEnterRegion(r, true)) continue;
            // The region's value, then the side's control.
            const int32_t value = table ? table->GetRegionValue(r) : 0;
            const int32_t control = table ? table->GetFriendlyControl(faction, r) : 0;
            // The draw favours valuable and well-held regions. The lower bound of 1 keeps a region
            // with no value or control in the draw, and 255 caps the weight.
            bag.Add(r, std::clamp(value + control, 1, 255), false);
        }
        if (bag.Count() == 0) continue;
        const int32_t target = bag.Draw(false, false);
        if (TRegion* record = faction->Regions.Fetch(target, false))
            record->PlaceGroup(&group, true);
        if (land)
            faction->Events.MakeArmyDisplacedEvent(group.GetName(), region);
        else
            faction->Events.MakeFleetDisplacedEvent(group.GetName(), region);
        return true;
    }
    // A land group with nowhere to go is lost with all its units. They are only reported here;
    // taking the group out is left to the caller.
    if (land) {
        for (int32_t i = 0; i < group.Count(); ++i)
            faction->Events.MakeUnitDrownEvent(group.Get(i)->GetName(), region);
        return false;
    }
    // A fleet with nowhere to go takes one hit per unit that is not a lone
    // leader.
    int32_t picks = 0;
    for (int32_t i = 0; i < group.Count(); ++i)
        if (!group.Get(i)->IsLoneLeader()) ++picks;
    TDamageRequest damage;
    InitDamageInfo(damage);
    damage.Hits = picks;
    // The hits are asked for through the request, and the number that landed is read back from
    // HitsDone, which can differ from picks.
    damage.StopAtLeaders = true;
    group.MakeDamage(damage);
    const int32_t hits = damage.HitsDone;
    group.Update(2);
    faction->Events.MakeTextEvent("strAtrOnMove", region, 2, stepRegionName(region),
                                  std::to_string(hits), group.GetName(), "");
    // The damage can finish off the fleet, so the answer is taken from the units left after it.
    return group.Count() > 0;
}

// ---------------------------------------------------------------------------
// Coastal fire

namespace {

// The hits a group took of `hits` in the bombardment form.
int32_t damageOf(TGroup& group, int32_t hits) {
    // The request carries the order in and the result out, so the return value is the hits that
    // landed and not those asked for.
    TDamageRequest request;
    InitDamageInfo(request);
    request.Hits = hits;
    request.FireDamage = true;
    group.MakeDamage(request);
    return request.HitsDone;
}

}  // namespace

// Used after a step, when a previous region must be known, and on the day of static fire. Only
// kind 2 groups and those with the river order are shot at. True means the group has no units left
// and the caller must remove it.
bool TGroup::CheckCoastalFire(bool isStatic) {
    if (Count() == 0 || (!isStatic && PrevSubSpace == -1)) return false;
    if (GetKind() != 2 && !hasOrder(*this, soRiver)) return false;
    std::vector<TGroup*> firers;
    if (!GetFlankingBombarders(PrevSubSpace, StartSubSpace, firers)) return false;
    TFaction* own = GetFaction();
    const int32_t range = Settings().bmbRange;
    TRandomPntBag bag;
    // The order of fire is drawn with the unit count as weight, so larger groups tend to fire
    // first. That matters because firing stops once the target is destroyed.
    for (TGroup* g : firers) bag.Add(g, std::max(1, g->Count()), false);
    TIntList evaded, tried;
    std::vector<TGroup*> fired;
    // Each firer's bombard value, reckoned once when it fires (the
    // reckoning rolls dice).
    std::vector<int32_t> firedValues;
    int32_t taken = 0;
    bool destroyed = false;
    while (bag.Count() > 0 && !destroyed) {
        auto* firer = static_cast<TGroup*>(bag.Draw(true, true));
        if (!firer) break;
        const int32_t from = firer->StartSubSpace;
        if (evaded.IndexOf(from) >= 0) continue;
        // Evasion is rolled once per firing region, not per firer. A success shuts out all firers
        // of that region and a failure exposes the group to all of them.
        if (tried.IndexOf(from) < 0) {
            const int32_t evasion = std::max(1, GetEvasion());
            // Evasion 1 gives a limit of 100, which a roll of 1 to 100 cannot beat, so the group
            // is hit. Evasion 4 gives 25, and the rolls from 26 to 100 get away. The lower bound
            // of 1 above prevents a division by zero.
            if (Dice(100) > 100 / evasion) {
                evaded.Add(from);
                const TRegion* record = own ? own->Regions.Fetch(from, false) : nullptr;
                const std::string where = record ? record->GetLocationName(false) : std::string();
                if (own) own->Events.MakeDefenceRunningEvent(GetName(), where, from);
                if (TFaction* f = firer->GetFaction())
                    f->Events.MakeDefenceRunningEvent(GetName(), where, from);
                continue;
            }
            tried.Add(from);
        }
        int32_t b = firer->GetDamageCapabilityAtRange(range, 2);
        // The full value is stored before the target's leader reduces it, so the later choice of
        // strongest firer and return target goes by firepower, not by hits received.
        firedValues.push_back(b);
        // The ability scales the shot in percent: a parameter of 60 turns 50 into 30.
        if (TAbiSubU* a = GetBestLeaderAbility(20, nullptr);
            a && a->Definition && a->Definition->Params[7] > 0)
            b = RoundHalfEven(a->Definition->Params[7] * static_cast<double>(b) / 100.0);
        // The shot is drawn by the view; headless it is only applied.
        taken += damageOf(*this, b);
        fired.push_back(firer);
        destroyed = Count() == 0;
    }
    // Without a shot there is nothing to report and no return fire, as when every firing region
    // was evaded.
    if (fired.empty()) return destroyed;
    // The strongest firer is named now: return fire may destroy it.
    TGroup* strongest = fired.front();
    int32_t strongestValue = firedValues.front();
    // Only a strictly higher value replaces the current one, so the first to fire wins a tie.
    for (size_t i = 1; i < fired.size(); ++i)
        if (firedValues[i] > strongestValue) {
            strongest = fired[i];
            strongestValue = firedValues[i];
        }
    TFaction* firingFaction = strongest->GetFaction();
    const int32_t firingRegion = strongest->StartSubSpace;
    std::string location = strongest->GetName();
    // In a fort region the fort's name stands in for the group's, if the firing faction has a
    // record of the region with a fort in it.
    if (strongest->IsInFortRegion())
        if (const TRegion* r =
                firingFaction ? firingFaction->Regions.Fetch(firingRegion, false) : nullptr)
            if (const TStructure* fort = r->GetFort()) location = fort->Name;
    int32_t given = 0;
    if (!destroyed) {
        // Groups under the river order cannot shoot back.
        const int32_t back = hasOrder(*this, soRiver) ? 0 : GetDamageCapabilityAtRange(range, 2);
        TRandomPntBag targets;
        // One firer is drawn to take the whole return fire, weighted by its value. The weight is
        // held between 1 and 255, so weak firers can be drawn as well.
        for (size_t i = 0; i < fired.size(); ++i)
            targets.Add(fired[i], std::min(255, std::max(1, firedValues[i])), false);
        if (auto* target = static_cast<TGroup*>(targets.Draw(false, false)); target && back > 0) {
            given = damageOf(*target, back);
            if (target->Count() == 0) {
                // The region is read before the kill, since the target may not exist afterwards,
                // and the region table is updated last, when the loss has been dealt with.
                const int32_t region = target->StartSubSpace;
                if (TFaction* tf = target->GetFaction()) tf->KillGroupOrDefer(target);
                if (TRegionCmns* table = stepRegionTable()) table->Update(region, 16);
            }
        }
    }
    if (firingFaction)
        firingFaction->Events.MakeBombardingEvent(location, GetName(), given, taken, StartSubSpace);
    if (own) own->Events.MakeBombardedEvent(location, GetName(), given, taken, StartSubSpace);
    return destroyed;
}

void TGroup::ConsumePower() {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) u->Get(i)->ConsumePower();
}
