#include "world/URegionMapFacts.h"

#include "world/UMap.h"
#include "world/URegionDef.h"

// The region definitions carry no outline, links or lanes yet: until they
// do, a region is land with no neighbours and the map has no lanes.

namespace mapfacts {

int32_t RegionKind(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Kind : 0;
}

bool IsLand(int32_t regionUID) {
    return RegionDefs().At(regionUID) != nullptr;
}

std::vector<int32_t> Adjacency(int32_t /*regionUID*/) {
    return {};
}

std::vector<int32_t> LinkTargets(int32_t /*regionUID*/) {
    return {};
}

int32_t LaneCount() {
    return 0;
}

int32_t LaneKind(int32_t /*lane*/) {
    return 0;
}

int32_t LaneOrigin(int32_t /*lane*/) {
    return -1;
}

int32_t LaneDestination(int32_t /*lane*/) {
    return -1;
}

void PlaceDynGraphic(int32_t /*regionUID*/, int32_t& /*x*/, int32_t& /*y*/) {}

void WidenDrawBox(int32_t /*regionUID*/, int32_t /*x*/, int32_t /*y*/, int32_t /*w*/,
                  int32_t /*h*/) {}

void ImageSize(const std::string& /*name*/, int32_t& w, int32_t& h) {
    w = 0;
    h = 0;
}

}  // namespace mapfacts
