#include "world/URegionDef.h"

namespace {

std::unique_ptr<TRegionDefs>& regionDefsSlot() {
    static std::unique_ptr<TRegionDefs> slot;
    return slot;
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
