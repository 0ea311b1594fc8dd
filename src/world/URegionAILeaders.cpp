// What the computer player's leader and redeployment phases ask of the
// regions: the leaders standing in a faction's record, and whether a
// friendly stronghold is under attack (its troops are then needed there).
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

int32_t TRegion::CountLeaders(int32_t rank, int32_t kind, bool atLeast) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if (!g) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TSubUnit* leader = g->Get(u)->GetLeader();
            if (!leader || (kind != -1 && !leader->IsLeaderForKind(kind))) continue;
            const int32_t r = leader->GetLeaderRank();
            if (atLeast ? r >= rank : r == rank) ++n;
        }
    }
    return n;
}

bool TRegionCmns::IsFriendlyHoldUnderAttack(const TFaction& faction, int32_t regionUID) const {
    if (!HasStructures(regionUID) || !HasHostileGroups(regionUID, false)) return false;
    TFaction* owner = GetStrucOwner(regionUID);
    if (!owner || !faction.IsFriend(owner)) return false;
    const TRegion* record = owner->Regions.Find(regionUID);
    return record && record->IsEnemyControlled(false, false);
}
