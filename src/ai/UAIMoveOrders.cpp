// The movement orders of a group the AI sends toward a region: the rail
// and river orders (20 and 21) stay on only where they make the way
// there strictly cheaper, and forced march is rolled for.
#include <algorithm>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"

namespace {
// Taken off the group's forced-march chance: a march the group would
// only just manage is not asked of it.
constexpr int32_t ForcedMarchMargin = -10;
constexpr int32_t OrderForcedMarch = 7;

// What a path-applying cost question leaves on a group: its path, its
// destination and its own answer for the region.
struct TOrderState {
    TIntList Path;
    int32_t End = -1;
    bool Answered = false;
    int32_t Answer = 0;
    bool SamePlace(const TOrderState& other) const {
        return End == other.End && Path.Count() == other.Path.Count() &&
               std::equal(Path.begin(), Path.end(), other.Path.begin());
    }
    void Restore(TGroup& group, int32_t regionUID) const {
        const int32_t key = answerKey(regionUID);
        if (Answered)
            group.AIPathCosts[key] = Answer;
        else
            group.AIPathCosts.erase(key);
    }
    // The group's own answer for the region in the path context's
    // strength mode, the one a cost question reads and writes.
    static int32_t answerKey(int32_t regionUID) {
        return TAIEngine::PathAnswerKey(regionUID, AIPathContext().IgnoreStrength);
    }
};

TOrderState orderState(const TGroup& group, int32_t regionUID) {
    TOrderState s;
    s.Path = group.Path;
    s.End = group.EndSubSpace;
    auto it = group.AIPathCosts.find(TOrderState::answerKey(regionUID));
    if (it != group.AIPathCosts.end()) {
        s.Answered = true;
        s.Answer = it->second;
    }
    return s;
}
}  // namespace

void TAIEngine::ChooseMoveOrders(TGroup& group, int32_t regionUID) {
    const TRowMark mark = beginRow();
    chooseMoveOrders(group, regionUID);
    const TFaction* faction = group.GetFaction();
    endRow(faction ? faction->GetUID() : -1, "ChooseMoveOrders", mark);
}

void TAIEngine::chooseMoveOrders(TGroup& group, int32_t regionUID) {
    const int32_t destination = group.EndSubSpace;
    const int32_t endX = group.EndX, endY = group.EndY;
    for (const int32_t order : {20, 21}) {
        if (!group.CanUseSpecOrder(order)) continue;
        if (group.HasSpecOrder(order)) group.SetSpecOrder(order, false, true);
        const int32_t without = GetPathCost(group, regionUID, false, true, true);
        const TOrderState off = orderState(group, regionUID);
        group.SetSpecOrder(order, true, true);
        const int32_t with = GetPathCost(group, regionUID, true, false, true);
        if (with < without) {
            // The path left on the group is the one of the orders kept.
            GetPathCost(group, regionUID, false, true, true);
            continue;
        }
        group.SetSpecOrder(order, false, true);
        // Back under the orders of the first question, with its path and
        // destination still in place, the group would be asked the same
        // again: its answer is put back instead.
        if (orderState(group, regionUID).SamePlace(off))
            off.Restore(group, regionUID);
        else
            GetPathCost(group, regionUID, false, true, true);
    }
    if (group.CanUseSpecOrder(OrderForcedMarch) &&
        Dice(100) <= group.GetForcedMarchChance() + ForcedMarchMargin)
        group.SetSpecOrder(OrderForcedMarch, true, true);
    // A move called off on the way (an order switched off may close the
    // way) clears the end position even where the destination comes back:
    // both are set again.
    if (group.EndSubSpace == destination && group.EndX == endX && group.EndY == endY) return;
    group.AllowEndSubSpaceEdit = true;
    group.SetEndSubSpace(destination);
    group.AllowEndSubSpaceEdit = false;
    int32_t x = -1, y = -1;
    if (GameSim && destination >= 0)
        GameSim->GetCoo(group.GetFaction(), destination, group.GetKind(), x, y);
    group.EndX = x;
    group.EndY = y;
}
