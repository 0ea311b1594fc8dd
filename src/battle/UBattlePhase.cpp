// The host's daily battle phase: fleets under the intercept order sail out
// to meet enemy fleets next door, every region where hostile stacks meet
// (outside the commerce-warfare zones) fights its battle day, and the
// interceptors sail home. They sail home on every path, also when a battle
// raised an error.
#include <cmath>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Without a game or its weather the answer is 0, so the region checks below still get a usable
// value.
int32_t weatherOf(const TGameSim* game, int32_t regionUID) {
    return game && game->Weather ? game->Weather->GetWeather(regionUID) : 0;
}

bool interceptionOn() {
    const TSettings& s = Settings();
    return s.rulAutoInterceptLand || s.rulAutoInterceptNav || s.rulAutoInterceptAir;
}

}  // namespace

// Takes the smaller of two opposite ratios, so the weight peaks when the fleets are about even and
// falls off for prey that is too weak or too strong. With power 100 and count 10 on our side, an
// equal target gives min(110/110, 100/110), weight 91; a target of power 400 and count 10 gives
// 100/410, weight 24; one of power 10 and count 1 gives 11/110, weight 10. The floor of 1.0 on the
// divisors prevents a division by zero.
int32_t THost::GetInterceptWeight(TGroup& interceptor, TGroup& target) {
    const double pi = interceptor.GetPower(), pt = target.GetPower();
    const double ni = interceptor.Count(), nt = target.Count();
    const double ratio =
        std::min((pt + nt) / (std::max(1.0, pi) + ni), pi / (std::max(1.0, pt) + nt));
    // At least 1, so that even a hopeless target keeps a place in the draw.
    return std::max(1, RoundHalfEven(100 * ratio));
}

// Works in two passes: first it collects the fleets able to intercept, then it draws them one at a
// time, and each drawn fleet picks a target next door and rolls for success. A fleet that succeeds
// is moved into the target's region and leaves an entry in interceptSaves_, from which
// RestoreAutoIntercept brings it back. The return value is true on every path and says nothing
// about whether a fleet sailed.
bool THost::CheckAutoIntercept() {
    if (!interceptionOn()) return true;
    HostLog({"Starting CheckAutoIntercept"}, true, 0);
    std::string context = "Naval Intercept Segment";
    HostPhaseGuard("THost.CheckAutoIntercept", context, [&]() {
        TRegionCmns* table = Game->RegionCmns.get();
        if (!table) return true;
        const TRegionDefs& defs = RegionDefs();
        // Faction and group UIDs rather than pointers; the bag holds indices into this list. The
        // group is looked up again when drawn, as earlier interceptions have moved stacks by then.
        std::vector<std::pair<int32_t, int32_t>> candidates;
        TRandomBag interceptors;
        for (int32_t r = 0; r < table->Count(); ++r) {
            TRegionCmn* rc = table->Get(r);
            if (!rc || rc->Groups.Count() == 0) continue;
            if (defs.IsLandUnderWeather(r, weatherOf(Game, r))) continue;
            context = "Naval Intercept Segment, Region: " + std::to_string(r);
            for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
                // The order first: few stacks carry it, and its list answers
                // without reading the stack's faction or kind.
                TGroup* g = rc->Groups.Get(i);
                if (!g->HasSpecOrder(32)) continue;
                TFaction* f = g->GetFaction();
                if (!f || !g->IsNaval() || !g->CanUseSpecOrder(32)) continue;
                // Asked here to keep the stack out of the bag, and again after the draw, because a
                // fleet that sailed in the meantime can change the answer.
                if (table->GetSeenGroupsNb(2, f, false, 0, false, 0, 3, r) > 0) continue;
                // Evasion 60 and patrol value 150 give weight 90; 300 and 200 would give 600 and
                // are cut to 255. The product is formed in 64 bits so that it can't overflow
                // before the division, and the lower bound keeps weak patrols drawable.
                const int32_t w = std::clamp(static_cast<int32_t>(int64_t{g->GetMinUnitEvasion()} *
                                                                  g->GetPatrolValue() / 100),
                                             1, 255);
                interceptors.Add(static_cast<int32_t>(candidates.size()), w, false);
                candidates.emplace_back(g->FactionUID, g->UID);
            }
        }
        // The loop relies on Draw taking the drawn entry out of the bag: the continues below do
        // nothing else to shrink it.
        while (interceptors.Count() > 0) {
            const int32_t pick = interceptors.Draw(true, true);
            if (pick < 0 || pick >= static_cast<int32_t>(candidates.size())) break;
            TFaction* f = FactionOfUID(candidates[static_cast<size_t>(pick)].first);
            TGroup* g =
                f ? f->GetGroupByUID(candidates[static_cast<size_t>(pick)].second) : nullptr;
            if (!g) continue;
            context = "Naval Intercept Segment, Group picked: " + std::to_string(g->UID);
            const int32_t from = g->StartSubSpace;
            // The state is copied before anything is changed, but the entry is stored only after a
            // successful roll. A fleet that finds no target or fails its roll stays where it is
            // and needs no restoring.
            TInterceptSave save;
            save.FactionUID = f->GetUID();
            save.GroupUID = g->UID;
            save.InStructure = g->InStructure;
            save.Trench = g->Trench;
            save.Posture = g->Posture;
            save.PathText = g->Path.ToText();
            save.EndX = g->EndX;
            save.EndY = g->EndY;
            if (table->GetSeenGroupsNb(2, f, false, 0, false, 0, 3, from) > 0) continue;
            context = "Naval Intercept Segment, adding groups: " + std::to_string(g->UID);
            std::vector<std::pair<int32_t, int32_t>> targets;
            TRandomBag bag;
            const TRegionDef* def = defs.Get(from);
            // Only regions directly linked to the fleet's own are searched, and a link is passed
            // over when its far end counts as land in today's weather or the leg to it is under
            // fire.
            for (int32_t li = 0; def && li < def->Links.Count(); ++li) {
                const int32_t to = def->Links.Get(li)->TargetUID;
                const TRegionCmn* tc = table->Get(to);
                if (!tc || tc->Groups.Count() == 0) continue;
                const int32_t weather = weatherOf(Game, to);
                if (defs.IsLandUnderWeather(to, weather) || g->IsLegUnderFire(from, to)) continue;
                for (int32_t i = 0; i < tc->Groups.Count(); ++i) {
                    TGroup* t = tc->Groups.Get(i);
                    // A target must be naval, hostile to the interceptor's faction and seen by
                    // that faction in the weather of the target's own region, not of the
                    // interceptor's.
                    if (!t->IsNaval() || !f->IsEnemyByUID(t->FactionUID) ||
                        !t->IsSeenBy(f, weather))
                        continue;
                    bag.Add(static_cast<int32_t>(targets.size()), GetInterceptWeight(*g, *t),
                            false);
                    targets.emplace_back(t->FactionUID, t->UID);
                }
            }
            if (bag.Count() == 0) continue;
            context = "Naval Intercept Segment, picking group";
            const int32_t ti = bag.Draw(true, true);
            TFaction* tf = FactionOfUID(targets[static_cast<size_t>(ti)].first);
            TGroup* t = tf ? tf->GetGroupByUID(targets[static_cast<size_t>(ti)].second) : nullptr;
            if (!t) continue;
            context = "Naval Intercept Segment, target Group picked: " + std::to_string(t->UID);
            // A target that carries order 32 itself starts at the full 100. For others the chance
            // is the patrol to evasion ratio raised to 0.8 and rounded at random: patrol value
            // 3200 against evasion 100 gives 32, which becomes 16. The power makes large
            // advantages count for less than their proportion, and an evasion of 0 is taken as 1.
            int32_t chance = 100;
            if (!t->HasSpecOrder(32))
                chance = RandomRound(std::pow(
                    static_cast<double>(g->GetPatrolValue()) / std::max(1, t->GetMinUnitEvasion()),
                    0.8));
            context =
                "Naval Intercept Segment, checking FMs, against target: " + std::to_string(t->UID);
            // PrevSubSpace is -1 when there is no previous region, and then no modifier applies.
            // Otherwise the interceptor's faction modifier depends on whether that region counts
            // as land in its weather; the saturating sum cannot wrap around.
            if (t->PrevSubSpace != -1)
                chance = SaturatingAdd(
                    chance,
                    f->FM_GetFacModValue(
                        defs.IsLandUnderWeather(t->PrevSubSpace, weatherOf(Game, t->PrevSubSpace))
                            ? 246
                            : 245,
                        -1));
            // A roll equal to the chance still succeeds.
            if (chance < Dice(100)) continue;
            context = "Naval Intercept Segment, intercept success, target Group picked: " +
                      std::to_string(t->UID);
            const int32_t to = t->StartSubSpace;
            // The origin, the units' move and the saved entry all come before PlaceGroup. If a
            // later step raises an error, RestoreAutoIntercept already has what it needs to bring
            // the fleet back.
            save.Origin = from;
            g->SaveUnitsMove();
            interceptSaves_.push_back(save);
            if (TRegion* dest = f->Regions.Fetch(to, true)) dest->PlaceGroup(g, true);
            // Structure and trench belong to the region left behind, so they are cleared here and
            // put back from the save on return.
            g->SetInStructure(0);
            g->SetTrench(0);
            g->ResetCombatState();
            // Both regions are refreshed at once, because the next fleet drawn reads its targets
            // from this table.
            table->Update(from, TRegionCmns::UpdOther);
            table->Update(to, TRegionCmns::UpdOther);
        }
        return true;
    });
    ProcessMessages();
    return true;
}

// Must run after the day's battles. It moves each surviving interceptor back to its origin and
// puts back what CheckAutoIntercept saved, then lets the leader's roll decide whether the
// intercept order stands for another day.
bool THost::RestoreAutoIntercept() {
    if (!interceptionOn()) {
        // With interception switched off, leftover entries are dropped, so that they can't move
        // stacks on a later day.
        interceptSaves_.clear();
        return true;
    }
    HostLog({"Starting RestoreAutoIntercept"}, false, 0);
    std::string context;
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    // Region order, each region's groups last first; on most days no fleet
    // sailed out, and no stack needs to be looked at.
    std::vector<TInterceptSave> order;
    // The list is completed before the first stack moves, since placing a stack changes the very
    // group lists scanned here. A fleet no longer found in a region gets no entry and is
    // forgotten.
    if (table && !interceptSaves_.empty())
        for (int32_t r = 0; r < table->Count(); ++r) {
            const TRegionCmn* rc = table->Get(r);
            if (!rc) continue;
            for (int32_t i = rc->Groups.Count() - 1; i >= 0; --i) {
                const TGroup* g = rc->Groups.Get(i);
                for (const TInterceptSave& s : interceptSaves_)
                    if (s.GroupUID == g->UID && s.FactionUID == g->FactionUID) order.push_back(s);
            }
        }
    // The loop below works on the copies in order, so the next day starts with an empty list even
    // if a restoration fails.
    interceptSaves_.clear();
    for (const TInterceptSave& s : order) {
        HostPhaseGuard("THost.RestoreAutoIntercept", context, [&]() {
            TFaction* f = FactionOfUID(s.FactionUID);
            TGroup* g = f ? f->GetGroupByUID(s.GroupUID) : nullptr;
            if (!g) return true;
            context = "Restoring " + std::to_string(g->UID) + " " + g->GetName();
            // Read before the stack is placed at home, because the table updates at the end need
            // the region it fought in as well as its origin.
            const int32_t at = g->StartSubSpace;
            if (TRegion* home = f->Regions.Fetch(s.Origin, true)) home->PlaceGroup(g, true);
            // Runs ahead of the setters, so the saved structure, trench and posture are the last
            // values written.
            g->ResetCombatState();
            g->SetInStructure(s.InStructure);
            g->SetTrench(s.Trench);
            g->SetPosture(s.Posture);
            g->EndX = s.EndX;
            g->EndY = s.EndY;
            // Counterpart of SaveUnitsMove, called just before the fleet sailed out.
            g->RestoreUnitsMove();
            TIntList path;
            path.FromText(s.PathText);
            g->SetPath(path);
            // The restored interception keeps its destination: the host
            // sets it as a creation would, not as an order.
            if (path.Count() > 1) {
                const bool inCreation = g->InCreation;
                g->InCreation = true;
                g->SetEndSubSpace(path.Items(path.Count() - 1));
                g->InCreation = inCreation;
            }
            const TSubUnit* leader = g->GetLeader();
            // A leader whose Strategic is 4 keeps the order on a roll of 4 or less; without a
            // leader it is dropped.
            if (!(leader && leader->Strategic() >= Dice(6))) DropSpecOrder(*g, 32);
            if (table) {
                table->Update(at, TRegionCmns::UpdOther);
                table->Update(s.Origin, TRegionCmns::UpdOther);
            }
            return true;
        });
    }
    return true;
}

// Interception comes before the region loop, so that fleets already stand beside their targets
// when hostile stacks are looked for. The result is that of the last CheckBattles call, and false
// from it ends the day's remaining regions.
bool THost::CheckBattle() {
    HostLog({"Starting CheckBattles"}, true, 0);
    bool flag = true;
    BattleFactions.Clear();
    try {
        const TSettings& s = Settings();
        TRegionCmns* table = Game->RegionCmns.get();
        if (table && BattleEngine) {
            table->ClearNonOffensiveTargets();
            CheckAutoIntercept();
            const TRegionDefs& defs = RegionDefs();
            for (int32_t r = 0; r < table->Count() && flag; ++r) {
                TRegionCmn* rc = table->Get(r);
                if (!rc || rc->Groups.Count() <= 1 || rc->BlockState != 0 ||
                    OMBZones.IndexOf(r) >= 0)
                    continue;
                // With the planner, a land battle needs an offensive stack
                // facing its enemy; otherwise two factions at war suffice
                // (the factions present are compared, not every pair of
                // stacks).
                const bool engaged = s.rulUseBattlePlanner && defs.IsLand(r)
                                         ? table->HasOffensiveEngagement(r)
                                         : table->HasHostileGroups(r, false);
                if (!engaged) continue;
                // Sorties out of the structure beside an offensive friend.
                std::vector<std::pair<int32_t, int32_t>> stacks;
                for (int32_t i = 0; i < rc->Groups.Count(); ++i)
                    stacks.emplace_back(rc->Groups.Get(i)->FactionUID, rc->Groups.Get(i)->UID);
                // A stack with order 5 comes out of its structure when its faction has an
                // offensive land stack outside in the same region. The order is used up by this,
                // and the posture goes to 0. Fixed stacks stay inside.
                for (const auto& [fu, gu] : stacks) {
                    TFaction* f = FactionOfUID(fu);
                    TGroup* g = f ? f->GetGroupByUID(gu) : nullptr;
                    if (!g || !g->HasSpecOrder(5) || g->IsFixed()) continue;
                    const TRegion* record = f->Regions.Fetch(r, false);
                    if (!record || !record->HasOffensiveLandGroupOutside()) continue;
                    DropSpecOrder(*g, 5);
                    g->SetInStructure(0);
                    g->SetPosture(0);
                }
                if (const TStructure* main = table->GetMainStructure(r); main && main->Faction) {
                    const std::string name = HostRegionName(r);
                    for (const auto& [fu, gu] : stacks) {
                        TFaction* f = FactionOfUID(fu);
                        TGroup* g = f ? f->GetGroupByUID(gu) : nullptr;
                        if (!g) continue;
                        // Results 1 and 3 report a missing breach, 2 a lack of cohesion; other
                        // values produce no event.
                        const int32_t called = g->CheckAssaultCallOff(r);
                        if (called == 1 || called == 3)
                            f->Events.MakeTextEvent("strCallOffAssaultLackBreach", r, 1, name,
                                                    g->GetName(), "", "");
                        else if (called == 2)
                            f->Events.MakeTextEvent("strCallOffAssaultLackCohesion", r, 1, name,
                                                    g->GetName(), "", "");
                    }
                }
                // Emptied before and after the battle, so that plans made for one region don't
                // reach the next.
                BattleEngine->Plans.Clear();
                flag = BattleEngine->CheckBattles(r, Day, BattleFactions);
                rc->BattleItems.clear();
                for (int32_t i = 0; i < BattleFactions.Count(); ++i)
                    if (TFaction* f = FactionOfUID(BattleFactions.Items(i)))
                        rc->BattleItems.push_back({f->GetUID(), 0, f->BattleSummary.Serialize()});
                BattleEngine->Plans.Clear();
                // A watched battle's report waits for its reader, once the
                // summaries it reads are stored; hosting without a window
                // reads none.
                if (BattleFactions.Count() >= 2) BattleEngine->WaitForBattleReport(r);
            }
        }
    } catch (const std::exception& e) {
        // The try encloses the whole loop, so an error also ends the battles of the regions still
        // to come; the flag keeps the value it had.
        AddToLog({"THost.CheckBattle", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    }
    // Placed after the catch, so that interceptors go home after a logged error too.
    RestoreAutoIntercept();
    ProcessMessages();
    HostLog({"Ending CheckBattles"}, false, 0);
    return flag;
}
