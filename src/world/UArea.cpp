#include "world/UArea.h"

#include "foundation/UProfiler.h"
#include "platform/Global.h"

int32_t TAreas::Add(std::unique_ptr<TArea> area) {
    items_.push_back(std::move(area));
    return Count() - 1;
}

TArea* TAreas::Get(int32_t uid) const {
    if (uid < 0 || uid >= Count()) {
        AddToLog({"TAreas.Get", "Out of bounds Area UID", uid}, 2, true, false, MainChannel);
        return nullptr;
    }
    return items_[static_cast<size_t>(uid)].get();
}

bool TAreas::RegionInList(int32_t areaUID, int32_t regionUID) const {
    if (areaUID < 0 || areaUID >= Count()) {
        AddToLog({"TAreas.RegionInList", "Out of bounds AreaUID", areaUID}, 2, true, false,
                 MainChannel);
        return false;
    }
    return items_[static_cast<size_t>(areaUID)]->ContainsRegion(regionUID);
}

namespace {

std::unique_ptr<TAreas>& areasSlot() {
    return plat::GlobalSlot<TAreas>();
}

}  // namespace

TAreas& Areas() {
    auto& slot = areasSlot();
    if (!slot) slot = std::make_unique<TAreas>();
    return *slot;
}

void ResetAreas() {
    areasSlot().reset();
}
