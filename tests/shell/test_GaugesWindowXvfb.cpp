// The gauges fixture form in the program's window on a virtual display, as
// a person drives it through the X server's input: the chart's slices at
// known pixels, the window against the program's own off-screen frame, a
// drag of the track bar's cursor and a wheel turn over it, a scroll-bar
// arrow and a drag of its thumb, and a grip-bar drag that moves the form
// and its linked form. The values come from the dumped widget tree; the
// slot and the form's rows are written as the window's code would write
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "shell/UThing.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

const std::string gaugesForm = "GUIMarshGauges";
const std::string gaugesDepth = "GUIMarshGauges.tbDepth";
const std::string gaugesReeds = "GUIMarshGauges.sbReeds";

// The window's code: two slices for the chart (red 40 %, blue 60 %) and 30
// rows of which 10 show for the scroll bar.
const std::vector<std::string> gaugesCommands = {
    "slot\t1900\t40*230|30|30|255*strRed\\n60*30|30|230|255*strBlue",
    "rows\tGUIMarshGauges\t30\t10"};

// The pixel of the pie (radius 60, centred at (940, 140) in the window
// until the form moves) at a fraction of the turn, 35 pixels out.
uint32_t gaugesPieAt(const xscreen::TShot& shot, const xscreen::TPlace& place, double fraction,
                     int32_t centreX = 940, int32_t centreY = 140) {
    double dx = 0, dy = 0;
    PiePoint(fraction, 35, dx, dy);
    return shot.At(place.X + centreX + static_cast<int32_t>(std::lround(dx)),
                   place.Y + centreY + static_cast<int32_t>(std::lround(dy)));
}

// The widget's numbers in the tree equal these.
bool gaugesValues(const xscreen::TWidgetTree& tree, const std::string& name,
                  const std::vector<int32_t>& values) {
    return tree.ValuesOf(name) == values;
}

// The widget's numbers start with these.
bool gaugesValuesStart(const xscreen::TWidgetTree& tree, const std::string& name,
                       const std::vector<int32_t>& values) {
    const std::vector<int32_t> shown = tree.ValuesOf(name);
    return shown.size() >= values.size() && std::equal(values.begin(), values.end(), shown.begin());
}

// The bar (track or scroll) shows a drag under way.
bool gaugesDragging(const xscreen::TWidgetTree& tree, const std::string& name) {
    const std::vector<int32_t> shown = tree.ValuesOf(name);
    return shown.size() == 2 && shown[1] == 1;
}

// The wheel turned once (up: away from the person) with the pointer where
// it is.
bool gaugesWheel(const xscreen::TWindowRun& run, bool up) {
    const unsigned int button = up ? 4 : 5;
    return xscreen::ButtonTo(run.Display(), true, button) &&
           xscreen::ButtonTo(run.Display(), false, button);
}

TEST(GaugesWindowXvfb, TheBarsAndTheChartAnswerThePointer) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const auto prepare = xscreen::WidgetFixturePrepare(1280, 720, {"MarshGauges"});
    xscreen::TWidgetCheck c;
    ASSERT_TRUE(c.Start(prepare)) << c.Run.Why;

    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::RequestWidgetTree(c.Run, c.Folder(), tree, std::chrono::seconds(60),
                                           gaugesCommands))
        << c.Run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.Find(gaugesDepth) && t.Find("GUIMarshGauges.TrackCursor") &&
               t.Find("GUIMarshGauges.ScrollBarCursor");
    })) << c.Run.Why;
    // Where the form file puts them, at rest.
    EXPECT_TRUE(gaugesValues(tree, gaugesForm, {860, 40, 0, 0, 0}));
    EXPECT_TRUE(gaugesValues(tree, "GUIMarshGaugesTail", {860, 330, 0, 0, 0}));
    EXPECT_TRUE(gaugesValues(tree, gaugesDepth, {0, 0}));
    EXPECT_TRUE(gaugesValues(tree, gaugesReeds, {0, 0}));
    EXPECT_TRUE(gaugesValues(tree, "GUIMarshGauges.gbTitle", {0, 0}));

    // The pie: red from the left of the centre clockwise to 40 % of the
    // turn, blue after it; the form's background outside the circle.
    const uint32_t red = 0xE61E1E, blue = 0x1E1EE6;
    ASSERT_TRUE(c.Run.WaitForScreen(c.Shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return gaugesPieAt(s, c.Place, 0.2) == red && gaugesPieAt(s, c.Place, 0.7) == blue;
    })) << c.Run.Why;
    c.SaveShot("gauges-start");
    for (double f : {0.05, 0.2, 0.35}) EXPECT_EQ(gaugesPieAt(c.Shot, c.Place, f), red) << f;
    for (double f : {0.45, 0.7, 0.95}) EXPECT_EQ(gaugesPieAt(c.Shot, c.Place, f), blue) << f;
    const uint32_t back = xscreen::FixturePictureColour("MarshGaugesBack.png");
    EXPECT_EQ(c.Shot.At(c.Place.X + 884, c.Place.Y + 84), back);
    const xscreen::TDumpedWidget knob = *tree.Find("GUIMarshGauges.TrackCursor");
    EXPECT_EQ(xscreen::WidgetPixel(c.Shot, c.Place, knob, 5, 6),
              xscreen::FixturePictureColour("MarshKnob.png"));

    // The off-screen frame is given the same slot and rows before its
    // first frame.
    const auto prepareCommanded = [&prepare](const std::string& folder) {
        prepare(folder);
        std::ofstream request(folder + "widgets.request", std::ios::binary | std::ios::trunc);
        request << "tree\n";
        for (const std::string& command : gaugesCommands) request << command << "\n";
    };
    EXPECT_TRUE(xscreen::LooksLikeProgramFrame(c.Shot, c.Place, prepareCommanded));

    // The track bar's cursor dragged 100 pixels right: 25 of 0..50 on its
    // 200-pixel track.
    ASSERT_TRUE(xscreen::DragWith(
        c.Run, c.Folder(), c.Place, knob.X + 5, knob.Y + 6, knob.X + 105, knob.Y + 6,
        [](const xscreen::TWidgetTree& t) { return gaugesDragging(t, gaugesDepth); }))
        << c.Run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValues(t, gaugesDepth, {25, 0});
                                     }))
        << "the track bar shows " << ::testing::PrintToString(tree.ValuesOf(gaugesDepth));
    EXPECT_EQ(tree.Find("GUIMarshGauges.TrackCursor")->X, knob.X + 100);

    // The wheel over the bar steps it by its page size, 5.
    ASSERT_TRUE(xscreen::PointerTo(c.Run.Display(), c.Place.X + 1060, c.Place.Y + 170));
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.CursorX == 1060 && t.CursorY == 170;
    })) << c.Run.Why;
    ASSERT_TRUE(gaugesWheel(c.Run, true));
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValues(t, gaugesDepth, {30, 0});
                                     }))
        << "the track bar shows " << ::testing::PrintToString(tree.ValuesOf(gaugesDepth));
    ASSERT_TRUE(gaugesWheel(c.Run, false));
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValues(t, gaugesDepth, {25, 0});
                                     }))
        << "the track bar shows " << ::testing::PrintToString(tree.ValuesOf(gaugesDepth));

    // The scroll bar's down arrow scrolls one row a click, however long
    // the button is held.
    ASSERT_TRUE(
        xscreen::PressWidget(c.Run, c.Folder(), c.Place, "GUIMarshGauges.DownArrowButton", nullptr))
        << c.Run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValues(t, gaugesReeds, {1, 0});
                                     }))
        << "the scroll bar shows " << ::testing::PrintToString(tree.ValuesOf(gaugesReeds));
    // Its thumb (20 pixels on a track from 1046 to 1194) dragged until its
    // left edge is 74 pixels along: row 10 of the 20 the range holds.
    const xscreen::TDumpedWidget thumb = *tree.Find("GUIMarshGauges.ScrollBarCursor");
    EXPECT_EQ(thumb.X, 1046 + 7);
    ASSERT_TRUE(xscreen::DragWith(
        c.Run, c.Folder(), c.Place, thumb.X + 10, thumb.Y + 8, 1046 + 74 + 10, thumb.Y + 8,
        [](const xscreen::TWidgetTree& t) { return gaugesDragging(t, gaugesReeds); }))
        << c.Run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValues(t, gaugesReeds, {10, 0});
                                     }))
        << "the scroll bar shows " << ::testing::PrintToString(tree.ValuesOf(gaugesReeds));
    EXPECT_EQ(tree.Find("GUIMarshGauges.ScrollBarCursor")->X, 1046 + 74);

    // The grip bar (the title strip) dragged 30 right and 10 down: the form
    // follows while the button is held, and it and its tail take the new
    // c.Place when the button comes up over the bar.
    ASSERT_TRUE(xscreen::DragWith(c.Run, c.Folder(), c.Place, 900, 50, 930, 60,
                                  [](const xscreen::TWidgetTree& t) {
                                      return gaugesValues(t, "GUIMarshGauges.gbTitle", {1, 1});
                                  }))
        << c.Run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return gaugesValuesStart(t, gaugesForm, {890, 50, 0, 0}) &&
                                                gaugesValuesStart(t, "GUIMarshGaugesTail",
                                                                  {890, 50, 0, 0});
                                     }))
        << "the form is at " << ::testing::PrintToString(tree.ValuesOf(gaugesForm))
        << ", its tail at " << ::testing::PrintToString(tree.ValuesOf("GUIMarshGaugesTail"));
    EXPECT_EQ(tree.Find(gaugesForm)->X, 890);
    EXPECT_EQ(tree.Find(gaugesForm)->Y, 50);

    // What a person sees: the form moved down over where its tail was, the
    // pie with it.
    ASSERT_TRUE(c.Run.WaitForScreen(c.Shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return s.At(c.Place.X + 895, c.Place.Y + 305) == back;
    })) << c.Run.Why;
    c.SaveShot("gauges-end");
    EXPECT_EQ(gaugesPieAt(c.Shot, c.Place, 0.2, 970, 150), red);
    EXPECT_EQ(gaugesPieAt(c.Shot, c.Place, 0.7, 970, 150), blue);

    // Every bar sits on its main form. (The form has no OnScrollChange of
    // its own, so a press on the track bar logs that it has none.)
    EXPECT_EQ(c.Run.MainLog().find("Incorrect Classe Name"), std::string::npos);

    EXPECT_TRUE(c.Stop());
}

}  // namespace