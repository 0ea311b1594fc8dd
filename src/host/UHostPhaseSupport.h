// Small helpers shared by the host's phase files: the guard that logs a
// failed phase with its context, the faction's groups as UIDs from the
// last to the first (a phase that may remove groups looks each up again),
// a region's name and stocks, and removing a special order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UProfiler.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// Runs a phase body; an exception is logged with the phase's name, the
// caught text and the context it had reached, and fails the phase.
template <class F>
bool HostPhaseGuard(const char* where, const std::string& context, F&& body,
                    const char* caught = "Exception caught:") {
    try {
        return body();
    } catch (const std::exception& e) {
        AddToLog({where, caught, e.what(), context}, lsError, loPadFirst, MainChannel);
    } catch (...) {
        AddToLog({where, caught, "unknown exception", context}, lsError, loPadFirst, MainChannel);
    }
    return false;
}

inline std::vector<int32_t> GroupUIDsLastFirst(const TFaction& f) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(f.GroupCount()));
    for (int32_t i = f.GroupCount() - 1; i >= 0; --i) out.push_back(f.GetGroup(i)->UID);
    return out;
}

// The faction's group of the UID at the k-th place of its
// GroupUIDsLastFirst list: first where it stood when the list was taken
// (removals and additions behind it leave it there), else searched for;
// nullptr when it is gone.
inline TGroup* GroupOfLastFirstEntry(const TFaction& f, const std::vector<int32_t>& uids,
                                     size_t k) {
    const int32_t index = static_cast<int32_t>(uids.size() - 1 - k);
    if (index < f.GroupCount())
        if (TGroup* g = f.GetGroup(index); g && g->UID == uids[k]) return g;
    return f.GetGroupByUID(uids[k]);
}

// Visits the group, which stood at the UID's entry of a walk; a failed
// visit names it in the context as ForEachGroupLastFirst does.
template <class Visit>
void VisitGroupNamingFailure(TFaction* f, TGroup* g, int32_t uid, std::string& context,
                             Visit&& visit) {
    context.clear();
    try {
        visit(f, g);
    } catch (...) {
        // The visit may have removed the group: looked up again.
        const TGroup* still = f->GetGroupByUID(uid);
        context.insert(0, std::to_string(uid) + ' ' + (still ? still->GetName() : std::string()));
        throw;
    }
}

// Visits every faction's groups, each faction's last group first. Each is
// looked up by UID as it comes, so a visit that removes another group
// skips it instead of reaching freed memory. A failed visit puts the
// group's UID and name before what the visit wrote into the context, for
// the phase guard's log: the name is made only then, as making it for
// every group on every day costs more than most visits.
template <class Visit>
void ForEachFactionGroupLastFirst(TFaction* f, std::string& context, Visit&& visit) {
    const std::vector<int32_t> uids = GroupUIDsLastFirst(*f);
    for (size_t k = 0; k < uids.size(); ++k)
        if (TGroup* g = GroupOfLastFirstEntry(*f, uids, k))
            VisitGroupNamingFailure(f, g, uids[k], context, visit);
}

template <class Visit>
void ForEachGroupLastFirst(TFactions& factions, std::string& context, Visit&& visit) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi)
        ForEachFactionGroupLastFirst(factions.Get(fi), context, visit);
}

// Fetch-ahead for the daily walk over every element of every stack: each
// read of a unit or an element is most often a miss of the processor's
// caches, and read one after the other they wait one after the other.
// Asked of memory ahead (the next stack's units while a stack is walked,
// the next unit's elements while a unit is), they arrive together. Daily
// cohesion on the large preset, runs of each build taken in turn on a
// loaded machine (load 13-20): 224-233 ms without, 165 ms with.
inline void FetchUnitsAhead(const TGroup& g) {
    for (int32_t u = 0; u < g.Count(); ++u) __builtin_prefetch(g.Get(u));
}
// An element's leading fields (what the walk reads first) may cross into
// the next line of memory.
inline void FetchElementsAhead(const TUnit& unit) {
    for (int32_t k = 0; k < unit.Count(); ++k) {
        const char* at = reinterpret_cast<const char*>(unit.Get(k));
        __builtin_prefetch(at);
        __builtin_prefetch(at + 31);
    }
}

// A region's stock of a kind: 0 supply, 1 ammunition, 2 power.
inline int32_t& RegionStockOf(TRegionCmn& rc, int32_t kind) {
    return kind == 0 ? rc.SupplyStock : kind == 1 ? rc.AmmoStock : rc.PowerStock;
}

inline std::string HostRegionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().Get(regionUID);
    return def ? def->Name : std::string();
}

inline void DropSpecOrder(TGroup& g, int32_t order) {
    if (g.HasSpecOrder(order)) g.SetSpecOrder(order, false, false);
}

// Adds a unit's text ("definition UID&unit name") to the region's entry of
// a reinforcement event, a region listed once with its texts joined by "|".
inline void AddReinforcementEntry(std::vector<int32_t>& regions, std::vector<std::string>& texts,
                                  int32_t region, const std::string& text) {
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i] == region) {
            texts[i] += "|" + text;
            return;
        }
    regions.push_back(region);
    texts.push_back(text);
}
