// What the gathering of a faction's idle stacks asks of a region record.
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

bool TRegion::IsHeldByFriend() const {
    const TFaction* faction = GetFaction();
    const TRegionCmn* common = GetCommon();
    const TFaction* owner = common ? common->Owner : nullptr;
    return faction && owner && owner != faction && !faction->IsHostile(owner);
}
