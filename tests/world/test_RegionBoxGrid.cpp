// The grid index of the regions' drawing boxes answers every view exactly
// as the plain test of every region does, in the same order, and follows
// every change of the boxes: one written and announced, one widened by a
// dynamic graphic, a region added.
#include "WorldTest.h"
#include "world/URegionBoxGrid.h"
#include "world/URegionMapFacts.h"

namespace {

class RegionBoxGridTest : public worldtest::WorldTest {
protected:
    // The program's map, empty at the start of each test.
    TRegionDefs& defs = RegionDefs();

    void addRegion(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
        auto d = std::make_unique<TRegionDef>();
        d->UID = defs.Count();
        d->DrawMinX = minX, d->DrawMinY = minY, d->DrawMaxX = maxX, d->DrawMaxY = maxY;
        defs.Add(std::move(d));
    }

    // 400 regions on a 20 x 20 grid of steps 150 x 120, each box of its own
    // size (some reaching into the next cells, some a point), then a few
    // that span most of the map or are inverted.
    void fillMap() {
        uint32_t seed = 7;
        auto next = [&seed](int32_t n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
        };
        for (int32_t i = 0; i < 400; ++i) {
            const int32_t x = (i % 20) * 150 + next(40), y = (i / 20) * 120 + next(30);
            const int32_t w = i % 37 == 0 ? 0 : 60 + next(260),
                          h = i % 41 == 0 ? 0 : 50 + next(200);
            addRegion(x, y, x + w, y + h);
        }
        addRegion(-500, 100, 3500, 140);    // a long strip across the map
        addRegion(1000, -900, 1010, 2900);  // and down it
        addRegion(50, 50, 1200, 1000);      // a large one over many cells
        addRegion(800, 800, 700, 900);      // inverted: never placed in a cell
        addRegion(-2000, -2000, -1900, -1900);
    }

    void expectSame(TRegionBoxGrid& grid, int32_t x, int32_t y, int32_t right, int32_t bottom) {
        std::vector<int32_t> indexed, plain;
        grid.Query(defs, x, y, right, bottom, indexed);
        TRegionBoxGrid::PlainQuery(defs, x, y, right, bottom, plain);
        EXPECT_EQ(indexed, plain) << "view " << x << "," << y << " - " << right << "," << bottom;
    }
};

TEST_F(RegionBoxGridTest, AnswersEveryViewAsThePlainTest) {
    fillMap();
    TRegionBoxGrid grid;
    struct TView {
        int32_t X, Y, Right, Bottom;
        size_t AtLeast;  // regions the plain test finds there, as a check of the case
    };
    const TView views[] = {
        {-3000, -3000, 6000, 6000, 405},  // the whole map
        {0, 0, 1919, 1079, 100},          // the window's first screen
        {-100, -100, 200, 150, 3},        // the top-left corner, partly off the map
        {2800, 2200, 4000, 3000, 1},      // the bottom-right corner
        {5000, 5000, 5800, 5600, 0},      // empty, beyond the map
        {-1950, -1950, -1950, -1950, 1},  // a point on the far region
        {1010, 0, 1010, 0, 1},            // a point on the edge of the long column
        {700, 850, 800, 860, 1},          // over the inverted box
        {900, 900, 100, 100, 1},          // an inverted view: boxes spanning it count
        {-2100, 2999, -2050, 3100, 0},    // left of everything and below the far one
    };
    for (const TView& v : views) {
        std::vector<int32_t> plain;
        TRegionBoxGrid::PlainQuery(defs, v.X, v.Y, v.Right, v.Bottom, plain);
        EXPECT_GE(plain.size(), v.AtLeast);
        expectSame(grid, v.X, v.Y, v.Right, v.Bottom);
    }
    // Scrolling a window-sized view across the map, including its edges.
    for (int32_t y = -700; y < 3100; y += 333)
        for (int32_t x = -900; x < 3500; x += 417) expectSame(grid, x, y, x + 640, y + 360);
}

TEST_F(RegionBoxGridTest, FollowsChangedBoxesAndNewRegions) {
    fillMap();
    TRegionBoxGrid grid;
    std::vector<int32_t> seen;
    grid.Query(defs, 0, 0, 100, 100, seen);
    ASSERT_TRUE(grid.Current(defs));
    const auto inCorner = [&](int32_t r) {
        grid.Query(defs, 0, 0, 100, 100, seen);
        return std::find(seen.begin(), seen.end(), r) != seen.end();
    };
    // A region moved into the corner and one moved out of it, announced as
    // the map's writers do.
    TRegionDef& moved = *defs.At(250);
    moved.DrawMinX = 10, moved.DrawMinY = 10, moved.DrawMaxX = 20, moved.DrawMaxY = 20;
    TRegionDef& gone = *defs.At(0);
    gone.DrawMinX = gone.DrawMaxX = 9000;
    defs.DrawBoxesChanged();
    expectSame(grid, 0, 0, 100, 100);
    EXPECT_TRUE(inCorner(250));
    EXPECT_FALSE(inCorner(0));
    // A dynamic graphic's picture reaching into the corner widens its
    // region's box; one inside the box changes nothing.
    ASSERT_FALSE(inCorner(399));
    const uint32_t before = defs.DrawBoxGeneration();
    mapfacts::WidenDrawBox(399, defs.At(399)->DrawMinX + 1, defs.At(399)->DrawMinY + 1, 2, 2);
    EXPECT_EQ(defs.DrawBoxGeneration(), before);
    mapfacts::WidenDrawBox(399, 90, 90, 32, 32);
    EXPECT_TRUE(inCorner(399));
    expectSame(grid, 0, 0, 100, 100);
    // A region added afterwards is found without being told.
    addRegion(30, 30, 40, 40);
    expectSame(grid, 0, 0, 100, 100);
    // And an empty map has nothing in view.
    TRegionDefs none;
    std::vector<int32_t> nothing{1, 2};
    grid.Query(none, -10, -10, 10, 10, nothing);
    EXPECT_TRUE(nothing.empty());
}

}  // namespace
