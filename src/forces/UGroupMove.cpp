// Provisional: the least forms of a group's path and move costs that the
// update, the special orders and the ambush chance read, until the group
// movement rules are built here.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "gamedb/UTerrainDef.h"
#include "world/URegionDef.h"

int32_t TGroup::GetMoveCost() {
    int32_t most = 1;
    for (const auto& u : units_)
        most = std::max(most, u->GetMoveCost(StartSubSpace, StartSubSpace, false));
    return std::min(most, ImpassableCost);
}

bool TGroup::PathExists(int32_t destination, bool flag) {
    if (units_.empty()) return false;
    TIntList route;
    if (!units_.front()->PathExists(StartSubSpace, destination, flag, &route)) return false;
    SetPath(route);
    return true;
}

int32_t TGroup::GetPathCost() {
    int64_t total = 0;
    int32_t from = StartSubSpace;
    for (int32_t i = 0; i < Path.Count(); ++i) {
        const int32_t to = Path.Items(i);
        if (to == from) continue;
        int32_t step = 1;
        for (const auto& u : units_) step = std::max(step, u->GetMoveCost(from, to, true));
        total += step;
        from = to;
    }
    return static_cast<int32_t>(std::min<int64_t>(total, ImpassableCost));
}

void TGroup::CancelMove() {
    Path.Clear();
    InCreation = true;
    SetEndSubSpace(StartSubSpace);
    InCreation = false;
}

void TGroup::UpdatePathCosts() {}

bool TGroup::CanBombard() {
    return false;
}
