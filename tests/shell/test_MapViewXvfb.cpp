// The map view of the demo game under a person's hand, on the virtual
// display with real input: the game opens on the khan's capital, the wheel
// zooms over the map and not over the bar, Page Up zooms about the view's
// centre, the edges scroll only where they show the map and only while the
// pointer is in the window, a held arrow key moves the view on, the minimap
// takes a click, the main window hears keys again once the console had
// them, Escape closes the selected stack's panel before it leaves the map,
// and a click made the instant after Escape does not reach the main menu
// that Escape opened.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "shell/XInputBurst.h"

namespace {

using namespace xscreen;
using K = TInputStep::Kind;

// The map point at the centre of the window, and under a window point.
int32_t mapX(const TWidgetTree& t, int32_t x) {
    return x * 100 / t.Zoom - t.ViewX;
}
int32_t mapY(const TWidgetTree& t, int32_t y) {
    return y * 100 / t.Zoom - t.ViewY;
}
int32_t centreX(const TWidgetTree& t) {
    return mapX(t, t.ViewWidth / 2);
}
int32_t centreY(const TWidgetTree& t) {
    return mapY(t, t.ViewHeight / 2);
}

struct MapViewWindow : DemoGameWindow {
    TWidgetTree tree;
    // Waits until the tree meets the condition.
    bool until(const std::function<bool(const TWidgetTree&)>& condition) {
        return WaitForTree(run, folder(), tree, condition);
    }
    // The pointer at a point of the window, once the program shows it there.
    bool pointAt(int32_t x, int32_t y) {
        return PointerTo(run.Display(), place.X + x, place.Y + y) &&
               until([&](const TWidgetTree& t) { return t.CursorX == x && t.CursorY == y; });
    }
    // Some frames later: the view as it is then.
    bool later() {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return RequestWidgetTree(run, folder(), tree);
    }
    bool wheel(unsigned int button) {
        return SendInputBurst(run.Display(),
                              {{K::ButtonDown, 0, 0, button, {}}, {K::ButtonUp, 0, 0, button, {}}});
    }
};

TEST_F(MapViewWindow, TheMapStaysInViewUnderThePlayersHand) {
    ASSERT_TRUE(ContinueScreenFiles("Demo/Demo~KSH.trn")) << run.Why;
    const int32_t w = place.Width, h = place.Height;

    // The khan's capital, Yurtfield (its centre at 1100, 1100), in the
    // middle of the window.
    ASSERT_TRUE(until([](const TWidgetTree& t) {
        return t.ViewWidth > 0 && t.Zoom == 100 && centreX(t) == 1100 && centreY(t) == 1100;
    })) << run.Why
        << " view " << tree.ViewX << "," << tree.ViewY;
    run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 2000);
    shot.SavePng(ShotFolder() + "/mapview-opened.png");

    // The wheel over the map zooms about the pointer: the map point under
    // it stays (to the rounding of a unit).
    ASSERT_TRUE(pointAt(w / 2 + 100, h / 2 + 60)) << run.Why;
    const int32_t px = mapX(tree, w / 2 + 100), py = mapY(tree, h / 2 + 60);
    ASSERT_TRUE(wheel(5));
    ASSERT_TRUE(until([](const TWidgetTree& t) { return t.Zoom == 90; })) << run.Why;
    EXPECT_NEAR(mapX(tree, w / 2 + 100), px, 2);
    EXPECT_NEAR(mapY(tree, h / 2 + 60), py, 2);
    // Over the bar along the top it zooms nothing.
    ASSERT_TRUE(pointAt(w / 2, 20)) << run.Why;
    ASSERT_TRUE(wheel(4));
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_EQ(tree.Zoom, 90);

    // Page Up zooms out ten points about the view's centre.
    const int32_t cx = centreX(tree), cy = centreY(tree);
    ASSERT_TRUE(run.Key(place, w / 2, h / 2, "Prior")) << run.Why;
    ASSERT_TRUE(until([](const TWidgetTree& t) { return t.Zoom == 80; })) << run.Why;
    EXPECT_NEAR(centreX(tree), cx, 2);
    EXPECT_NEAR(centreY(tree), cy, 2);

    // The pointer resting at the left edge over the map scrolls it to the
    // map's own edge, where the view stops.
    ASSERT_TRUE(pointAt(1, h / 2)) << run.Why;
    ASSERT_TRUE(until([](const TWidgetTree& t) { return t.ViewX == 0; })) << run.Why;
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_EQ(tree.ViewX, 0);
    // At the top edge it rests on the bar: nothing moves. Nor outside the
    // window, below it.
    ASSERT_TRUE(pointAt(w / 2, 1)) << run.Why;
    const int32_t top = tree.ViewY;
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_EQ(tree.ViewY, top);
    // The pointer leaves through the bottom edge at once: the last place
    // the window saw it is at that edge, but it is gone.
    ASSERT_TRUE(pointAt(w / 2, h / 2)) << run.Why;
    ASSERT_TRUE(
        SendInputBurst(run.Display(), {{K::Move, place.X + w / 2, place.Y + h - 3, 1, {}},
                                       {K::Move, place.X + w / 2, place.Y + h + 40, 1, {}}}));
    const int32_t bottom = tree.ViewY;
    ASSERT_TRUE(later()) << run.Why;
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_EQ(tree.ViewY, bottom);

    // A held arrow key moves the view on while it is held, and no more once
    // it is let go.
    ASSERT_TRUE(pointAt(w / 2, h / 2)) << run.Why;
    const int32_t before = tree.ViewX;
    ASSERT_TRUE(KeyTo(run.Display(), "Right", true));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(KeyTo(run.Display(), "Right", false));
    ASSERT_TRUE(later()) << run.Why;
    // One step is 50 pixels, 62 map units at 80 %: several went by.
    EXPECT_LT(tree.ViewX, before - 3 * 62) << before;
    const int32_t held = tree.ViewX;
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_EQ(tree.ViewX, held);

    // A click on the minimap's middle centres the view on the map's.
    const TDumpedScreen* minimap = tree.Screen("Minimap");
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(run.Click(place, minimap->X + 4 + 69, minimap->Y + 4 + 60)) << run.Why;
    ASSERT_TRUE(until([](const TWidgetTree& t) {
        return std::abs(centreX(t) - 2300) <= 40 && std::abs(centreY(t) - 2000) <= 40;
    })) << run.Why
        << " centre " << centreX(tree) << "," << centreY(tree);
    run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 2000);
    shot.SavePng(ShotFolder() + "/mapview-minimap.png");

    // The console opened and closed by its key: the next key is the main
    // window's again ("R" selects the player's next land stack).
    ASSERT_TRUE(run.Key(place, w / 2, h / 2, "grave")) << run.Why;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(run.Key(place, w / 2, h / 2, "grave")) << run.Why;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(run.Key(place, w / 2, h / 2, "r")) << run.Why;
    ASSERT_TRUE(until([](const TWidgetTree& t) { return SelectedStack(t) != nullptr; }))
        << run.Why << " " << TreeState(tree);

    // Escape first closes the selected stack's panel, staying on the map.
    ASSERT_TRUE(run.Key(place, w / 2, h / 2, "Escape")) << run.Why;
    ASSERT_TRUE(until([](const TWidgetTree& t) { return SelectedStack(t) == nullptr; }))
        << run.Why << " " << TreeState(tree);
    EXPECT_TRUE(tree.StateActive(2));
    // The next leaves the map for the main menu; a click the same instant
    // on the place of the menu's new-game button was meant for the map and
    // opens nothing. A click on it once the menu shows opens the picker.
    int32_t nx = 0, ny = 0;
    ASSERT_TRUE(ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", "NewGame", place, nx, ny));
    ASSERT_TRUE(pointAt(nx, ny)) << run.Why;
    ASSERT_TRUE(SendInputBurst(run.Display(), {{K::KeyDown, 0, 0, 1, "Escape"},
                                               {K::KeyUp, 0, 0, 1, "Escape"},
                                               {K::ButtonDown, 0, 0, 1, {}},
                                               {K::ButtonUp, 0, 0, 1, {}}}));
    ASSERT_TRUE(until([](const TWidgetTree& t) { return t.StateActive(1); })) << run.Why;
    ASSERT_TRUE(later()) << run.Why;
    EXPECT_TRUE(tree.StateActive(1));
    EXPECT_FALSE(tree.StateActive(9)) << "the click reached the main menu";
    ASSERT_TRUE(run.Click(place, nx, ny)) << run.Why;
    EXPECT_TRUE(until([](const TWidgetTree& t) { return t.StateActive(9); })) << run.Why;
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(20)), 0);
}

}  // namespace
