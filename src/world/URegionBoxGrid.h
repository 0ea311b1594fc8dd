// A spatial index of the region definitions' drawing boxes (DrawMinX ..
// DrawMaxY): a grid of cells over the map, each listing the regions whose
// box meets it, so that finding the regions in a view visits the cells the
// view covers instead of every region.
//
// A query gives exactly the regions the plain test gives, in UID order:
// every region whose box is not wholly left of, right of, above or below
// the view (edges touching count as meeting). Regions whose box is
// inverted (a minimum above its maximum) are kept aside and tested plainly
// on every query, since the grid cannot place them.
//
// The index is built from the boxes as they are when Build runs, and built
// again by the next query once the map's count of box changes
// (TMap::DrawBoxGeneration) has moved, the number of regions has changed
// or the map is another one.
#pragma once

#include <cstdint>
#include <vector>

class TRegionDef;
class TRegionDefs;

class TRegionBoxGrid {
public:
    // The regions of `defs` whose box meets the rectangle from (x, y) to
    // (right, bottom), inclusive, in ascending UID order, into `out`
    // (cleared first). Builds the index when it is not valid.
    void Query(const TRegionDefs& defs, int32_t x, int32_t y, int32_t right, int32_t bottom,
               std::vector<int32_t>& out);
    // Whether one region's box meets the rectangle (the same test).
    static bool Meets(const TRegionDef& def, int32_t x, int32_t y, int32_t right, int32_t bottom);
    // The same by testing every region: the reference the index answers
    // for.
    static void PlainQuery(const TRegionDefs& defs, int32_t x, int32_t y, int32_t right,
                           int32_t bottom, std::vector<int32_t>& out);

    void Build(const TRegionDefs& defs);
    // Whether the index answers for the map as it is now.
    bool Current(const TRegionDefs& defs) const;

private:
    struct TBox {
        int32_t MinX, MinY, MaxX, MaxY;
    };
    bool valid_ = false;
    const TRegionDefs* source_ = nullptr;
    int32_t regionCount_ = 0;
    uint32_t generation_ = 0;
    // The grid: its origin, cell size and columns x rows; cells_[cell]
    // lists region UIDs in ascending order.
    int64_t originX_ = 0, originY_ = 0, cellW_ = 1, cellH_ = 1;
    int32_t columns_ = 0, rows_ = 0;
    std::vector<std::vector<int32_t>> cells_;
    std::vector<TBox> boxes_;  // by UID, as indexed
    std::vector<int32_t> unplaced_;
    std::vector<int32_t> present_;  // every region with a definition
    // Per region: the query that last saw it, so a region spanning several
    // cells is taken once.
    std::vector<uint32_t> seen_;
    uint32_t query_ = 0;
};
