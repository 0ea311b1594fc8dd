// The demo game's stack window on the screen files as a person uses it on a
// virtual display: a stack chosen on the map opens the window over its
// backdrop, and a unit picked in it fills the detail window.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* spxGame = "Demo/Demo~KSH.trn";
constexpr const char* spxHousehold = "Khan's Household";

std::string spxShotFolder() {
    const fs::path dir = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(dir);
    return dir.string();
}

bool spxNear(uint32_t a, uint32_t b, int32_t tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// The unit entries of the stack window, in the stack's order (units are
// numbered as they were raised).
std::vector<xscreen::TDumpedElement> spxEntries(const xscreen::TWidgetTree& t) {
    std::vector<xscreen::TDumpedElement> entries;
    for (const xscreen::TDumpedElement& e : t.Elements)
        if (e.Type == "{Unit}") entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.UID < b.UID; });
    return entries;
}

int32_t spxCount(const xscreen::TWidgetTree& t, const std::string& type) {
    return static_cast<int32_t>(std::count_if(t.Elements.begin(), t.Elements.end(),
                                              [&](const auto& e) { return e.Type == type; }));
}

bool spxCovers(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
    return x >= left && y >= top && x < left + width && y < top + height;
}

// A point of the window's backdrop that nothing drawn on it covers: its
// field, inside the rim.
bool spxBareBackdrop(const xscreen::TWidgetTree& t, const xscreen::TDumpedScreen& sc, int32_t& x,
                     int32_t& y) {
    for (y = sc.Y + sc.Height - 3; y > sc.Y + sc.Height / 4; y -= 3)
        for (x = sc.X + 3; x < sc.X + sc.Width - 3; x += 3) {
            bool covered = false;
            for (const auto& e : t.Elements)
                covered = covered || spxCovers(x, y, e.X, e.Y, e.Width, e.Height);
            for (const auto& p : t.Parts)
                covered = covered || spxCovers(x, y, p.X, p.Y, p.Width, p.Height);
            for (const auto& o : t.Screens)
                covered =
                    covered || (o.UID != sc.UID && spxCovers(x, y, o.X, o.Y, o.Width, o.Height));
            if (!covered) return true;
        }
    return false;
}

TEST(StackPanelXvfb, AStackChosenOnTheMapShowsItsWindowAndAPickedUnitsDetail) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_FALSE(manifest.empty()) << why;
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    xscreen::TPlace place;
    ASSERT_TRUE(xscreen::ContinueLastGame(
        run, dump.path(),
        [](const std::string& folder) {
            xscreen::WriteScreenFileOptions(folder);
            xscreen::SetLastPlayedGame(folder, spxGame);
        },
        place))
        << run.Why;
    xscreen::TShot shot;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;

    // "R" selects the player's next land stack: on to the household.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, dump.path(), place, spxHousehold, tree))
        << run.Why;

    // The stack window shows its four units over its backdrop.
    const scengen::TManifestPicture* backdrop =
        scengen::FindManifestPicture(manifest, "Interface/Screens/StackWin.png");
    ASSERT_NE(backdrop, nullptr);
    ASSERT_FALSE(backdrop->Colours.empty());
    const auto windowShown = [&](const xscreen::TWidgetTree& t) {
        return t.Screen("STACKWIN") && spxEntries(t).size() == 4 && spxCount(t, "{SubUnit}") > 0;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot, windowShown)) << run.Why;
    shot.SavePng(spxShotFolder() + "/stackpanel-window.png");
    const xscreen::TDumpedScreen window = *tree.Screen("STACKWIN");
    int32_t bx = 0, by = 0;
    ASSERT_TRUE(spxBareBackdrop(tree, window, bx, by)) << "the window is covered everywhere";
    EXPECT_TRUE(spxNear(shot.At(place.X + bx, place.Y + by), backdrop->Colours[0], 8))
        << "the backdrop at " << bx << "," << by << " shows " << std::hex
        << shot.At(place.X + bx, place.Y + by);

    // The marshal leads the stack: picked with it, he fills the detail
    // window alone. The great horde (the first unit raised) picked instead lays its
    // eight companies out.
    EXPECT_EQ(spxCount(tree, "{SubUnit}"), 1);
    const std::vector<xscreen::TDumpedElement> entries = spxEntries(tree);
    const xscreen::TDumpedElement horde = entries[0];
    const auto centre = [](const xscreen::TDumpedElement& e, int32_t& x, int32_t& y) {
        x = e.X + e.Width / 2;
        y = e.Y + e.Height / 3;
    };
    int32_t x = 0, y = 0;
    centre(horde, x, y);
    ASSERT_TRUE(xscreen::PressAt(run, dump.path(), place, x, y, [](const xscreen::TWidgetTree& t) {
        return t.Buttons & 1;
    })) << run.Why;
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot,
                                             [](const xscreen::TWidgetTree& t) {
                                                 return t.Screen("DETAILWIN") &&
                                                        spxCount(t, "{SubUnit}") == 8;
                                             }))
        << run.Why << " (detail rows: " << spxCount(tree, "{SubUnit}") << ")";
    shot.SavePng(spxShotFolder() + "/stackpanel-detail.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace
