#include "world/UMap.h"

#include "foundation/UProfiler.h"
#include "world/URegionDef.h"

TRegionDef* TMap::Get(int32_t regionUID) {
    TRegionDef* region = RegionDefs().At(regionUID);
    if (!region)
        AddToLog({"TMap.Get", "Region UID out of range (UID/MaxIndex):", regionUID,
                  RegionDefs().Count() - 1},
                 2, true, false, MainChannel);
    return region;
}

int32_t TMap::RegionCount() {
    return RegionDefs().Count();
}
