#include "world/URegionCommon.h"

#include "foundation/UProfiler.h"

void TRegionCmns::Build(int32_t count) {
    items_.clear();
    for (int32_t i = 0; i < count; ++i) items_.push_back(std::make_unique<TRegionCmn>(i));
}

TRegionCmn* TRegionCmns::Get(int32_t regionUID) const {
    if (regionUID < 0 || regionUID >= Count()) {
        AddToLog(
            {"TRegionCmns.Get", "Region UID out of range (UID/MaxIndex):", regionUID, Count() - 1},
            2, true, false, MainChannel);
        return nullptr;
    }
    return items_[static_cast<size_t>(regionUID)].get();
}

int32_t TRegionCmns::GetGroupsNb(int32_t groupKind, const TFaction* faction, bool countElements,
                                 int32_t options, int32_t /*type*/, int32_t relation,
                                 int32_t regionUID) const {
    const TRegionCmn* record = Get(regionUID);
    if (!record) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        const TGroup* g = record->Groups.Get(i);
        if (groupKind != -1 && g->GetKind() != groupKind) continue;
        if (relation != AnyRelation && g->GetFaction() != faction) continue;
        if ((options & SkipLoneLeaders) != 0 && g->IsLoneLeadersOnly()) continue;
        n += countElements ? g->GetSubUnitCount() : 1;
    }
    return n;
}
