// Amphibious operations: staging and launching, evacuation and simple
// landings.
//
// An amphibious operation has no object of its own: it lives in the
// agendas of the groups. The staging phase calls land groups and fleets to
// the theater's staging region with "Prep. Amphibious" agendas for eight
// turns; the launching phase embarks the waiting force on one fleet and
// sends it toward the water next to the landing region ("Amphib.
// Operation"), or calls the operation off once its time is up. Evacuation
// and simple landings ship single land groups from a port without any
// operation, through a "Transport" agenda of the port's fleet.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using aireport::regionName;

namespace {

// Staging: the gathering area's radius in link steps, the operation's
// length in turns (the staging agendas' and the launch window's), the
// most land groups called from the area per turn.
constexpr int32_t GatherRadius = 8;
constexpr int32_t OperationTurns = 8;
constexpr int32_t MaxCalledPerTurn = 6;
// A called group's agenda: 150 % of the landing's AI value; 100 for the
// groups already there, 200 for those drawn from the area.
constexpr int32_t StagingValuePercent = 150;
constexpr int32_t StagingLock = 100, CalledLock = 200;
// Groups whose agendas are locked above this are left where they are.
constexpr int32_t FreeLock = 50;
// Enough is gathered at six times the need, or four with eight supply
// elements; a candidate loses 10 % per supply element beyond eight
// gathered and per heavy element beyond four.
constexpr int64_t EnoughPercent = 600, EnoughWithSupplyPercent = 400;
constexpr int32_t SupplyBound = 8, HeavyBound = 4, CutPerElement = 10;
constexpr int32_t BagDivisor = 10;
// A transport point carries two points of land weight.
constexpr int64_t TransportToLandPercent = 200;

// Launching: two, four and six times the need; the transports present at
// 80 % of the theater's capacity; the operation's agenda at 200 % of the
// landing's AI value for four turns.
constexpr int64_t LaunchLowPercent = 200, LaunchMidPercent = 400, LaunchHighPercent = 600;
constexpr int64_t TransportSharePercent = 80;
constexpr int32_t LaunchValuePercent = 200, LaunchTurns = 4, LaunchLock = 200;

// Evacuation and simple landings: the fleet's agenda, the chance terms.
constexpr int32_t TransportFitness = 100, TransportLock = 100;
constexpr int32_t BagWeightCap = 255;
constexpr int32_t ShortSupplyChance = 50, NoSupportChance = 25, BadlyHitChance = 60, HitChance = 30,
                  LosingChance = 50;
constexpr int32_t BadlyHitPercent = 25, HitPercent = 50;
constexpr double LandingChanceFactor = 25.0;
// A simple landing needs 120 % of the enemy's ships around the port.
constexpr int32_t LandingSuperiority = 120;

const TGoalSet& prepGoal() {
    static const TGoalSet goals{agPrepAmphibious};
    return goals;
}
const TGoalSet& transportGoals() {
    static const TGoalSet goals{agNavalDocking, agNavalCalling, agPrepAmphibious};
    return goals;
}

const TByteSet& supplyFamilies() {
    static const TByteSet set = [] {
        TByteSet s;
        s.set(72);
        return s;
    }();
    return set;
}
const TByteSet& heavyFamilies() {
    static const TByteSet set = [] {
        TByteSet s;
        for (int32_t f : {54, 55, 56, 57, 62, 63, 64}) s.set(static_cast<size_t>(f));
        return s;
    }();
    return set;
}

// The faction's groups of a region record, first to last, as they stand
// before a phase changes them.
std::vector<TGroup*> groupsOf(const TFaction& faction, const TRegion* region) {
    std::vector<TGroup*> out;
    if (!region) return out;
    for (int32_t i = 0; i < region->Groups.Count(); ++i)
        if (TGroup* g = region->Groups.Get(i); g && g->FactionUID == faction.GetUID())
            out.push_back(g);
    return out;
}

bool busy(const TGroup& fleet) {
    return fleet.Agendas.MaxLock() > FreeLock;
}

// The staging and launching run for a staging theater of a faction at
// war, major or a person's, with land strength in its core.
bool stagingRuns(const TFaction& faction, const TArea& theater) {
    return theater.StagingEnabled && theater.OwnPowLandCore != 0 && !faction.IsAtPeace() &&
           faction.IsHumanOrMajor();
}

// The evacuation and simple landings run for a faction at war, major or a
// person's, with land strength in the theater's core.
bool shippingRuns(const TFaction& faction, const TArea& theater) {
    return theater.OwnPowLandCore != 0 && !faction.IsAtPeace() && faction.IsHumanOrMajor();
}

}  // namespace

TAIEngine::TIgnoreThreatScope::TIgnoreThreatScope() {
    AIPathContext().IgnoreStrength = true;
}

TAIEngine::TIgnoreThreatScope::~TIgnoreThreatScope() {
    AIPathContext().IgnoreStrength = false;
}

int32_t TAIEngine::AmphibiousNeed(const TRegion& landing) const {
    const int32_t base = RoundHalfEven(int64_t{landing.AIValues().AINeed} * 100, 200);
    if (landing.IsUnwatched(0)) return base;
    return std::max(base / 2, landing.AIValues().AIOppPower);
}

namespace {

// What both staging phases start from: the staging region, the landing
// region picked for it and the water next to the landing.
struct TStagingPlan {
    TRegion* Staging = nullptr;
    TRegion* Landing = nullptr;
    TRegion* Water = nullptr;
};

// The plan of the theater; false (after the phase's line when the water
// is missing) when the phase has nothing to do.
bool stagingPlan(TAIEngine& ai, TFaction& faction, const TArea& theater, const char* code,
                 TStagingPlan& plan) {
    if (theater.NavalGatheringRegion < 0) return false;
    plan.Staging = faction.Regions.Fetch(theater.NavalGatheringRegion, true);
    if (!plan.Staging) return false;
    plan.Landing = ai.StagingTargetStandIn ? ai.StagingTargetStandIn(faction, *plan.Staging)
                                           : ai.PickStagingTarget(faction, *plan.Staging);
    if (!plan.Landing) return false;
    plan.Water = ai.GetLandingSeaRegion(faction, *plan.Landing);
    if (!plan.Water) {
        ai.AILog({code, "Something wrong, no  water region adjacent to the landing - Exiting"});
        return false;
    }
    return true;
}

TRegion* landingRegion(TAIEngine& ai, TFaction& faction, TGroup& fleet, bool evacuation,
                       TGroup& land) {
    return ai.LandingRegionStandIn ? ai.LandingRegionStandIn(faction, fleet, evacuation, &land)
                                   : ai.PickLandingRegion(faction, fleet, evacuation, &land);
}

AgendaDesc operationDesc(const TGroup& group, int32_t goal, int32_t value, int32_t region,
                         int32_t lock, int32_t turn, int32_t turns) {
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = goal;
    d.BaseValue = value;
    d.TargetRegion = region;
    d.Weight = 100;
    d.Lock = lock;
    d.StartTurn = turn;
    d.EndTurn = SaturatingAdd(turn, turns);
    return d;
}

// The land groups of the theater's core, movable and standing in a port
// region where a fleet of the faction is docked, the last first, that
// `admits` takes: into the bag by their transport weight.
template <class Admits>
void portCandidates(TFaction& faction, const TArea& theater, TRandomBag& bag, Admits admits) {
    for (int32_t i = faction.GroupCount(); i-- > 0;) {
        TGroup* g = faction.GetGroup(i);
        if (!g || g->GetKind() != 0 || !theater.InCoreRegions(g->StartSubSpace) ||
            g->IsFixed(true, 0))
            continue;
        TRegion* r = faction.Regions.Find(g->StartSubSpace);
        if (!r || !r->HasDockedFleet() || !admits(*g, *r)) continue;
        bag.Add(g->UID, std::min(BagWeightCap, g->GetTransportWeight()), false);
    }
}

// The next group drawn (each once), with its region and the region's
// best transport fleet; false when the bag is empty.
bool drawPortGroup(TFaction& faction, TRandomBag& bag, TGroup*& group, TRegion*& region,
                   TGroup*& fleet) {
    while (bag.Count() > 0) {
        group = faction.GetGroupByUID(bag.Draw(true, true));
        region = group ? faction.Regions.Find(group->StartSubSpace) : nullptr;
        if (!region) continue;
        fleet = region->GetBestTransportFleet();
        return true;
    }
    return false;
}

// The land group aboard the fleet (what fits of it), and the fleet's
// "Transport" agenda toward the target; false when nothing boarded.
bool shipTo(TAIEngine& ai, const char* code, TGroup& land, TGroup& fleet, TRegion& target) {
    const int32_t before = fleet.Count();
    if (!ai.LoadIntoFleet(land, fleet).Moved) return false;
    ai.GiveNavalMission(fleet, agTransport, TransportFitness, TransportLock, target);
    ai.AILog({code, fleet.UID, fleet.GetName(), "has now", fleet.Count(), "units (was:", before,
              "), Transporting to:", target.UID, regionName(target.UID)});
    return true;
}

}  // namespace

bool TAIEngine::AmpibiousStaging(TFaction& faction, TArea& theater) {
    if (!stagingRuns(faction, theater)) return true;
    AILog({"Entering AmpibiousStaging (_AMS_)"});
    const int64_t started = plat::perfCounter();
    GuardedAt("TAIEngine.AmpibiousStaging", std::string(), true, [&] {
        TStagingPlan plan;
        if (!stagingPlan(*this, faction, theater, "_AMS_", plan)) return true;
        TRegion& s = *plan.Staging;
        TRegion& l = *plan.Landing;
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const int32_t turn = GameSim->Turn;
        const TAIAgents& agents = faction.AIGuide.Agents;

        // 2. Open waters at both ends, and the area the land forces come from.
        const bool openStaging = RegionDefs().HasOceanOrCoastalNeighbour(s.UID);
        const bool openLanding = RegionDefs().HasOceanOrCoastalNeighbour(l.UID);
        TIntList area;
        RegionDefs().GetRegionsList(s.UID, area, GatherRadius, true, nullptr);
        if (theater.HQRegion >= 0 && !area.Contains(theater.HQRegion)) area.Add(theater.HQRegion);

        const int32_t value = RoundHalfEven(
            int64_t{commons->GetStrategicValue(&faction, l.UID, false)} * StagingValuePercent, 100);
        const auto call = [&](TGroup& g, int32_t lock) {
            TAIAgenda* a = g.Agendas.AddFromDesc(
                operationDesc(g, agPrepAmphibious, value, s.UID, lock, turn, OperationTurns));
            AILog({g.GetAIDescription(), a->Describe()});
        };

        // 3. The land groups already in the staging region.
        for (TGroup* g : groupsOf(faction, &s)) {
            if (g->Agendas.HasGoalIn(prepGoal())) continue;
            if (g->Agendas.HasGoalIn({agWaitForEmbarkment})) {
                if (TAIAgenda* a = g->Agendas.BestByValue(agWaitForEmbarkment))
                    a->SetGoal(agPrepAmphibious);
            } else if (g->Agendas.HasGoalIn({agKeepPosition})) {
                if (TAIAgenda* a = g->Agendas.BestByValue(agKeepPosition))
                    a->SetGoal(agPrepAmphibious);
            } else if (g->GetKind() == 0 && LeaderAgentAllowsRegion(agents, *g, s.UID) &&
                       g->Agendas.MaxLock() <= FreeLock && g->GetPower() > 0 &&
                       g->GetCombatUnitCount(false) > 0 && !g->IsFixed(true, FreeLock)) {
                call(*g, StagingLock);
            }
        }

        // 4. The fleets there, able to sail to the landing.
        for (TGroup* g : groupsOf(faction, &s)) {
            if (g->GetKind() != 2 || g->Agendas.HasGoalIn(prepGoal()) ||
                g->GetFreeTransportCapacity() == 0)
                continue;
            const bool ocean = g->HasOceanShips();
            if (ocean && (!openStaging || !openLanding)) continue;
            if (ocean && g->HasShallowShips()) continue;
            if (!LeaderAgentAllowsRegion(agents, *g, s.UID)) continue;
            const bool direct = (g->IsOceanGoing() && openStaging && openLanding) ||
                                (!ocean && !openStaging && !openLanding);
            if (!direct && GetPathCost(*g, plan.Water->UID) >= ImpassablePathCost) continue;
            call(*g, StagingLock);
        }

        // 5. What is gathered or on its way.
        int64_t gathered = 0;
        int32_t supply = 0, heavy = 0;
        for (int32_t uid : theater) {
            for (TGroup* g : groupsOf(faction, faction.Regions.Find(uid))) {
                if (g->GetKind() != 0) continue;
                const TAIAgenda* best = g->Agendas.BestByValue(agPrepAmphibious);
                if (!best || best->TargetRegion != s.UID) continue;
                gathered += g->GetPower();
                supply += g->CountSubUnitsInFamilies(supplyFamilies());
                heavy += g->CountSubUnitsInFamilies(heavyFamilies());
            }
        }

        // 6. What the landing needs.
        const int64_t need = AmphibiousNeed(l);
        AILog({"_AMS_", "Staging region", s.UID, regionName(s.UID), " - Landing Region:", l.UID,
               regionName(l.UID), "Base AINeed (x1):", l.AIValues().AINeed});
        AILog({"_AMS_", "Already Gathered/ en route:", gathered, "cbt pts", "Supply Elts:", supply,
               "Hvy Elts:", heavy});

        // 7. The transports.
        const int32_t present =
            GetCommittedStrength(faction, s.UID, false, true, 2, 2, transportGoals());
        const int32_t coming =
            GetCommittedStrength(faction, s.UID, true, false, 2, 2, transportGoals());
        AILog({"_AMS_", "Transports points gathered:", present, "and en route:", coming});

        // 8. Enough already, or what the transports allow.
        if (gathered * 100 > need * EnoughPercent ||
            (gathered * 100 > need * EnoughWithSupplyPercent && supply >= SupplyBound)) {
            AILog({"_AMS_", "Sufficient land forces gathered, exiting AmpibiousStaging"});
            return true;
        }
        const int64_t transport = int64_t{present} + coming;
        // Without any land transport weight the faction's strength per
        // weight unit is unknown: the transports allow nothing.
        const int32_t landWeight = faction.AIGuide.LandTransportWeight;
        const int64_t allowed =
            landWeight > 0
                ? RoundHalfEven(static_cast<double>(transport) * TransportToLandPercent / 100.0 *
                                (static_cast<double>(faction.AIGuide.LandPower) / landWeight))
                : 0;
        AILog({"_AMS_", "Transport pts in or going to staging:", transport,
               "Allowed Land strength:", allowed});

        // 9. Land groups of the area, weighed by their power less what
        // their supply and heavy elements and their travel cost.
        TRandomPntBag bag;
        if (transport > 0 && landWeight > 0) {
            for (int32_t uid : area) {
                for (TGroup* g : groupsOf(faction, faction.Regions.Find(uid))) {
                    if (g->GetKind() != 0 || g->Agendas.MaxLock() > FreeLock) continue;
                    int64_t p = g->GetPower();
                    const int32_t ownSupply = g->CountSubUnitsInFamilies(supplyFamilies());
                    if (supply > SupplyBound && ownSupply > 0)
                        p = RoundHalfEven(p * (100 - CutPerElement * ownSupply), 100);
                    if (p < 0) continue;
                    const int32_t ownHeavy = g->CountSubUnitsInFamilies(heavyFamilies());
                    if (heavy > HeavyBound && ownHeavy > 0)
                        p = RoundHalfEven(p * (100 - CutPerElement * ownHeavy), 100);
                    if (p < 0) continue;
                    ChooseMoveOrders(*g, s.UID);
                    const int64_t cost =
                        g->StartSubSpace == s.UID
                            ? 0
                            : GetPathCost(*g, s.UID, !PlainStagingPaths, false, PlainStagingPaths);
                    const int64_t weighed = RoundHalfEven(p * (100 - cost), 100);
                    if (weighed >= 0) bag.Add(g, static_cast<double>(weighed / BagDivisor), true);
                }
            }
        }

        // 10. Drawn until enough, six at most.
        int32_t called = 0;
        while (bag.Count() > 0 && called < MaxCalledPerTurn && gathered <= allowed) {
            TGroup* g = bag.DrawAs<TGroup>(true, true);
            if (!g) break;
            const int64_t total = gathered + g->GetPower();
            if (total * 100 > need * EnoughPercent || total > allowed) continue;
            gathered = total;
            call(*g, CalledLock);
            ++called;
        }
        AILog({"_AMS_", "Also Gathering:", gathered, "additional cbt pts"});
        return true;
    });
    LogPhaseEnd("AmpibiousStaging", started);
    return true;
}

bool TAIEngine::AmphibiousLaunching(TFaction& faction, TArea& theater) {
    if (!stagingRuns(faction, theater)) return true;
    AILog({"Entering AmphibiousLaunching (_AML_)"});
    const int64_t started = plat::perfCounter();
    GuardedAt("TAIEngine.AmphibiousLaunching", std::string(), true, [&] {
        TStagingPlan plan;
        if (!stagingPlan(*this, faction, theater, "_AML_", plan)) return true;
        TRegion& s = *plan.Staging;
        TRegion& l = *plan.Landing;
        TRegion& w = *plan.Water;
        TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const int32_t turn = GameSim->Turn;

        // 2. The force waiting in the staging region.
        const int64_t need = AmphibiousNeed(l);
        int64_t strength = 0, landWeight = 0, capacity = 0;
        int32_t start = INT_MAX;
        std::vector<TGroup*> lands, fleets;
        for (TGroup* g : groupsOf(faction, &s)) {
            if (!g->Agendas.HasGoalIn(prepGoal())) continue;
            if (g->GetKind() == 0) {
                strength += g->GetPower();
                landWeight += g->GetTransportWeight();
                lands.push_back(g);
            } else if (g->GetKind() == 2) {
                capacity += g->GetTransportCapacity();
                fleets.push_back(g);
            } else {
                continue;
            }
            if (const TAIAgenda* best = g->Agendas.BestByValue(agPrepAmphibious))
                start = std::min(start, best->StartTurn);
        }
        if (start == INT_MAX) start = turn;
        AILog({"_AML_", "Staging region", s.UID, regionName(s.UID), " - Landing Region:", l.UID,
               regionName(l.UID), "Base AINeed (x1):", l.AIValues().AINeed, "Gathered", strength});

        // 3. Transports: only those present count.
        const int32_t coming =
            GetCommittedStrength(faction, s.UID, true, false, 2, 2, transportGoals());
        AILog({"_AML_", "Transports points gathered:", capacity, "and en route:", coming});
        if (capacity == 0) {
            AILog({"_AML_", "Still gathering forces for operation, Strength in Staging Region:",
                   strength, "but no transport capacity."});
            return true;
        }

        // 5. The launch decision. The transport condition asks whether the
        // capacity carries twice the need at the force's strength per
        // weight unit: capacity >= 2N / (strength / weight), compared
        // cross-multiplied, and false where either is 0.
        const int64_t since = int64_t{turn} - start;
        const auto atLeast = [&](int64_t percent) { return strength * 100 >= need * percent; };
        const bool carries = strength > 0 && landWeight > 0 &&
                             capacity * strength >= need * LaunchLowPercent / 100 * landWeight;
        const bool launch =
            (since >= OperationTurns && atLeast(LaunchLowPercent)) ||
            (since >= OperationTurns / 2 && atLeast(LaunchMidPercent)) ||
            atLeast(LaunchHighPercent) ||
            (capacity * 100 >= int64_t{theater.TransportPoints} * TransportSharePercent &&
             carries && since >= OperationTurns / 3 && atLeast(LaunchLowPercent));

        // 6. Past its time: called off.
        if (!launch && since > OperationTurns) {
            AILog({"_AML_", "Insufficient forces gathered in due time, Operation aborted"});
            for (int32_t i = 0; i < faction.GroupCount(); ++i) {
                TGroup* g = faction.GetGroup(i);
                if (!g) continue;
                const TAIAgenda* best = g->Agendas.BestByValue(agPrepAmphibious);
                if (!best || best->TargetRegion != s.UID) continue;
                g->Agendas.RemoveGoals(prepGoal());
                AILog({"_AML_", g->UID, g->GetName(), "Mission aborted"});
            }
            return true;
        }
        // 7. Still gathering.
        if (!launch || strength == 0) {
            AILog({"_AML_", "Still gathering forces for operation, Strength in Staging Region:",
                   strength, "Capacity:", capacity});
            return true;
        }

        // 8. The fleets that can reach the landing's water.
        std::vector<TGroup*> reaching;
        {
            const TIgnoreThreatScope ignoring;
            for (TGroup* f : fleets)
                if (GetPathCost(*f, w.UID, true, false, true) < ImpassablePathCost)
                    reaching.push_back(f);
        }
        if (reaching.empty()) {
            AILog({"_AML_", "No fleets can reach the water region adjacent to landing - Exiting"});
            return true;
        }

        // 9. One fleet.
        TGroup* fleet = reaching.front();
        const int32_t fleetUID = fleet->UID;
        for (size_t k = 1; k < reaching.size(); ++k) {
            TGroup* other = reaching[k];
            fleet->AddGroup(other, true, false);
        }
        commons->Update(s.UID, TRegionCmns::UpdOther);
        fleet->UpdateName();
        AILog({"_AML_", "All fleets gathered into", fleet->GetAIDescription()});

        // 10. The land groups aboard, the last first: whole when the fleet
        // carries them all, else as much of each as fits.
        const bool partly = fleet->GetFreeTransportCapacity() < landWeight;
        bool loaded = false;
        for (size_t k = lands.size(); k-- > 0;) {
            TGroup* g = lands[k];
            if (partly) {
                loaded = LoadIntoFleet(*g, *fleet).Moved || loaded;
            } else if (fleet->AddGroup(g, true, false)) {
                loaded = true;
            }
        }
        if (!loaded) {
            AILog({"_AML_", "No land force can be loaded into the fleet - Exiting"});
            return true;
        }

        // 11. Sent off, when the loaded fleet can still get there.
        fleet = faction.GetGroupByUID(fleetUID);
        if (!fleet) throw std::runtime_error("the invasion fleet is gone");
        commons->Update(s.UID, TRegionCmns::UpdOther);
        fleet->UpdateName();
        fleet->Agendas.RemoveGoals(prepGoal());
        AILog({"_AML_", "Invasion force gathered into", fleet->GetAIDescription()});
        // The fleet changed: its earlier answers do not hold.
        if (GetPathCost(*fleet, w.UID, true, false, true) >= ImpassablePathCost) {
            AILog({"_AML_", "The loaded fleet can no longuer reach the target region- Exiting"});
            return true;
        }
        const int32_t value = RoundHalfEven(
            int64_t{commons->GetStrategicValue(&faction, l.UID, false)} * LaunchValuePercent, 100);
        TAIAgenda* a = fleet->Agendas.AddFromDesc(
            operationDesc(*fleet, agAmphibOperation, value, w.UID, LaunchLock, turn, LaunchTurns));
        AILog({fleet->GetAIDescription(), a->Describe()});
        return true;
    });
    LogPhaseEnd("AmphibiousLaunching", started);
    return true;
}

bool TAIEngine::EvacuateForce(TFaction& faction, TArea& theater) {
    if (!shippingRuns(faction, theater)) return true;
    AILog({"Entering Evacuate Force (_EVA_)"});
    const int64_t started = plat::perfCounter();
    std::string label;
    const bool ok = GuardedAt("TAIEngine.EvacuateForce", label, false, [&] {
        const double coreRatio = theater.LandCoreRatio;
        // 2. Land groups losing in a port whose fleet is free.
        TRandomBag bag;
        portCandidates(faction, theater, bag, [](TGroup& g, TRegion& r) {
            const TGroup* fleet = r.GetBestTransportFleet();
            return g.GetPower() < r.AIValues().AIThreat && r.AIValues().LocalRatio < 1.0 && fleet &&
                   !busy(*fleet);
        });
        // 3. Each drawn once: shipped off by chance.
        TGroup* g = nullptr;
        TRegion* r = nullptr;
        TGroup* fleet = nullptr;
        while (drawPortGroup(faction, bag, g, r, fleet)) {
            if (!fleet || busy(*fleet)) continue;
            label = std::to_string(g->UID) + " " + g->GetName();
            int32_t chance = 0;
            if (g->GetSupplyAutonomy(0) < 1.0 || g->GetSupplyAutonomy(1) < 1.0)
                chance += ShortSupplyChance;
            if (g->GetHQUnitCount() == 0 && !r->GetDepot()) chance += NoSupportChance;
            const int32_t hits = g->GetHitsPercent(false);
            if (hits <= BadlyHitPercent)
                chance += BadlyHitChance;
            else if (hits <= HitPercent)
                chance += HitChance;
            if (r->AIValues().LocalRatio < 1.0 && coreRatio < 1.0) chance += LosingChance;
            AILog({"_EVA_", g->GetAIDescription(), g->IsBesieged() ? "(Besieged)" : "",
                   "Loading Chance:", chance});
            if (Dice(100) > chance) continue;
            AILog({"_EVA_", g->GetName(),
                   "trying transportation (no further message if not possible)"});
            // 4. Where to, and aboard.
            TRegion* target = landingRegion(*this, faction, *fleet, true, *g);
            if (target && target->UID != r->UID) shipTo(*this, "_EVA_", *g, *fleet, *target);
        }
        return true;
    });
    LogPhaseEnd("Evacuate Force (_EVA_)", started);
    return ok;
}

bool TAIEngine::CheckSimpleLanding(TFaction& faction, TArea& theater) {
    if (!shippingRuns(faction, theater)) return true;
    AILog({"Entering Check Simple Landing (_CSL_)"});
    const int64_t started = plat::perfCounter();
    std::string label;
    const bool ok = GuardedAt("TAIEngine.CheckSimpleLanding", label, false, [&] {
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const double coreRatio = theater.LandCoreRatio;
        // 2. Land groups winning in a port with a fleet, the seas around
        // held, not where the theater stages an operation.
        TRandomBag bag;
        portCandidates(faction, theater, bag, [&](TGroup& g, TRegion& r) {
            return g.GetPower() >= r.AIValues().AIThreat && r.AIValues().LocalRatio >= 1.0 &&
                   !(theater.StagingEnabled && r.UID == theater.NavalGatheringRegion) &&
                   r.GetBestTransportFleet() && HasNavalSuperiority(faction, r, LandingSuperiority);
        });
        // 3. Each drawn once.
        TGroup* g = nullptr;
        TRegion* r = nullptr;
        TGroup* fleet = nullptr;
        while (drawPortGroup(faction, bag, g, r, fleet)) {
            if (!fleet) continue;
            // A busy fleet serves only where its transport already goes.
            const TAIAgenda* carrying =
                busy(*fleet) ? fleet->Agendas.BestInGoals({agTransport}) : nullptr;
            if (busy(*fleet) && !carrying) continue;
            label = std::to_string(g->UID) + " " + g->GetName();
            // 4. Where to, its enemies' strength along the way not counted.
            TRegion* target = nullptr;
            {
                const TIgnoreThreatScope ignoring;
                target = landingRegion(*this, faction, *fleet, false, *g);
            }
            if (!target || target->UID == r->UID) continue;
            if (carrying && carrying->TargetRegion != target->UID) continue;
            const TArea* there = faction.GetAreaOfRegion(target->UID);
            if (there && there->UID == theater.UID) {
                // Only when the force ratio per unit of AI value is better
                // at home than at the target: ratio(R) / value(R) >
                // ratio(T) / value(T), cross-multiplied (both values are
                // 0 or more, and either may be 0).
                const double fromValue = commons->GetStrategicValue(&faction, r->UID, false);
                const double toValue = commons->GetStrategicValue(&faction, target->UID, false);
                if (!(r->AIValues().LocalRatio * toValue >
                      target->AIValues().LocalRatio * fromValue))
                    continue;
            } else if (there && !(there->LandCoreRatio < coreRatio)) {
                continue;
            }
            // 5. By chance.
            const int32_t chance =
                RoundHalfEven((coreRatio + r->AIValues().LocalRatio) / 2.0 * LandingChanceFactor);
            AILog({"_CSL_", g->GetAIDescription(), "Loading Chance:", chance});
            if (chance < Dice(100)) continue;
            AILog({"_CSL_", g->GetName(),
                   "trying transportation (no further message if not possible)"});
            // 6. Aboard.
            shipTo(*this, "_CSL_", *g, *fleet, *target);
        }
        return true;
    });
    LogPhaseEnd("Check Simple Landing (_CSL_)", started);
    return ok;
}
