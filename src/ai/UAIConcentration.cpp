// Stacks drawn together and stacks sent to resupply. Concentration
// ("_CSS_") draws stacks standing where the faction is not clearly superior
// back to their GHQ stack, when it is within reach, or else toward a
// partner stack nearby. Land resupply sends stacks whose supplies would not
// last (longer in harsh weather, in winter and far from supply) to a region
// where they can fill up, their own when it serves.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "ai/UAIValueSupport.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// ConcentrateStacks.
constexpr double DrawBackRatio = 3.0;
// At this land ratio for the whole theater or above, no stack is drawn together, whatever the
// ratio of its own region.
constexpr double DominantRatio = 4.0;
constexpr int32_t ConditionForLowLimit = 30;
// Percent of the mean local ratio that, multiplied by the days of a turn, gives the path cost
// within which a GHQ stack counts as in reach.
constexpr int32_t ReachShare = 25;
constexpr int32_t PartnerRadius = 6;
constexpr int32_t PartnerRadiusExtended = 3;
// A partner needs at least this percent of the power of the stack that looks for it.
constexpr int32_t PartnerShare = 30;
constexpr int32_t WeightPerStep = 10;
// Weighted by the path from the stack, by power, and scaled down where the
// pair is weaker than the candidate's ground threatens.
constexpr uint32_t PartnerCriteria = pgcPathFromGroup | pgcPower | pgcPowerVsThreat;  // 0x31

// CheckForLandResupply.
constexpr int32_t ResupplyBaseValue = 500;
constexpr int32_t ResupplyWeight = 100;
// This equals the lock at which ConcentrateStacks passes a stack over, so a resupply agenda is not
// overlaid with a concentration there.
constexpr int32_t ResupplyLock = 200;
constexpr int32_t ResupplyTurns = 2;
// Set in place of the computed threshold, high enough that practically any autonomy falls short of
// it.
constexpr double WinterQuartersPeriods = 999.0;
// Regions offering supply, weighed by the path from the stack.
constexpr uint32_t SupplyCriteria = rpcSupply | rpcPathCost;  // 0x24
// The faction's land units, lone leaders and supply units left out.
constexpr int32_t NoLeadersNorSupply = 16 | 64;

// The worse the local ratio, the firmer the lock. The tests depend on their order: 0.5 must come
// before 0.75, or the 200 step would never be reached. Ratios between 0.75 and 2.0, both excluded,
// get 50, so a ratio of 0.6 gives 100 and 1.0 gives 50.
int32_t concentrationLock(double ratio) {
    if (ratio >= 2.0) return 25;
    if (ratio <= 0.5) return 200;
    if (ratio <= 0.75) return 100;
    return 50;
}

// A region without a record counts as even, 1.0. That is below DrawBackRatio, so a stack standing
// there may still be drawn back.
double localRatio(TFaction& faction, int32_t regionUID) {
    const TRegion* r = faction.Regions.Fetch(regionUID, false);
    return r ? r->AIValues().LocalRatio : 1.0;
}

}  // namespace

// Finds the best-weighted stack around the group that also has enough power, or returns null. Both
// branches put a candidate that proves too weak into the excluded set and ask again, which is what
// makes the loops end. The group itself is never the answer of the scan.
TGroup* TAIEngine::PickConcentrationPartner(TFaction& faction, TGroup& group, int32_t maxLock) {
    const int32_t radius = PartnerRadius + (Settings().AIExtendTime ? PartnerRadiusExtended : 0);
    const TGoalSet anyGoal{agAllGoal};
    // Both sides of the test are kept multiplied by 100 in 64 bits, so nothing is lost to division
    // or overflow. A group of power 200 gives 6000, which a partner meets from power 60 upwards.
    const int64_t wanted = int64_t{group.GetPower()} * PartnerShare;
    const auto strongEnough = [&](TGroup& g) { return int64_t{g.GetPower()} * 100 >= wanted; };
    std::unordered_set<int32_t> excluded;
    // The plain way runs a full pick for each answer; the code below it scans the regions once and
    // then only reorders what it found.
    if (PlainPartnerSearch) {
        while (TGroup* g = PickGroup(faction, &group, group.StartSubSpace, radius, 0, maxLock,
                                     anyGoal, PartnerCriteria, &excluded)) {
            excluded.insert(g->UID);
            if (strongEnough(*g)) return g;
        }
        return nullptr;
    }
    // The picker's answers in the order it would give them, from one scan:
    // its weights before travel do not depend on what was excluded, and the
    // travel weighing of the best few reads each pair's cost once (the
    // group keeps its own answers).
    struct TCandidate {
        TGroup* Group;
        // Weight before travel is counted: the candidate's power, reduced where its region's
        // threat exceeds the pair's power.
        int64_t Weight;
    };
    std::vector<TCandidate> candidates;
    {
        TIntList regions;
        RegionDefs().GetRegionsList(group.StartSubSpace, regions, radius, true, nullptr);
        for (int32_t uid : regions) {
            if (RegionDefs().IsWater(uid)) continue;
            const TRegion* record = faction.Regions.Fetch(uid, false);
            if (!record) continue;
            const int32_t threat = record->AIValues().AIThreat;
            for (int32_t i = 0; i < record->Groups.Count(); ++i) {
                TGroup* g = record->Groups.Get(i);
                if (!g || g == &group || g->GetKind() != 0 || g->IsFixed() ||
                    g->Agendas.MaxLock() > maxLock)
                    continue;
                int64_t w = g->GetPower();
                // With a candidate of 100, a group of 50 and a threat of 300, the pair's 150
                // covers half the threat and the weight drops from 100 to 50. When the pair
                // matches the threat the weight stays whole.
                const int64_t p = int64_t{g->GetPower()} + group.GetPower();
                if (p < threat) w = RoundHalfEven(static_cast<double>(w) * p / threat);
                candidates.push_back({g, w});
            }
        }
    }
    // Equal weights are settled by the higher UID, which makes the order complete: std::sort may
    // shuffle equal elements, and without this the choice could vary.
    const auto heavier = [](const std::pair<int32_t, int64_t>& a,
                            const std::pair<int32_t, int64_t>& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first > b.first;
    };
    std::vector<std::pair<int32_t, int64_t>> order;
    order.reserve(candidates.size());
    std::unordered_map<int32_t, TGroup*> byUID;
    for (const TCandidate& c : candidates) {
        order.emplace_back(c.Group->UID, c.Weight);
        byUID[c.Group->UID] = c.Group;
    }
    std::sort(order.begin(), order.end(), heavier);
    // Only this many of the heaviest candidates have their path cost computed in a pass, as that
    // is the costly part.
    const size_t few = Settings().AIExtendTime ? 8 : 6;
    // Each pass shortlists the heaviest candidates not yet excluded, weighs them by travel and
    // takes the best. If that one is too weak it is excluded, and the next in line moves up into
    // the shortlist of the following pass.
    for (;;) {
        std::vector<std::pair<int32_t, int64_t>> best;
        for (const auto& e : order) {
            if (excluded.count(e.first)) continue;
            best.push_back(e);
            if (best.size() == few) break;
        }
        // The weights changed here are copies, so the order list keeps its weights before travel
        // and no decay is applied twice in a later pass.
        for (auto& [uid, w] : best) {
            const int32_t cost = GetPathCost(group, byUID[uid]->StartSubSpace, true, false, false);
            w = cost >= ImpassablePathCost
                    ? 0
                    : static_cast<int64_t>(DecayByTravelTime(cost, 50, static_cast<double>(w)));
        }
        std::sort(best.begin(), best.end(), heavier);
        // After the sort a leading weight of zero means that nothing on the shortlist is reachable
        // or keeps any weight, and the search ends there.
        if (best.empty() || best.front().second <= 0) return nullptr;
        TGroup* g = byUID[best.front().first];
        if (!g || g->Count() == 0) return nullptr;
        excluded.insert(g->UID);
        if (strongEnough(*g)) return g;
    }
}

// Gives each eligible stack at most one concentration agenda per call, aimed at its GHQ stack or
// else at a partner. The result is true even after an exception, which is logged and ends the
// walk; agendas added before it remain.
bool TAIEngine::ConcentrateStacks(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || IsAtPeace || !faction.IsHumanOrMajor()) return true;
    AILog({"Evaluating Concentrate Stacks (_CSS_)"});
    const int64_t started = plat::perfCounter();
    try {
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        const int32_t days = DaysPerTurn();
        const TGoalSet busy{agResupply, agTransport, agRecover, agBreakSiege};
        const int32_t count = faction.GroupCount();
        // The count is taken once, so groups appended meanwhile are not visited; the second test
        // keeps the index valid should the list shrink.
        for (int32_t i = 0; i < count && i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !theater.InCoreRegions(g->StartSubSpace) || g->GetKind() != 0 ||
                g->IsFixed(true, 0) || g->GetLeaderCount(-1, true) == g->Count() ||
                g->Agendas.MaxLock() >= 200 || g->Agendas.BestInGoals(busy) ||
                g->AreUnitsInFamilySet() || g->AreUnitsInProfileA() || g->IsBesieged() ||
                g->LinkedGroupUID != -1)
                continue;
            const double ratio = localRatio(faction, g->StartSubSpace);
            if (ratio >= DrawBackRatio || theater.LandRatio >= DominantRatio) continue;
            // A stack in poor condition, at 30 percent or less, may also turn to partners with
            // locks up to 1000; others accept partners only up to 200.
            const int32_t maxLock =
                g->GetConditionPercent(true) > ConditionForLowLimit ? 200 : 1000;
            TGroup* x = nullptr;
            if (g->IsHQStack()) {
                // The parent is recalculated first, so that the lookup on the next line does not
                // rest on an outdated link.
                g->CalcParentGHQ(true);
                if (TGroup* p = g->GetParentGHQ()) {
                    const int32_t cost = GetPathCost(*g, p->StartSubSpace, true, false, false);
                    // The reach is never less than the days of a turn, and the ratio only widens
                    // it when the mean is above 4. With 7 days, a mean of 2 gives 3.5, so 7
                    // applies, while a mean of 8 gives 14.
                    const double mean = (localRatio(faction, p->StartSubSpace) + ratio) / 2;
                    const int64_t reach =
                        std::max<int64_t>(RoundHalfEven(mean * ReachShare / 100 * days), days);
                    if (cost <= reach) x = p;
                }
            }
            // Also reached by an HQ stack whose parent is absent or too far away.
            if (!x) x = PickConcentrationPartner(faction, *g, maxLock);
            if (!x) continue;
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.Goal = agConcentrate;
            d.BaseValue = g->GetPower();
            d.TargetRegion = x->StartSubSpace;
            d.Lock = concentrationLock(ratio);
            // A target 3 regions away gives 70. The floor of 1 matters for GHQ stacks, which are
            // limited by path cost and not by the partner radius: from 10 regions on the formula
            // would give zero or less.
            d.Weight =
                std::max(1, 100 - WeightPerStep * RegionDefs().GetDistance(g->StartSubSpace,
                                                                           x->StartSubSpace, true));
            d.StartTurn = d.EndTurn = turn;
            // A GHQ stack is sent to the region alone; other stacks also name a unit of the
            // target, or -1 when it yields none.
            if (!g->IsGHQStack()) {
                d.TargetFactionUID = x->FactionUID;
                const TUnit* u = x->PickAnyUnit();
                d.TargetUnitUID = u ? u->UID : -1;
            }
            const TAIAgenda* a = g->Agendas.AddFromDesc(d);
            AILog({" "});
            AILog({"_CSS_", a ? a->Describe() : std::string()});
            AILog({"_CSS_", g->GetAIDescription(), "will target", x->GetName(),
                   "currently in region", aireport::regionName(x->StartSubSpace)});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.Concentrate Stacks", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return true;
    }
    LogPhaseEnd("Concentrate Stacks", started);
    return true;
}

// For each stack that is short of something, looks for a supply region, works out how much
// autonomy the stack ought to have, and adds a resupply agenda if it has less. Like
// ConcentrateStacks it returns true even after a logged exception.
bool TAIEngine::CheckForLandResupply(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    AILog({"Start of AI Check for Land Resupply"});
    const TSettings& s = Settings();
    if (s.rulSupply == 0) return true;
    const int64_t started = plat::perfCounter();
    try {
        using namespace aivalues;
        const TAIFactionGuide& guide = faction.AIGuide;
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const TWeather* weather = GameSim ? GameSim->Weather.get() : nullptr;
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        const int32_t supplyPerc = Tune(guide, SupplyPerc);
        const int32_t loyPerc = Tune(guide, LoyMCPerc);
        const int32_t count = faction.GroupCount();
        for (int32_t i = 0; i < count && i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !theater.InCoreRegions(g->StartSubSpace) || g->GetKind() != 0 ||
                g->IsFixed(true, 0) || g->Agendas.MaxLock() == 1000 || g->Count() == 0 ||
                g->IsLoneLeadersOnly())
                continue;
            const int32_t at = g->StartSubSpace;
            TRegion* r = faction.Regions.Fetch(at, true);
            if (!r) continue;
            const int32_t supply = g->GetSupplyPercent(0);
            // A stack is passed over only when all four figures are good: its supply and cohesion,
            // and the loyalty and allied control of its region. One poor figure is enough to go on
            // to the autonomy test.
            if (supply >= supplyPerc && g->GetCohesionPercent() > supplyPerc &&
                r->GetLoyaltyValue() >= loyPerc && r->GetAlliedControl() >= loyPerc)
                continue;

            TRegion* target = nullptr;
            // Records where supply was found: 0 in the stack's own region, 1 in one nearby, 3 in
            // neither. It only serves to raise the threshold further down.
            int32_t mode = 0;
            if (s.rulSupply < 2 || r->GetStockExcess(0) > 0) {
                const TStructure* city = r->GetCity();
                // Any one of these makes the region serve: an excess above twice the stack's usage
                // in either of the two stocks, a depot, a big enough city, or a cityscape with few
                // of the faction's units. For a usage of 40 the excess must be at least 81.
                if (r->GetStockExcess(0) > 2 * int64_t{g->GetSupplyUsage(0)} ||
                    r->GetStockExcess(1) > 2 * int64_t{g->GetSupplyUsage(1)} || r->GetDepot() ||
                    (city && city->Level >= Tune(guide, BigCity)) ||
                    (r->GetCityScape() && commons &&
                     commons->GetOwnedUnitsNb(0, faction.GetUID(), false, NoLeadersNorSupply, at) <=
                         s.ldrCommandMaximaRank1))
                    target = r;
            }
            if (!target) {
                mode = 1;
                target = PickRegionNear(faction, at, Tune(guide, LocalDistance), g, SupplyCriteria,
                                        nullptr);
                if (!target) mode = 3;
            }

            // The settings are in hundredths: 150 for the standard and a theater harshness of 20
            // give a threshold of 1.7.
            double threshold = Tune(guide, AutonomyStd) / 100.0 + theater.OverallHarshness / 100.0;
            // The cap comes before the surcharges below, so a fully supplied stack is measured
            // against its own autonomy at most, yet harsh weather or a distant goal can still lift
            // the threshold beyond it.
            if (supply == 100) threshold = std::min(threshold, g->GetSupplyAutonomy(0));
            const int32_t harshness = weather ? weather->GetHarshness(at) : 0;
            if (harshness == 2)
                threshold += Tune(guide, AutonomyVHarsh) / 100.0;
            else if (harshness == 1)
                threshold += Tune(guide, AutonomyHarsh) / 100.0;
            if (weather && (weather->IsNoGrowthTurn(at, turn) || weather->IsWinterTurn(at, turn)))
                threshold += Tune(guide, AutonomyNoGrowth) / 100.0;
            if (harshness > 0 && g->GetHQUnitCount() == 0)
                threshold += Tune(guide, AutonomyNoSupply) / 100.0;
            if (mode > 1) threshold += Tune(guide, AutonomyNoCloseGoal) / 100.0;
            // This must stay the last step, since it replaces the sum instead of adding to it.
            if (Tune(guide, WinterQuarters) == 1 && harshness >= 1)
                threshold = WinterQuartersPeriods;
            if (g->GetMinSupplyAutonomy() >= threshold) continue;

            // The wider searches run only for stacks that failed the autonomy test: first the
            // standard distance, then, for big groups alone, all the core regions of the theater.
            if (!target) {
                target = PickRegionNear(faction, at, Tune(guide, StdDistance), g, SupplyCriteria,
                                        nullptr);
                if (!target && g->GetCombatUnitCount(true) >= Tune(guide, BigGroup))
                    target = PickRegion(faction, theater.CoreRegions, g, SupplyCriteria, nullptr);
            }
            if (!target) continue;
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.Goal = agResupply;
            d.BaseValue = ResupplyBaseValue;
            // This can be the region where the stack already stands, when that region serves.
            d.TargetRegion = target->UID;
            d.Weight = ResupplyWeight;
            d.Lock = ResupplyLock;
            d.StartTurn = turn;
            d.EndTurn = SaturatingAdd(turn, ResupplyTurns);
            g->Agendas.AddFromDesc(d);
            AILog({"CheckForLandResupply", g->GetName(), "will resupply, in region", target->UID,
                   aireport::regionName(target->UID)});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CheckForLandResupply", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return true;
    }
    LogPhaseEnd("CheckForLandResupply", started);
    return true;
}
