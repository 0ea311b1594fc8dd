// A stack's place on the map is the map's own: it never touches the stored
// positions, and it gives way to them as soon as a phase moves the stack.
#include <gtest/gtest.h>

#include <functional>

#include "forces/ForcesWorld.h"
#include "forces/UGroup.h"

using namespace forcestest;

namespace {

class GroupMapPlace : public ForcesWorld {};

// Each input of a placement written directly: the map follows the stored
// position once the input changed, and keeps its placement otherwise.
TEST_F(GroupMapPlace, APlacementHoldsUntilItsRegionOrStoredPositionChanges) {
    struct Case {
        const char* what;
        std::function<void(TGroup&)> change;
        bool startHolds, endHolds;
    };
    const Case cases[] = {
        {"nothing", [](TGroup&) {}, true, true},
        {"an order that keeps the positions", [](TGroup& g) { g.Posture = 0; }, true, true},
        {"the stored start x", [](TGroup& g) { g.StartX = 40; }, false, true},
        {"the stored start y", [](TGroup& g) { g.StartY = 40; }, false, true},
        {"the start region", [](TGroup& g) { g.StartSubSpace = 5; }, false, true},
        {"the stored end x", [](TGroup& g) { g.EndX = 40; }, true, false},
        {"the stored end y", [](TGroup& g) { g.EndY = 40; }, true, false},
        {"the end region", [](TGroup& g) { g.EndSubSpace = 5; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = group(Keshan, 3);
        g->EndSubSpace = 4;
        // Unplaced as a saved game leaves it: the map shows the stored -1.
        EXPECT_FALSE(TGroup::IsMapPlaced(g->GetMapStart()));
        g->SetMapStart(120, 130);
        g->SetMapEnd(220, 230);
        EXPECT_EQ(g->StartX, -1) << "the stored position stays";
        EXPECT_EQ(g->EndX, -1);
        c.change(*g);
        const TGroup::TMapPoint start = g->GetMapStart(), end = g->GetMapEnd();
        EXPECT_EQ(start.X, c.startHolds ? 120 : g->StartX);
        EXPECT_EQ(start.Y, c.startHolds ? 130 : g->StartY);
        EXPECT_EQ(end.X, c.endHolds ? 220 : g->EndX);
        EXPECT_EQ(end.Y, c.endHolds ? 230 : g->EndY);
    }
}

}  // namespace
