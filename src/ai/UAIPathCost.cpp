// What it costs a group, in days, to reach a region, and how far apart two
// groups would arrive.
#include <algorithm>
#include <cmath>

#include "ai/UAIEngine.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"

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

int32_t TAIEngine::GetPathCost(TGroup& group, int32_t regionUID, bool, bool, bool) {
    if (group.Count() == 0) return ImpassablePathCost;
    if (regionUID == group.StartSubSpace) return 0;
    const TIntList keptPath = group.Path;
    const int32_t keptEnd = group.EndSubSpace;
    int32_t cost = ImpassablePathCost;
    if (group.PathExists(regionUID, true, false, 0)) cost = group.GetPathCost(true, 0);
    group.Path = keptPath;
    group.PathText = group.Path.ToText();
    if (group.EndSubSpace != keptEnd) {
        group.AllowEndSubSpaceEdit = true;
        group.SetEndSubSpace(keptEnd);
        group.AllowEndSubSpaceEdit = false;
    }
    return cost;
}

int32_t TAIEngine::GetArrivalMismatch(TGroup& a, TGroup& b) {
    const bool movingA = a.IsMoving(), movingB = b.IsMoving();
    if (!movingA && !movingB) return 0;
    return 2147483647;
}
