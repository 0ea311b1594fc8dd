// The movement orders of a group the AI sends toward a region: the rail
// and river orders (20 and 21) stay on only where they make the way
// there strictly cheaper, and forced march is rolled for.
#include "ai/UAIEngine.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"

namespace {
// Taken off the group's forced-march chance: a march the group would
// only just manage is not asked of it.
constexpr int32_t ForcedMarchMargin = -10;
constexpr int32_t OrderForcedMarch = 7;
}  // namespace

void TAIEngine::ChooseMoveOrders(TGroup& group, int32_t regionUID) {
    const int32_t destination = group.EndSubSpace;
    for (const int32_t order : {20, 21}) {
        if (!group.CanUseSpecOrder(order)) continue;
        if (group.HasSpecOrder(order)) group.SetSpecOrder(order, false, true);
        const int32_t without = GetPathCost(group, regionUID, false, true, true);
        group.SetSpecOrder(order, true, true);
        const int32_t with = GetPathCost(group, regionUID, true, false, true);
        if (with >= without) group.SetSpecOrder(order, false, true);
        // The path left on the group is the one of the orders kept.
        GetPathCost(group, regionUID, false, true, true);
    }
    if (group.CanUseSpecOrder(OrderForcedMarch) &&
        Dice(100) <= group.GetForcedMarchChance() + ForcedMarchMargin)
        group.SetSpecOrder(OrderForcedMarch, true, true);
    if (group.EndSubSpace == destination) return;
    group.AllowEndSubSpaceEdit = true;
    group.SetEndSubSpace(destination);
    group.AllowEndSubSpaceEdit = false;
    int32_t x = -1, y = -1;
    if (GameSim && destination >= 0)
        GameSim->GetCoo(group.GetFaction(), destination, group.GetKind(), x, y);
    group.EndX = x;
    group.EndY = y;
}
