/*
 * Finds the regions whose drawing boxes meet a view rectangle, using a uniform grid of cells so
 * that a small view need not test every region. Query rebuilds the grid when the region
 * definitions have changed, gathers candidates from the cells under the view, and tests each box
 * exactly. Its result is meant to equal that of PlainQuery, in the same ascending order. Query
 * writes the marks and the counter held in the object, so two calls on one grid must not overlap.
 */
#include "world/URegionBoxGrid.h"

#include <algorithm>
#include <cmath>

#include "world/URegionDef.h"

namespace {

// The plain test of one box against the view: not wholly outside it.
bool boxMeets(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t x, int32_t y,
              int32_t right, int32_t bottom) {
    // Edges are inclusive: a box ending at 10 meets a view starting at 10.
    return !(maxX < x || minX > right || maxY < y || minY > bottom);
}

// At most this many cells a side: beyond it the lists get short and the
// walk over empty cells costs more than it saves.
constexpr int32_t maxGridSide = 128;

}  // namespace

bool TRegionBoxGrid::Meets(const TRegionDef& d, int32_t x, int32_t y, int32_t right,
                           int32_t bottom) {
    return boxMeets(d.DrawMinX, d.DrawMinY, d.DrawMaxX, d.DrawMaxY, x, y, right, bottom);
}

// The reference walk without a grid; a change to its test or order has to be matched in Query.
void TRegionBoxGrid::PlainQuery(const TRegionDefs& defs, int32_t x, int32_t y, int32_t right,
                                int32_t bottom, std::vector<int32_t>& out) {
    out.clear();
    for (int32_t r = 0; r < defs.Count(); ++r) {
        const TRegionDef* d = defs.At(r);
        if (d && Meets(*d, x, y, right, bottom)) out.push_back(r);
    }
}

void TRegionBoxGrid::Build(const TRegionDefs& defs) {
    source_ = &defs;
    regionCount_ = defs.Count();
    generation_ = defs.DrawBoxGeneration();
    // Missing definitions keep this placeholder, which is never tested because they do not enter
    // present_.
    boxes_.assign(static_cast<size_t>(regionCount_), TBox{0, 0, -1, -1});
    seen_.assign(static_cast<size_t>(regionCount_), 0);
    // Query counts up before it marks, so the first mark is 1 and cannot match the fresh zeros.
    query_ = 0;
    unplaced_.clear();
    present_.clear();
    cells_.clear();
    columns_ = rows_ = 0;
    // Held in 64 bits so that the extent of far-apart boxes cannot overflow.
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    std::vector<int32_t> placed;
    for (int32_t r = 0; r < regionCount_; ++r) {
        const TRegionDef* d = defs.At(r);
        if (!d) continue;  // never in view, as in the plain test
        const TBox b{d->DrawMinX, d->DrawMinY, d->DrawMaxX, d->DrawMaxY};
        boxes_[static_cast<size_t>(r)] = b;
        // An inverted box may cover no cell, yet the plain test can still accept it: one from 5 to
        // 3 meets a view from 0 to 10. It is therefore kept aside and tested in every query.
        if (b.MinX > b.MaxX || b.MinY > b.MaxY) {
            present_.push_back(r);
            unplaced_.push_back(r);
            continue;
        }
        present_.push_back(r);
        placed.push_back(r);
        minX = std::min<int64_t>(minX, b.MinX);
        minY = std::min<int64_t>(minY, b.MinY);
        maxX = std::max<int64_t>(maxX, b.MaxX);
        maxY = std::max<int64_t>(maxY, b.MaxY);
    }
    // Set before the early return, so a set without placeable boxes counts as built; its zero
    // columns make Query skip the grid.
    valid_ = true;
    if (placed.empty()) return;
    // About as many cells as boxes: 100 boxes give 10 a side, while 50000 would give 223 and are
    // held to 128.
    const int32_t side = std::clamp(
        static_cast<int32_t>(std::sqrt(static_cast<double>(placed.size()))), 1, maxGridSide);
    originX_ = minX;
    originY_ = minY;
    // Cells cover the extent inclusively: the last unit falls in the last
    // cell.
    cellW_ = std::max<int64_t>(1, (maxX - minX + side) / side);
    // An extent of 0 to 99 with 10 a side gives cells of 10 and exactly 10 rows. Without adding
    // the side, the size would be 9 and 12 rows would result.
    cellH_ = std::max<int64_t>(1, (maxY - minY + side) / side);
    columns_ = static_cast<int32_t>((maxX - minX) / cellW_ + 1);
    rows_ = static_cast<int32_t>((maxY - minY) / cellH_ + 1);
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    for (const int32_t r : placed) {
        const TBox& b = boxes_[static_cast<size_t>(r)];
        // The origin is the smallest corner of all placed boxes, so these indexes cannot be
        // negative. A box is entered in every cell it touches.
        const int32_t c0 = static_cast<int32_t>((b.MinX - originX_) / cellW_);
        const int32_t c1 = static_cast<int32_t>((b.MaxX - originX_) / cellW_);
        const int32_t r0 = static_cast<int32_t>((b.MinY - originY_) / cellH_);
        const int32_t r1 = static_cast<int32_t>((b.MaxY - originY_) / cellH_);
        for (int32_t row = r0; row <= r1; ++row)
            for (int32_t col = c0; col <= c1; ++col)
                cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                       static_cast<size_t>(col)]
                    .push_back(r);
    }
}

// A moved box shows up only through the generation, as the address and the count stay the same.
bool TRegionBoxGrid::Current(const TRegionDefs& defs) const {
    return valid_ && source_ == &defs && regionCount_ == defs.Count() &&
           generation_ == defs.DrawBoxGeneration();
}

void TRegionBoxGrid::Query(const TRegionDefs& defs, int32_t x, int32_t y, int32_t right,
                           int32_t bottom, std::vector<int32_t>& out) {
    if (!Current(defs)) Build(defs);
    out.clear();
    // When the counter wraps to 0, old marks could equal coming query numbers, so they are all
    // cleared.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    // The mark keeps a region listed in several cells from being reported twice. The box test is
    // still needed, since sharing a cell does not mean meeting the view.
    auto consider = [&](int32_t r) {
        uint32_t& seen = seen_[static_cast<size_t>(r)];
        if (seen == query_) return;
        seen = query_;
        const TBox& b = boxes_[static_cast<size_t>(r)];
        if (boxMeets(b.MinX, b.MinY, b.MaxX, b.MaxY, x, y, right, bottom)) out.push_back(r);
    };
    if (right < x || bottom < y) {
        // An inverted view: a box can still span it, so every region is
        // tested as the plain test does.
        for (const int32_t r : present_) consider(r);
        // The unplaced regions are already among present_, so nothing is left to do but sort
        // nothing twice: the order is ascending from Build.
        return;
    }
    if (columns_ > 0) {
        // The cells the view covers, clamped to the grid; a view wholly
        // beside the grid covers none.
        const int64_t lastX = originX_ + cellW_ * columns_ - 1;
        const int64_t lastY = originY_ + cellH_ * rows_ - 1;
        if (right >= originX_ && x <= lastX && bottom >= originY_ && y <= lastY) {
            const auto cellOf = [](int64_t v, int64_t origin, int64_t size, int32_t count) {
                // With 10 columns of width 10 from origin 0, a right edge of 250 gives 25 and is
                // held to column 9.
                return static_cast<int32_t>(std::clamp<int64_t>((v - origin) / size, 0, count - 1));
            };
            const int32_t c0 = cellOf(std::max<int64_t>(x, originX_), originX_, cellW_, columns_);
            const int32_t c1 = cellOf(right, originX_, cellW_, columns_);
            const int32_t r0 = cellOf(std::max<int64_t>(y, originY_), originY_, cellH_, rows_);
            const int32_t r1 = cellOf(bottom, originY_, cellH_, rows_);
            for (int32_t row = r0; row <= r1; ++row)
                for (int32_t col = c0; col <= c1; ++col)
                    for (const int32_t r :
                         cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                                static_cast<size_t>(col)])
                        consider(r);
        }
    }
    for (const int32_t r : unplaced_) consider(r);
    // Cells hand out regions in grid order, so sorting restores the order by region number.
    std::sort(out.begin(), out.end());
}
