// The operational reserve: stacks standing next to a battle may march into
// it for the day and go home when the day's battle ends.
#include <algorithm>
#include <exception>

#include "factionmods/UBattlePlans.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The stack belongs to the battle's chain (mode 2) or is led well enough,
// beside a well-led friend (mode 1).
bool fitsMode(TGroup& g, TFaction& f, int32_t mode, int32_t battleRegion) {
    // Any mode other than 2 falls through to the leader test below, so a setting above 2 behaves
    // like mode 1.
    if (mode == 2) {
        if (g.IsSimpleStack()) return false;
        // An HQ stack needs both a parent GHQ and a leader before its command link is even looked
        // at; other stacks go straight to the link test.
        if (g.IsHQStack() && (!g.GetParentGHQ() || !g.GetLeader())) return false;
        return g.HasCommandLinkInRegion(battleRegion);
    }
    TSubUnit* c = g.GetLeader();
    if (!c || c->GetLeaderRank() < 2) return false;
    // The lookup goes through the stack's own faction, so only what that faction has recorded in
    // the battle region can supply the friend; no record means no friend and a refusal.
    TRegion* there = f.Regions.Fetch(battleRegion, false);
    if (!there) return false;
    for (int32_t i = 0; i < there->Groups.Count(); ++i) {
        TGroup* o = there->Groups.Get(i);
        // Stacks of another kind count as leaderless here, and one leader of rank 2 or more is
        // enough to end the search.
        TSubUnit* l = o->GetKind() == 0 ? o->GetLeader() : nullptr;
        if (l && l->GetLeaderRank() >= 2) return true;
    }
    return false;
}

// The nations whose troops a ranked land commander leads in the battle.
std::string callingTags(TFaction& f, int32_t battleRegion, int32_t kind) {
    std::string tags;
    TRegion* there = f.Regions.Fetch(battleRegion, false);
    if (!there) return tags;
    for (int32_t i = 0; i < there->Groups.Count(); ++i) {
        TGroup* o = there->Groups.Get(i);
        TSubUnit* l = o->GetLeader();
        // Tags are simply appended, so a nation led by two commanders appears twice. With no
        // ranked commander the result stays empty.
        if (l && o->GetKind() == kind && l->GetLeaderRank() >= 2) tags += o->GetUnitNations();
    }
    return tags;
}

}  // namespace

// Walks the regions linked to the battle, filters their stacks, tests the route, then rolls
// against a chance. A stack that passes is moved at once, and its old state is kept in
// ReserveSaved and SaveUnitsMove until EndOperationnalReserve sends it back through ReserveHome.
void TRegionCmns::CheckOperationnalReserve(int32_t day, int32_t round, int32_t regionUID,
                                           const TBattlePlans* plans) {
    TSettings& s = Settings();
    const int32_t mode = s.rulOpReserve;
    if (mode <= 0) return;
    const TRegionCmn* battle = Get(regionUID);
    const TRegionDef* def = RegionDefs().At(regionUID);
    if (!battle || !def) return;
    TGameSim* game = GameSim();
    const bool tutorial = game && game->IsTutorial;
    const int32_t weather = game && game->Weather ? game->Weather->GetWeather(regionUID) : 0;
    TIntList present;
    // The list is built once, before anything marches, and later limits the reserve to factions
    // found in it.
    GetFactionWithUnitsList(0, regionUID, true, false, present);
    std::string lastGroup;
    // An error names the last group looked at, which the guard's step
    // number cannot.
    try {
        {
            for (int32_t li = 0; li < def->Links.Count(); ++li) {
                const int32_t n = def->Links.Get(li)->TargetUID;
                if (!RegionDefs().IsLandUnderWeather(n, weather)) continue;
                const TTerrainDef* crossing = RegionDefs().GetCrossing(regionUID, n);
                // A link without a crossing gets -1, which passes the exclusion test that follows.
                const int32_t linkKind = crossing ? crossing->UID : -1;
                if (linkKind == 18 || linkKind == 21 || linkKind == 22) continue;
                const TRegionCmn* near = Get(n);
                if (!near) continue;
                // PlaceGroup moves stacks between regions during this loop, so the walk uses its
                // own copy of the pointers, last stack first.
                std::vector<TGroup*> groups;
                for (int32_t i = 0; i < near->Groups.Count(); ++i)
                    groups.push_back(near->Groups.Get(i));
                for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
                    TGroup& g = **it;
                    lastGroup = g.GetName();
                    // Clearing the mark before any test means a stack that is turned down is not
                    // treated as a marcher by EndOperationnalReserve.
                    g.ReserveHome = -1;
                    // The snapshot is taken this early because the route test below may overwrite
                    // the path, and PathText is restored from here even when the stack stays home.
                    g.ReserveSaved = {g.InStructure, g.Trench, g.Posture,
                                      g.EndX,        g.EndY,   g.PathText};
                    // The cheap tests first: the path is searched last.
                    TFaction* f = g.GetFaction();
                    if (!f || !present.Contains(f->GetUID())) continue;
                    if (g.GetKind() != 0 || g.IsFixed(true, 0) || g.Posture == 2 ||
                        g.HasSpecOrder(soEvade) || g.IsLoneLeadersOnly())
                        continue;
                    if (!fitsMode(g, *f, mode, regionUID)) continue;
                    // A stack marches at most once a day: after marching on day 5 it is skipped
                    // for the rest of day 5 and eligible again on day 6. A failed roll does not
                    // set ReserveDay, so a later call that day can try again.
                    if (g.GetROE() == 3 || g.ReserveDay >= day || g.IsBesieged()) continue;

                    // Both orders are lent to the stack for the route test only; the earlier
                    // settings are remembered so that an order it already had is not taken away.
                    const bool had20 = g.HasSpecOrder(soRail), had21 = g.HasSpecOrder(soRiver);
                    if (!had20 && g.CanUseSpecOrder(soRail)) g.SetSpecOrder(soRail, true, false);
                    if (!had21 && g.CanUseSpecOrder(soRiver)) g.SetSpecOrder(soRiver, true, false);
                    // A unit barred from either region cannot march: the path
                    // search would cancel the stack's move (and may unlink it)
                    // rather than answer.
                    const TUnit* first = g.Get(0);
                    const bool barred =
                        !first || first->IsRegionBarred(n) || first->IsRegionBarred(regionUID);
                    const bool reaches = !barred && f->LinkingExists(n, regionUID) &&
                                         g.CanPassRegion(n) &&
                                         g.PathExists(regionUID, true, false, 0);
                    // The cost is read before the stack's own path and orders are put back, so it
                    // belongs to the route to the battle.
                    const int32_t days = reaches ? g.GetPathCost(true, 0) : 0;
                    g.PathText = g.ReserveSaved.PathText;
                    // Path is rebuilt from the text so that the two agree again.
                    g.Path.FromText(g.PathText);
                    g.SetSpecOrder(soRail, had20, false);
                    g.SetSpecOrder(soRiver, had21, false);
                    // This test comes after the restoring, so a rejected stack also leaves with
                    // its own path and orders.
                    if (!reaches) continue;

                    int64_t chance = 100;
                    // ReserveRegion outlives the march home, so a stack returning to the same
                    // battle skips the whole calculation and keeps a chance of 100.
                    const bool again = g.ReserveRegion == regionUID;
                    if (!again) {
                        if (s.resBaseChanceOff == 0 || s.resBaseChanceDef == 0) {
                            AddToLog({"resBaseChanceOff_ or resBaseChanceDef_ should be higher "
                                      "than 0."},
                                     lsError, loNone, MainChannel);
                            // One zero resets both bases, and it does so in the shared settings,
                            // so later stacks use 100 as well.
                            s.resBaseChanceOff = s.resBaseChanceDef = 100;
                        }
                        // Posture 0 takes the offensive base, all others the defensive one. With a
                        // base of 75, a two-day route and a cost of 10 per day, the running total
                        // is 55.
                        int64_t t = g.Posture == 0 ? s.resBaseChanceOff : s.resBaseChanceDef;
                        t -= int64_t{days} * s.resCostPerDay;
                        // Only HQ stacks get a parent here, so the two proximity bonuses below
                        // never apply to ordinary stacks.
                        TGroup* parent = g.IsHQStack() ? g.GetParentGHQ() : nullptr;
                        if (parent && parent->StartSubSpace == n) t += s.resModAdjGHQ;
                        if (parent && parent->StartSubSpace == regionUID) t += s.resModAdjGHQ;
                        if (g.IsGHQStack()) t += s.resModIsGHQ;
                        if (TSubUnit* c = g.GetLeader())
                            t += int64_t{c->Strategic()} * s.resModLeaderStrat;
                        // Below 1 the divisor counts as 1.
                        const int32_t chunk = std::max(1, s.resControlChunkMod);
                        const TRegion* home = f->Regions.Fetch(n, false);
                        const TRegion* there = f->Regions.Fetch(regionUID, false);
                        // Integer division drops the remainder: with a chunk of 20, control of 45
                        // costs 55 / 20 = 2 points. A missing record counts as no control and
                        // costs 5.
                        t -= (100 - (home ? home->GetAlliedControl() : 0)) / chunk;
                        t -= (100 - (there ? there->GetAlliedControl() : 0)) / chunk;
                        chance = t + f->FM_GetFacModValue(241, -1);
                        const std::string calling = callingTags(*f, regionUID, 0);
                        if (!g.CanCommandAnyNation(calling)) {
                            AddToLog({"Op Reserve, No coop detected", "Called Group Tags",
                                      g.GetUnitNations(), "Calling region tags", calling,
                                      "in region", regionUID, def->Name},
                                     lsInfo, loNone, MainChannel);
                            // The penalty is half of 100 plus the modifier: 0 gives 50, 20 gives
                            // 60 and -100 gives none. Halves go to the even number, so 50.5
                            // becomes 50.
                            chance -= RoundHalfEven(
                                (f->FM_GetFacModValue(226, -1) * 50.0 + 5000.0) / 100.0);
                        }
                        if (plans) {
                            const int32_t side = TBattlePlans::SideOfFaction(f->GetUID());
                            const TBattlePlanDef* plan = plans->GetPlanDef(round, side);
                            TGroup* prevailing = GetPrevailingLeaderGroup(regionUID, f, true);
                            const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
                            if (plan && prevailing && defs)
                                if (const TBattlePlanDef* branch = defs->GetBranch(
                                        const_cast<TBattlePlanDef*>(plan), prevailing->PlanResult))
                                    chance += branch->ModMTTSG;
                        }
                    }
                    // With a chance of 55, a roll of 55 marches and 56 stays. The dice are rolled
                    // in a tutorial too, but the result cannot hold the stack back there.
                    if (Dice(100) > chance && !tutorial) continue;

                    // The march costs cohesion on a first commitment to the
                    // battle only.
                    if (!again && s.resCohCostPerDay > 0 && days > 0)
                        g.AddCohesion(-Saturate32(int64_t{days} * s.resCohCostPerDay));
                    // From here the stack counts as a marcher. Path and end point are read again
                    // just before the move, while structure, trench and posture keep the values
                    // from the first snapshot.
                    g.ReserveHome = n;
                    g.ReserveSaved.PathText = g.PathText;
                    g.ReserveSaved.EndX = g.EndX;
                    g.ReserveSaved.EndY = g.EndY;
                    // Must come before the placement and is paired with RestoreUnitsMove on the
                    // way home.
                    g.SaveUnitsMove();
                    g.ReserveDay = day;
                    g.ReserveRegion = regionUID;
                    if (TRegion* there = f->Regions.Fetch(regionUID, true))
                        there->PlaceGroup(&g, false);
                    g.SetInStructure(0);
                    g.SetTrench(0);
                    g.ResetCombatState();
                    // Both regions are refreshed, since one lost the stack and the other gained
                    // it.
                    Update(n, UpdGroups);
                    Update(regionUID, UpdGroups);
                    if (game)
                        game->CombatHighlights.Add(
                            3, IntToText(round) + "|" + f->GetName() + "|" + g.GetName());
                }
            }
        }
    } catch (const std::exception& e) {
        // The handler sits outside all the loops, so an error ends the search for this battle;
        // stacks that have already marched stay there with their home mark set.
        AddToLog({"TRegionCmns.CheckOperationnalReserve", "Exception caught:", e.what(), lastGroup},
                 lsError, loPadFirst, MainChannel);
    }
}

// Reverses the march for each stack in the region whose ReserveHome is set, using the state saved
// on entry.
void TRegionCmns::EndOperationnalReserve(int32_t regionUID) {
    if (Settings().rulOpReserve <= 0) return;
    const TRegionCmn* battle = Get(regionUID);
    if (!battle) return;
    std::vector<TGroup*> groups;
    // A copy again, because sending a stack home changes which region holds it.
    for (int32_t i = 0; i < battle->Groups.Count(); ++i) groups.push_back(battle->Groups.Get(i));
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        TGroup& g = **it;
        if (g.ReserveHome == -1) continue;
        const int32_t home = g.ReserveHome;
        TFaction* f = g.GetFaction();
        if (TRegion* record = f ? f->Regions.Fetch(home, true) : nullptr)
            record->PlaceGroup(&g, false);
        // The reset runs before the saved values are written, so that structure, trench and
        // posture end up as they were saved.
        g.ResetCombatState();
        g.SetInStructure(g.ReserveSaved.InStructure);
        g.SetTrench(g.ReserveSaved.Trench);
        g.SetPosture(g.ReserveSaved.Posture);
        g.EndX = g.ReserveSaved.EndX;
        g.EndY = g.ReserveSaved.EndY;
        g.RestoreUnitsMove();
        g.PathText = g.ReserveSaved.PathText;
        g.Path.FromText(g.PathText);
        // The destination is the last step of the restored path: 12, 15, 19 gives 19. A path of
        // one step or none leaves EndSubSpace untouched.
        if (g.Path.Count() > 1) g.EndSubSpace = g.Path.Items(g.Path.Count() - 1);
        // Clearing the mark makes a second call skip this stack. ReserveDay and ReserveRegion are
        // kept, so the once-a-day limit and the certain return to the same battle still hold.
        g.ReserveHome = -1;
        Update(home, UpdGroups);
        Update(regionUID, UpdGroups);
    }
}
