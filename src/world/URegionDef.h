// Region definitions: the static description of every region of the map.
//
// Only the list itself stands here so far: the game database sizes its
// per-region caches by the number of regions (the unit types' recruitment
// cache). The world map fills the list when it loads.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/UGlobClasses.h"

class TRegionDef : public TUIDObject {
public:
    TRegionDef() {
        UID = -1;
        Name = "InvalidString";
    }
};

// The owning list of region definitions; a region's UID is its index.
class TRegionDefs : public TUIDObjectList {
public:
    // The definition of the UID; none outside the list.
    TRegionDef* At(int32_t uid) const {
        return uid >= 0 && uid < Count() ? static_cast<TRegionDef*>(Items(uid)) : nullptr;
    }
};

// The process-wide region definitions; empty until the world map loads them.
TRegionDefs& RegionDefs();
// Frees every definition (tests, program end).
void ResetRegionDefs();
