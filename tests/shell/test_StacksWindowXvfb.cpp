// The demo game's map as a person sees it on a virtual display: the
// player's stack counters where the map put them, a stack's hint under the
// pointer, and the turn ended with Ctrl+F9 resolved day by day in the
// window; the files that turn leaves are those `orb host` leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/BackgroundTurn.h"
#include "shell/DemoGameWindow.h"
#include "shell/FrontEndPictures.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/GameFiles.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* stacksGame = "Demo/Demo~KSH.trn";

// The selected stack's counter pulses: each channel c becomes
// (p + 3c) / 4 for one pulse value p of 0 to 255.
bool stacksPulsed(uint32_t shown, uint32_t colour) {
    const auto ch = [](uint32_t v, int shift) { return int32_t((v >> shift) & 0xFF); };
    const int32_t p = 4 * ch(shown, 16) - 3 * ch(colour, 16);
    if (p < -8 || p > 263) return false;
    for (int shift = 0; shift <= 8; shift += 8)
        if (std::abs((p + 3 * ch(colour, shift)) / 4 - ch(shown, shift)) > 4) return false;
    return true;
}

// A counter drawn darker (a stack of the selected stack's cell dims with
// its pulse): every channel scaled by one factor of 0.5 to 1.
bool stacksDimmed(uint32_t shown, uint32_t colour) {
    const auto ch = [](uint32_t v, int shift) { return double((v >> shift) & 0xFF); };
    const double k = ch(shown, 16) / std::max(1.0, ch(colour, 16));
    if (k < 0.5 || k > 1.0) return false;
    for (int shift = 0; shift <= 8; shift += 8)
        if (std::abs(ch(colour, shift) * k - ch(shown, shift)) > 4) return false;
    return true;
}

// The counter's flag: a nation's letters on its colour, the colour alone
// at the picture's upper left (the manifest's flat point and the margin of
// its letters).
bool stacksFlagColour(const scengen::TPictureManifest& manifest, const std::string& picture,
                      uint32_t& colour) {
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
    if (!p || p->Style != "letters" || p->Colours.empty()) return false;
    colour = p->Colours[0];
    return true;
}

struct TStacksSample {
    int32_t Frame, Day;
    std::string Status;
};

// The window's screen beside the program's off-screen frame of the same
// view, pointer and game: the pixels that differ, over the window but the
// selected stack's counter and those it overlaps (it pulses in the window
// and is not selected off-screen), in the whole and inside each other
// counter the tree shows.
struct TStacksComparison {
    int64_t Compared = 0, Differing = 0;
    int32_t Counters = 0, CountersDiffering = 0;
    std::string Detail;
};

TStacksComparison stacksCompare(const xscreen::TShot& shot, const xscreen::TPlace& place,
                                const xscreen::TShot& reference, const xscreen::TWidgetTree& tree) {
    TStacksComparison c;
    std::vector<xscreen::TDumpedStack> left;
    for (const xscreen::TDumpedStack& s : tree.Stacks)
        if (s.Selected) left.push_back(s);
    for (const xscreen::TDumpedStack& s : tree.Stacks)
        for (const xscreen::TDumpedStack& sel : std::vector<xscreen::TDumpedStack>(left))
            if (!s.Selected && s.X < sel.X + sel.Width && sel.X < s.X + s.Width &&
                s.Y < sel.Y + sel.Height && sel.Y < s.Y + s.Height)
                left.push_back(s);
    const auto leftOut = [&](int32_t x, int32_t y) {
        return std::any_of(left.begin(), left.end(), [&](const xscreen::TDumpedStack& s) {
            return x >= s.X - 4 && y >= s.Y - 4 && x < s.X + s.Width + 4 && y < s.Y + s.Height + 4;
        });
    };
    const auto differs = [&](int32_t x, int32_t y) {
        return !xscreen::ColoursNear(shot.At(place.X + x, place.Y + y), reference.At(x, y), 24);
    };
    for (int32_t y = 0; y < place.Height; ++y)
        for (int32_t x = 0; x < place.Width; ++x) {
            if (leftOut(x, y)) continue;
            ++c.Compared;
            c.Differing += differs(x, y);
        }
    for (const xscreen::TDumpedStack& s : tree.Stacks) {
        if (s.X < 0 || s.Y < 0 || s.X + s.Width > place.Width || s.Y + s.Height > place.Height ||
            s.Width <= 0 || s.Height <= 0 || leftOut(s.X + s.Width / 2, s.Y + s.Height / 2))
            continue;
        int64_t n = 0;
        for (int32_t y = s.Y; y < s.Y + s.Height; ++y)
            for (int32_t x = s.X; x < s.X + s.Width; ++x) n += differs(x, y);
        ++c.Counters;
        if (n * 20 > int64_t{s.Width} * s.Height) {
            ++c.CountersDiffering;
            c.Detail += " " + std::to_string(s.UID) + " (" + std::to_string(n) + " pixels)";
        }
    }
    return c;
}

// The off-screen frame of the demo game's map (the entry of the frame
// benchmark's table, its game below Saves) at the tree's view with the
// pointer where the window's rests; prepare lays the window's folder's
// game files over it when given.
bool stacksReference(const xscreen::TWidgetTree& tree, const std::string& entry,
                     const std::vector<std::string>& more,
                     const std::function<void(const std::string&)>& prepare,
                     xscreen::TShot& reference) {
    std::vector<std::string> env{"ORB_FRAME_BENCH=window", "ORB_FRAME_BENCH_ENTRY=" + entry,
                                 std::string("ORB_FRAME_BENCH_GAME=") + stacksGame,
                                 // A round of the stacks' position updates (once in
                                 // 100 frames each), as the window has had.
                                 "ORB_FRAME_BENCH_WARMUP=110", "ORB_FRAME_BENCH_FRAMES=3",
                                 "ORB_FRAME_BENCH_VIEW_X=" + std::to_string(tree.ViewX),
                                 "ORB_FRAME_BENCH_VIEW_Y=" + std::to_string(tree.ViewY),
                                 "ORB_FRAME_BENCH_VIEW_ZOOM=" + std::to_string(tree.Zoom),
                                 "ORB_FRAME_BENCH_POINTER_X=" + std::to_string(tree.CursorX),
                                 "ORB_FRAME_BENCH_POINTER_Y=" + std::to_string(tree.CursorY)};
    env.insert(env.end(), more.begin(), more.end());
    return xscreen::RenderProgramFrame(
        [&](const std::string& folder) {
            xscreen::WriteScreenFileOptions(folder);
            xscreen::SetLastPlayedGame(folder, stacksGame);
            if (prepare) prepare(folder);
        },
        reference, 400, env);
}

// The screen against the off-screen frame: at most 1 % of the window's
// pixels differ and every counter the tree shows (but the selected one's)
// looks as off-screen; both frames are kept for a person to look at.
void stacksExpectLikeReference(const xscreen::TShot& shot, const xscreen::TPlace& place,
                               const xscreen::TShot& reference, const xscreen::TWidgetTree& tree,
                               const std::string& name) {
    shot.SavePng(xscreen::ShotFolder() + "/stacks-" + name + ".png");
    reference.SavePng(xscreen::ShotFolder() + "/stacks-" + name + "-reference.png");
    ASSERT_EQ(reference.Width, place.Width);
    ASSERT_EQ(reference.Height, place.Height);
    const TStacksComparison c = stacksCompare(shot, place, reference, tree);
    EXPECT_LE(c.Differing * 100, c.Compared) << name << ": " << c.Differing << " of " << c.Compared
                                             << " pixels differ from the off-screen frame";
    EXPECT_EQ(c.CountersDiffering, 0)
        << name << ": counters unlike the off-screen frame:" << c.Detail << " (of " << c.Counters
        << ")";
}

// Ctrl+F9 over the point of the window, then the dumped trees until the
// turn after the tree's: one sample each; the last tree in tree. The turn
// is paused on the first day seen (the host's pause) while the screen is
// compared with the off-screen frame of the same turn paused on that day,
// and let go again.
void stacksEndTheTurn(xscreen::TWindowRun& run, const std::string& dumpFolder,
                      const xscreen::TPlace& place, int32_t x, int32_t y,
                      xscreen::TWidgetTree& tree, std::vector<TStacksSample>& samples,
                      bool compareHeldDay) {
    const int32_t startTurn = tree.Turn;
    ASSERT_TRUE(run.Key(place, x, y, "F9", {"Control_L"}));
    bool held = !compareHeldDay;
    // A slow machine resolves the demo turn's days in minutes: the limit
    // only ends a turn that never ends.
    const auto turnEnd = Clock::now() + std::chrono::seconds(600);
    while (Clock::now() < turnEnd) {
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, dumpFolder, tree, std::chrono::seconds(60)))
            << run.Why;
        samples.push_back({tree.Frame, tree.Day, tree.Status});
        if (tree.Day >= 1 && !held) {
            held = true;
            ASSERT_TRUE(xscreen::RequestWidgetTree(run, dumpFolder, tree, std::chrono::seconds(60),
                                                   {"hold\t1"}))
                << run.Why;
            const int32_t day = tree.Day;
            ASSERT_GE(day, 1);
            // The day's processing line lasts 2 s; the messages box then
            // shows the phase's text, as off-screen.
            xscreen::TShot shot;
            ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dumpFolder, tree, shot,
                                                     [&](const xscreen::TWidgetTree& t) {
                                                         return t.Day == day && t.Status.empty() &&
                                                                t.MapRegions > 0;
                                                     }))
                << run.Why << " (day " << tree.Day << ", status \"" << tree.Status << "\")";
            xscreen::TShot reference;
            ASSERT_TRUE(stacksReference(tree, "stacksheld",
                                        {"ORB_FRAME_BENCH_DAY=" + std::to_string(day)}, nullptr,
                                        reference));
            stacksExpectLikeReference(shot, place, reference, tree, "held-day");
            ASSERT_TRUE(xscreen::RequestWidgetTree(run, dumpFolder, tree, std::chrono::seconds(60),
                                                   {"hold\t0"}))
                << run.Why;
        }
        if (tree.Turn > startTurn) return;
    }
    FAIL() << "the turn did not end";
}

class StacksWindowXvfb : public xscreen::DemoGameWindow {};

TEST_F(StacksWindowXvfb, TheMapShowsTheStacksTheirHintAndTheTurnResolvedDayByDay) {
    // The map shows the player's stacks: "R" (the next land stack) selects
    // one and brings the view to it; then the screen of a frame that drew
    // the map's regions and the counters, held while it was taken.
    ASSERT_TRUE(ContinueScreenFiles(stacksGame)) << run.Why;
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "r"));
    xscreen::TWidgetTree tree;
    const auto ownFlags = [&](const xscreen::TWidgetTree& t) {
        std::vector<xscreen::TDumpedStack> flags;
        uint32_t colour = 0;
        for (const xscreen::TDumpedStack& s : t.Stacks)
            if (s.Own && stacksFlagColour(manifest, s.Picture, colour)) flags.push_back(s);
        return flags;
    };
    const bool mapShown = xscreen::WaitForSteadyScreen(
        run, dump.path(), tree, shot,
        [&](const xscreen::TWidgetTree& t) { return t.MapRegions > 0 && !ownFlags(t).empty(); });
    shot.SavePng(xscreen::ShotFolder() + "/stacks-map.png");
    std::string seen;
    for (const xscreen::TDumpedStack& s : tree.Stacks)
        seen += " " + std::to_string(s.UID) + (s.Own ? "+" : "-") + s.Picture;
    ASSERT_TRUE(mapShown) << run.Why << " (regions drawn: " << tree.MapRegions
                          << "; counters:" << seen << ")";
    const int32_t startTurn = tree.Turn;

    // Each counter that no other counter covers and that lies inside the
    // window shows its flag's colour near its upper left corner.
    int32_t looked = 0, shown = 0;
    for (const xscreen::TDumpedStack& s : ownFlags(tree)) {
        bool covered = false;
        for (const xscreen::TDumpedStack& o : tree.Stacks)
            covered = covered || (o.UID != s.UID && o.X < s.X + s.Width && s.X < o.X + o.Width &&
                                  o.Y < s.Y + s.Height && s.Y < o.Y + o.Height);
        const int32_t px = s.X + std::max(2, s.Width / 8), py = s.Y + std::max(2, s.Height / 8);
        if (covered || px < 40 || py < 40 || px >= place.Width - 40 || py >= place.Height - 40)
            continue;
        uint32_t colour = 0;
        stacksFlagColour(manifest, s.Picture, colour);
        ++looked;
        const uint32_t at = shot.At(place.X + px, place.Y + py);
        if (xscreen::ColoursNear(at, colour, 8) || stacksPulsed(at, colour) ||
            stacksDimmed(at, colour))
            ++shown;
        else
            ADD_FAILURE() << s.Picture << " of stack " << s.UID << " at " << px << "," << py
                          << " shows " << std::hex << shot.At(place.X + px, place.Y + py);
    }
    EXPECT_GT(looked, 0) << "no counter of the player's stacks in the clear";

    // The pointer over a stack: the game object reports it, and the old
    // tooltip box (black, its lines in "colToolTip") opens beside it with
    // the stack's hint, not the region's tooltip. A counter well inside
    // the window, not the selected one if another is.
    const auto inside = [&](const xscreen::TWidgetTree& t) {
        std::vector<xscreen::TDumpedStack> flags;
        for (const xscreen::TDumpedStack& s : ownFlags(t))
            if (s.X >= 40 && s.Y >= 40 && s.X + s.Width < place.Width - 40 &&
                s.Y + s.Height < place.Height - 40)
                flags.push_back(s);
        std::stable_partition(flags.begin(), flags.end(),
                              [](const xscreen::TDumpedStack& s) { return !s.Selected; });
        return flags;
    };
    const uint32_t tipColour = 0xF4E2AB;  // "colToolTip" of the module's settings
    const auto tipShown = [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedTip& tip = t.Tip;
        if (s.At(place.X + tip.X + 2, place.Y + tip.Y + 2) != 0) return false;
        int32_t lettering = 0;
        for (int32_t yy = tip.Y; yy < std::min(tip.Y + tip.Height, place.Height); ++yy)
            for (int32_t xx = tip.X; xx < std::min(tip.X + tip.Width, place.Width); ++xx)
                lettering += xscreen::ColoursNear(s.At(place.X + xx, place.Y + yy), tipColour, 24);
        return lettering > 30;
    };
    xscreen::TDumpedStack target;
    const bool hinted =
        xscreen::HoverStackHint(run, dump.path(), place, inside, tipShown, tree, shot, target);
    shot.SavePng(xscreen::ShotFolder() + "/stacks-hint.png");
    ASSERT_TRUE(hinted) << run.Why << " (tooltip at " << tree.Tip.X << "," << tree.Tip.Y
                        << " shown over " << tree.Tip.Picked << ": " << tree.Tip.Text << ")";
    EXPECT_FALSE(tree.Tip.Window);
    // Beside the cursor, as the old box goes where it fits.
    if (tree.CursorX + 35 + tree.Tip.Width < place.Width - 15) {
        EXPECT_EQ(tree.Tip.X, tree.CursorX + 35);
    }
    if (tree.CursorY + 20 + tree.Tip.Height < place.Height - 15) {
        EXPECT_EQ(tree.Tip.Y, tree.CursorY + 20);
    }
    const int32_t hx = tree.CursorX, hy = tree.CursorY;

    // Ctrl+F9 ends the turn: the days advance on every third frame with
    // the processing line, and the turn-start line follows the last day.
    std::vector<TStacksSample> samples;
    stacksEndTheTurn(run, dump.path(), place, hx, hy, tree, samples, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(tree.Turn, startTurn + 1);
    int32_t days = 0, lines = 0;
    const TStacksSample* first = nullptr;
    for (const TStacksSample& s : samples) {
        if (s.Day < 1) continue;
        days = std::max(days, s.Day);
        // The day's line lasts 2 s: a day that takes longer (the held one,
        // or any on a slow machine) shows no line after it.
        if (!s.Status.empty()) {
            EXPECT_NE(s.Status.find("Resolving the turn... day: " + std::to_string(s.Day) + "/"),
                      std::string::npos)
                << s.Status;
            ++lines;
        }
        if (!first) first = &s;
        // One day a third frame at most.
        EXPECT_LE(s.Day - first->Day, (s.Frame - first->Frame) / 3 + 1)
            << "day " << s.Day << " at frame " << s.Frame;
    }
    EXPECT_GE(days, 1) << "no day of the turn was seen";
    EXPECT_GE(lines, 1) << "no day's processing line was seen";
    EXPECT_NE(tree.Status.find("A new turn begins: "), std::string::npos) << tree.Status;
    // The new turn as its saved game shows it off-screen, once its line
    // (5 s) is gone.
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot,
                                             [&](const xscreen::TWidgetTree& t) {
                                                 return t.Turn == startTurn + 1 &&
                                                        t.Status.empty() && t.MapRegions > 0;
                                             }))
        << run.Why << " (status \"" << tree.Status << "\")";
    const fs::path saves = fs::path(run.Folder()) / "Zyv/Saves/Demo";
    xscreen::TShot reference;
    ASSERT_TRUE(stacksReference(
        tree, "stacks100", {},
        [&](const std::string& folder) {
            fs::copy(saves, fs::path(folder) / "Zyv/Saves/Demo",
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        },
        reference));
    stacksExpectLikeReference(shot, place, reference, tree, "after-turn");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

// The turn resolved in a window (stacks, hints and music on) leaves the
// files `orb host` leaves on the same game: the frames place the stacks on
// the map without writing their saved positions, a battle's summary keeps
// its region's point rather than the window's view, and a stack's hide
// value asked by a frame between two days is not kept past a change of its
// inputs. Both sets stay in the build folder (window-xvfb/turn-window and
// turn-host) for a person to compare.
TEST_F(StacksWindowXvfb, TheTurnEndedInAWindowLeavesTheFilesOfBackgroundHosting) {
    ASSERT_TRUE(ContinueScreenFiles(stacksGame)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
        << run.Why;
    std::vector<TStacksSample> samples;
    stacksEndTheTurn(run, dump.path(), place, place.Width / 2, place.Height / 2, tree, samples,
                     false);
    if (HasFatalFailure()) return;
    xscreen::TShot shot;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    const std::map<std::string, std::string> window =
        orbtest::GameFilesIn(fs::path(run.Folder()) / "Zyv/Saves/Demo");
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
    // The host reads the options the window had: a battle records what the
    // screen files' interface records.
    const auto sameOptions = [](const std::string& hosted) {
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(hosted + "Zyv", orbtest::fixture("screenfile"), why))
            << why;
    };
    xscreen::ExpectFilesOfBackgroundHosting(
        window, xscreen::BackgroundTurnFiles(stacksGame, sameOptions), "turn");
}

}  // namespace
