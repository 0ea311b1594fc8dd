// Small helpers shared by the host's phase files: the guard that logs a
// failed phase with its context, the faction's groups as UIDs from the
// last to the first (a phase that may remove groups looks each up again),
// a region's name and stocks, and removing a special order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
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
    for (int32_t i = f.GroupCount() - 1; i >= 0; --i) {
        // Each stack's first line is a fetch of its own: asked for ahead.
        if (i >= 8) __builtin_prefetch(&f.GetGroup(i - 8)->UID);
        out.push_back(f.GetGroup(i)->UID);
    }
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
//
// `ahead(group, distance)` is called for the stacks 8 down to 1 places
// further in the walk, where they stood when the list was taken, to ask the
// memory for what the visit will read: a daily walk over thousands of
// stacks waits on the memory more than it works.
// A walk that asks for nothing ahead.
struct TNoWalkAhead {
    void operator()(const TGroup&, int32_t) const {}
};

template <class Ahead, class Visit>
void ForEachFactionGroupLastFirst(TFaction* f, std::string& context, Ahead&& ahead, Visit&& visit) {
    const std::vector<int32_t> uids = GroupUIDsLastFirst(*f);
    for (size_t k = 0; k < uids.size(); ++k) {
        // Finding the stacks ahead costs a call each: skipped when nothing
        // is asked.
        if constexpr (!std::is_same_v<std::decay_t<Ahead>, TNoWalkAhead>)
            for (int32_t distance = 8; distance >= 1; --distance) {
                const int64_t index =
                    static_cast<int64_t>(uids.size()) - 1 - static_cast<int64_t>(k) - distance;
                if (index >= 0 && index < f->GroupCount())
                    ahead(*f->GetGroup(static_cast<int32_t>(index)), distance);
            }
        if (TGroup* g = GroupOfLastFirstEntry(*f, uids, k))
            VisitGroupNamingFailure(f, g, uids[k], context, visit);
    }
}

template <class Ahead, class Visit>
void ForEachGroupLastFirst(TFactions& factions, std::string& context, Ahead&& ahead,
                           Visit&& visit) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi)
        ForEachFactionGroupLastFirst(factions.Get(fi), context, ahead, visit);
}

template <class Visit>
void ForEachGroupLastFirst(TFactions& factions, std::string& context, Visit&& visit) {
    ForEachGroupLastFirst(factions, context, TNoWalkAhead(), std::forward<Visit>(visit));
}

// The walk ahead of a daily walk over the stacks' orders.
inline void OrdersAhead(const TGroup& next, int32_t distance) {
    if (distance == 8 || distance == 4) next.PrefetchForWalk(distance == 8 ? -2 : -3);
}

// The walk ahead of a walk over every element of the stacks (see
// PrefetchStacksAhead).
inline void ElementsAhead(const TGroup& next, int32_t distance) {
    if (distance <= 5) next.PrefetchForWalk(distance == 5 ? -4 : 4 - distance);
}

// Before the visit of the faction's stack at `index` in a walk over every
// element of its stacks (`step` -1 from the last stack to the first, 1 the
// other way): asks the memory for the stacks the walk reaches next, each a
// stage further the nearer it is (TGroup::PrefetchForWalk), so the fetches
// overlap the work. Only a guess: nothing is read through it.
inline void PrefetchStacksAhead(const TFaction& f, int32_t index, int32_t step) {
    for (int32_t ahead = 1; ahead <= 5; ++ahead) {
        const int32_t next = index + step * ahead;
        if (next < 0 || next >= f.GroupCount()) continue;
        f.GetGroup(next)->PrefetchForWalk(ahead == 5 ? -4 : 4 - ahead);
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
