// The tally form in the program's window on a virtual display, as a person
// uses it: a radio item and a check box pressed with the pointer, their
// state read from the widget tree the program shows and their looks from
// the screen, and the window against the program's own off-screen frame.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "scengen/DemoMedia.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The flat colour (0xRRGGBB) of a fixture picture.
uint32_t tallyColour(const std::string& name) {
    static const scengen::TPictureManifest manifest = [] {
        scengen::TPictureManifest m;
        std::string why;
        scengen::LoadPictureManifest(
            orbtest::fixture("widgets/module/") + scengen::PictureManifestFile, m, why);
        return m;
    }();
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, name);
    return p && !p->Colours.empty() ? p->Colours[0] : 0xFFFFFFFFu;
}

// Asks for the widget tree until it meets the condition (60 s at most).
bool tallyWaitTree(xscreen::TWindowRun& run, const std::string& dump, xscreen::TWidgetTree& tree,
                   const std::function<bool(const xscreen::TWidgetTree&)>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (xscreen::RequestWidgetTree(run, dump, tree, std::chrono::seconds(60)) &&
            condition(tree))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Presses the widget's centre, waits until the tree shows the press took,
// releases.
bool tallyPress(xscreen::TWindowRun& run, const std::string& dump, const xscreen::TPlace& place,
                const std::string& name,
                const std::function<bool(const xscreen::TWidgetTree&)>& took) {
    xscreen::TWidgetTree tree;
    if (!xscreen::RequestWidgetTree(run, dump, tree, std::chrono::seconds(60))) return false;
    const xscreen::TDumpedWidget* w = tree.Find(name);
    if (!w || w->Width <= 0 || w->Height <= 0) return false;
    const int32_t x = w->X + w->Width / 2, y = w->Y + w->Height / 2;
    if (!xscreen::ButtonAt(run.Display(), place.X + x, place.Y + y, true)) return false;
    const bool pressed = tallyWaitTree(run, dump, tree, took);
    xscreen::ButtonAt(run.Display(), place.X + x, place.Y + y, false);
    return pressed;
}

bool checkedIn(const xscreen::TWidgetTree& tree, const std::string& name) {
    const xscreen::TDumpedWidget* w = tree.Find(name);
    return w && w->Checked;
}

TEST(TallyWindowXvfb, ARadioItemAndACheckBoxTakeTheirPresses) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const fs::path shots = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(shots);
    const auto prepare = [](const std::string& folder) {
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("widgets/module"),
                                              why, {"MarshTally"}))
            << why;
        std::ofstream(folder + "Zyv/Settings/Display.opt", std::ios::binary | std::ios::trunc)
            << "ScreenWidth = 1280\r\nScreenHeight = 720\r\nWindowed = 1\r\nBorderless = "
               "1\r\nFullScreen = 0\r\nCursor = Hardware\r\n";
    };
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    ASSERT_TRUE(run.Start(1920, 1080, 24, {},
                          {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                           "SDL_AUDIODRIVER=dummy", xscreen::WidgetDumpEnv(dump.path())},
                          prepare))
        << run.Why;
    ASSERT_TRUE(run.WaitForLog("Global Load Time:", std::chrono::seconds(60))) << run.Why;
    xscreen::TShot shot;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    const xscreen::TPlace place = run.Window("ORB");
    ASSERT_TRUE(place.Found);

    const std::string item1 = "GUIMarshTally.btnRadioBox_rgFerry_1";
    const std::string item3 = "GUIMarshTally.btnRadioBox_rgFerry_3";
    const std::string box = "GUIMarshTally.btnCheckBox_cbTolls";
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(tallyWaitTree(run, dump.path(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.Find(item3) && t.Find(box);
    })) << run.Why;
    ASSERT_NE(tree.Find("GUIMarshTally"), nullptr);
    EXPECT_TRUE(tree.Find("GUIMarshTally")->Active);
    // The form's "itemindex" is 1; the box starts unchecked.
    EXPECT_TRUE(checkedIn(tree, item1));
    EXPECT_FALSE(checkedIn(tree, item3));
    EXPECT_FALSE(checkedIn(tree, "GUIMarshTally.cbTolls"));

    // The window is the frame the program draws off-screen, but for a few
    // pixels (the pointer, text edges).
    xscreen::TShot reference;
    ASSERT_TRUE(xscreen::RenderProgramFrame(prepare, reference));
    ASSERT_EQ(reference.Width, 1280);
    int64_t differing = 0;
    for (int32_t y = 0; y < reference.Height; ++y)
        for (int32_t x = 0; x < reference.Width; ++x)
            differing += shot.At(place.X + x, place.Y + y) != reference.At(x, y);
    EXPECT_LE(differing * 1000, int64_t{1280} * 720 * 5)
        << differing << " pixels differ from the off-screen frame";

    ASSERT_TRUE(tallyPress(
        run, dump.path(), place, item3,
        [&](const xscreen::TWidgetTree& t) { return checkedIn(t, item3) && !checkedIn(t, item1); }))
        << "the radio item did not take the press; " << run.Why;
    ASSERT_TRUE(tallyPress(
        run, dump.path(), place, box,
        [](const xscreen::TWidgetTree& t) { return checkedIn(t, "GUIMarshTally.cbTolls"); }))
        << "the check box did not take the press; " << run.Why;

    // What a person sees once the screen settles: the pressed item and the
    // box in their checked looks, the item chosen before in its plain look.
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree)) << run.Why;
    const xscreen::TDumpedWidget i1 = *tree.Find(item1), i3 = *tree.Find(item3),
                                 b = *tree.Find(box);
    const auto at = [&place](const xscreen::TShot& s, const xscreen::TDumpedWidget& w) {
        return s.At(place.X + w.X + 2, place.Y + w.Y + 2);
    };
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return at(s, i3) == tallyColour("TallyRushOn.png");
    })) << run.Why;
    shot.SavePng((shots / "tally.png").string());
    EXPECT_EQ(at(shot, i3), tallyColour("TallyRushOn.png"));
    EXPECT_EQ(at(shot, i1), tallyColour("TallyRush.png"));
    EXPECT_EQ(at(shot, b), tallyColour("TallyBoxOn.png"));

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(10)), 0);
}

}  // namespace
