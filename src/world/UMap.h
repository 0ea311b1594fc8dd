// The map: the way the rest of the engine reaches the static definition of
// a region by its UID.
//
// Provisional: the region look-up only, over the process-wide region
// definitions. The world map fills in the map itself (sea lanes, graph,
// scale) when it is built.
#pragma once

#include <cstdint>

class TRegionDef;

class TMap {
public:
    // The definition of the region; outside the list the bad UID is logged
    // (error) and the answer is nullptr.
    static TRegionDef* Get(int32_t regionUID);
    // The number of region definitions.
    static int32_t RegionCount();
};
