// What a fleet must carry: per terrain, the weight of its elements that
// cannot move there by themselves, and the capacity left after it.
#include <climits>

#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UTerrainDef.h"
#include "world/URegionDef.h"

void TGroup::CalcCarriedWeights() {
    const int32_t terrains = TerrainDefs().Count();
    carriedWeights_.assign(static_cast<size_t>(std::max(0, terrains)), 0);
    for (const TSubUnit* e : subUnitList_) {
        const int32_t weight = e->GetWeight();
        for (int32_t t = 0; t < terrains; ++t) {
            if (e->GetTerrainDayCost(t, 0) < ImpassableCost) continue;
            int32_t& entry = carriedWeights_[static_cast<size_t>(t)];
            entry =
                (weight == -999 || entry == INT32_MAX) ? INT32_MAX : SaturatingAdd(entry, weight);
            // A sum that reaches the top means "cannot be carried" too.
        }
    }
    carriedWeightsValid_ = true;
}

int32_t TGroup::GetCarriedWeight(int32_t terrain) {
    if (!carriedWeightsValid_) CalcCarriedWeights();
    if (terrain < 0 || terrain >= static_cast<int32_t>(carriedWeights_.size())) return 0;
    return carriedWeights_[static_cast<size_t>(terrain)];
}

int32_t TGroup::GetLocalCarriedWeight() {
    int32_t terrain = -1;
    if (GetKind() == 2 && IsInPort()) {
        // In port the fleet must carry its load onto the first water it
        // can sail.
        TIntList water;
        RegionDefs().GetAdjWaterRegionsList(StartSubSpace, water, false);
        for (int32_t i = 0; i < water.Count() && terrain == -1; ++i)
            if (CanEnterRegion(water.Items(i), false))
                if (const TRegionDef* def = RegionDefs().At(water.Items(i)))
                    terrain = def->GetTerrainType();
    } else if (const TRegionDef* def = RegionDefs().At(StartSubSpace)) {
        terrain = def->GetTerrainType();
    }
    return terrain < 0 ? INT32_MAX : GetCarriedWeight(terrain);
}

int32_t TGroup::GetFreeTransportCapacity() {
    const int32_t capacity = GetTransportCapacity();
    const int32_t carried = GetLocalCarriedWeight();
    if (carried == INT32_MAX) return capacity;
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t{capacity} - carried));
}

bool TGroup::CanCarryOwnOnTerrain(int32_t terrain) {
    return GetKind() == 2 && GetTransportCapacity() >= GetCarriedWeight(terrain);
}
