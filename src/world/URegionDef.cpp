#include "world/URegionDef.h"

#include "platform/Global.h"

namespace {

std::unique_ptr<TRegionDefs>& regionDefsSlot() {
    return plat::GlobalSlot<TRegionDefs>();
}

}  // namespace

TRegionDefs& RegionDefs() {
    auto& slot = regionDefsSlot();
    if (!slot) slot = std::make_unique<TRegionDefs>();
    return *slot;
}

void ResetRegionDefs() {
    regionDefsSlot().reset();
}
