// The game screen's new windows as a person sees them on a virtual display,
// the demo's forms with the new-windows fixture: the four bars over the
// map like the frame the program draws off-screen, a stack's hint in the
// tooltip window, the region finder bringing the map to the region typed,
// and the top right bar's end-turn button resolving the turn with the
// progress ring stepping and the new date shown after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* barsGame = "Demo/Demo~KSH.trn";
// Interface states: the progress ring, the tooltip window, the bars and
// the region finder.
constexpr int32_t barsStProgress = 24, barsStTopBarUpg = 65, barsStTooltip = 77, barsStTopLeft = 78,
                  barsStTopRight = 79, barsStBottomLeft = 80, barsStRegionFinder = 94;
const char* const barsForms[] = {"GUITopLeft", "GUITopRight", "GUIBottomLeft", "GUITopBarUpg"};
// The bars' backs (the manifest's "frame" pictures): their colour at (2, 2).
constexpr uint32_t barsBackColour = 0x3E3428;

// The window run's folder and the off-screen frame's get the same: the
// window's settings, the demo game as the last played, the new windows.
void barsPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, barsGame);
}

bool barsShown(const xscreen::TWidgetTree& t) {
    for (const int32_t s : {barsStTopLeft, barsStTopRight, barsStBottomLeft, barsStTopBarUpg})
        if (!t.StateActive(s)) return false;
    const xscreen::TDumpedWidget* date = t.Find("GUITopRight.lb_Date");
    return date && !date->Caption.empty();
}

std::string barsCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool barsInside(const xscreen::TDumpedWidget& w, int32_t x, int32_t y) {
    return x >= w.X && y >= w.Y && x < w.X + w.Width && y < w.Y + w.Height;
}

// The pixels of the bar's rectangle that differ from the off-screen frame,
// the clock's labels left out (the minute may turn between the two).
int64_t barsDiffering(const xscreen::TShot& shot, const xscreen::TPlace& place,
                      const xscreen::TShot& reference, const xscreen::TWidgetTree& tree,
                      const xscreen::TDumpedWidget& bar) {
    std::vector<xscreen::TDumpedWidget> clock;
    for (const char* c : {"GUITopRight.lbClocktime", "GUITopRight.lbClocktimeShadow"})
        if (const xscreen::TDumpedWidget* w = tree.Find(c)) clock.push_back(*w);
    int64_t differing = 0;
    for (int32_t y = std::max(bar.Y, 0); y < std::min(bar.Y + bar.Height, reference.Height); ++y)
        for (int32_t x = std::max(bar.X, 0); x < std::min(bar.X + bar.Width, reference.Width);
             ++x) {
            if (std::any_of(clock.begin(), clock.end(),
                            [&](const xscreen::TDumpedWidget& w) { return barsInside(w, x, y); }))
                continue;
            differing +=
                !xscreen::ColoursNear(shot.At(place.X + x, place.Y + y), reference.At(x, y), 24);
        }
    return differing;
}

TEST(BarsWindowXvfb, TheBarsTheHintTheFinderAndTheTurnEndedFromTheTopRightBar) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    xscreen::TPlace place;
    ASSERT_TRUE(xscreen::ContinueLastGame(run, dump.path(), barsPrepare, place)) << run.Why;
    xscreen::TShot shot;

    // The four bars: their states and the turn's date. The pointer rests
    // on a region of the map away from them (the bottom-left bar shows it).
    const int32_t restX = place.Width - 380, restY = place.Height - 140;
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + restX, place.Y + restY));
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, barsShown)) << run.Why;
    const std::string firstDate = barsCaption(tree, "GUITopRight.lb_Date");
    const int32_t startTurn = tree.Turn;

    // Each bar's back shows at its corner, and the bar looks as in the
    // frame the program draws off-screen with the demo game loaded: a
    // screen of a frame that drew the map and the bars, held while it was
    // taken.
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot,
                                             [&](const xscreen::TWidgetTree& t) {
                                                 return t.MapRegions > 0 && barsShown(t) &&
                                                        t.CursorX == restX && t.CursorY == restY;
                                             }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/bars.png");
    // The bottom-left bar shows the hovered region's terrain.
    EXPECT_NE(barsCaption(tree, "GUIBottomLeft.lb_region_Terrain"), "No Terrain");
    xscreen::TShot reference;
    ASSERT_TRUE(xscreen::RenderProgramFrame(
        barsPrepare, reference, 25,
        {"ORB_FRAME_BENCH=window", "ORB_FRAME_BENCH_ENTRY=bars",
         std::string("ORB_FRAME_BENCH_GAME=") + barsGame, "ORB_FRAME_BENCH_WARMUP=3",
         "ORB_FRAME_BENCH_FRAMES=3", "ORB_FRAME_BENCH_VIEW_X=" + std::to_string(tree.ViewX),
         "ORB_FRAME_BENCH_VIEW_Y=" + std::to_string(tree.ViewY),
         "ORB_FRAME_BENCH_VIEW_ZOOM=" + std::to_string(tree.Zoom),
         "ORB_FRAME_BENCH_POINTER_X=" + std::to_string(tree.CursorX),
         "ORB_FRAME_BENCH_POINTER_Y=" + std::to_string(tree.CursorY)}));
    reference.SavePng(xscreen::ShotFolder() + "/bars-reference.png");
    ASSERT_EQ(reference.Width, place.Width);
    ASSERT_EQ(reference.Height, place.Height);
    for (const char* form : barsForms) {
        const xscreen::TDumpedWidget* bar = tree.Find(form);
        ASSERT_NE(bar, nullptr) << form;
        EXPECT_TRUE(bar->Visible) << form;
        EXPECT_TRUE(xscreen::ColoursNear(shot.At(place.X + bar->X + 2, place.Y + bar->Y + 2),
                                         barsBackColour, 8))
            << form << " at " << bar->X << "," << bar->Y;
        // The off-screen frame shows the window's view with the pointer
        // where the window's rests, so the bars that show what it hovers
        // (the bottom-left one its region) are compared whole too.
        const int64_t differing = barsDiffering(shot, place, reference, tree, *bar);
        EXPECT_LE(differing * 100, int64_t{bar->Width} * bar->Height * 2)
            << form << ": " << differing << " pixels differ from the off-screen frame";
    }

    // A stack of the player hovered: its hint in the tooltip window, its
    // letters in the colours the label drew them with. "R" (the next land
    // stack) brings the view to one, clear of the bars.
    const auto ownInside = [&](const xscreen::TWidgetTree& t) {
        std::vector<xscreen::TDumpedStack> own;
        for (const xscreen::TDumpedStack& s : t.Stacks)
            if (s.Own && s.X >= 120 && s.Y >= 120 && s.X + s.Width < place.Width - 120 &&
                s.Y + s.Height < place.Height - 160)
                own.push_back(s);
        return own;
    };
    ASSERT_TRUE(run.Key(place, restX, restY, "r"));
    ASSERT_TRUE(
        xscreen::WaitForTree(run, dump.path(), tree,
                             [&](const xscreen::TWidgetTree& t) { return !ownInside(t).empty(); }))
        << run.Why << " (no counter of the player's stacks inside the window)";
    const auto tipLettered = [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
        std::set<uint32_t> colours;
        for (const xscreen::TDumpedRun& r : t.RunsOf("GUITooltip.lb1"))
            colours.insert(r.Colour >> 8);
        int32_t lettering = 0;
        for (int32_t yy = t.Tip.Y; yy < t.Tip.Y + t.Tip.Height; ++yy)
            for (int32_t xx = t.Tip.X; xx < t.Tip.X + t.Tip.Width; ++xx)
                lettering += std::any_of(colours.begin(), colours.end(), [&](uint32_t c) {
                    return xscreen::ColoursNear(s.At(place.X + xx, place.Y + yy), c, 24);
                });
        return lettering > 30;
    };
    xscreen::TDumpedStack target;
    const bool hinted = xscreen::HoverStackHint(run, dump.path(), place, ownInside, tipLettered,
                                                tree, shot, target);
    shot.SavePng(xscreen::ShotFolder() + "/bars-hint.png");
    ASSERT_TRUE(hinted) << run.Why << " (tooltip at " << tree.Tip.X << "," << tree.Tip.Y
                        << " shown over " << tree.Tip.Picked << ": " << tree.Tip.Text << ")";
    // In the tooltip window, which shows the hint's lines with their colour
    // codes read, not shown.
    EXPECT_TRUE(tree.Tip.Window);
    EXPECT_TRUE(tree.StateActive(barsStTooltip));
    const xscreen::TDumpedWidget* tip = tree.Find("GUITooltip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->Visible);
    EXPECT_EQ(tip->X, tree.Tip.X);
    EXPECT_EQ(tip->Y, tree.Tip.Y);
    EXPECT_FALSE(tree.RunsOf("GUITooltip.lb1").empty());
    for (const xscreen::TDumpedRun& r : tree.RunsOf("GUITooltip.lb1"))
        EXPECT_EQ(r.Text.find("color="), std::string::npos) << r.Text;

    // Ctrl+F, "d", "e", Enter: the finder names the one region, and the
    // map's view is centred on it (Deepholt, at 2300, 1700 of the map).
    // Enter has no action of its own in the finder (only the rename
    // dialogs and the quit question take it); the accept button then
    // closes it with the map left there.
    const auto centredOnDeepholt = [](const xscreen::TWidgetTree& t) {
        const int32_t zoom = std::max(t.Zoom, 1);
        return std::abs(t.ViewWidth / 2 * 100 / zoom - t.ViewX - 2300) <= 2 &&
               std::abs(t.ViewHeight / 2 * 100 / zoom - t.ViewY - 1700) <= 2;
    };
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + restX, place.Y + restY));
    ASSERT_TRUE(run.Key(place, restX, restY, "f", {"Control_L"}));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
        return t.StateActive(barsStRegionFinder);
    })) << run.Why;
    EXPECT_FALSE(centredOnDeepholt(tree)) << "the view was on the region before the search";
    // The entry takes one typed character a frame: each letter is seen
    // before the next one is typed.
    for (const std::string typed : {"d", "de"}) {
        ASSERT_TRUE(run.Key(place, restX, restY, typed.substr(typed.size() - 1)));
        ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree,
                                         [&](const xscreen::TWidgetTree& t) {
                                             return barsCaption(t, "GUIRegionFinder.lbTextInput") ==
                                                    typed;
                                         }))
            << run.Why << " (typed: " << barsCaption(tree, "GUIRegionFinder.lbTextInput") << ")";
    }
    ASSERT_TRUE(run.Key(place, restX, restY, "Return"));
    ASSERT_TRUE(xscreen::WaitForTree(
        run, dump.path(), tree,
        [&](const xscreen::TWidgetTree& t) {
            return barsCaption(t, "GUIRegionFinder.lbTextInput") == "de" &&
                   barsCaption(t, "GUIRegionFinder.lbMessage").find("Deepholt") !=
                       std::string::npos &&
                   centredOnDeepholt(t);
        }))
        << run.Why << " (typed: " << barsCaption(tree, "GUIRegionFinder.lbTextInput") << "; view "
        << tree.ViewX << "," << tree.ViewY << " at zoom " << tree.Zoom << ")";
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/bars-finder.png");
    ASSERT_TRUE(xscreen::PressWidget(run, dump.path(), place, "GUIRegionFinder.btnAccept", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
        return !t.StateActive(barsStRegionFinder);
    })) << run.Why;
    EXPECT_TRUE(centredOnDeepholt(tree))
        << "view " << tree.ViewX << "," << tree.ViewY << " at zoom " << tree.Zoom;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/bars-found.png");

    // The top right bar's end-turn button: the turn is resolved day by day
    // with the progress ring stepping along, and the bar then shows the
    // next turn's date.
    ASSERT_TRUE(
        xscreen::PressWidget(run, dump.path(), place, "GUITopRight.btn_act_EndTurn", nullptr))
        << run.Why;
    std::set<int32_t> ringPlaces;
    const auto turnEnd = Clock::now() + std::chrono::seconds(180);
    while (Clock::now() < turnEnd) {
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
            << run.Why;
        if (tree.StateActive(barsStProgress))
            if (const xscreen::TDumpedWidget* ring = tree.Find("GUIProgress.imgRing");
                ring && ring->Visible)
                ringPlaces.insert(ring->X);
        if (tree.Turn > startTurn) break;
    }
    if (tree.Turn <= startTurn && xscreen::GrabRoot(run.Display(), shot))
        shot.SavePng(xscreen::ShotFolder() + "/bars-turn-not-ended.png");
    ASSERT_GT(tree.Turn, startTurn)
        << "the turn did not end (day " << tree.Day << ", status \"" << tree.Status << "\")";
    EXPECT_GE(ringPlaces.size(), 2u) << "the progress ring did not move";
    ASSERT_TRUE(xscreen::WaitForTree(
        run, dump.path(), tree,
        [&](const xscreen::TWidgetTree& t) {
            const std::string date = barsCaption(t, "GUITopRight.lb_Date");
            return !t.StateActive(barsStProgress) && !date.empty() && date != firstDate;
        }))
        << run.Why << " (the date still reads " << barsCaption(tree, "GUITopRight.lb_Date") << ")";
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/bars-after-turn.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace
