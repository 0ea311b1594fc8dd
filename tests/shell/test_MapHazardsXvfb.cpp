// What the older screens draw over the map at 60 % zoom, as a person sees
// it on a virtual display. The hazards: the demo game with a dust storm in
// force over the whole map (its saved hazards line written in the check's
// copy of the turn file), the map zoomed out with Page Up and brought over
// the player's land by choosing the khan's household; the storm's icon
// stands on the regions in view, in its flat colour, and the pointer
// resting on one brings up the storm's tooltip. The lane traffic: the
// advanced demo (its rules run the trade's ships) for the League, the map
// scrolled with the arrow keys over its trade road; a ship shows in its
// picture's flat colour, and the pointer resting on it holds it there
// under its tooltip.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"
#include "shell/USeaLanes.h"

namespace {

constexpr const char* mhxGame = "Demo/Demo~KSH.trn";
constexpr int32_t mhxZoom = 60;
constexpr const char* mhxHousehold = "Khan's Household";
// The steppe dust (GameData/MapAleas/03_SteppeDust.ale): no weather bounds,
// so every region in view shows it; its icon and its tooltip's text.
constexpr const char* mhxIcon = "Map/Hazards/HazardDust.png";
constexpr const char* mhxTip = "Dust storms blow here.";
// One saved hazard: over every region (a negative area other than -1),
// the dust's type, in force, no region left out, six placeholders; the
// entries end with a section sign.
constexpr const char* mhxHazards =
    "-2|3|1|NULL|MAPlaceholder1|MAPlaceholder2|MAPlaceholder3|MAPlaceholder4|"
    "MAPlaceholder5|MAPlaceholder6|\xA7";
// The game object's block holds its hazards on the 29th line after its tag.
constexpr int32_t mhxHazardsLine = 29;

struct TMhxPoint {
    int32_t X = 0, Y = 0;
};

// The window points (below its top 50 pixels, off every screen-file window)
// where a 2 x 2 block of the shot shows the colour, at least 12 pixels
// apart, nearest the window's centre first.
std::vector<TMhxPoint> mhxColourPoints(const xscreen::TShot& shot, const xscreen::TPlace& window,
                                       const xscreen::TWidgetTree& tree, uint32_t colour) {
    std::vector<TMhxPoint> points;
    const auto inScreen = [&](int32_t x, int32_t y) {
        return std::any_of(tree.Screens.begin(), tree.Screens.end(), [&](const auto& s) {
            return s.Name != "MAINMAP" && x >= s.X && x < s.X + s.Width && y >= s.Y &&
                   y < s.Y + s.Height;
        });
    };
    for (int32_t y = 50; y + 1 < window.Height; ++y)
        for (int32_t x = 0; x + 1 < window.Width; ++x) {
            bool all = true;
            for (int32_t k = 0; k < 4 && all; ++k)
                all = xscreen::ColoursNear(shot.At(window.X + x + k % 2, window.Y + y + k / 2),
                                           colour, 6);
            if (!all || inScreen(x, y)) continue;
            const bool near = std::any_of(points.begin(), points.end(), [&](const TMhxPoint& p) {
                return std::abs(p.X - x) < 12 && std::abs(p.Y - y) < 12;
            });
            if (!near) points.push_back({x, y});
        }
    const auto distance = [&](const TMhxPoint& p) {
        const int64_t dx = p.X - window.Width / 2, dy = p.Y - window.Height / 2;
        return dx * dx + dy * dy;
    };
    std::sort(points.begin(), points.end(),
              [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return points;
}

std::string mhxState(const xscreen::TWidgetTree& t) {
    return xscreen::TreeState(t) + ", zoom " + std::to_string(t.Zoom) + ", regions in view " +
           std::to_string(t.Regions.size()) + ", tooltip \"" + t.Tip.Text + "\"";
}

// Page Up zooms out a step at a time (Page Down in), each step awaited,
// until the map stands at the zoom; tree is the last one.
::testing::AssertionResult mhxZoomTo(xscreen::TWindowRun& run, const std::string& folder,
                                     const xscreen::TPlace& place, xscreen::TWidgetTree& tree,
                                     int32_t zoom) {
    if (!xscreen::WaitForTree(run, folder, tree,
                              [](const xscreen::TWidgetTree& t) { return t.MapRegions > 0; }))
        return ::testing::AssertionFailure() << run.Why;
    for (int32_t press = 0; press < 60 && tree.Zoom != zoom; ++press) {
        const int32_t before = tree.Zoom;
        if (!run.Key(place, place.Width / 2, place.Height / 2,
                     before > zoom ? "Page_Up" : "Page_Down") ||
            !xscreen::WaitForTree(run, folder, tree,
                                  [&](const xscreen::TWidgetTree& t) { return t.Zoom != before; }))
            return ::testing::AssertionFailure() << run.Why << "; " << mhxState(tree);
    }
    if (tree.Zoom != zoom) return ::testing::AssertionFailure() << mhxState(tree);
    return ::testing::AssertionSuccess();
}

class MapHazardsXvfb : public xscreen::DemoGameWindow {};

TEST_F(MapHazardsXvfb, ADustStormShowsItsIconAndTooltipOnTheMapAtZoom60) {
    ASSERT_TRUE(Continue([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        xscreen::SetLastPlayedGame(folder, mhxGame);
        EXPECT_TRUE(xscreen::ReplaceTurnFileLine(folder + "Zyv/Saves/" + mhxGame, "{Gamesim}",
                                                 mhxHazardsLine, "NULL", mhxHazards))
            << "no hazards line in the copy of " << mhxGame;
    })) << run.Why;

    xscreen::TWidgetTree tree;
    ASSERT_TRUE(mhxZoomTo(run, folder(), place, tree, mhxZoom));
    // "R" brings the player's next land stack into view: on to the khan's
    // household, over the steppe.
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, folder(), place, mhxHousehold, tree)) << run.Why;

    // The storm's icons in its flat colour; one of them, under the resting
    // pointer, names the storm in its tooltip.
    const scengen::TManifestPicture* icon = scengen::FindManifestPicture(manifest, mhxIcon);
    ASSERT_TRUE(icon && !icon->Colours.empty());
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 20000)) << run.Why;
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
        << run.Why;
    const std::vector<TMhxPoint> points = mhxColourPoints(shot, place, tree, icon->Colours[0]);
    ASSERT_FALSE(points.empty()) << "no pixel of the storm's colour on the map; " << mhxState(tree);
    bool named = false;
    TMhxPoint found;
    for (size_t i = 0; i < points.size() && i < 8 && !named; ++i) {
        const TMhxPoint p = points[i];
        ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + p.X, place.Y + p.Y));
        ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                         [&](const xscreen::TWidgetTree& t) {
                                             return t.CursorX == p.X && t.CursorY == p.Y &&
                                                    t.Tip.Shown && t.Tip.Picked == t.PickedUID;
                                         }))
            << run.Why << "; " << mhxState(tree);
        named = tree.Tip.Text.find(mhxTip) != std::string::npos;
        found = p;
    }
    ASSERT_TRUE(named) << "no point of the storm's colour shows its tooltip; " << mhxState(tree);
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) {
            return xscreen::ColoursNear(s.At(place.X + found.X, place.Y + found.Y),
                                        icon->Colours[0], 6);
        },
        20000))
        << run.Why << "; the icon's point shows " << std::hex
        << shot.At(place.X + found.X, place.Y + found.Y);
    shot.SavePng(xscreen::ShotFolder() + "/maphazards-zoom60.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

// The advanced demo's Orvali League: its trade road (GameData/Map.ini)
// joins its harbours of Orvale and Meadowreach round the shallows; the view
// is brought over its middle.
constexpr const char* mhxTradeGame = "DemoAdvanced/DemoAdvanced~ORV.trn";
constexpr int32_t mhxLaneX = 1400, mhxLaneY = 2650, mhxLaneSlack = 250;
constexpr const char* mhxShip = "Map/Particles/LaneShip.png";

// The map point at the centre of the view.
int32_t mhxCentreX(const xscreen::TWidgetTree& t) {
    return -t.ViewX + t.ViewWidth * 50 / std::max(t.Zoom, 1);
}
int32_t mhxCentreY(const xscreen::TWidgetTree& t) {
    return -t.ViewY + t.ViewHeight * 50 / std::max(t.Zoom, 1);
}

// The first line of a tooltip is one of the traffic's ship names.
bool mhxNamesAShip(const xscreen::TDumpedTip& tip) {
    const std::string first = tip.Text.substr(0, tip.Text.find('\xA7'));
    for (int32_t i = 0; i < TOrbLanes::ShipNameCount(); ++i)
        if (TOrbLanes::ShipNameAt(i) == first) return true;
    return false;
}

// The middle of the patch of the colour around a point of it (the pixels
// of the colour within 12 pixels).
TMhxPoint mhxMiddleOf(const xscreen::TShot& shot, const xscreen::TPlace& window, TMhxPoint at,
                      uint32_t colour) {
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t y = at.Y - 12; y <= at.Y + 12; ++y)
        for (int32_t x = at.X - 12; x <= at.X + 12; ++x)
            if (x >= 0 && y >= 0 && x < window.Width && y < window.Height &&
                xscreen::ColoursNear(shot.At(window.X + x, window.Y + y), colour, 6)) {
                sx += x, sy += y, ++n;
            }
    return n > 0 ? TMhxPoint{static_cast<int32_t>(sx / n), static_cast<int32_t>(sy / n)} : at;
}

TEST_F(MapHazardsXvfb, AShipOnTheSeaLaneShowsAndHoldsStillUnderThePointerAtZoom60) {
    // The League's game opens over its harbour on the lane, whose ships may
    // keep the screen from ever resting: what comes next waits on the tree
    // of a drawn map, not on a still screen.
    ASSERT_TRUE(xscreen::ContinueScreenFileGame(run, folder(), mhxTradeGame, place)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(mhxZoomTo(run, folder(), place, tree, mhxZoom));

    // The arrow keys scroll the view, a press at a time, each awaited (a
    // key may repeat under load: the loop goes back when it overshoots).
    const auto overLane = [](const xscreen::TWidgetTree& t) {
        return std::abs(mhxCentreX(t) - mhxLaneX) <= mhxLaneSlack &&
               std::abs(mhxCentreY(t) - mhxLaneY) <= mhxLaneSlack;
    };
    for (int32_t press = 0; press < 120 && !overLane(tree); ++press) {
        const int32_t dx = mhxCentreX(tree) - mhxLaneX, dy = mhxCentreY(tree) - mhxLaneY;
        const char* key =
            std::abs(dy) > mhxLaneSlack ? (dy < 0 ? "Down" : "Up") : (dx < 0 ? "Right" : "Left");
        const int32_t x = tree.ViewX, y = tree.ViewY;
        ASSERT_TRUE(run.Key(place, place.Width / 2, 60, key));
        ASSERT_TRUE(xscreen::WaitForTree(
            run, folder(), tree,
            [&](const xscreen::TWidgetTree& t) { return t.ViewX != x || t.ViewY != y; }))
            << run.Why << "; " << mhxState(tree);
    }
    ASSERT_TRUE(overLane(tree)) << "view centre " << mhxCentreX(tree) << "," << mhxCentreY(tree)
                                << "; " << mhxState(tree);

    // A ship in its picture's flat colour. Ships sail on while the pointer
    // gets there, but the next one on the lane passes the same point: the
    // pointer rests on the middle of the ship's colour, and a ship that
    // comes under it holds still there with its name in the tooltip.
    const scengen::TManifestPicture* ship = scengen::FindManifestPicture(manifest, mhxShip);
    ASSERT_TRUE(ship && !ship->Colours.empty());
    bool held = false;
    for (int32_t attempt = 0; attempt < 3 && !held; ++attempt) {
        ASSERT_TRUE(run.WaitForScreen(
            shot, std::chrono::seconds(120),
            [&](const xscreen::TShot& s) {
                return !mhxColourPoints(s, place, tree, ship->Colours[0]).empty();
            },
            int64_t(place.Width) * place.Height))
            << "no ship on the lane; " << run.Why << "; " << mhxState(tree);
        const std::vector<TMhxPoint> points = mhxColourPoints(shot, place, tree, ship->Colours[0]);
        ASSERT_FALSE(points.empty());
        const TMhxPoint p = mhxMiddleOf(shot, place, points.front(), ship->Colours[0]);
        ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + p.X, place.Y + p.Y));
        held = xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
            return t.CursorX == p.X && t.CursorY == p.Y && t.Tip.Shown &&
                   t.Tip.Picked == t.PickedUID && mhxNamesAShip(t.Tip);
        });
    }
    ASSERT_TRUE(held) << "the pointer never caught a ship; " << mhxState(tree);

    // Held: a shot shows the ship's colour beside the pointer. The screen is
    // not required to rest: the tooltip beside the pointer may come and go.
    const int32_t px = tree.CursorX, py = tree.CursorY;
    const auto shipAtPointer = [&](const xscreen::TShot& s) {
        for (const TMhxPoint& q : mhxColourPoints(s, place, tree, ship->Colours[0]))
            if (std::abs(q.X - px) <= 12 && std::abs(q.Y - py) <= 12) return true;
        return false;
    };
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), shipAtPointer,
                                  int64_t(place.Width) * place.Height))
        << run.Why << "; " << mhxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/lanetraffic-zoom60.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace
