// Controlled victory points of the faction. Provisional: the least the
// victory rules need, computed at each request.
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "world/URegionCommon.h"

int32_t TFaction::GetControlledVP() const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    int32_t sum = 0;
    for (int32_t uid = 0; uid < table->Count(); ++uid)
        sum = SaturatingAdd(sum, table->GetOwnedVP(this, uid));
    return sum;
}

int32_t TFaction::GetHeldObjectiveCount() const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < Objectives.Count(); ++i)
        if (table->IsHeldObjective(this, Objectives.Keys.Items(i), false)) ++n;
    return n;
}
