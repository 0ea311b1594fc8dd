// The advanced rule's distribution of supply: each source region shares
// its stocks among the wanting regions and HQ groups within five steps, in
// proportion to their calls, over paths a probe group measures; then the
// naval pools carry supply from harbours to coastal depots, and stocks far
// above what a region calls for spoil.
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <queue>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UPathFinder.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Reach of a source, handed to the region search as its step limit. It bounds who gets listed; the
// limit in days is tested later against the measured path cost.
constexpr int32_t DistributionSteps = 5;
// Serves both as the ceiling for path costs and as the mark for "cannot be reached". Closing a
// destination by setting its cost to this value works only while supMaxDistanceInDays stays below
// it.
constexpr int32_t NoPath = 3000;
constexpr int32_t FirstGroupUID = 500000;  // recipient IDs below are regions
// The name does real work: when recipients are listed, groups carrying it are skipped, so a probe
// standing in a region is not taken for a headquarters to feed.
constexpr const char* ProbeGroupName = "SupplyDistribution";
constexpr const char* ProbeUnitName = "HostUnit";
// Indexed by the kind number used throughout, 0, 1 and 2, so the order here must follow that of
// the stocks and wants.
constexpr const char* KindNames[3] = {"Gen. Supply", "Ammos", "Power"};

// A destination region of a source: who may receive there, and the path
// cost with the rail and river availability it was measured under.
struct TDestination {
    int32_t Region = -1;
    // Mixed IDs: the region's own UID if its stock is below want, and the UIDs of headquarters
    // groups standing there. They share one path cost because they share the region.
    std::vector<int32_t> Recipients;
    // -1 means not measured yet. It also passes the "within reach" test when the bag is filled, so
    // a new destination gets at least one chance to be measured.
    int32_t Cost = -1;
    bool Rail = false, River = false;
};

// A source's list, built once per phase and kept across the passes.
struct TSource {
    bool Built = false;
    // Summed calls per kind, the denominator of each share. Recipients found out of reach have
    // their calls taken off again, which raises the shares of those still to be drawn.
    std::array<int64_t, 3> Calls{};
    std::vector<TDestination> Destinations;

    // The pointer goes into the vector, so it holds only until fetch appends another destination.
    // The passes use it after the list is complete, when nothing is appended any more.
    TDestination* find(int32_t region) {
        for (TDestination& d : Destinations)
            if (d.Region == region) return &d;
        return nullptr;
    }
    // Returns the entry for the region, adding an unmeasured one if there is none. Use the
    // reference at once: a later fetch that appends may move the entries.
    TDestination& fetch(int32_t region) {
        if (TDestination* d = find(region)) return *d;
        Destinations.push_back(TDestination{region, {}, -1, false, false});
        return Destinations.back();
    }
};

// Keeps an ID from being listed twice in one destination.
void addRecipient(TDestination& d, int32_t id) {
    if (std::find(d.Recipients.begin(), d.Recipients.end(), id) == d.Recipients.end())
        d.Recipients.push_back(id);
}

// Moves up to amount of a kind and counts it on both regions' flow
// counters (offset 6 for the naval ones). Only what the source holds
// moves: a share never makes supply.
int32_t moveStock(TRegionCmn& from, TRegionCmn& to, int32_t kind, int32_t amount, int32_t offset) {
    // A reference into the source's stock, so the subtraction below changes the region itself. The
    // stock must not be negative here, since std::clamp needs its upper bound to be at least 0.
    // With 30 in stock, a request for 50 moves 30.
    int32_t& src = RegionStockOf(from, kind);
    const int32_t taken = std::clamp(amount, 0, src);
    src -= taken;
    RegionStockOf(to, kind) = SaturatingAdd(RegionStockOf(to, kind), taken);
    // Counters come in pairs per kind, even index for what arrives and odd for what leaves. Kind 2
    // by land uses 4 and 5; with the naval offset of 6 it uses 10 and 11, so the array needs at
    // least twelve entries.
    from.SupplyFlow[static_cast<size_t>(offset + kind * 2 + 1)] += taken;
    to.SupplyFlow[static_cast<size_t>(offset + kind * 2)] += taken;
    return taken;
}

// share = call x stock / total, halves to even; 0 without a total or stock.
int32_t shareOf(int64_t call, int32_t stock, int64_t total) {
    if (total < 1 || stock < 1) return 0;
    // The product is formed in double, so large calls and stocks cannot overflow an integer. A
    // call of 30 on a stock of 50 with a total of 40 gives 37.5 and rounds to 38; a call of 1 on 5
    // with a total of 2 gives 2.5 and rounds to 2.
    return RoundHalfEven(static_cast<double>(call) * stock / static_cast<double>(total));
}

// Used both when the totals are summed and when a share is worked out, so a group's numerator is
// measured the same way as its part of the denominator.
int32_t hqCall(const TGroup& g, int32_t kind) {
    return g.GetHQSupplyOffer(kind);
}

}  // namespace

void THost::dumpSupplyStocks(const char* title) {
    const TSettings& s = Settings();
    // Reads the live settings rather than a value kept by the caller, so the dump after the naval
    // phase, where Verbosity_Supp has been switched on, depends on FullDebug alone.
    if (!(s.FullDebug && s.Verbosity_Supp) || !Game->RegionCmns) return;
    HostLog({title}, false, 0);
    HostLog({" "}, false, 0);
    TRegionCmns& table = *Game->RegionCmns;
    for (int32_t r = 0; r < table.Count(); ++r) {
        const TRegionCmn* rc = table.Get(r);
        // Regions with nothing in stock are left out of the dump. The sum is taken in 64 bits
        // because three large 32-bit stocks could overflow.
        if (!rc || int64_t{rc->SupplyStock} + rc->AmmoStock + rc->PowerStock <= 0) continue;
        const TStructure* main = rc->Structures.empty() ? nullptr : rc->Structures.front();
        const TFaction* owner = table.GetStrucOwner(r);
        HostLog(
            {std::to_string(r) + " " + HostRegionName(r) + " (" +
             (main ? main->Name : std::string()) + " - " +
             (owner ? owner->GetTag() : std::string()) + "): " + std::to_string(rc->SupplyStock) +
             " / " + std::to_string(rc->AmmoStock) + " / " + std::to_string(rc->PowerStock)},
            false, 0);
    }
}

// The first two turns run fewer passes, but not fewer than one. With supNbIter at 4 the first turn
// makes 2, the second 3 and later ones 4; with supNbIter at 1 all of them make 1. The result is
// then multiplied by NumTurnsInRow.
int32_t THost::SupplyDistributionPasses() const {
    const int32_t n = Settings().supNbIter;
    int32_t passes = n;
    if (Game->Turn == Game->FirstTurn)
        passes = std::max(1, n - 2);
    else if (Game->Turn == Game->FirstTurn + 1)
        passes = std::max(1, n - 1);
    return passes * NumTurnsInRow;
}

// Measures from the probe's StartSubSpace, which must already be the source region. The result is
// capped at NoPath, and a destination equal to the start costs 0 without a search, as for a
// headquarters standing in the source region itself.
int32_t THost::SupplyPathCost(TGroup& probe, int32_t destination) {
    int32_t cost = NoPath;
    if (destination == probe.StartSubSpace)
        cost = 0;
    else if (probe.PathExists(destination, true, true, 0))
        cost = std::min(NoPath, probe.GetPathCost(true, 0));
    // Clears the route the search left on the probe, so the next measurement does not begin with
    // the path to another destination.
    probe.Path.Clear();
    return cost;
}

// Prices many destinations with a single search from the probe's start. The search only chooses
// the routes; each cost comes from the group's own pricing of its route. Results stand in the
// order of the destinations, and those without a route keep NoPath.
std::vector<int32_t> THost::SupplyPathCostsFromSource(TGroup& probe,
                                                      const std::vector<int32_t>& destinations) {
    std::vector<int32_t> costs(destinations.size(), NoPath);
    TFaction* f = probe.GetFaction();
    TUnit* mover = probe.Count() > 0 ? probe.Get(0) : nullptr;
    const int32_t regions = RegionDefs().Count();
    const int32_t start = probe.StartSubSpace;
    // Without a faction, a unit to price the steps or a valid start, each destination is reported
    // as unreachable, the start included.
    if (!f || !mover || start < 0 || start >= regions) return costs;
    TPathFinder& finder = f->GetPathFinder();
    // Cheapest routes out of the start over the steps the group's search
    // prices; a route whose days reach the cap goes nowhere.
    std::vector<int32_t> days(static_cast<size_t>(regions), NoPath);
    // The region each cheapest route came from. The start keeps -1, which ends the walk back when
    // a route is rebuilt.
    std::vector<int32_t> parent(static_cast<size_t>(regions), -1);
    using TOpen = std::pair<int32_t, int32_t>;  // days, region
    // std::greater turns the queue round so that the fewest days come out first; on equal days the
    // lower region UID does.
    std::priority_queue<TOpen, std::vector<TOpen>, std::greater<>> open;
    days[static_cast<size_t>(start)] = 0;
    open.emplace(0, start);
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        // A region is queued again when a cheaper way to it turns up, and the older entry stays in
        // the queue. If it was queued at 9 days and then at 7, the entry with 9 no longer matches
        // and is dropped here.
        if (d != days[static_cast<size_t>(at)]) continue;
        const TPathNode* node = finder.NodeByUID(at);
        if (!node) continue;
        for (const TPathNode* next : node->Neighbours()) {
            if (!next || next->UID < 0 || next->UID >= regions) continue;
            const int32_t step = mover->GetNodeCost(at, next->UID);
            if (step >= NoPath) continue;
            const int32_t reached = d + step;
            // An equal cost does not replace the route found first, so ties stay settled. Both
            // terms are below NoPath, so the sum above stays under 6000 and cannot overflow.
            if (reached >= NoPath || reached >= days[static_cast<size_t>(next->UID)]) continue;
            days[static_cast<size_t>(next->UID)] = reached;
            parent[static_cast<size_t>(next->UID)] = at;
            open.emplace(reached, next->UID);
        }
    }
    const TPathNode* startNode = finder.NodeByUID(start);
    for (size_t i = 0; i < destinations.size(); ++i) {
        const int32_t to = destinations[i];
        if (to == start) {
            costs[i] = 0;
            continue;
        }
        // Guards the array lookups below; an ID out of range keeps the NoPath it was filled with.
        if (to < 0 || to >= regions) continue;
        TIntList route;
        // A passable neighbour is reached in one step, as the group's
        // search takes it.
        const bool linked =
            startNode && std::any_of(startNode->Neighbours().begin(), startNode->Neighbours().end(),
                                     [to](const TPathNode* n) { return n && n->UID == to; });
        // The direct step wins even when a detour is cheaper: with 10 days straight across and 3 +
        // 3 by way of another region, the route priced is still the direct one.
        if (linked && mover->GetNodeCost(start, to) < NoPath) {
            route.Add(start);
            route.Add(to);
        } else if (days[static_cast<size_t>(to)] < NoPath) {
            std::vector<int32_t> back;
            // Walks the parents from the destination back to the start. The size test stops the
            // walk should the chain ever fail to end; the route is then added in reverse, start
            // first.
            for (int32_t r = to; r >= 0 && back.size() <= static_cast<size_t>(regions);
                 r = parent[static_cast<size_t>(r)])
                back.push_back(r);
            for (auto it = back.rbegin(); it != back.rend(); ++it) route.Add(*it);
        } else {
            continue;
        }
        costs[i] = std::min(NoPath, probe.GetPathCost(true, 0, &route));
    }
    return costs;
}

bool THost::MakeSupplyDistribution() {
    const TSettings& s = Settings();
    // True is returned when there is nothing to do, as after a completed run, so a caller cannot
    // tell a skipped turn from a finished one.
    if (s.rulSupply < 2 || s.rulSupplyFrequency <= 0 || !FrequencyIsRight(s.rulSupplyFrequency) ||
        (s.sysTestAirWar && s.FullDebug) || !Game->RegionCmns || !Game->Factions)
        return true;
    if (Game->IsTutorialScenario()) return true;
    std::string context;
    TRegionCmns& table = *Game->RegionCmns;
    TFactions& factions = *Game->Factions;
    // The probe groups never outlive the phase, whatever ends it, and the
    // player's "Verbosity_Supp" comes back as it was.
    struct TCleanup {
        TFactions& factions;
        std::map<int32_t, int32_t> probes;  // faction UID -> probe group UID
        bool verbosity;
        // Runs after the guarded body has ended, on an early exit too. Groups are looked up by
        // UID, not by kept pointers. After a full run the map is already empty and only the
        // setting is left to restore.
        ~TCleanup() {
            for (const auto& [factionUID, groupUID] : probes)
                for (int32_t fi = 0; fi < factions.Count(); ++fi) {
                    TFaction* f = factions.Get(fi);
                    if (f->GetUID() != factionUID) continue;
                    if (TGroup* g = f->GetGroupByUID(groupUID)) f->KillGroup(g, false);
                }
            Settings().Verbosity_Supp = verbosity;
        }
    } cleanup{factions, {}, s.Verbosity_Supp};
    return HostPhaseGuard("THost.MakeSupplyDistribution", context, [&]() {
        HostLog({"Starting MakeSupplyDistribution"}, false, 0);
        ProfilerStart(psSupplyDistribution);
        // Fixed before Verbosity_Supp is switched on for the naval part, so it reflects the
        // player's own choice.
        const bool detailed = s.FullDebug && s.Verbosity_Supp;
        for (int32_t r = 0; r < table.Count(); ++r)
            if (TRegionCmn* rc = table.Get(r)) {
                // Last run's notes and flow counters go before any stock moves; afterwards the
                // counters hold the land and naval flows of this phase together.
                rc->SupplyInfos.Clear();
                rc->SupplyFlow.fill(0);
            }
        std::vector<TSource> sources(static_cast<size_t>(table.Count()));
        std::vector<int32_t> networkBuilt;  // faction UIDs whose map is current
        // No group but the probes moves and no unit changes while the maps
        // are drawn: the facts about each region's stacks are read once for
        // all factions, the probes left out.
        TPhaseStackFacts stackFacts;
        // Draws a faction's free-move map the first time it is asked about and reuses it for the
        // rest of the phase. A region passes only if the faction holds an entry for it and may
        // move freely there.
        auto passable = [&](TFaction& f, int32_t region) {
            if (std::find(networkBuilt.begin(), networkBuilt.end(), f.GetUID()) ==
                networkBuilt.end()) {
                f.CalcFreeMoveRegions(&stackFacts);
                networkBuilt.push_back(f.GetUID());
            }
            return f.Regions.Find(region) && f.IsFreeMoveRegion(region);
        };
        // One probe serves all sources of a faction and is moved from region to region. The start
        // must be set along with the placement, because the path cost is measured from
        // StartSubSpace.
        auto probeOf = [&](TFaction& f, int32_t region) -> TGroup* {
            auto it = cleanup.probes.find(f.GetUID());
            if (it != cleanup.probes.end()) {
                TGroup* g = f.GetGroupByUID(it->second);
                if (g) {
                    if (TRegion* at = f.Regions.Fetch(region, true)) at->PlaceGroup(g, false);
                    g->StartSubSpace = region;
                }
                return g;
            }
            const int32_t def = f.GetSupplyNetworkUnitUID();
            // Named from the start: the probe needs none of the faction's
            // names worked out.
            TGroup* g = def >= 0 ? f.CreateSingleUnitGroup(region, def, false, false,
                                                           ProbeGroupName, ProbeUnitName)
                                 : nullptr;
            if (!g || g->Count() == 0 || g->Get(0)->Count() == 0) {
                if (g) f.KillGroup(g, false);
                // Without the definition there is no way to measure paths:
                // the faction's sources stay idle this turn.
                AddToLog({"THost.MakeSupplyDistribution", "No supply network unit for faction",
                          f.GetName(), "no distribution"},
                         lsError, loPadFirst, MainChannel);
                // Remembers the failure. Later sources of this faction find the entry and return
                // without trying to create the group or logging the error again.
                cleanup.probes[f.GetUID()] = -1;
                return nullptr;
            }
            // Maps of other factions may still be drawn after this point from the shared facts, so
            // the new probe has to be excluded from them at once.
            stackFacts.LeaveOut(g->UID);
            g->SetName(ProbeGroupName);
            g->Get(0)->SetName(ProbeUnitName);
            g->Get(0)->Get(0)->TransportElement = 1;
            cleanup.probes[f.GetUID()] = g->UID;
            return g;
        };
        // The path rule: a cost measured under the same rail and river
        // availability stands; a changed one is scaled unless the rule asks
        // for a new measure.
        auto pathCost = [&](TFaction& f, TGroup& probe, TDestination& d, int32_t pass) {
            // Rail and river serve only the first passes. With 2 rail iterations and 1 river
            // iteration, pass 1 has both, pass 2 rail alone and pass 3 neither.
            const bool rail = f.GetRailSupplyIterations() >= pass;
            const bool river = f.GetRiverSupplyIterations() >= pass;
            if (d.Cost >= 0 && d.Rail == rail && d.River == river) return d.Cost;
            if (d.Cost >= 0 && s.rulSupply != 3) {
                // Losing rail doubles the cost and losing river adds half, in whole numbers. A
                // cost of 6 measured with both becomes 9 when river goes and 18 when rail goes
                // too. NoPath is left alone, so a closed destination stays closed under this rule.
                if (d.Cost != NoPath && d.Rail && !rail) d.Cost = d.Cost * 200 / 100;
                if (d.Cost != NoPath && d.River && !river) d.Cost = d.Cost * 150 / 100;
                d.Rail = rail;
                d.River = river;
                return d.Cost;
            }
            d.Rail = rail;
            d.River = river;
            TSubUnit* element = probe.Get(0)->Get(0);
            // The capabilities must be set on the probe before the search, since the probe is
            // shared and may still carry those of another destination.
            element->RailCapable = rail ? 1 : 0;
            element->RiverCapable = river ? 1 : 0;
            d.Cost = SupplyPathCost(probe, d.Region);
            return d.Cost;
        };

        // Whether a faction's structures feed anyone: no treaty changes
        // during the phase, so each faction is asked once.
        std::vector<std::pair<int32_t, bool>> feeding;  // faction UID, answer
        // A faction of kind 3 feeds no one. Others do if they are human or major, or else while
        // they are at war.
        auto feeds = [&](TFaction& f) {
            for (const auto& [uid, answer] : feeding)
                if (uid == f.GetUID()) return answer;
            feeding.emplace_back(f.GetUID(),
                                 f.GetKind() != 3 && (f.IsHumanOrMajor() || f.IsAtWar()));
            return feeding.back().second;
        };
        const int32_t passes = SupplyDistributionPasses();
        TRandomBag bag;
        // Each pass shares out what the earlier ones left in the sources, including stock that
        // reached a region in the meantime, so supply can travel further than one source's reach.
        for (int32_t pass = 1; pass <= passes; ++pass) {
            for (int32_t r = 0; r < table.Count(); ++r) {
                if (r % 100 == 0) ProcessMessages();
                TRegionCmn* src = table.Get(r);
                if (!src || !table.HasStockExcess(r)) continue;
                TFaction* f = table.GetStrucOwner(r);
                if (!f || !feeds(*f)) continue;
                if (int64_t{src->SupplyStock} + src->AmmoStock + src->PowerStock <= 0) continue;
                TRegion* own = f->Regions.Fetch(r, true);
                if (!own || !(own->GetStockExcess(0) > 0 || own->GetStockExcess(1) > 0 ||
                              own->GetStockExcess(2) > 0))
                    continue;
                if (!passable(*f, r)) continue;
                context = std::to_string(r) + " " + HostRegionName(r);
                TGroup* probe = probeOf(*f, r);
                if (!probe) continue;
                // Only the UID is kept across the draws; the probe is looked up again for each
                // recipient, and the source is given up if it has gone.
                const int32_t probeUID = probe->UID;
                TSource& source = sources[static_cast<size_t>(r)];
                // The list is made in the first pass in which this region qualifies as a source
                // and is not extended later. A neighbour that falls below its want in a later pass
                // is not added.
                if (!source.Built) {
                    source.Built = true;
                    TIntList near;
                    RegionDefs().GetRegionsList(r, near, DistributionSteps, true, nullptr);
                    std::vector<int32_t> listed{r};
                    for (const int32_t n : near)
                        if (n != r) listed.push_back(n);
                    // The source's own want counts in the total although the source is never
                    // drawn, which holds part of the stock back. With 20 wanted here, 80 elsewhere
                    // and 100 in stock, the recipient calling for 80 gets 80 and 20 stay.
                    for (int32_t k = 0; k < 3; ++k) source.Calls[k] = table.GetStrucWant(r, k);
                    for (const int32_t n : listed) {
                        TRegion* rec = f->Regions.Find(n);
                        TRegionCmn* rc = table.Get(n);
                        // The source region is in this list as well, so headquarters standing in
                        // it can be fed. Blocked regions and those the faction cannot move through
                        // freely get nothing.
                        if (!rec || !rc || rc->BlockState != 0 || !passable(*f, n)) continue;
                        if (rec->IsStockBelowWant()) {
                            for (int32_t k = 0; k < 3; ++k)
                                source.Calls[k] += table.GetStrucWant(n, k);
                            addRecipient(source.fetch(n), n);
                        }
                        for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi) {
                            TGroup* g = rc->Groups.Get(gi);
                            if (!g || g->FactionUID != f->GetUID() ||
                                g->GetName() == ProbeGroupName)
                                continue;
                            if (g->GetHQUnitCount() == 0 || !g->HasHQFreeStorage()) continue;
                            for (int32_t k = 0; k < 3; ++k) source.Calls[k] += hqCall(*g, k);
                            addRecipient(source.fetch(n), g->UID);
                        }
                    }
                    context += " List created";
                }
                // Each recipient once, as long as its region is within reach.
                bag.Clear();
                for (const TDestination& d : source.Destinations)
                    if (d.Cost <= s.supMaxDistanceInDays)
                        for (const int32_t id : d.Recipients)
                            if (id != r && bag.CountOf(id) == 0) bag.Add(id, 1, false);
                while (bag.Count() > 0) {
                    const int32_t id = bag.Draw(true, true);
                    probe = f->GetGroupByUID(probeUID);
                    if (!probe) break;
                    // A recipient is a region's stock or a group's head
                    // quarters, which take no more than they have room for.
                    const bool toRegion = id < FirstGroupUID;
                    // Ownership may be looked up anew here because only IDs were stored; a region
                    // the faction has no entry for yields null and is reported as an error.
                    TRegionCmn* to = toRegion && f->Regions.Find(id) ? table.Get(id) : nullptr;
                    TGroup* g = toRegion ? nullptr : f->GetGroupByUID(id);
                    if (toRegion ? !to : !g) {
                        AddToLog({std::string("THost.MakeSupplyDistribution: Erroneous logic, "
                                              "trying to get ") +
                                      (toRegion ? "region" : "group"),
                                  id},
                                 lsError, loPadFirst, MainChannel);
                        continue;
                    }
                    auto want = [&](int32_t k) {
                        return toRegion ? table.GetStrucWant(id, k) : hqCall(*g, k);
                    };
                    std::array<int32_t, 3> share{};
                    bool any = false;
                    for (int32_t k = 0; k < 3; ++k) {
                        // A region's stock has no room limit here, while a headquarters is capped
                        // by its free storage for the kind.
                        const int32_t free =
                            toRegion ? std::numeric_limits<int32_t>::max() : g->GetHQFreeStorage(k);
                        // The stock falls with each delivery but the total of calls does not, so
                        // the order of drawing matters. With 100 in stock, calls of 100 in all and
                        // two recipients calling for 40, the first gets 40 and the second 40 x 60
                        // / 100 = 24.
                        share[k] = free < 1
                                       ? 0
                                       : std::min(free, shareOf(want(k), RegionStockOf(*src, k),
                                                                source.Calls[k]));
                        any = any || share[k] >= 1;
                    }
                    // Shares come before the path cost, so a recipient that would get nothing does
                    // not set off a path search.
                    if (!any) continue;
                    TDestination* d = source.find(toRegion ? id : g->StartSubSpace);
                    TRegionCmn* at = toRegion ? to : table.Get(g->StartSubSpace);
                    if (!d || !at) continue;
                    if (toRegion)
                        context = std::to_string(r) + " sending toward " + std::to_string(id);
                    // A group that has become full closes its region to this
                    // source for the rest of the phase.
                    const int32_t cost = toRegion || g->HasHQFreeStorage()
                                             ? pathCost(*f, *probe, *d, pass)
                                             : (d->Cost = NoPath);
                    if (cost > s.supMaxDistanceInDays) {
                        // Takes an unreachable recipient out of the total. With 90 in stock and
                        // calls of 90, of which 60 were out of reach, a recipient calling for 30
                        // has its share rise from 30 to 90.
                        for (int32_t k = 0; k < 3; ++k) source.Calls[k] -= want(k);
                        continue;
                    }
                    for (int32_t k = 0; k < 3; ++k) {
                        if (share[k] < 1) continue;
                        if (toRegion) {
                            const int32_t moved = moveStock(*src, *to, k, share[k], 0);
                            if (detailed)
                                HostLog({" ", moved, KindNames[k], r, HostRegionName(r), ">", id,
                                         HostRegionName(id)},
                                        false, 0);
                            continue;
                        }
                        // The call hands back what it could not place, and only the rest leaves
                        // the source. Of a share of 40 with 12 handed back, 28 are taken from the
                        // stock and counted.
                        const int32_t placed =
                            share[k] - g->AddSuppliesPointwise(k, share[k], true);
                        RegionStockOf(*src, k) = std::max(0, RegionStockOf(*src, k) - placed);
                        src->SupplyFlow[static_cast<size_t>(k * 2 + 1)] += placed;
                        // A group has no flow counters of its own here, so the arrival is booked
                        // on the region it stands in.
                        at->SupplyFlow[static_cast<size_t>(k * 2)] += placed;
                        if (detailed)
                            HostLog({" ", placed, KindNames[k], r, HostRegionName(r), ">", g->UID,
                                     g->GetName()},
                                    false, 0);
                    }
                }
            }
            dumpSupplyStocks(
                ("Dumping supply stocks after Repartition # " + std::to_string(pass)).c_str());
        }

        // From here on the sea transport's detail needs only "FullDebug".
        Settings().Verbosity_Supp = true;
        if (s.FullDebug) HostLog({"***** Sea Resupplying - Start *****"}, false, 0);
        ProcessMessages();
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            if (f->GetKind() == 3) continue;
            context = "Naval resupply: faction: " + f->GetName();
            navalResupply(*f, context);
        }
        if (s.FullDebug) HostLog({"***** Sea Resupplying - End *****"}, false, 0);
        // The probes go before spoilage is worked out. Clearing the map afterwards keeps the
        // cleanup object from looking for them again.
        for (const auto& [factionUID, groupUID] : cleanup.probes)
            for (int32_t fi = 0; fi < factions.Count(); ++fi)
                if (TFaction* f = factions.Get(fi); f->GetUID() == factionUID)
                    if (TGroup* g = f->GetGroupByUID(groupUID)) f->KillGroup(g, false);
        cleanup.probes.clear();
        dumpSupplyStocks("Dumping supply stocks after Naval Resupply");

        for (int32_t r = 0; r < table.Count(); ++r) {
            if (!table.Get(r)) continue;
            context = "Checking Supply Spoilage: " + std::to_string(r) + " " + HostRegionName(r);
            // Spoilage comes after both land and sea transport, so only stock that neither could
            // carry off is exposed to it.
            table.DecayStockExcess(r);
        }
        ProcessMessages();
        const int64_t us = ProfilerStop(psSupplyDistribution, "MakeSupplyDistribution", false);
        if (s.FullDebug) HostLog({"MakeSupplyDistribution", us / 1000, "ms"}, false, 0);
        HostLog({"Ending MakeSupplyDistribution"}, false, 0);
        return true;
    });
}

// Handles each naval pool on its own: it gathers source harbours and needy coastal regions around
// the pool's sea, then pairs them by weighted draws until the capacity or one of the bags runs
// out. Stock moved for one pool is already counted when the next looks for excess and need.
void THost::navalResupply(TFaction& f, std::string& context) {
    const TSettings& s = Settings();
    const bool logging = s.FullDebug;
    TRegionCmns& table = *Game->RegionCmns;
    std::vector<TStructure*> harbours;
    int32_t capitalValue = 0;
    if (TRegion* capital = f.FindCapital(capitalValue, false, false))
        if (const TArea* mid = Areas().GetMidAreaOfRegion(capital->UID))
            table.GetOwnedHarborsInArea(harbours, mid->UID, true, &f);
    auto excess = [&](TRegion& rec, int32_t kind) { return rec.GetStockExcess(kind); };
    for (int32_t p = 0; p < f.NavalPoolRegions.Count(); ++p) {
        const int32_t poolRegion = f.NavalPoolRegions.Keys.Items(p);
        // A pool value of 3 carries 60 points, and all three kinds draw on that same amount. A
        // pool without value is skipped.
        const int32_t capacity = 20 * f.GetNavalPoolValue(p);
        if (capacity <= 0) continue;
        int32_t left = capacity;
        if (logging)
            HostLog({"Naval Pool", f.GetName(), poolRegion, "can transport up to", left,
                     "supply points"},
                    false, 0);
        const int32_t areaUID = f.GetNavalPoolGrandArea(p);
        const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
        if (!area) continue;
        // Sources: own operating harbours with something to spare that open
        // onto the pool's sea.
        context = "Naval resupply: checking sources: " + std::to_string(poolRegion);
        TRandomBag sources;
        auto offer = [&](TRegion& rec) {
            if (rec.HarborOperating == 0 || !rec.GetHarbor()) return;
            if (excess(rec, 0) <= 0 && excess(rec, 1) <= 0 && excess(rec, 2) <= 0) return;
            TIntList water;
            RegionDefs().GetAdjWaterRegionsList(rec.UID, water, false);
            for (const int32_t w : water)
                if (area->ContainsRegion(w)) {
                    // The harbour level plus one is entered, so a harbour of level 0 still takes
                    // part. The return below stops after the first matching water region; several
                    // shores on the same sea do not add the harbour again.
                    sources.Add(rec.UID, rec.GetHarbor()->Level + 1, false);
                    if (logging)
                        HostLog({"is located in", area->Name, ", Region", rec.UID,
                                 HostRegionName(rec.UID), "has harbor & spare supply"},
                                false, 0);
                    return;
                }
        };
        for (int32_t i = 0; i < f.Regions.Count(); ++i) offer(*f.Regions.Get(i));
        // These harbours lie in the area of the capital. Those whose region is the faction's were
        // offered by the loop above too, so a qualifying one is entered a second time.
        for (TStructure* h : harbours)
            if (TRegion* rec = f.Regions.Find(h->GetRegionUID())) offer(*rec);
        if (sources.Count() == 0) continue;
        // Destinations: own coastal depots and harbours short of supply.
        context = "Naval resupply: checking destinations: " + std::to_string(poolRegion);
        TRandomBag destinations;
        for (int32_t i = 0; i < area->Count(); ++i) {
            const int32_t g = area->Items(i);
            // An area may mix land and water; only land can receive, and a region already in the
            // bag is not weighed again.
            if (!RegionDefs().IsLand(g) || destinations.CountOf(g) > 0) continue;
            TRegion* rec = f.Regions.Fetch(g, true);
            const TRegionCmn* rc = table.Get(g);
            if (!rec || !rc || rec->Structures.Count() == 0) continue;
            if (!rec->GetHarbor() && !rec->GetDepot()) continue;
            if (table.GetStrucOwner(g) != &f || rc->BlockState != 0 || rec->IsBlockaded()) continue;
            int32_t ocean = 0, coastal = 0, shallow = 0;
            RegionDefs().CountAdjWaterTerrains(g, ocean, coastal, shallow);
            // Coastal water alone does not qualify: at least one neighbour must be ocean or
            // shallow water.
            if (ocean + shallow == 0) continue;
            // Only supply and ammunition decide whether a region is well stocked; power is not
            // looked at here, though it may still be shipped to a region chosen for the other two.
            if (excess(*rec, 0) >= 1 && excess(*rec, 1) >= 1) continue;
            const int32_t elements = rec->CountElements(-1, false, false);
            // The larger of the two shortfalls counts. With supply wanted 30 at an excess of -10
            // and ammunition wanted 20 at an excess of 5, the need is max(40, 15) = 40; with 12
            // elements present the weight is 52. The subtraction is done in 64 bits so that a
            // large negative excess cannot overflow.
            const int64_t need = std::max(int64_t{table.GetStrucWant(g, 0)} - excess(*rec, 0),
                                          int64_t{table.GetStrucWant(g, 1)} - excess(*rec, 1));
            // The cap of 256 keeps a huge shortfall from crowding out the other regions in the
            // draw. The need can be negative: -20 with 12 elements gives -8, and the region is
            // left out.
            const int64_t weight = elements + std::min<int64_t>(256, need);
            if (weight <= 0) continue;
            destinations.Add(g, static_cast<double>(weight), true);
            if (logging)
                HostLog({"This region can receive:", g, HostRegionName(g),
                         ",Supply call value:", weight},
                        false, 0);
        }
        context = "Naval resupply: Moving supply: " + std::to_string(poolRegion);
        while (sources.Count() > 0 && destinations.Count() > 0 && left > 0) {
            const int32_t from = sources.Draw(true, false);
            TRegion* srcRec = f.Regions.Find(from);
            // The excess is checked again because earlier shipments may have used it up. No
            // destination is drawn until a source with something to give has been found.
            if (!srcRec ||
                (excess(*srcRec, 0) <= 0 && excess(*srcRec, 1) <= 0 && excess(*srcRec, 2) <= 0))
                continue;
            const int32_t to = destinations.Draw(true, false);
            if (to == from) continue;
            TRegion* dstRec = f.Regions.Find(to);
            TRegionCmn* srcCmn = table.Get(from);
            TRegionCmn* dstCmn = table.Get(to);
            if (!dstRec || !srcCmn || !dstCmn) continue;
            const int32_t elements = dstRec->CountElements(-1, false, false);
            for (int32_t k = 0; k < 3; ++k) {
                const int64_t srcExcess = excess(*srcRec, k);
                // A twentieth of the source's excess goes on top of the want and the element
                // count. With a want of 100, 10 elements, a source excess of 200 and none at the
                // destination, that makes 100 + 10 + 10 = 120, within the 200 to spare.
                int64_t amount = std::min<int64_t>(int64_t{table.GetStrucWant(to, k)} + elements +
                                                       srcExcess / 20 - excess(*dstRec, k),
                                                   srcExcess);
                // One kind may take at most half the pool in a single pairing. With a capacity of
                // 60, an amount of 120 becomes 30; ammunition can then use the other 30, and power
                // finds nothing left, since the kinds are served in order.
                amount = std::min<int64_t>({amount, left, capacity / 2});
                if (amount <= 0) continue;
                const int32_t a = moveStock(*srcCmn, *dstCmn, k, static_cast<int32_t>(amount), 6);
                // Charges the pool with what really moved, which can be less than asked for if the
                // stock was smaller. The cast above is harmless because the amount has already
                // been limited to what is left.
                left -= a;
                if (logging)
                    HostLog({"DstRegion", to, HostRegionName(to), "receiving", a,
                             k == 0   ? "supply from"
                             : k == 1 ? "ammo from"
                                      : "fuel from",
                             from, HostRegionName(from), "Naval Pool at", left},
                            false, 0);
            }
        }
        // The player gets an event only for a pool that carried something, with the points used
        // and the full capacity.
        if (left < capacity)
            f.Events.MakeTextEvent("strNPSUsed", poolRegion, 5, HostRegionName(poolRegion),
                                   std::to_string(capacity - left), std::to_string(capacity), "");
    }
}
