// Which region of a list a group should go to, and which group near a
// region should do a job: candidates weighed by criteria, optionally by
// travel time, the best one chosen.
#include "ai/UAIEngine.h"
#include "forces/UGroup.h"

TRegion* TAIEngine::PickRegion(TFaction&, const TIntList&, TGroup*, uint32_t,
                               std::unordered_set<int32_t>*) {
    return nullptr;
}

TRegion* TAIEngine::PickRegionNear(TFaction&, int32_t, int32_t, TGroup*, uint32_t,
                                   std::unordered_set<int32_t>*) {
    return nullptr;
}

TGroup* TAIEngine::PickGroup(TFaction&, TGroup*, int32_t, int32_t, int32_t, int32_t,
                             const TGoalSet&, uint32_t, const std::unordered_set<int32_t>*) {
    return nullptr;
}
