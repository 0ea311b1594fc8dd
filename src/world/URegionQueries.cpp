// Region queries about victory points. Provisional: the least the
// faction's victory rules need.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"

int32_t TRegionCmns::GetVPLevel(int32_t vp) {
    if (vp <= 0) return 0;
    if (vp <= 2) return 1;
    if (vp <= 5) return 2;
    return 3;
}

int32_t TRegionCmns::GetOwnedVP(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r && faction && GetOwner(regionUID) == faction ? r->VP : 0;
}

bool TRegionCmns::IsHeldObjective(const TFaction* faction, int32_t regionUID, bool flag) const {
    if (!faction || !faction->IsObjective(regionUID)) return false;
    return flag || GetOwner(regionUID) == faction;
}

void TRegionCmns::GetOwnedCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                                       int32_t factionUID) const {
    list.Clear();
    const TArea* area = Areas().FindByUID(areaUID);
    if (!area) return;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const int32_t uid = area->Items(i);
        const TFaction* owner = GetOwner(uid);
        if (!owner || owner->GetUID() != factionUID || GetCityLevel(uid) <= 0) continue;
        if (vpFlag && GetOwnedVP(owner, uid) <= 0) continue;
        list.Add(uid);
    }
}

// Detection and patrols. Provisional: the least the groups' visibility needs.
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
