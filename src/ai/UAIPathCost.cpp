// What it costs a group, in days, to reach a region, and how far apart two
// groups would arrive. A faction's run asks thousands of such questions:
// each group keeps its own answers, and every path worked out is shared
// with the groups that may use it (same kind, same movement orders, no
// stronger, in either direction), so most questions need no search.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The index key of a shared path: the unordered pair of regions, the kind,
// the two movement orders and the strength mode. Keys may collide (huge
// region UIDs); every entry of a bucket is checked field by field.
uint64_t cacheKey(int32_t a, int32_t b, int32_t kind, int32_t order20, int32_t order21,
                  bool ignoreStrength) {
    const uint64_t lo = static_cast<uint32_t>(std::min(a, b)) & 0xFFFFFFu;
    const uint64_t hi = static_cast<uint32_t>(std::max(a, b)) & 0xFFFFFFu;
    return lo | (hi << 24) | (static_cast<uint64_t>(kind & 0x1F) << 48) |
           (static_cast<uint64_t>(order20 != 0) << 53) |
           (static_cast<uint64_t>(order21 != 0) << 54) |
           (static_cast<uint64_t>(ignoreStrength) << 55);
}

void setPath(TGroup& group, const std::vector<int32_t>& path, bool reversed) {
    group.Path.Clear();
    if (reversed)
        for (auto it = path.rbegin(); it != path.rend(); ++it) group.Path.Add(*it);
    else
        for (int32_t r : path) group.Path.Add(r);
    group.PathText = group.Path.ToText();
}

// The group's destination changed by the computer player itself.
void setDestination(TGroup& group, int32_t regionUID) {
    if (group.EndSubSpace == regionUID) return;
    group.AllowEndSubSpaceEdit = true;
    group.SetEndSubSpace(regionUID);
    group.AllowEndSubSpaceEdit = false;
}

}  // namespace

int32_t TAIEngine::DaysPerTurn() const {
    return 360 / std::max(4, Calendar().TurnsPerYear);
}

double TAIEngine::DecayByTravelTime(int32_t days, int32_t percent, double value) const {
    if (days <= 0) return value;
    double t = static_cast<double>(days) / DaysPerTurn();
    while (t > 1) {
        value = (100 - percent) * value / 100;
        t -= 1;
    }
    if (t > 0) value = (100 - t * percent) * value / 100;
    return value;
}

void TAIEngine::ClearPathCache() {
    pathCache_.Entries.clear();
    pathCache_.Buckets.clear();
}

int32_t TAIEngine::GetPathCost(TGroup& group, int32_t regionUID, bool shared, bool apply,
                               bool drop) {
    if (group.Count() == 0 || group.IsFixed(true, 0)) return ImpassablePathCost;
    TAIPathContext& context = AIPathContext();
    // What a search changes on the group, given back on every way out
    // (also when the search raised) unless the path is to stay; kept only
    // when a search is about to run, since most questions are answered
    // without one.
    TIntList keptPath;
    int32_t keptEnd = group.EndSubSpace;
    bool searched = false;
    bool keep = false;
    struct TRestore {
        TGroup& Group;
        const TIntList& Path;
        const int32_t& End;
        const bool& Searched;
        const bool& Keep;
        ~TRestore() {
            AIPathContext().TargetRegion = -1;
            if (!Searched || Keep) return;
            Group.Path = Path;
            Group.PathText = Group.Path.ToText();
            setDestination(Group, End);
        }
    } restore{group, keptPath, keptEnd, searched, keep};
    int step = 0;
    // An error here comes from the game's data (a map or a group the
    // search cannot handle): the faction's run goes on, the region counts
    // as out of reach.
    return Guarded(
        "TAIEngine.GetPathCost", step, ImpassablePathCost,
        [&]() -> int32_t {
            step = 10;
            int32_t cost = ImpassablePathCost;
            bool cached = false;
            const int32_t answerKey = PathAnswerKey(regionUID, context.IgnoreStrength);
            if (!Settings().AIExtendTime) {
                auto it = group.AIPathCosts.find(answerKey);
                if (it != group.AIPathCosts.end()) {
                    cached = true;
                    cost = it->second;
                }
            }
            if (regionUID == group.StartSubSpace) return 0;
            if (drop && cached) {
                group.AIPathCosts.erase(answerKey);
                cached = false;
                cost = ImpassablePathCost;
            }
            step = 20;
            if (!apply) {
                TFaction* faction = group.GetFaction();
                const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
                if (faction && faction->IsAtPeace() && RegionDefs().IsLand(regionUID) &&
                    !(commons && commons->IsUncolonized(regionUID)) &&
                    !faction->GetNationalRgns().Contains(regionUID))
                    return ImpassablePathCost;
            }
            if (cached) return cost;
            const int32_t kind = group.GetKind();
            const int32_t order20 = group.HasSpecOrder(20) ? 1 : 0;
            const int32_t order21 = group.HasSpecOrder(21) ? 1 : 0;
            const bool ignoreStrength = context.IgnoreStrength;
            const int32_t from = group.StartSubSpace;
            step = 30;
            if (shared) {
                const int32_t power = group.GetPower();
                auto bucket = pathCache_.Buckets.find(
                    cacheKey(from, regionUID, kind, order20, order21, ignoreStrength));
                if (bucket != pathCache_.Buckets.end())
                    for (uint32_t index : bucket->second) {
                        const TPathCacheEntry& e = pathCache_.Entries[index];
                        const bool forward = e.StartRegion == from && e.DestRegion == regionUID;
                        const bool backward = e.StartRegion == regionUID && e.DestRegion == from;
                        if (!forward && !backward) continue;
                        if (e.Kind != kind || e.SpecOrder20 != order20 ||
                            e.SpecOrder21 != order21 || e.IgnoreStrength != ignoreStrength)
                            continue;
                        if (ignoreStrength ? e.Cost >= ImpassablePathCost : e.Power < power)
                            continue;
                        // An impassable answer leaves no path to apply.
                        if (apply && e.Cost < ImpassablePathCost && !e.Path.empty()) {
                            setPath(group, e.Path, !forward);
                            setDestination(group, regionUID);
                        }
                        return e.Cost;
                    }
            }
            step = 40;
            keptPath = group.Path;
            keptEnd = group.EndSubSpace;
            context.TargetRegion = regionUID;
            searched = true;
            cost = ImpassablePathCost;
            const TUnit* first = group.Get(0);
            // A group whose first unit may not stand where it is or go
            // where it is asked has no path (the search would give it an
            // empty one at no cost).
            const TRowMark searching = beginRow();
            if (first && !first->IsRegionBarred(regionUID) && !first->IsRegionBarred(from) &&
                mayReach(group, regionUID) && group.PathExists(regionUID, true, false, 0))
                cost = std::min(ImpassablePathCost, group.GetPathCost(true, 0));
            const TFaction* owner = group.GetFaction();
            endRow(owner ? owner->GetUID() : -1, "GetPathCost: search", searching);
            group.AIPathCosts[answerKey] = cost;
            step = 50;
            TPathCacheEntry entry;
            entry.StartRegion = from;
            entry.DestRegion = regionUID;
            entry.Kind = kind;
            entry.Power = group.GetPower();
            entry.Cost = cost;
            entry.GroupUID = group.UID;
            entry.SpecOrder21 = order21;
            entry.SpecOrder20 = order20;
            entry.IgnoreStrength = ignoreStrength;
            if (cost < ImpassablePathCost) entry.Path.assign(group.Path.begin(), group.Path.end());
            pathCache_.Buckets[cacheKey(from, regionUID, kind, order20, order21, ignoreStrength)]
                .push_back(static_cast<uint32_t>(pathCache_.Entries.size()));
            pathCache_.Entries.push_back(std::move(entry));
            step = 60;
            if (apply && cost < ImpassablePathCost) {
                keep = true;
                setDestination(group, regionUID);
            }
            return cost;
        },
        lsError);
}

TAIEngine::TReachScope::TReachScope(TAIEngine& ai, TGroup& group) : ai_(ai) {
    ai_.reach_ = TReachMemo{};
    ai_.reach_.Group = &group;
    ai_.reach_.GroupUID = group.UID;
    ai_.reach_.From = group.StartSubSpace;
}

TAIEngine::TReachScope::~TReachScope() {
    ai_.reach_ = TReachMemo{};
}

bool TAIEngine::mayReach(TGroup& group, int32_t regionUID) {
    TReachMemo& m = reach_;
    // Only the scope's group, where it stood, in the mode the marks hold
    // for (the enemy-avoidance costs depend on the target).
    if (PlainReachChecks || m.Group != &group || m.GroupUID != group.UID ||
        m.From != group.StartSubSpace || !AIPathContext().IgnoreStrength)
        return true;
    if (!m.Tried) {
        m.Tried = true;
        m.Known = group.MarkOutOfReach(m.OutOfReach);
    }
    return !m.Known || regionUID < 0 || static_cast<size_t>(regionUID) >= m.OutOfReach.size() ||
           m.OutOfReach[static_cast<size_t>(regionUID)] == 0;
}

int32_t TAIEngine::GetArrivalMismatch(TGroup& a, TGroup& b) {
    const bool movingA = a.IsMoving(), movingB = b.IsMoving();
    if (!movingA && !movingB) return 0;
    if (movingA != movingB) return 2147483647;
    const int32_t ca = GetPathCost(a, a.EndSubSpace, true, false, false);
    const int32_t cb = GetPathCost(b, b.EndSubSpace, true, false, false);
    if (ca >= ImpassablePathCost || cb >= ImpassablePathCost || ca <= 0 || cb <= 0)
        return 2147483647;
    const int32_t ab = RoundHalfEven(static_cast<double>(cb) / ca * 100.0);
    const int32_t ba = RoundHalfEven(static_cast<double>(ca) / cb * 100.0);
    return std::abs(std::max(ab, ba) - 100);
}
