/*
 * Picks the elements that fight a round, gives them their action counts and initiative, and rates
 * one element's command advantage over another. A round runs in a fixed order: the factions'
 * counters are reset, candidates are weighted into two bags, groups get a quota percentage, and a
 * weighted draw fills the faction's line and support frontage. The round values are then rolled
 * for the chosen elements alone. The faction counters and each group's QuotaPercent carry results
 * from one step to the next, so the steps cannot be swapped.
 */
#include "battle/UBattleEngine.h"

#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

void TBattleEngine::BattleLog(const TLogValues& values, bool flush, int severity) {
    if (BattleLogPending) {
        // Cleared before the deletion, so a log line written while the files are being deleted
        // could not start a second one.
        BattleLogPending = false;
        DeleteLogFiles(BattleChannel);
    }
    AddToLog(values, severity, flush ? loFlushNow : loNone, BattleChannel);
}

namespace {

// Leaders, HQ and the other non-fighting families wait in the second bag
// and weigh 1.
bool isBackFamily(int32_t family) {
    return family == 0 || family == 11 || family == 12 || family == 73 || family == 74;
}

// The product is formed in double, so a large value times a percentage cannot overflow int32.
int32_t percentOf(int32_t value, int32_t percent) {
    return RoundHalfEven(static_cast<double>(value) * percent / 100.0);
}

// A BattleTerrain that is negative or not in the terrain list falls back to the battleground,
// which may itself be null; callers must test the result.
const TTerrainDef* groundOf(const TGroup& group, const TTerrainDef* battleground) {
    if (group.BattleTerrain >= 0)
        if (const TTerrainDef* t = TerrainDefs().Get(group.BattleTerrain)) return t;
    return battleground;
}

// The frontage quota percentage a leader's battle abilities (kind 0,
// leader appliance) give a stack of the posture: Param15 offensive, Param16
// otherwise, values other than 0 and 100 counting with 5 per level above
// the first; the highest counting value, or 0 when none counts.
int32_t leaderQuotaPercent(const TSubUnit* leader, bool offensive) {
    TGroup* stack = leader ? leader->GetGroup() : nullptr;
    if (!stack || !stack->HasAbility(0)) return 0;
    std::vector<TAbiSubU*> abilities;
    leader->GetAbilities(0, apLeader, true, abilities);
    int32_t best = 0;
    bool found = false;
    for (const TAbiSubU* a : abilities) {
        const int32_t v = a->Definition->GetParam(offensive ? 15 : 16);
        // The filter looks at the raw parameter, before the level is added: a value of 100 at
        // level 3 is skipped, while 120 at level 3 counts as 120 + 2 * 5 = 130.
        if (v == 0 || v == 100) continue;
        const int32_t value = SaturatingAdd(v, (a->EffectiveLevel - 1) * 5);
        // The found flag lets the first counting value in even when it is negative; comparing with
        // the initial 0 alone would lose it.
        if (!found || value > best) best = value;
        found = true;
    }
    return found ? best : 0;
}

}  // namespace

void TBattleEngine::logUnit(const std::vector<TFaction*>& factions, const TSubUnit& element,
                            int32_t round) {
    const TUnit* unit = element.GetUnit();
    if (!unit) return;
    for (TFaction* f : factions) {
        // Side 1 marks the faction's own unit and 0 another's, so the same unit is entered
        // differently in each faction's log.
        const int32_t side = unit->FactionUID == f->GetUID() ? 1 : 0;
        f->BattleSummary.BattleLog.AddUnit(*unit, round, side);
        f->BattleSummary.BattleLog.UpdateUnitValue(*unit, round, 1, 9, side);
    }
}

void TBattleEngine::GetRoundSubList(const std::vector<TFaction*>& factions,
                                    const std::vector<TSubUnit*>& candidates,
                                    std::vector<TSubUnit*>& selected,
                                    std::vector<TSUBattleInfos>& infos,
                                    const TTerrainDef* battleground, int32_t regionUID,
                                    int32_t round, int32_t weather, int32_t range, bool fresh) {
    selected.clear();
    if (!fresh) return;
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;

    // 1. The factions' round counters and their guard.
    for (TFaction* f : factions) {
        f->RoundLineFrontage = f->RoundSupportFrontage = 0;
        f->RoundLineCount = f->RoundSupportCount = 0;
        // State 0 is tested again each round until CheckCommitGuard succeeds. The tick starts only
        // the round after, and other states are left alone.
        if (f->GuardState == 0)
            f->GuardState = f->CheckCommitGuard(regionUID) ? 1 : 0;
        else if (f->GuardState == 1)
            f->TickCommitGuard(regionUID, 1, false);
    }
    BattleLog({"GetRound SubList", static_cast<int32_t>(candidates.size()),
               "SUs can be involved during this round."});

    // 3. Weights: the main bag for the line, the secondary bag for those
    // that come only after every main element.
    TRandomBag mainBag, secondBag;
    const int32_t groundUID = battleground ? battleground->UID : -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        TSubUnit* e = candidates[i];
        if (!e) continue;
        // With this setting a candidate is entered before the participation test, so the log also
        // shows elements that will not fight.
        if (s.inoUseNewWindowsCW) logUnit(factions, *e, round);
        if (!e->CanTakePartInRound(groundUID)) continue;
        TGroup* g = e->GetGroup();
        const TFaction* f = e->GetFaction();
        const TBattlePlanDef* plan = PlanInEffect(round, *e);
        const int32_t family = e->GetFamily();
        const bool back = isBackFamily(family);
        int32_t w = 1;
        if (!back) {
            const TTerrainDef* ground = g ? groundOf(*g, battleground) : battleground;
            const int32_t dayCost = ground ? ground->GetDayCost(weather, e->GetMoveType()) : 1;
            // Cheap ground and more hits raise the weight: a day cost of 4 with 10 hits gives 16 *
            // 10 / 10 = 16. A cost of 20 or more counts as 1 point per hit before the division by
            // 10, and the result is at least 1.
            w = std::max(
                1, RoundHalfEven(std::max(1, 20 - dayCost) * static_cast<double>(e->Hits) / 10.0));
            if (s.rulCohesion) w = percentOf(w, e->GetCohesionPercent());
            w = std::max(1, w);
        }
        const bool guard = e->HasAttribute("*guard*");
        // An element without a faction reads as state 0. State 1 therefore proves that f is set,
        // which the GuardPercent line below relies on.
        const int32_t guardState = f ? f->GuardState : 0;
        // Doubling comes before the cuts, so a weight of 1 becomes 2 and is back at 1 after the
        // halving for routing. The floor of 1 lies above these percentages; only the cap of 255
        // follows them.
        w = percentOf(w, 200);
        if (e->Routing) w = percentOf(w, 50);
        if (guard && guardState == 1) w = percentOf(w, f->GuardPercent);
        if (plan && plan->ModFrontageChange != 100) w = percentOf(w, plan->ModFrontageChange);
        w = std::min(w, 255);
        // A guard waits in the second bag until its faction's guard state leaves 0. Routing
        // elements wait there too, so their halved weight only matters against others in that bag.
        const bool secondary =
            back || (guard && guardState == 0) || e->Routing || e->GetCohesion() <= 0;
        (secondary ? secondBag : mainBag).Add(static_cast<int32_t>(i), w, false);
    }

    // 4. Each group's quota percentage from its side's best leader (looked
    // up once per faction and kind), else its own commander.
    if (const TGameSim* game = GameSim(); game && game->RegionCmns)
        if (const TRegionCmn* r = game->RegionCmns->Get(regionUID)) {
            // Remembers the leader found for a faction and group kind. A null leader is stored as
            // well, so a failed search is not repeated for the next group.
            struct Best {
                const TFaction* Faction;
                int32_t Kind;
                TSubUnit* Leader;
            };
            std::vector<Best> bests;
            for (int32_t i = 0; i < r->Groups.Count(); ++i) {
                TGroup* g = r->Groups.Get(i);
                TFaction* f = g->GetFaction();
                const int32_t kind = g->GetKind();
                TSubUnit* best = nullptr;
                auto it = std::find_if(bests.begin(), bests.end(), [&](const Best& b) {
                    return b.Faction == f && b.Kind == kind;
                });
                if (it != bests.end()) {
                    best = it->Leader;
                } else if (f) {
                    const TRegion* record = f->Regions.Fetch(regionUID, false);
                    best = record ? record->GetLeaderByAbi(kind) : nullptr;
                    bests.push_back({f, kind, best});
                }
                const bool offensive = g->Posture == 0;
                // The posture is the group's own, so one remembered leader can give an offensive
                // and a defensive group different percentages.
                int32_t q = leaderQuotaPercent(best, offensive);
                if (q == 0) q = leaderQuotaPercent(g->GetLeader(), offensive);
                // No counting ability means 100, which leaves the quota unchanged in the draw.
                g->QuotaPercent = q == 0 ? 100 : q;
            }
        }

    // 5. The draw.
    while (mainBag.Count() > 0) {
        // The loop ends because a drawn entry leaves the bag. An element turned down below is not
        // put back and misses the round.
        const int32_t index = mainBag.Draw(true, true);
        // The refill must stand before the checks below: a continue after the main bag runs empty
        // would otherwise end the loop with elements still waiting. They move over one at a time,
        // so the weight of 1 decides nothing; their order comes from the second bag's draw.
        if (mainBag.Count() == 0 && secondBag.Count() > 0)
            mainBag.Add(secondBag.Draw(true, true), 1, false);
        if (index < 0 || static_cast<size_t>(index) >= candidates.size()) continue;
        TSubUnit* e = candidates[static_cast<size_t>(index)];
        TGroup* g = e->GetGroup();
        TFaction* f = e->GetFaction();
        if (!g || !f) continue;
        const TTerrainDef* ground = groundOf(*g, battleground);
        const bool support = e->IsSupport();
        // Frontage depends on the group's own ground. For an offensive group it is then scaled by
        // the terrain's percentage: 40 at 125 becomes 50.
        int32_t cost = e->GetBattleFrontage(ground ? ground->UID : -1, weather);
        if (g->Posture == 0 && ground)
            cost = Saturate32(int64_t{cost} *
                              (support ? ground->GetSupportUnitsOffCost(weather)
                                       : ground->GetCombatUnitsOffCost(weather)) /
                              100);
        // Without ground the quota stays 0, and an element with a positive cost cannot be chosen.
        int64_t quota = 0;
        if (ground) {
            quota = support ? ground->GetSupportUnitsQuota(weather)
                            : ground->GetCombatUnitsQuota(weather);
            TSubUnit* commander = g->GetLeader();
            // On open terrain rank and rating both multiply the bonus: rank 3, rating 4 and a
            // bonus of 10 add 30 + 40 = 70.
            if (ground->GetIsOpenTerrain() && commander) {
                const int64_t bonus =
                    support ? s.cbtQuotaBonusLeaderSupp : s.cbtQuotaBonusLeaderLine;
                const int32_t rating =
                    g->Posture == 0 ? commander->Offensive() : commander->Defensive();
                quota += commander->GetLeaderRank() * bonus + rating * bonus;
            }
            // The percentage also covers the commander's bonus because it comes last: (200 + 70)
            // at 130 gives 351.
            quota = RoundHalfEven(static_cast<double>(quota) * g->QuotaPercent / 100.0);
        }
        if (support) {
            // A leader or an element of subtype 5 gets in only while its faction has used no
            // support frontage this round.
            if ((e->IsLeader() || e->GetSubType() == 5) && f->RoundSupportFrontage > 0) continue;
            // The frontage used is the whole faction's, but the quota is that of the drawn
            // element's group. With 80 of 100 used, a cost of 30 is passed over and a later 20
            // still fits exactly. The 64-bit sum keeps the comparison from overflowing.
            if (int64_t{f->RoundSupportFrontage} + cost > quota) continue;
            f->RoundSupportFrontage = SaturatingAdd(f->RoundSupportFrontage, cost);
            ++f->RoundSupportCount;
            selected.push_back(e);
            // With the setting on, the element was already entered while the candidates were
            // weighed.
            if (!s.inoUseNewWindowsCW) logUnit(factions, *e, round);
        } else {
            // Line elements fill their own counter, so they never compete with support for room.
            if (int64_t{f->RoundLineFrontage} + cost > quota) continue;
            f->RoundLineFrontage = SaturatingAdd(f->RoundLineFrontage, cost);
            ++f->RoundLineCount;
            selected.push_back(e);
            logUnit(factions, *e, round);
        }
    }

    // 6.
    if (debug)
        for (const TFaction* f : factions)
            BattleLog({"Round:", round, f->GetName(), "is committing", f->RoundLineCount,
                       "Lines SUs and", f->RoundSupportCount, "Supports SUs"});

    // 8. Round values.
    infos.clear();
    infos.reserve(selected.size());
    for (TSubUnit* e : selected) {
        TSUBattleInfos& info = infos.emplace_back();
        // Both pointers are set here, since the draw passed over elements lacking a group or a
        // faction.
        TGroup* g = e->GetGroup();
        TFaction* f = e->GetFaction();
        const TBattleBonusAbiDesc& bonus = g->GetBattleBonuses(g->BattleTerrain, e, nullptr);
        int32_t penalty = g->GetCmdPenalty();
        // A stack that has a leader but is not activated suffers at least the control its faction
        // lacks in the region: control 70 raises a penalty of 20 to 30. No region record counts as
        // control 0, hence 100.
        if (g->GetLeader() && !g->IsActivated() && g->Posture != 2 && g->InStructure != 1) {
            const TRegion* record = f->Regions.Fetch(g->StartSubSpace, false);
            penalty = std::max(penalty, 100 - (record ? record->Control : 0));
        }
        // The faction's cap comes after the control rule and so limits that part too.
        penalty = std::min(penalty, f->GetMaxStackCmdPenalty());

        info.RoundROF = SaturatingAdd(e->ROF(range), bonus.ROF());
        // The penalty never takes the last action. The tests before Dice keep a die from being
        // rolled when it could change nothing; moving them alters how many dice a round uses.
        if (penalty > 0 && info.RoundROF > 1 && Dice(100) <= penalty) --info.RoundROF;
        // Unlike the penalty, a failed quality test has no floor: an element with one action drops
        // to 0 and stays in the list without acting. The failure is counted for its own faction
        // and for the one it targets.
        if (!e->CheckBattleTQ()) {
            --info.RoundROF;
            ++f->BattleSummary.Rows[bsrOwnFailedTQ];
            if (TFaction* enemy = FactionOfUID(g->TargetFactionUID))
                ++enemy->BattleSummary.Rows[bsrOppFailedTQ];
        }

        double initiative = static_cast<double>(e->Initiative(range)) + bonus.Init();
        if (round == 0) {
            // The counter stays 0 when the target faction or its group cannot be found, so any
            // positive surprise then succeeds.
            int32_t counter = 0;
            if (TFaction* target = FactionOfUID(g->TargetFactionUID)) {
                if (const TGroup* tg = target->GetGroupByUID(g->TargetGroupUID))
                    counter = tg->CounterSurprise;
            } else {
                AddToLog({"No counter surprise calculated while checking", g->GetName()}, lsInfo,
                         loNone, MainChannel);
            }
            // Surprise must be strictly higher than the counter. An initiative of 8 then becomes
            // 12, while a failed ambush (negative surprise under order 8) lowers it to 6.
            if (counter < g->Surprise) {
                initiative = initiative * 150 / 100;
                if (debug)
                    BattleLog({"Surprising/Ambushing enemy", e->GetName(),
                               "initiative:", RoundHalfEven(initiative)});
            } else if (g->Surprise < 0 && g->HasSpecOrder(8)) {
                initiative = initiative * 75 / 100;
                if (debug)
                    BattleLog({"Failed to ambush enemy", e->GetName(),
                               "initiative:", RoundHalfEven(initiative)});
            } else if (g->Surprise > 0 && debug) {
                BattleLog({"Not enough surprise for group", g->UID, g->GetName(),
                           "Surprise %:", g->Surprise, "against CounterSurp of (%):", counter});
            }
        }
        // This is a second roll against the same penalty, independent of the one for actions. On a
        // hit the initiative loses that share: 12 at a penalty of 30 becomes 8.4.
        if (penalty > 0 && Dice(100) <= penalty) initiative = (100 - penalty) * initiative / 100;
        // The limits come after surprise and penalty, so a surprising element with 12 reaches 18
        // and is held at 15.
        initiative = std::clamp(initiative, 3.0, 15.0);
        info.RoundInitiative = RandomRound(initiative);
        if (debug) {
            const TTerrainDef* ground = groundOf(*g, battleground);
            BattleLog({f->GetTag(), e->UID, e->GetName(), e->IsSupport() ? "[Support]" : "[Line]",
                       "Round ROF:", info.RoundROF, "Round Initiative:", info.RoundInitiative,
                       "BattleGround:", ground ? ground->Name : std::string()});
        }
    }
}

float TBattleEngine::GetLeaderBattleEffect(TSubUnit& element, TSubUnit& opponent, int32_t) {
    TGroup* gA = element.GetGroup();
    TGroup* gB = opponent.GetGroup();
    // CalcLeader has to run before GetLeader below, so that the commander read is the one it
    // leaves in place.
    if (element.IsLeader() && gA) gA->CalcLeader();
    if (opponent.IsLeader() && gB) gB->CalcLeader();
    TSubUnit* cA = gA ? gA->GetLeader() : nullptr;
    TSubUnit* cB = gB ? gB->GetLeader() : nullptr;
    // With no commander in either group the result is exactly 100, and the unit leaders are not
    // looked at.
    if (!cA && !cB) return 100.0f;
    // A missing group or unit counts as a coefficient of 100.
    const int32_t coeffA = gA ? gA->GetCommandCoeff() : 100;
    const int32_t coeffB = gB ? gB->GetCommandCoeff() : 100;
    if (cA) BattleLog({element.GetName(), "- Commander: ", cA->GetName(), "Cmd Coeff. %:", coeffA});
    if (cB)
        BattleLog({opponent.GetName(), "- Commander: ", cB->GetName(), "Cmd Coeff. %:", coeffB});
    const int32_t groupEdge = std::max(0, coeffA - coeffB);
    TUnit* uA = element.GetUnit();
    TUnit* uB = opponent.GetUnit();
    const int32_t unitA = uA ? uA->GetLeaderCommandCoeff() : 100;
    const int32_t unitB = uB ? uB->GetLeaderCommandCoeff() : 100;
    if (TSubUnit* l = uA ? uA->GetLeader() : nullptr)
        BattleLog({element.GetName(), "- Unit Commander: ", l->GetName(), "Cmd Coeff. %:", unitA});
    if (TSubUnit* l = uB ? uB->GetLeader() : nullptr)
        BattleLog({opponent.GetName(), "- Unit Commander: ", l->GetName(), "Cmd Coeff. %:", unitB});
    // Each level is cut off at 0 on its own, so a deficit in one does not eat the lead in the
    // other. Groups at 120 against 105 and units at 110 against 100 give 100 + 15 + 10 = 125;
    // groups at 90 against 110 with the same units give 110. The opponent's own edge needs a call
    // with the two swapped.
    const float result = static_cast<float>(std::max(0, unitA - unitB) + 100 + groupEdge);
    BattleLog({"Battle effectiveness with leader rating:", plat::formatFixed(result, 2), "%"});
    return result;
}
