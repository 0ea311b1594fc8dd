// The gauges fixture form in the program's window in the test process, as a
// person drives it: pumped pointer events go through the renderer's
// picking. The chart's slices at known pixels, a drag of the track bar's
// cursor in small steps and a wheel turn over it, a scroll-bar arrow and a
// drag of its thumb, and a grip-bar drag that moves the form and its
// linked form.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/FrontRig.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbScrollBar.h"
#include "widgets/UOrbTrackBar.h"

namespace {

struct Gauges {
    orbtest::TFrontRig rig{{.Width = 1280,
                            .Height = 720,
                            .Overlay = orbtest::fixture("widgets/module"),
                            .Forms = {"MarshGauges"}}};

    // The pointer moves in steps of at most 4 pixels (less than half of
    // any cursor, so it stays over what it drags), two frames each.
    void moveTo(int32_t& x, int32_t& y, int32_t toX, int32_t toY) {
        while (x != toX || y != toY) {
            x += std::clamp(toX - x, -4, 4);
            y += std::clamp(toY - y, -4, 4);
            rig.MouseMove(x, y);
            rig.Frames(2);
        }
    }
    // Pressed at (x, y), moved to (toX, toY), let go there.
    void drag(int32_t x, int32_t y, int32_t toX, int32_t toY) {
        rig.MouseMove(x, y);
        rig.Frames(2);
        rig.MouseButton(true, x, y);
        rig.Frames(2);
        moveTo(x, y, toX, toY);
        rig.MouseButton(false, x, y);
        rig.Frames(3);
    }
    void click(int32_t x, int32_t y) { drag(x, y, x, y); }
};

TEST(GaugesWindow, TheBarsAndTheChartAnswerThePointer) {
    Gauges g;
    ASSERT_TRUE(g.rig.Ready) << g.rig.Why;
    auto* form = dynamic_cast<TOrbMainForm*>(g.rig.Widget("GUIMarshGauges"));
    auto* tail = dynamic_cast<TOrbMainForm*>(g.rig.Widget("GUIMarshGaugesTail"));
    auto* depth = dynamic_cast<TOrbTrackBar*>(g.rig.Widget("GUIMarshGauges.tbDepth"));
    auto* reeds = dynamic_cast<TOrbScrollBar*>(g.rig.Widget("GUIMarshGauges.sbReeds"));
    ASSERT_TRUE(form && tail && depth && reeds);
    // What the window's code would do: rows to scroll, and the arrows
    // stepping them.
    form->ScrollRowCount = 30;
    form->ScrollVisibleRows = 10;
    int32_t downs = 0;
    form->OnScrollDown = [&](TOrbDxComponent&) { ++downs; };
    int32_t changes = 0;
    form->OnScrollChange = [&](TOrbDxComponent&) { ++changes; };
    DataSet().Set(1900, "40*230|30|30|255*strRed\r\n60*30|30|230|255*strBlue");
    g.rig.Frames(3);

    // The pie (radius 60, centred at (940, 140)): red from the left of the
    // centre clockwise to 40 % of the turn, blue after it, the form's
    // background outside the circle.
    const auto pieAt = [](double fraction) {
        double dx = 0, dy = 0;
        PiePoint(fraction, 35, dx, dy);
        return orbtest::TFrontRig::Pixel(940 + static_cast<int32_t>(std::lround(dx)),
                                         140 + static_cast<int32_t>(std::lround(dy)));
    };
    for (double f : {0.05, 0.2, 0.35}) EXPECT_EQ(pieAt(f), 0xE61E1Eu) << f;
    for (double f : {0.45, 0.7, 0.95}) EXPECT_EQ(pieAt(f), 0x1E1EE6u) << f;
    EXPECT_EQ(orbtest::TFrontRig::Pixel(884, 84), 0x3A3428u);
    g.rig.SaveShot("gauges-start");

    // The track bar's cursor (10 x 12 at (1030, 160)) dragged 100 pixels
    // right: 25 of 0..50; then the wheel over the bar steps by 5.
    g.drag(1035, 166, 1135, 166);
    EXPECT_EQ(depth->Position, 25);
    EXPECT_FALSE(depth->Dragging);
    EXPECT_EQ(depth->TrackCursor->AbsX, 1130);
    g.rig.MouseMove(1060, 170);
    g.rig.Frames(2);
    g.rig.Wheel(1);
    g.rig.Frames(2);
    EXPECT_EQ(depth->Position, 30);
    g.rig.Wheel(-1);
    g.rig.Frames(2);
    EXPECT_EQ(depth->Position, 25);

    // The scroll bar's down arrow (at (1214, 80)) scrolls once a click;
    // its thumb dragged from the track's start to 74 pixels along it
    // shows row 10 of 20.
    g.click(1222, 88);
    EXPECT_EQ(downs, 1);
    const int32_t before = changes;
    g.drag(1056, 88, 1130, 88);
    EXPECT_EQ(form->ScrollPos, 10);
    EXPECT_GT(changes, before);
    EXPECT_FALSE(reeds->Dragging);
    g.rig.Frames(2);
    EXPECT_EQ(reeds->ScrollBarCursor->AbsX, 860 + 186 + 74);

    // The grip bar (the title strip) dragged 30 right and 10 down: the
    // form and its tail move there when the button is let go.
    g.drag(900, 50, 930, 60);
    EXPECT_EQ(form->Left, 890);
    EXPECT_EQ(form->Top, 50);
    EXPECT_EQ(tail->Left, 890);
    EXPECT_EQ(tail->Top, 50);
    g.rig.Frames(2);
    EXPECT_EQ(orbtest::TFrontRig::Pixel(895, 305), 0x3A3428u);  // the form, moved down
    g.rig.SaveShot("gauges-end");
    // The fixture's other forms report their own faults; these report none.
    for (const auto& line : g.rig.Log().problems())
        if (line.find("Gauges") != std::string::npos ||
            line.find("TOrbTrackBar") != std::string::npos ||
            line.find("TOrbChart") != std::string::npos ||
            line.find("TOrbGripBar") != std::string::npos)
            ADD_FAILURE() << line;
}

}  // namespace
