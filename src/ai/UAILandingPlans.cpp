// Where the faction lands: the planned landing regions, the staging
// regions of the transports, and a carrying fleet's landing.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAgendaDef.h"
#include "platform/SysInfo.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Landing values: the weights (percent) of an enemy harbour, a city and
// the strategic value.
constexpr int64_t EnemyHarbourWeight = 200;
constexpr int64_t CityWeight = 100;
constexpr int64_t LandingStrategicWeight = 400;
// The planned list keeps this percentage of the theater count.
constexpr int32_t PlannedShare = 300;
// A percentage applied to the value of a theater whose StagingEnabled is set, so such a theater
// counts double when PickLandingRegion ranks them.
constexpr int32_t StagingBonus = 200;
constexpr int32_t EndOfGameTurns = 4;
// PickLandingRegion asks for at most this many regions in one theater before it moves on to the
// next in rank.
constexpr int32_t LandingPicksPerTheater = 3;
// A theater needs more land regions than this in its core for an ordinary
// landing.
constexpr int32_t LeastLandRegions = 3;
constexpr uint32_t BoldCriteria = 2736;
constexpr uint32_t OrdinaryCriteria = 9056;
// The comparison is strict: a unit at exactly 50 percent of its hits does not make its force
// strong.
constexpr int32_t StrongHitsPercent = 50;

// Staging: the least ratios (strictly above), the naval superiority
// percentage, the least landing value of a target.
constexpr double LandingStagingRatio = 1.2;
constexpr int32_t StagingSuperiority = 120;
constexpr int32_t LeastStagingValue = 3;
constexpr int32_t ReadinessWeight = 10;
constexpr size_t StagingTheaters = 1;
// A percentage on the need of an unwatched target. At 200, PickStagingTarget measures the staging
// region's own power against twice the need.
constexpr int32_t HiddenTargetWeight = 200;
// Percent of a target's value lost for each unit of distance from the staging region.
constexpr int32_t DistancePenalty = 5;

// Landing preparation.
constexpr int32_t LandingShare = 35;
// Replaces LandingShare near the end of the game, for victory point or objective regions only.
constexpr int32_t LastTurnsShare = 60;
constexpr int32_t LastTurnsWindow = 2;
// The least AIPickVal that makes a drawn region, or one of its land neighbours, worth a landing.
constexpr int32_t AcceptedPick = 5;
constexpr int32_t LandingLock = 200;
constexpr int32_t ReserveWeight = 50;

// Whether the region's waters include open water (ocean or coastal).
bool opensOnOpenWater(int32_t uid) {
    // The shallow count is filled in but left out of the result, so a region touching shallow
    // water alone does not count as open.
    int32_t ocean = 0, coastal = 0, shallow = 0;
    RegionDefs().CountAdjWaterTerrains(uid, ocean, coastal, shallow);
    return ocean + coastal > 0;
}

// A land combat unit above half its hits makes the force strong.
bool isStrongForce(TGroup& force) {
    for (int32_t i = 0; i < force.Count(); ++i) {
        const TUnit* u = force.Get(i);
        if (u && u->GetModelType() == 0 && u->IsCombatUnit() &&
            u->GetHitsPercent(true) > StrongHitsPercent)
            return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Landing regions

bool TAIEngine::CalcPlannedLandingRegions(TFaction& faction) {
    // Values the enemy-held coastal land regions in the theaters' cores, keeps the best of them
    // and stores their UIDs in the faction's landing guide. PickStagingTarget reads both that list
    // and the AILandingVal written here, so this has to run before the staging regions are chosen.
    const std::string label = "Faction " + faction.GetName();
    return GuardedAt("TAIEngine.CalcPlannedLandingRegions", label, false, [&] {
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const TRegionDefs& map = RegionDefs();
        // The objectives of the leaders' agents, each with its host's stack.
        std::vector<std::pair<int32_t, TGroup*>> objectives;
        for (const TAIAgent* agent : ActiveAgents) {
            if (!agent || !agent->IsLeaderKind(faction, true)) continue;
            const int32_t obj = agent->CurrentLeaderObj(faction);
            if (obj < 0) continue;
            const TSubUnit* leader = agent->LeaderHost(faction);
            objectives.emplace_back(obj, leader ? leader->GetGroup() : nullptr);
        }
        std::vector<std::pair<int32_t, int32_t>> valued;
        // Without region commons the loop does not run; the planned list is then emptied further
        // down and the method still returns true.
        for (int32_t t = 0; commons && t < Theaters.Count(); ++t) {
            const TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            for (int32_t uid : theater->CoreRegions) {
                const TRegionCmn* c = commons->Get(uid);
                if (!c || c->BlockState != 0 || !map.IsLand(uid) ||
                    !commons->HasEnemyStructure(uid, &faction, false) || !map.IsCoastal(uid))
                    continue;
                TRegion* r = faction.Regions.Fetch(uid, true);
                if (!r) continue;
                TRegion::TAIValues& v = r->AI();
                // Each term is divided by 100 on its own. With AIOppHarbor 3, city level 2 and
                // strategic value 5 the sum is 6 + 2 + 20 = 28.
                int64_t a = int64_t{v.AIOppHarbor} * EnemyHarbourWeight / 100 +
                            int64_t{commons->GetCityLevel(uid)} * CityWeight / 100 +
                            int64_t{commons->GetStrategicValue(&faction, uid, true)} *
                                LandingStrategicWeight / 100;
                // The region's own value adds no more than the sum so far, so it can at most
                // double it: 28 becomes 38 with an AISelfVal of 10, but 56 with one of 50.
                a += std::min<int64_t>(a, v.AISelfVal);
                // A leader's objective adds the power of the host's stack, capped by the value
                // reached so far. Several leaders with the same objective therefore compound: from
                // 38, two strong stacks give 76 and then 152. A leader without a host group adds
                // nothing.
                for (const auto& [obj, host] : objectives)
                    if (obj == uid) a += std::min<int64_t>(a, host ? host->GetPower() : 0);
                v.AILandingVal = Saturate32(a);
                valued.emplace_back(uid, v.AILandingVal);
            }
        }
        // Best value first, and the higher UID first among equals, so the cut below does not
        // depend on the order in which the theaters were walked.
        std::stable_sort(valued.begin(), valued.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second > y.second : x.first > y.first;
        });
        // Three regions per theater on average, counted over the whole faction: with 4 theaters
        // the best 12 are kept, even if they all lie in one theater.
        const size_t kept = static_cast<size_t>(
            std::max<int64_t>(0, RoundHalfEven(Theaters.Count() * int64_t{PlannedShare}, 100)));
        if (valued.size() > kept) valued.resize(kept);
        // The list is rebuilt in ascending UID order, and a UID valued twice is entered once. The
        // ranking by value is lost here; readers get it back from AILandingVal.
        std::vector<int32_t>& planned = faction.AIGuide.LandingOps.PlannedLandingRegions;
        planned.clear();
        for (const auto& [uid, value] : valued) {
            auto at = std::lower_bound(planned.begin(), planned.end(), uid);
            if (at == planned.end() || *at != uid) planned.insert(at, uid);
        }
        return true;
    });
}

// Ranks the land theaters by strategic value over land ratio and returns the first acceptable
// region PickRegion finds, going down the ranking. Returns null if no theater yields one. When
// force is given, its strength is judged in place of the group's, while PickRegion still works for
// the group.
TRegion* TAIEngine::PickLandingRegion(TFaction& faction, TGroup& group, bool ordinaryOnly,
                                      TGroup* force) {
    const std::string label = "Faction " + faction.GetName() + " Group " +
                              std::to_string(group.UID) + " " + group.GetName();
    return GuardedAt(
        "TAIEngine.PickLandingRegion", label, static_cast<TRegion*>(nullptr), [&]() -> TRegion* {
            const bool strong = !ordinaryOnly && isStrongForce(force ? *force : group);
            // (value, list index, record) of every land theater.
            struct Ranked {
                int64_t Value;
                int32_t Index;
                TArea* Theater;
            };
            std::vector<Ranked> ranked;
            for (int32_t t = 0; t < Theaters.Count(); ++t) {
                TArea* theater = theaterRecord(faction, t);
                if (!theater || !theater->IsLandArea()) continue;
                // A force that is not strong gets no credit for a theater where the ratio is below
                // 1. With a StratValueAll of 120 and a ratio of 0.5, a strong force sees 240 and
                // any other sees 120.
                const double ratio =
                    strong ? theater->LandRatio : std::max(theater->LandRatio, 1.0);
                // The ratios are kept within 0.20..5.00; a theater without a
                // ratio above 0 has no landing value and is not considered.
                if (!(ratio > 0)) continue;
                int64_t value = RoundHalfEven(theater->StratValueAll / ratio);
                // The flag is set by EnableStagingRegions, so the ranking reflects the last time
                // that method went through the theaters.
                if (theater->StagingEnabled)
                    value = RoundHalfEven(value * StagingBonus, int64_t{100});
                ranked.push_back({value, t, theater});
            }
            std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
                return a.Value != b.Value ? a.Value > b.Value : a.Index > b.Index;
            });
            const int32_t turn = GameSim ? GameSim->Turn : 0;
            const int32_t last = GameSim ? GameSim->LastTurn : 0;
            // Only a strong force can be bold. It also takes the last turns with a victory state
            // of 0 (from turn 96 if the last is 100), or more land power in total than the
            // opponents. Being bold changes the criteria given to PickRegion and lifts the limit
            // on small theaters.
            const bool bold =
                strong &&
                ((SaturatingAdd(turn, EndOfGameTurns) >= last && faction.GetVictoryState() == 0) ||
                 AllOwnPowLand > AllOppPowLand);
            std::unordered_set<int32_t> exclusion;
            for (const Ranked& r : ranked) {
                // Picks are excluded within one theater only; the next theater starts with an
                // empty set.
                exclusion.clear();
                for (int32_t pick = 0; pick < LandingPicksPerTheater; ++pick) {
                    TRegion* region =
                        PickRegion(faction, *r.Theater, &group,
                                   bold ? BoldCriteria : OrdinaryCriteria, &exclusion);
                    if (!region) break;
                    exclusion.insert(region->UID);
                    // An ordinary landing passes over a theater with three or fewer land regions,
                    // whatever region was picked there. A bold one takes its first pick.
                    if (!bold && r.Theater->CountLandRegions(true) <= LeastLandRegions) continue;
                    return region;
                }
            }
            return nullptr;
        });
}

// ---------------------------------------------------------------------------
// Staging regions

TRegion* TAIEngine::PickStagingTarget(TFaction& faction, TRegion& staging) {
    // Finds the planned landing region worth most from this staging region, or null if none keeps
    // a value above 0. It changes nothing, so EnableStagingRegions can call it once to score a
    // theater and again to name the target.
    const TRegionDefs& map = RegionDefs();
    const bool open = opensOnOpenWater(staging.UID);
    const TRegion::TAIValues& g = staging.AIValues();
    TRegion* best = nullptr;
    int64_t top = 0;
    for (int32_t uid : faction.AIGuide.LandingOps.PlannedLandingRegions) {
        // Both regions must agree on open water: a staging region on the open sea is not matched
        // with a target that only touches other waters, nor the reverse.
        if (opensOnOpenWater(uid) != open) continue;
        TRegion* r = faction.Regions.Fetch(uid, true);
        if (!r) continue;
        const TRegion::TAIValues& v = r->AIValues();
        int64_t a = v.AILandingVal;
        if (r->IsUnwatched(0)) {
            // An unwatched target keeps its full value once the staging region's own power covers
            // its need. Below that the value shrinks with the power: value 100, power 30 and need
            // 60 give 100 * 30 / 120 = 25.
            if (g.AIOwnPower < v.AINeed && v.AINeed > 0)
                a = RoundHalfEven(static_cast<double>(a) * g.AIOwnPower /
                                  (v.AINeed * static_cast<double>(HiddenTargetWeight) / 100));
        } else {
            // For a watched target the local ratio scales the value directly, up or down.
            a = RoundHalfEven(static_cast<double>(a) * v.LocalRatio);
        }
        const int64_t d = map.GetDistance(staging.UID, uid, true);
        // A distance of 4 leaves 80 percent of the value. From 20 on nothing is left, and since
        // only values above 0 can win, such a target drops out.
        a = std::max<int64_t>(RoundHalfEven(a * (100 - DistancePenalty * d), int64_t{100}), 0);
        // The strict comparison keeps the first of equal targets, which is the lowest UID because
        // the planned list is sorted.
        if (a > top) {
            top = a;
            best = r;
        }
    }
    return best;
}

// Scores the theaters that could stage a landing, enables the best one, records its target in
// LandingTargets and withdraws the amphibious preparation of groups elsewhere. At peace, or for a
// faction that is neither human nor major, it returns true and leaves the flags as they were.
bool TAIEngine::EnableStagingRegions(TFaction& faction) {
    if (IsAtPeace || !faction.IsHumanOrMajor()) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering EnableStagingRegions (_ESR_)"});
    std::string label;
    const auto at = [&](const std::string& step) {
        label = "Faction " + faction.GetName() + " LogStep: " + step;
    };
    at("Init");
    return GuardedAt("TAIEngine.EnableStagingRegions", label, false, [&] {
        const TGoalSet prep{agPrepAmphibious};
        // (theater index, value) of every theater that may stage.
        std::vector<std::pair<int32_t, int64_t>> scored;
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            // Cleared before any check, so a theater that now fails one does not keep the flag
            // from an earlier run.
            theater->StagingEnabled = false;
            if (!theater->IsLandArea() || theater->NavalGatheringRegion < 0) continue;
            TRegion* g = faction.Regions.Fetch(theater->NavalGatheringRegion, true);
            // Written as negated comparisons, so a ratio equal to the limit, or one that is not a
            // number, is turned down too.
            if (!g || !(theater->LandCoreRatio > LandingStagingRatio) ||
                !(g->AIValues().LocalRatio > LandingStagingRatio))
                continue;
            TRegion* target = PickStagingTarget(faction, *g);
            if (!target) continue;
            const int32_t landing = target->AIValues().AILandingVal;
            // Naval superiority has to hold at both ends, in the gathering region and at the
            // target.
            if (landing < LeastStagingValue ||
                !HasNavalSuperiority(faction, *g, StagingSuperiority) ||
                !HasNavalSuperiority(faction, *target, StagingSuperiority))
                continue;
            const int32_t here = g->UID;
            int64_t gathered = 0;
            gathered += GetCommittedStrength(faction, here, false, true, -1, 0, prep);
            gathered += GetCommittedStrength(faction, here, false, true, -1, 0, TGoalSet{0});
            gathered += GetCommittedStrength(faction, here, false, true, 2, 2, prep);
            gathered += GetCommittedStrength(faction, here, false, true, 2, 2, TGoalSet{0});
            gathered += GetCommittedStrength(faction, here, false, true, 0, 0,
                                             TGoalSet{agWaitForEmbarkment});
            gathered +=
                GetCommittedStrength(faction, here, false, true, -1, 0, TGoalSet{agKeepPosition});
            // Readiness is a percentage that starts at 100 and gains a tenth of the gathered
            // strength: 250 gathered gives 125.
            const int64_t readiness =
                RoundHalfEven(static_cast<double>(gathered) * ReadinessWeight / 100 + 100);
            // The mean of the two ratios, scaled by readiness, is rounded to a whole number before
            // the landing value multiplies it. Ratios 1.5 and 2.5 with readiness 125 make 2.5,
            // which rounds half to even to 2; a landing value of 40 then gives 80.
            const int64_t value = RoundHalfEven((theater->LandRatio + g->AIValues().LocalRatio) *
                                                (static_cast<double>(readiness) / 100) / 2) *
                                  landing;
            scored.emplace_back(t, value);
            AILog({"_ESR_", theater->UID, theater->InternalName, here, aireport::regionName(here),
                   "Staging Value:", value});
        }
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first > b.first;
        });
        if (scored.size() > StagingTheaters) scored.resize(StagingTheaters);
        if (scored.empty()) AILog({"_ESR_", "No theater can have a staging region."});
        at("Best Staging");
        for (const auto& [index, value] : scored) {
            TArea* theater = theaterRecord(faction, index);
            TRegion* g =
                theater ? faction.Regions.Fetch(theater->NavalGatheringRegion, true) : nullptr;
            if (!g) continue;
            // The flag must be set before the groups are walked below, since they lose their
            // preparation wherever it is off.
            theater->StagingEnabled = true;
            TRegion* target = PickStagingTarget(faction, *g);
            if (!target) continue;
            AILog({"_ESR_", "Amphibious Staging Region:", g->UID, aireport::regionName(g->UID),
                   "Preparing a Landing on:", target->UID, aireport::regionName(target->UID)});
            LandingTargets.push_back(target->UID);
        }
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* group = faction.GetGroup(i);
            if (!group) continue;
            at("Group " + std::to_string(group->UID) + " " + group->GetName());
            const TArea* theater = faction.GetAreaOfRegion(group->StartSubSpace);
            // A group outside any theater keeps its goals; only a theater that was not enabled
            // takes the preparation away.
            if (theater && !theater->StagingEnabled) group->Agendas.RemoveGoals(prep);
        }
        AILog({"Ended EnableStagingRegions (_ESR_)", ElapsedMs(started), "ms"});
        return true;
    });
}

// ---------------------------------------------------------------------------
// Landing preparation

void TAIEngine::ReserveLandingRegion(TRegion& region, TGroup& landing, const AgendaDesc& desc) {
    // Lowers what the region still asks for, so that later choices take the coming landing into
    // account. The caller must save AISelfVal and AINeed first, because neither can be worked out
    // again from the result.
    TRegion::TAIValues& v = region.AI();
    const int64_t s0 = v.AISelfVal;
    const int64_t p = landing.GetPower();
    // A weight of 50 makes the divisor 100 and leaves the value unchanged; heavier weights lower
    // it and lighter ones raise it.
    const int64_t divisor = int64_t{desc.Weight} + ReserveWeight;
    // A weight of -50 cannot come from a landing (its weight is at least
    // 1); the value then stays where the bounds put it.
    int64_t lowered = divisor != 0 ? s0 * 100 / divisor : s0;
    // The change is bounded by the landing's power. With a value of 300, power 60 and weight 100,
    // 300 * 100 / 150 = 200 is brought back up to 240. With weight 20 the result of 428 is cut to
    // 360.
    lowered = std::min(std::max(lowered, s0 - p), std::max(s0 - p, s0 + p));
    v.AISelfVal = Saturate32(lowered);
    v.AINeed = Saturate32(std::max<int64_t>(0, int64_t{v.AINeed} - p));
}

// Splits the troops from a fleet at sea, picks an adjacent land region for them and gives them a
// landing agenda for this turn, leaving them linked to the fleet. Returns true only if that
// landing stands; a failure after the split is undone at the end.
bool TAIEngine::PrepareForDisembark(TFaction& faction, TGroup& fleet, TArea& /*theater*/) {
    const TRegionDefs& map = RegionDefs();
    // 1. A fleet in a water region carrying troops not all of them leaders.
    if (!fleet.HasLandAndNavalUnits() || !map.IsWater(fleet.StartSubSpace) ||
        fleet.GetLeaderCount(-1, false) >= fleet.Count())
        return false;
    const std::string label = "Faction " + faction.GetName() + " Group " +
                              std::to_string(fleet.UID) + " " + fleet.GetName();
    // The land group once split off, and the region whose values were
    // reserved with them, until the landing stands.
    int32_t landUID = -1;
    TRegion* reserved = nullptr;
    int32_t selfVal = 0, need = 0;
    const bool planned = GuardedAt("TAIEngine.PrepareForDisembark", label, false, [&] {
        const int32_t here = fleet.StartSubSpace;
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        TIntList adjacent;
        map.GetAdjLandRegionsList(here, adjacent, false);
        if (adjacent.Count() == 0) return false;
        // An operation under way elsewhere.
        if (const TAIAgenda* op = fleet.Agendas.BestByValue(agAmphibOperation);
            op && op->TargetRegion != here)
            return false;
        // A transport under way: kept while its target can still be reached.
        if (const TAIAgenda* transport = fleet.Agendas.BestByValue(agTransport)) {
            // A transport aimed at this very region has arrived and does not hold the landing
            // back.
            bool pending = transport->TargetRegion != here;
            if (GetPathCost(fleet, transport->TargetRegion, true, false, true) ==
                ImpassablePathCost) {
                AILog({"_PFD_ PrepareForDisembark", fleet.UID, fleet.GetAIDescription(),
                       "a previous landing was planned, but objective can't be reached anymore, "
                       "recalculating another objective"});
                // The unreachable goal is dropped so that it stops blocking, and the fleet goes on
                // to look for a landing from where it is.
                fleet.Agendas.RemoveGoals(TGoalSet{agTransport});
                pending = false;
            }
            if (pending) return false;
        }
        TGroup* land = fleet.SplitLandFromNav(AIChannel);
        if (!land) return false;
        // Recorded at once: from here on, a UID other than -1 tells the code after the guard that
        // there are troops to bring back.
        landUID = land->UID;
        land->UpdateName();
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const int32_t power = land->GetPower();
        TRandomBag bag;
        for (int32_t uid : adjacent) {
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r || !land->CanEnterRegion(uid, true)) continue;
            const TRegion::TAIValues& v = r->AIValues();
            int32_t share = LandingShare;
            if (SaturatingAdd(turn, LastTurnsWindow) >= (GameSim ? GameSim->LastTurn : 0) &&
                commons && commons->IsVPOrObjective(&faction, uid))
                share = LastTurnsShare;
            // The enemy's surplus over own power may reach a share of the landing force's power. A
            // force of 200 accepts a surplus of up to 70, or 120 at an objective in the last
            // turns.
            if (static_cast<double>(int64_t{v.AIOppPower} - v.AIOwnPower) >
                static_cast<double>(power) * share / 100)
                continue;
            // The floor of 1 lets a region with no pick value of its own still be drawn, as a good
            // neighbour may justify landing there.
            bag.Add(uid, std::max(1, v.AIPickVal), false);
        }
        if (bag.Count() == 0) {
            AILog({"_PFD_ PrepareForDisembark", "Landing aborted:", fleet.GetAIDescription(),
                   "all regions are too defended."});
            return false;
        }
        TRegion* chosen = nullptr;
        TIntList around;
        while (!chosen && bag.Count() > 0) {
            const int32_t uid = bag.Draw(true, true);
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            // The weighted draw only proposes a region. It is accepted on its own pick value or on
            // that of an adjacent land region, which makes it a way in to something better.
            bool accepted = r->AIValues().AIPickVal >= AcceptedPick;
            if (!accepted) {
                map.GetAdjLandRegionsList(uid, around, false);
                for (int32_t n : around) {
                    const TRegion* nr = faction.Regions.Fetch(n, true);
                    if (nr && nr->AIValues().AIPickVal >= AcceptedPick) {
                        accepted = true;
                        break;
                    }
                }
            }
            if (accepted) chosen = r;
        }
        if (!chosen) {
            AILog({"PrepareForDisembark", "Landing aborted:", fleet.GetAIDescription(),
                   "no region has any interest."});
            return false;
        }
        fleet.MakeLinking(land);
        const TRegion::TAIValues& v = chosen->AIValues();
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.OwnerUID = land->UID;
        d.Goal = agLanding;
        d.BaseValue = v.AISelfVal;
        d.TargetRegion = chosen->UID;
        d.Lock = LandingLock;
        // The better the local ratio, the lighter the weight: a ratio of 2 gives 50, while 0.5
        // would give 200 and is capped at 100. A ratio of 0 or less also gets 100, which avoids
        // the division.
        d.Weight =
            v.LocalRatio > 0
                ? static_cast<int32_t>(std::min<int64_t>(100, RoundHalfEven(100 / v.LocalRatio)))
                : 100;
        d.StartTurn = d.EndTurn = turn;
        // The old values must be saved before the reservation overwrites them, and outside the
        // lambda, so that they survive an error thrown later in it.
        reserved = chosen;
        selfVal = v.AISelfVal;
        need = v.AINeed;
        ReserveLandingRegion(*chosen, *land, d);
        AILog({"_PFD_ Prepare for Disembark", land->GetAIDescription(), "will land in", chosen->UID,
               aireport::regionName(chosen->UID), "from", fleet.UID, fleet.GetName()});
        // A null result only skips the log line; the plan still counts as made.
        if (const TAIAgenda* a = land->Agendas.AddFromDesc(d)) AILog({a->Describe()});
        if (fleet.Agendas.BestInGoals(TGoalSet{agAmphibOperation}))
            fleet.Agendas.RemoveGoals(TGoalSet{agAmphibOperation});
        return true;
    });
    if (!planned && landUID != -1) {
        // The troops split off go back aboard, as they came, on every
        // failure after the split (an error included): a land group never
        // stays unlinked on the water.
        if (reserved) {
            // Puts back the exact saved values, so that a landing that failed leaves no claim on
            // the region.
            reserved->AI().AISelfVal = selfVal;
            reserved->AI().AINeed = need;
        }
        // Looked up again by UID, as the pointer from the split belonged to the lambda and the
        // group may no longer exist.
        if (TGroup* land = faction.GetGroupByUID(landUID)) {
            // The links are cleared on both sides before the merge, so that neither group still
            // refers to the other as its carrier or cargo.
            if (fleet.LinkedGroupUID == landUID) fleet.LinkedGroupUID = -1;
            land->LinkedGroupUID = -1;
            // The merge has a guard of its own, so an error in it counts as a failure and still
            // leads to the fallback below.
            const bool back = GuardedAt("TAIEngine.PrepareForDisembark", label, false,
                                        [&] { return fleet.AddGroup(land, true, false); });
            // Troops the fleet could not take back in are at least carried.
            if (!back)
                if (TGroup* left = faction.GetGroupByUID(landUID)) fleet.MakeLinking(left);
        }
    }
    return planned;
}
