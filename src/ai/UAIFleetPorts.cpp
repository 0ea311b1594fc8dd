// A fleet's port of call: where it resupplies and repairs, docks to wait
// for the land forces that call for it, or waits at the staging region of
// a landing; and the docking agenda made of it.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

// Named, not anonymous: the folder's files are compiled in batches.
namespace aiports {

// A fleet with this many turns of supplies at hand counts as supplied.
constexpr double PortSupplyAutonomy = 2.0;
// Below these hits (percent) a supplied fleet wants a harbour that can
// repair it, of at least this level.
constexpr int32_t DamagedHits = 50;
constexpr int32_t LeastRepairLevel = 3;
// Share (percent) of the fleet's units a supply port must cover.
constexpr int32_t SupplyShare = 75;
// While a landing is staged, a fleet docks only where the faction is this
// much stronger.
constexpr double StagingRatio = 2.0;
// Shares (percent) of a theater's elements that must be calling a fleet
// in the fleet's own region, and in a region picked for it.
constexpr int32_t CallingShareHome = 20;
constexpr int32_t CallingShareElsewhere = 10;
// The farthest (path cost) a staging or HQ region may be.
constexpr int32_t StagingReach = 60;
constexpr int32_t PicksPerTheater = 5;
// Harbours the fleet could dock in (valuing the friendly land power
// there), and harbours to resupply in, each valued lower the longer the
// voyage.
constexpr uint32_t DockCriteria = rpcOwnHarbor | rpcPathCost | rpcOwnPower;
constexpr uint32_t SupplyPortCriteria = rpcOwnHarbor | rpcPathCost;
static_assert(DockCriteria == 4136 && SupplyPortCriteria == 40);
// Priorities of a docking or calling agenda for a fleet without, and
// with, transport capacity; of a staging one, which also stays this many
// turns longer.
constexpr int32_t DockPriority = 25;
constexpr int32_t DockPriorityTransport = 50;
constexpr int32_t StagingPriority = 100;
constexpr int32_t StagingStay = 8;

// One search for a fleet's port.
class TPortSearch {
public:
    TPortSearch(TAIEngine& ai, TFaction& faction, TGroup& fleet)
        : ai_(ai),
          faction_(faction),
          fleet_(fleet),
          here_(*faction.Regions.Fetch(fleet.StartSubSpace, true)),
          autonomy_(fleet.GetMinSupplyAutonomy()) {}

    TRegion* Run(bool currentFirst, bool dockInPlace) {
        TArea* theater = faction_.GetAreaOfRegion(fleet_.StartSubSpace);
        if (!theater) return nullptr;
        std::vector<TArea*> neighbours;
        for (int32_t uid : theater->AdjTheaters)
            if (TArea* t = faction_.AITheaters.FindByUID(uid); t && t != theater)
                neighbours.push_back(t);
        const bool staging = theater->StagingEnabled ||
                             std::any_of(neighbours.begin(), neighbours.end(),
                                         [](const TArea* t) { return t->StagingEnabled; });
        const TStructure* harbour = here_.GetHarbor();
        // Its own harbour, when it supplies the fleet (and can repair it,
        // when supplies are not what it lacks).
        if (currentFirst && harbour && supplied(here_, true)) {
            if (autonomy_ < PortSupplyAutonomy || fleet_.GetHitsPercent(false) >= DamagedHits ||
                harbour->Level >= repairLevel(*harbour))
                return &here_;
        }
        if (dockInPlace) {
            if (harbour && !fleet_.HasUnitOfModelType(0, true) &&
                (!staging || here_.AIValues().LocalRatio >= StagingRatio) &&
                calling(here_, *theater, CallingShareHome, true))
                return &here_;
            exclusion_.insert(here_.UID);
            for (int32_t i = 0; i < PicksPerTheater; ++i) {
                TRegion* r = pick(*theater, DockCriteria);
                if (!r) break;
                exclusion_.insert(r->UID);
                if (staging && r->AIValues().LocalRatio < StagingRatio) continue;
                const TArea* its = faction_.GetAreaOfRegion(r->UID);
                if (!its || calling(*r, *its, CallingShareElsewhere, false)) return r;
            }
        }
        if (theater->StagingEnabled)
            if (TRegion* r = within(theater->NavalGatheringRegion)) return r;
        if (currentFirst)
            if (TRegion* r = supplyPort(*theater)) return r;
        for (const TArea* t : neighbours)
            if (t->StagingEnabled)
                if (TRegion* r = within(t->NavalGatheringRegion)) return r;
        if (theater->StagingEnabled && theater->HQRegion >= 0)
            if (TRegion* hq = faction_.Regions.Fetch(theater->HQRegion, false);
                hq && hq->GetHarbor() && within(hq->UID))
                return hq;
        if (dockInPlace)
            if (TRegion* r = supplyPort(*theater)) return r;
        // Any harbour of a neighbouring theater. The exclusion does not
        // grow here, so a second or third pick would only propose the
        // first again: one is asked.
        for (TArea* t : neighbours)
            if (TRegion* r = pick(*t, SupplyPortCriteria)) return r;
        return nullptr;
    }

private:
    // The level a harbour must have to repair: its definition's threshold
    // (99: never), at least 3.
    static int32_t repairLevel(const TStructure& harbour) {
        const TStrucDef* def = harbour.GetDefinition();
        return std::max(def ? def->RplMinLevel : 99, LeastRepairLevel);
    }

    // Whether the region can supply the fleet: strictly (its supplies
    // cover every unit, or the stock less what the groups there use), or
    // loosely (three quarters of the units, or the stock to spare).
    bool supplied(TRegion& r, bool strict) {
        if (autonomy_ >= PortSupplyAutonomy) return true;
        if (Settings().rulSupply >= 2) {
            if (!strict) return r.GetStockExcess(0) >= 0;
            const TRegionCmn* c = r.GetCommon();
            return int64_t{c ? c->SupplyStock : 0} - r.GetGroupsSupplyUsage(0) >= 0;
        }
        const int64_t supply = int64_t{r.GetCachedStrucSupply()} + r.GetCachedSupplyLevel();
        const int64_t units = fleet_.Count();
        return supply >= (strict ? units : RoundHalfEven(units * SupplyShare, int64_t{100}));
    }

    // Whether enough of the theater's elements call for a fleet in the
    // region: at home the troops of sub-types 0 to 5, elsewhere every
    // element but the leaders, of the calling groups' movable units. At
    // least one element must call, however small the theater.
    bool calling(const TRegion& r, const TArea& theater, int32_t share, bool home) const {
        TIntList callers;
        for (int32_t i = 0; i < r.Groups.Count(); ++i)
            if (const TGroup* g = r.Groups.Get(i); g && g->CallingFleet) callers.Add(g->UID);
        const TRegionCmns* commons = ai_.GameSim ? ai_.GameSim->RegionCmns.get() : nullptr;
        if (callers.Count() == 0 || !commons) return false;
        TByteSet types;
        if (home)
            for (int32_t t = 0; t <= 5; ++t) types.set(static_cast<size_t>(t));
        else
            types.set(254);
        TIntList at;
        at.Add(r.UID);
        const int64_t elements = int64_t{theater.CoreSubType03Count} + theater.CoreSubType45Count;
        const int32_t need = std::max(1, RoundHalfEven(elements * share, int64_t{100}));
        return commons->GetNumOfSubUnitsSubTypesInArea(faction_.GetUID(), at, &callers, true,
                                                       types) >= need;
    }

    // The region, when the fleet can reach it within the staging reach.
    TRegion* within(int32_t regionUID) {
        if (regionUID < 0) return nullptr;
        if (ai_.GetPathCost(fleet_, regionUID, true, false, false) > StagingReach) return nullptr;
        return faction_.Regions.Fetch(regionUID, true);
    }

    // Up to five harbours of the theater proposed in turn, each then left
    // out; the first that supplies the fleet (loosely).
    TRegion* supplyPort(TArea& theater) {
        exclusion_.insert(here_.UID);
        for (int32_t i = 0; i < PicksPerTheater; ++i) {
            TRegion* r = pick(theater, SupplyPortCriteria);
            if (!r) return nullptr;
            exclusion_.insert(r->UID);
            if (supplied(*r, false)) return r;
        }
        return nullptr;
    }

    // PickRegion over the theater's harbours. Only a region where the
    // faction has a harbour can be proposed, so the theater's harbours are
    // listed once per search and each pick weighs those alone; the regions
    // it would have skipped matter to nothing else.
    TRegion* pick(TArea& theater, uint32_t criteria) {
        if (ai_.PlainPortSearch)
            return ai_.PickRegion(faction_, theater, &fleet_, criteria, &exclusion_);
        std::unordered_map<int32_t, TIntList>* kept = ai_.PortLists();
        auto [it, added] = (kept ? *kept : harbours_).try_emplace(theater.UID);
        if (added)
            for (int32_t uid : theater)
                if (const TRegion* r = faction_.Regions.Find(uid);
                    r && r->AIValues().AIOwnHarbor > 0)
                    it->second.Add(uid);
        if (it->second.Count() == 0) return nullptr;
        return ai_.PickRegion(faction_, it->second, &fleet_, criteria, &exclusion_);
    }

    TAIEngine& ai_;
    TFaction& faction_;
    TGroup& fleet_;
    TRegion& here_;
    const double autonomy_;
    std::unordered_set<int32_t> exclusion_;
    std::unordered_map<int32_t, TIntList> harbours_;
};

}  // namespace aiports

TAIEngine::TPortListScope::TPortListScope(TAIEngine& ai) : ai_(ai), outer_(ai.portLists_) {
    ai_.portLists_ = &lists_;
}

TAIEngine::TPortListScope::~TPortListScope() {
    ai_.portLists_ = outer_;
}

TRegion* TAIEngine::PickFleetPort(TGroup& fleet, bool currentFirst, bool dockInPlace) {
    TFaction* faction = fleet.GetFaction();
    if (!faction || fleet.StartSubSpace < 0) return nullptr;
    return aiports::TPortSearch(*this, *faction, fleet).Run(currentFirst, dockInPlace);
}

void TAIEngine::DockToHarbor(TFaction& faction, TArea& theater, TGroup& fleet) {
    if (fleet.Agendas.BestByValue(agPrepAmphibious) || fleet.Agendas.BestByValue(agTransport))
        return;
    TRegion* port = aiports::TPortSearch(*this, faction, fleet).Run(false, true);
    if (!port) return;
    int32_t goal = agNavalDocking;
    if (theater.StagingEnabled && port->UID == theater.NavalGatheringRegion &&
        fleet.GetFreeTransportCapacity() > 0)
        goal = agPrepAmphibious;
    else if (IsCallingFleetTarget(*port))
        goal = agNavalCalling;
    int32_t priority = aiports::StagingPriority;
    if (goal != agPrepAmphibious)
        priority = fleet.GetTransportCapacity() == 0 ? aiports::DockPriority
                                                     : aiports::DockPriorityTransport;
    const int32_t fitness = std::max(10, 100 - GetPathCost(fleet, port->UID, true, false, false));
    TAIAgenda* agenda = GiveNavalMission(fleet, goal, fitness, priority, *port);
    // A staging fleet waits at the staging region for the landing force.
    if (agenda && goal == agPrepAmphibious)
        agenda->EndTurn = SaturatingAdd(agenda->EndTurn, aiports::StagingStay);
}
