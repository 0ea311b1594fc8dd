// The widget fixture's form in the program's window on a virtual display,
// as a person sees it at two window widths: the width variant's
// background, a rich label's colour run and inline picture, the window
// against the program's own off-screen frame, and a click on a widget
// going through picking.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <thread>

#include "scengen/DemoMedia.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The fixture's pictures by file name.
const scengen::TManifestPicture& fixturePicture(const std::string& name) {
    static const scengen::TPictureManifest manifest = [] {
        scengen::TPictureManifest m;
        std::string why;
        scengen::LoadPictureManifest(
            orbtest::fixture("widgets/module/") + scengen::PictureManifestFile, m, why);
        return m;
    }();
    static const scengen::TManifestPicture none;
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, name);
    return p ? *p : none;
}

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
    const fs::path shots = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(shots);
    for (const WidthCase& c :
         {WidthCase{1280, 720, "MarshBack1280.png"}, WidthCase{1440, 810, "MarshBack1440.png"}}) {
        SCOPED_TRACE(c.Width);
        const auto prepare = xscreen::WidgetFixturePrepare(c.Width, c.Height);
        orbtest::TempDir dump;
        xscreen::TWindowRun run;
        xscreen::TShot shot;
        ASSERT_TRUE(xscreen::StartWidgetRun(run, prepare, dump.path(), shot)) << run.Why;
        const xscreen::TPlace place = run.Window("ORB");
        ASSERT_TRUE(place.Found);
        ASSERT_EQ(place.Width, c.Width);
        shot.SavePng((shots / ("widgets-" + std::to_string(c.Width) + ".png")).string());

        xscreen::TWidgetTree tree;
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree)) << run.Why;
        const xscreen::TDumpedWidget* form = tree.Find("GUIMarshLedger");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Active && form->Visible);
        // The form takes its picture's size and sits at its place.
        const scengen::TManifestPicture& back = fixturePicture(c.Background);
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
        const scengen::TManifestPicture& icon = fixturePicture("MarshIcon.png");
        EXPECT_EQ(shot.At(place.X + rich->X + icon.Width / 2, place.Y + rich->Y + icon.Height / 2),
                  icon.Colours[0]);

        // The window is the frame the program draws off-screen, but for
        // a few pixels (the pointer, text edges).
        xscreen::TShot reference;
        ASSERT_TRUE(xscreen::RenderProgramFrame(prepare, reference));
        ASSERT_EQ(reference.Width, c.Width);
        const int64_t differing = xscreen::PixelsDifferingFrom(shot, place, reference);
        EXPECT_LE(differing * 1000, int64_t{c.Width} * c.Height * 5)
            << differing << " pixels differ from the off-screen frame";

        // A click on a label goes through picking as a person's does: the
        // pointer is at the label's centre and the form's picture is
        // picked there.
        ASSERT_NE(tree.Find("GUIMarshLedger.lbPlain"), nullptr);
        const xscreen::TDumpedWidget plain = *tree.Find("GUIMarshLedger.lbPlain");
        ASSERT_TRUE(xscreen::ClickWidget(run, dump.path(), place, "GUIMarshLedger.lbPlain"))
            << run.Why;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree)) << run.Why;
        EXPECT_EQ(tree.CursorX, plain.X + plain.Width / 2);
        EXPECT_EQ(tree.CursorY, plain.Y + plain.Height / 2);
        EXPECT_EQ(tree.PickedUID, 51001);

        ASSERT_TRUE(run.Signal(SIGTERM));
        EXPECT_EQ(run.WaitExit(std::chrono::seconds(10)), 0);
    }
}

}  // namespace
