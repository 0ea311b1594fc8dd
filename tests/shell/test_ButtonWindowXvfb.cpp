// The widget fixture's button form in the program's window on a virtual
// display, as a person sees it: the looks of its buttons at flat areas of
// their pictures, the window against the program's own off-screen frame,
// and a two-state button pressed through the X server's input, its
// checked state read from the dumped widget tree and its pressed look from
// the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "scengen/DemoMedia.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The flat colour (0xRRGGBB) of a picture of the fixture's manifest.
uint32_t buttonRunColour(const std::string& name) {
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

// Asks for the widget tree until it meets the condition (60 s at most: the
// program may run under the sanitizers on a loaded machine).
bool buttonRunWaitTree(xscreen::TWindowRun& run, const std::string& folder,
                       xscreen::TWidgetTree& tree,
                       const std::function<bool(const xscreen::TWidgetTree&)>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (xscreen::RequestWidgetTree(run, folder, tree) && condition(tree)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    run.Why = "the widget tree never showed the expected state";
    return false;
}

TEST(ButtonWindowXvfb, ATwoStateButtonTakesAPressAndShowsItsLooks) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const fs::path shots = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(shots);
    const auto prepare = xscreen::WidgetFixturePrepare(1280, 720, {"MarshButtons"});
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    ASSERT_TRUE(xscreen::StartWidgetWindow(run, dump.path(), prepare)) << run.Why;
    xscreen::TShot shot;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    const xscreen::TPlace place = run.Window("ORB");
    ASSERT_TRUE(place.Found);
    shot.SavePng((shots / "buttons-1280.png").string());

    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree)) << run.Why;
    const xscreen::TDumpedWidget* form = tree.Find("GUIMarshButtons");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Active && form->Visible);
    struct Look {
        const char* widget;
        int32_t dx, dy;  // a point of the widget away from its caption
        const char* picture;
    } looks[] = {
        {"GUIMarshButtons.btnReed", 20, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.btnFord", 2, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.btnTide", 20, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.imgToad", 16, 12, "MarshToad.png"},
        // Only a disabled picture: the form's background shows where the
        // form file puts it (190, 50). It never places itself: the form's
        // own place is taken.
        {"GUIMarshButtons", 190 + 20, 50 + 10, "MarshButtonsBack.png"},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.widget);
        const xscreen::TDumpedWidget* w = tree.Find(l.widget);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shot.At(place.X + w->X + l.dx, place.Y + w->Y + l.dy),
                  buttonRunColour(l.picture));
    }
    const xscreen::TDumpedWidget tide = *tree.Find("GUIMarshButtons.btnTide");
    EXPECT_EQ(tide.Kind, "TOrbGraphicButton");
    EXPECT_FALSE(tide.Checked);

    // The window is the frame the program draws off-screen, but for a few
    // pixels (text edges).
    xscreen::TShot reference;
    ASSERT_TRUE(xscreen::RenderProgramFrame(prepare, reference));
    const int64_t differing = xscreen::PixelsDifferingFrom(shot, place, reference);
    EXPECT_LE(differing * 1000, int64_t{reference.Width} * reference.Height * 5)
        << differing << " pixels differ from the off-screen frame";

    // A person's press: the pointer comes first and the program picks the
    // button under it; then the button goes down, and the button flips
    // while it is held; then it comes up.
    const int32_t px = place.X + tide.X + tide.Width / 2, py = place.Y + tide.Y + tide.Height / 2;
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), px, py));
    ASSERT_TRUE(buttonRunWaitTree(run, dump.path(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.CursorX == px - place.X && t.CursorY == py - place.Y && t.PickedUID != -1 &&
               t.PickedUID != 51003;
    })) << run.Why;
    ASSERT_TRUE(xscreen::ButtonTo(run.Display(), true));
    const bool flipped =
        buttonRunWaitTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find("GUIMarshButtons.btnTide");
            return w && w->Checked;
        });
    ASSERT_TRUE(xscreen::ButtonTo(run.Display(), false));
    ASSERT_TRUE(flipped) << run.Why;
    // Checked, it shows its pressed look, pointer or not.
    const uint32_t down = buttonRunColour("MarshReedDown.png");
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return s.At(px, py) == down;
    })) << run.Why;
    shot.SavePng((shots / "buttons-1280-checked.png").string());
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree)) << run.Why;
    EXPECT_TRUE(tree.Find("GUIMarshButtons.btnTide")->Checked);

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(10)), 0);
}

}  // namespace
