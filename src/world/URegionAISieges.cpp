// What the computer player asks of a siege it does not take part in.
#include "factions/UFaction.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

bool TRegionCmns::IsEnemyStrucBesieged(const TFaction& faction, int32_t regionUID) const {
    TFaction* holder = GetStrucOwner(regionUID);
    if (!holder || !faction.IsEnemy(holder)) return false;
    const TRegion* held = holder->Regions.Find(regionUID);
    return held && held->IsEnemyControlled(false, false) &&
           GetEnemyStrength(holder, regionUID, false, 0, -1) > 0;
}
