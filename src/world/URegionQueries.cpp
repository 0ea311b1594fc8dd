// Region queries about victory points. Provisional: the least the
// faction's victory rules need.
#include "factions/UFaction.h"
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
