// Provisional: the least forms of the region queries of detection and
// patrol strength that the groups' visibility reads, until the region
// queries are built here.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "world/URegionCommon.h"

int32_t TRegionCmns::GetDetectionLevel(int32_t regionUID, const TFaction* faction,
                                       int32_t kind) const {
    const TRegionCmn* r = regionUID >= 0 && regionUID < Count() ? Get(regionUID) : nullptr;
    if (!r || !faction) return 0;
    int32_t best = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (!g || g->GetFaction() != faction) continue;
        best = std::max(best, kind == 2 ? g->GetDetectSea() : g->GetDetectLand());
    }
    return best;
}

int32_t TRegionCmns::GetPatrolStrength(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = regionUID >= 0 && regionUID < Count() ? Get(regionUID) : nullptr;
    TFaction* f = FactionOfUID(factionUID);
    if (!r || !f) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        TFaction* owner = g ? g->GetFaction() : nullptr;
        if (!owner || g->InStructure == 1 || g->Posture == 2) continue;
        if (owner != f && !f->IsFriend(owner)) continue;
        for (TSubUnit* e : g->SubUnitList()) sum = SaturatingAdd(sum, e->Patrol());
    }
    return sum;
}

int32_t TRegionCmns::GetEnemyPatrolStrength(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = regionUID >= 0 && regionUID < Count() ? Get(regionUID) : nullptr;
    TFaction* f = FactionOfUID(factionUID);
    if (!r || !f) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        TFaction* owner = g ? g->GetFaction() : nullptr;
        if (!owner || owner == f || !f->IsEnemy(owner) || g->IsFixed()) continue;
        sum = SaturatingAdd(sum, g->GetPatrolValue());
    }
    return sum;
}
