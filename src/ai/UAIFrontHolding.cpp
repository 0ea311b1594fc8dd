// Holding the line: the core's land groups stay where the balance is not
// too favourable ("_KPP_"), and the front regions short of garrison are
// sent a group, or a detachment of one, drawn by the regions' worth
// ("_RFF_"). Both book what they send into the regions, so that the later
// phases of the turn see them served.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// KeepPosition: where a group may hold.
constexpr double HoldRatioCeiling = 2.00;
constexpr double HoldRatioFloorWithoutFort = 0.40;
// A group is passed over once the region's garrison exceeds its power times this factor less the
// local ratio, so the worse the odds, the more groups may pile up in one region.
constexpr double GarrisonFactor = 3.0;
// KeepPosition: the score.
constexpr int32_t BaseScore = 100;
constexpr int32_t EntrenchWeight = 25;
constexpr int32_t FortWeight = 50;
constexpr int32_t StrategicWeight = 30;
constexpr int32_t AdjStrategicWeight = 20;
// A percentage used twice: as the part of the group's power that a neighbour's surplus must reach,
// and as the part of that neighbour's opposing power then counted as threat.
constexpr int32_t AdjThreatShare = 33;
constexpr int32_t PeaceBonus = 50;
constexpr int32_t FrontBonus = 100;
constexpr double FrontBonusRatio = 1.5;
constexpr int32_t CohesionLimit = 45;
// Kept above CohesionLimit so that the bonus stays positive up to the limit: cohesion 44 earns 6,
// cohesion 10 earns 40.
constexpr int32_t CohesionBonusBase = 50;
constexpr double CohesionSupplyPeriods = 1.5;
constexpr int32_t BaseValueAddend = 100;
// Hostile land units, lone leaders left out (the enemy count's filter).
constexpr int32_t HostileLandFilter = 53;

// ReinforceFront.
constexpr double SkipCoreRatio = 3.0;
// Added to each region's worth before scaling, which narrows the gap between poor and rich
// regions: worths of 0 and 100 enter as 50 and 150.
constexpr int32_t CandidateBonus = 50;
constexpr uint32_t FrontPickCriteria = pgcPathToRegion | pgcSqrtPower;  // 258
constexpr int32_t FrontPickMaxLock = 100;
constexpr int32_t SmallGHQCombatUnits = 4;

}  // namespace

// Each group that passes the filters gets a one-turn agenda to stay, valued by the threat it can
// answer times a percentage score. Group order matters, because every stay raises the garrison the
// next group in that region is tested against. The result is true on every path, a caught
// exception included.
bool TAIEngine::KeepPosition(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || !s.AIFullLib) return true;
    AILog({" "});
    AILog({"Entering KeepPosition (_KPP_)"});
    const int64_t started = plat::perfCounter();
    try {
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        // Dividing by 2.0 keeps the half of an odd maximum: with a top level of 5 the bound is
        // 2.5, so trench 2 is under it and trench 3 is over.
        const double halfEntrench = faction.GetMaxEntrenchLevel() / 2.0;
        // Agendas are all this loop writes: the factions' claims hold.
        const std::vector<int8_t> claims =
            commons ? commons->StrongestClaims() : std::vector<int8_t>{};
        const int32_t count = faction.GroupCount();
        // The group count is read again at each step, so the index stays in range if the list
        // shrinks. Groups appended meanwhile are not visited.
        for (int32_t i = 0; i < count && i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !theater.InCoreRegions(g->StartSubSpace) || g->GetKind() != 0 ||
                g->IsFixed(true, 0) || g->GetCombatUnitCount(false) < 1 || g->AreUnitsInProfileA())
                continue;
            TRegion* r = faction.Regions.Fetch(g->StartSubSpace, true);
            if (!r) continue;
            // Held by reference: the garrison booked at the end of the loop body is what the next
            // group in this region reads.
            TRegion::TAIValues& v = r->AI();
            const double ratio = v.LocalRatio;
            if (ratio > HoldRatioCeiling) continue;
            const TStructure* fort = r->GetFort();
            // Poor odds alone do not rule a group out. Below 0.40 it still holds if there is a
            // fort or if it is dug in beyond half the maximum.
            if (!fort && g->Trench <= halfEntrench && ratio < HoldRatioFloorWithoutFort) continue;
            const int32_t power = g->GetPower();
            // At ratio 1.0 the limit is twice the group's power. From an empty garrison, a group
            // of power 100 stays and books 100; a second of power 40 has a limit of 80 and is
            // passed over.
            if (v.AIGarrisonVal > power * (GarrisonFactor - ratio)) continue;
            if (!LeaderAgentAllowsRegion(faction.AIGuide.Agents, *g, r->UID)) continue;

            // The score is a percentage. With fronts in use it starts at 0, and FrontBonus can add
            // the same 100 for a front region whose ratio is 1.5 or less.
            int64_t score = s.aiUsesFronts ? 0 : BaseScore;
            score += int64_t{g->Trench} * EntrenchWeight;
            if (fort) score += int64_t{fort->Level} * FortWeight;
            if (TSubUnit* leader = g->GetLeader())
                score += int64_t{leader->Defensive()} * s.cbtLeaderBonus;
            // The modifier counts as its distance from 100: 120 adds 20, while 80 takes 20 away,
            // so the score can drop below its starting value.
            score += g->GetAvgDEFFireMod(r->UID) - 100;
            if (commons)
                if (const int32_t sv = commons->GetStrategicValue(&faction, r->UID, true, &claims);
                    sv > 0)
                    score += int64_t{sv} * StrategicWeight;
            if (IsAtPeace) score += PeaceBonus;
            if (ratio <= FrontBonusRatio && IsFrontRegion(faction, r->UID)) score += FrontBonus;
            if (const int32_t cohesion = g->GetCohesionPercent();
                cohesion < CohesionLimit && g->GetSupplyAutonomy(0) > CohesionSupplyPeriods)
                score += CohesionBonusBase - cohesion;

            // Threat is the enemy strength in the region itself, asked for only when a hostile
            // land group is counted there, plus a share from each neighbour where the enemy
            // clearly outweighs the faction.
            int64_t threat = 0;
            if (commons && commons->GetEnemyGroupsNb(0, faction.GetUID(), false, HostileLandFilter,
                                                     r->UID) > 0)
                threat += commons->GetEnemyStrength(&faction, r->UID, true, 0, 0);
            // Must run before the loop, which reads the list it fills.
            r->FillAdjacentRegions(true);
            for (const TRegion* a : r->AdjacentRegions) {
                if (!a) continue;
                if (commons)
                    if (const int32_t sv =
                            commons->GetStrategicValue(&faction, a->UID, true, &claims);
                        sv > 0)
                        score += int64_t{sv} * AdjStrategicWeight;
                const TRegion::TAIValues& av = a->AIValues();
                // For a group of power 300 the surplus must reach 99. A neighbour with 400
                // opposing and 200 own power has a surplus of 200, so 33 percent of the 400, or
                // 132, joins the threat.
                if (int64_t{av.AIOppPower} - av.AIOwnPower >= power * AdjThreatShare / 100.0)
                    threat += RoundHalfEven(av.AIOppPower * AdjThreatShare / 100.0);
            }

            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.Goal = agKeepPosition;
            d.TargetRegion = g->StartSubSpace;
            // Threat counts only up to what the group can match, and the addend leaves a value
            // even where there is none. With power 300, threat 132 and score 150, held is 232,
            // which gives 348 and, halved, a base value of 174.
            const int64_t held = std::min<int64_t>(power, threat) + BaseValueAddend;
            d.BaseValue = Saturate32(
                RoundHalfEven(static_cast<double>(held) * static_cast<double>(score) / 100.0) / 2);
            // This lock is under FrontPickMaxLock, so a stay given here does not by itself fail
            // the lock test in ReinforceFront.
            d.Lock = 50;
            // Ratios up to 2.00 get this far, hence the cap: 0.8 gives 80, and anything from 1.0
            // up gives 100.
            d.Weight = static_cast<int32_t>(std::min<int64_t>(100, RoundHalfEven(ratio * 100)));
            d.StartTurn = d.EndTurn = turn;
            d.Posture = 1;
            const TAIAgenda* a = g->Agendas.AddFromDesc(d);
            AILog({g->GetAIDescription(), a ? a->Describe() : std::string()});
            // Negative power is booked as 0, so a stay never lowers the garrison.
            v.AIGarrisonVal = Saturate32(int64_t{v.AIGarrisonVal} + std::max(0, power));
        }
    } catch (const std::exception& e) {
        // Agendas and garrison values written before the exception stay in place; the remaining
        // groups are left without a stay.
        AddToLog({"TAIEngine.KeepPosition", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return true;
    }
    LogPhaseEnd("KeepPosition", started);
    return true;
}

// Works in two passes: it first lists the needy front regions of the whole theater, then draws
// them by weight and seeks one group for each. The list is not tested again between draws, so what
// is booked for one region does not remove another.
bool TAIEngine::ReinforceFront(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLand == 0 && faction.GetKind() != 0) return true;
    AILog({"Entering Reinforce Front (_RFF_)"});
    const int64_t started = plat::perfCounter();
    if (theater.LandCoreRatio >= SkipCoreRatio) {
        AILog({"Reinforce Front skipped, core ratio is", theater.LandCoreRatio});
        return true;
    }
    try {
        // The front regions short of garrison, valued by their worth.
        TIntList candidates, values;
        for (int32_t i = 0; i < theater.Count(); ++i) {
            const int32_t uid = theater.Items(i);
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            const TRegion::TAIValues& v = r->AIValues();
            // A garrison of 60 against a need of 80 qualifies, and against a need of 40 it does
            // not. A region with no garrison qualifies whatever its need.
            if ((v.AIGarrisonVal < 1 || v.AINeed >= v.AIGarrisonVal) &&
                IsFrontRegion(faction, uid)) {
                candidates.Add(uid);
                values.Add(Saturate32(int64_t{v.AISelfVal} + CandidateBonus));
            }
        }
        values.ScaleToMax(100);
        TRandomBag bag;
        for (int32_t i = 0; i < candidates.Count(); ++i) {
            const int32_t uid = candidates.Items(i);
            // The floor of 1 gives a region whose scaled value is zero or less some weight in the
            // draw.
            bag.Add(uid, std::max(1, values.Items(i)), false);
            AILog({"Adding as Front Candidate", uid, aireport::regionName(uid), "Value",
                   values.Items(i)});
        }
        const int32_t ceilingValue = Settings().aiCMN_CbtPwrBigLine;
        // A stack sent to garrison one front region is booked there: it is
        // offered to no later region. A stack that only gave a detachment
        // may still serve.
        std::unordered_set<int32_t> booked, rejected;
        // The loop relies on Draw to take the entry out, since nothing else here shrinks the bag.
        while (bag.Count() > 0) {
            const int32_t uid = bag.Draw(true, true);
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            AILog({"Selected", uid, aireport::regionName(uid)});
            // Refusals last for one region only: a stack turned down for the previous region may
            // suit this one, while booked stacks stay excluded.
            rejected = booked;
            for (;;) {
                TGroup* g = PickGroup(faction, nullptr, uid, 2, 0, FrontPickMaxLock, TGoalSet{},
                                      FrontPickCriteria, &rejected);
                // The search widens from 2 to 4 only for a region with structures, and to 6 only
                // where GetExclusive finds one. Each new attempt starts again at 2.
                if (!g && r->Structures.Count() > 0)
                    g = PickGroup(faction, nullptr, uid, 4, 0, FrontPickMaxLock, TGoalSet{},
                                  FrontPickCriteria, &rejected);
                if (!g && r->Structures.GetExclusive())
                    g = PickGroup(faction, nullptr, uid, 6, 0, FrontPickMaxLock, TGoalSet{},
                                  FrontPickCriteria, &rejected);
                if (!g) break;
                // Recorded before the tests, so that every continue below leads to a different
                // group; otherwise the same one could be picked without end.
                rejected.insert(g->UID);
                if ((g->IsGHQStack() && g->GetCombatUnitCount(true) <= SmallGHQCombatUnits) ||
                    g->AreUnitsInProfileA() || g->AreUnitsInFamilySet() ||
                    g->Agendas.MaxLock() > FrontPickMaxLock ||
                    !LeaderAgentAllowsRegion(faction.AIGuide.Agents, *g, uid))
                    continue;
                const TRegion::TAIValues& v = r->AIValues();
                TGroup* d = nullptr;
                if (g->GetPower() <= ceilingValue ||
                    int64_t{g->GetSupportUnitCount(false)} <=
                        2 * (int64_t{v.AIGarrisonVal} - v.AINeed) ||
                    HasLeaderAgent(faction.AIGuide.Agents, *g)) {
                    d = g;
                } else {
                    // The defaults have to be set first, as the assignments below replace only
                    // some of them.
                    TGroupSplitRequest split;
                    InitSplitRequest(split);
                    split.LineTake = 2;
                    split.LineKeep = 1;
                    split.ArtilleryTake = 2;
                    split.ArtilleryKeep = 1;
                    split.SupplyTake = 1;
                    split.SupplyKeep = 0;
                    split.SubType0Allowance = 2;
                    split.ReadinessThreshold = 100;
                    split.HitsFlag = false;
                    split.LeaderPickFlag = true;
                    split.LineType2Only = false;
                    split.PowerLimit = 999;
                    d = g->Split(split);
                }
                if (!d) continue;
                // Counted after the split, so it measures what stays behind. When the whole group
                // was chosen, d and g are the same, and a group with a single combat unit is
                // refused.
                if (g->GetCombatUnitCount(true) <= 1) {
                    // Too little stays behind: the detachment goes back, and
                    // the emptied group goes with it now rather than lying
                    // in the order file as an empty stack.
                    if (d != g) g->AddGroup(d, true, false);
                    continue;
                }
                // Raises the region's garrison and lowers its need by the power of d, the part
                // really sent. Its lock of 100 still passes the lock test above, so only the
                // booked set keeps d from being sent to a second region.
                AddReinforcementAgenda(*d, *r);
                booked.insert(d->UID);
                AILog({"_RFF_", d->GetAIDescription(), "will reinforce front region", uid,
                       aireport::regionName(uid)});
                break;
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.ReinforceFront", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return true;
    }
    LogPhaseEnd("ReinforceFront", started);
    return true;
}
