// Areas: named groups of regions (theaters of war, their subdivisions and
// free groupings). An area is an integer list of region UIDs.
//
// The process-wide area list, Areas(), is filled at start-up from the
// module's area files before the region definitions; the game database
// only asks it whether a region lies in an area (abilities limited to an
// area).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TArea : public TIntList {
public:
    int32_t UID = -1;
    std::string Name;
    // 1 Grand Area (a theater), 0 Mid Area, -2 the separate hierarchy, -1 none.
    int32_t Hierarchy = -1;
    uint32_t Color = 0;
    // 0 land, 2 sea; -1 while unset.
    int32_t Kind = 0;

    int32_t GetRegionsNb() const { return Count(); }
    bool ContainsRegion(int32_t region) const { return Contains(region); }
};

// The owning list of areas; an area's UID is its index.
class TAreas {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Appends the area; returns its index.
    int32_t Add(std::unique_ptr<TArea> area);
    void Clear() { items_.clear(); }

    // The area of the UID; none, with "Out of bounds Area UID" (error),
    // outside the list.
    TArea* Get(int32_t uid) const;
    // True when the area lists the region; an area UID outside the list is
    // logged ("Out of bounds AreaUID", error) and gives false.
    bool RegionInList(int32_t areaUID, int32_t regionUID) const;

private:
    std::vector<std::unique_ptr<TArea>> items_;
};

// The process-wide area list; empty until the world map loads it.
TAreas& Areas();
// Frees every area (tests, program end).
void ResetAreas();
