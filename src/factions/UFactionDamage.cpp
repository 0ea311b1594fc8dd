// Damage the faction inflicts on one of its own groups (forced marches,
// attrition, bombardment): the group is removed when nothing is left.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "world/URegionCommon.h"

bool TFaction::DamageGroup(TGroup*& group, TDamageRequest& request) {
    if (!group) return false;
    const int32_t region = group->StartSubSpace;
    const bool destroyed = group->MakeDamage(request);
    if (destroyed) {
        KillGroup(group, true);
        if (Owner && Owner->RegionCmns) Owner->RegionCmns->Update(region, TRegionCmns::UpdOther);
    }
    return destroyed;
}
