// The widget fixture's form in the program's window on a virtual display,
// as a person sees it at two window widths: the width variant's
// background, a rich label's colour run and inline picture, the window
// against the program's own off-screen frame, and a click on a widget
// going through picking.
#include <gtest/gtest.h>

#include "scengen/DemoMedia.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// Pixels of exactly the colour (0xRRGGBB) in a box of the shot.
int32_t pixelsOf(const xscreen::TShot& shot, int32_t x0, int32_t y0, int32_t w, int32_t h,
                 uint32_t colour) {
    int32_t n = 0;
    for (int32_t y = std::max(0, y0); y < std::min(shot.Height, y0 + h); ++y)
        for (int32_t x = std::max(0, x0); x < std::min(shot.Width, x0 + w); ++x)
            n += shot.At(x, y) == colour;
    return n;
}

struct WidthCase {
    int32_t Width, Height;
    const char* Background;
};

TEST(WidgetWindowXvfb, TheFixtureFormShowsItsWidthVariantItsRichLabelAndTakesAClick) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    for (const WidthCase& c :
         {WidthCase{1280, 720, "MarshBack1280.png"}, WidthCase{1440, 810, "MarshBack1440.png"}}) {
        SCOPED_TRACE(c.Width);
        // The ledger's forms alone: the fixture's other files carry errors
        // of their own, and four errors at once would raise the
        // several-errors question in the window.
        const auto prepare = xscreen::WidgetFixturePrepare(c.Width, c.Height, {"MarshLedger"});
        xscreen::TWidgetCheck check;
        ASSERT_TRUE(check.Start(prepare)) << check.Run.Why;
        xscreen::TWindowRun& run = check.Run;
        const xscreen::TPlace& place = check.Place;
        const xscreen::TShot& shot = check.Shot;
        ASSERT_EQ(place.Width, c.Width);
        check.SaveShot("widgets-" + std::to_string(c.Width));

        xscreen::TWidgetTree tree;
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, check.Folder(), tree)) << run.Why;
        const xscreen::TDumpedWidget* form = tree.Find("GUIMarshLedger");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Active && form->Visible);
        // The form takes its picture's size and sits at its place.
        const scengen::TManifestPicture& back = xscreen::FixturePicture(c.Background);
        ASSERT_FALSE(back.Colours.empty()) << c.Background;
        EXPECT_EQ(form->X, 40);
        EXPECT_EQ(form->Y, 40);
        EXPECT_EQ(form->Width, back.Width);
        EXPECT_EQ(form->Height, back.Height);
        EXPECT_EQ(shot.At(place.X + form->X + back.FlatX(0), place.Y + form->Y + back.FlatY()),
                  back.Colours[0])
            << "not the " << c.Background << " background";

        // The rich label: its red run in the tree and on the screen, and its
        // inline picture's flat colour at the start of its line.
        const xscreen::TDumpedWidget* rich = tree.Find("GUIMarshLedger.lbRich");
        ASSERT_NE(rich, nullptr);
        const xscreen::TDumpedRun* rust = nullptr;
        const std::vector<xscreen::TDumpedRun> runs = tree.RunsOf("GUIMarshLedger.lbRich");
        for (const xscreen::TDumpedRun& r : runs)
            if (r.Text == "RUST") rust = &r;
        ASSERT_NE(rust, nullptr) << "no RUST run; " << runs.size() << " runs";
        EXPECT_EQ(rust->Colour, 0xE62828FFu);
        EXPECT_GT(pixelsOf(shot, place.X + rust->X, place.Y + rust->Y, 48, 18, 0xE62828), 3)
            << "the red run is not on the screen";
        const scengen::TManifestPicture& icon = xscreen::FixturePicture("MarshIcon.png");
        EXPECT_EQ(shot.At(place.X + rich->X + icon.Width / 2, place.Y + rich->Y + icon.Height / 2),
                  icon.Colours[0]);

        // The window is the frame the program draws off-screen, but for
        // a few pixels (the pointer, text edges).
        EXPECT_TRUE(xscreen::LooksLikeProgramFrame(shot, place, prepare));

        // A click on a label goes through picking as a person's does: the
        // pointer is at the label's centre and the form's picture is
        // picked there.
        ASSERT_NE(tree.Find("GUIMarshLedger.lbPlain"), nullptr);
        const xscreen::TDumpedWidget plain = *tree.Find("GUIMarshLedger.lbPlain");
        ASSERT_TRUE(
            xscreen::PressWidget(run, check.Folder(), place, "GUIMarshLedger.lbPlain", nullptr))
            << run.Why;
        ASSERT_TRUE(xscreen::WaitForTree(run, check.Folder(), tree,
                                         [&](const xscreen::TWidgetTree& t) {
                                             return t.CursorX == plain.X + plain.Width / 2 &&
                                                    t.CursorY == plain.Y + plain.Height / 2;
                                         }))
            << run.Why;
        EXPECT_EQ(tree.PickedUID, 51001);

        EXPECT_TRUE(check.Stop());
    }
}

}  // namespace
