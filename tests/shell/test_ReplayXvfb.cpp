// The replay of a hosted turn in the program's window on a virtual display,
// as a person watches it: the demo's turn hosted by `orb host` with
// replays on, the main menu's Replay, the file picker's line of that
// replay, then played: the first day shows at the clock's frame 20, and
// stepping back past day 0 with the control panel holds the replay at day
// 0 with nothing of it lost.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/Files.h"
#include "shell/ModuleOverlay.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// The file picker's picture (480 x 360) centred in the 1280 x 720 window;
// its first line at (24, 48) on it.
constexpr int32_t rpxLineX = (1280 - 480) / 2 + 24, rpxLineY = (720 - 360) / 2 + 48;

// The regions of each day's battles, as the hosted turn's battle log says.
using TBattleDays = std::map<int32_t, std::set<int32_t>>;

// The screen-file windows with replays recorded and the view centred on
// each day's battle; the demo's turn hosted there by the program itself,
// its battles read from the log it left.
void replayPrepare(const std::string& folder, TBattleDays& battles) {
    xscreen::WriteScreenFileOptions(folder);
    const std::string options = folder + "Zyv/Settings/General.opt";
    std::string base;
    plat::readFile(options, base);
    plat::writeFile(
        options, orbtest::MergeOptionText(base, "inoReplay = 1\r\nReplayCenterOnBattle = 1\r\n"));
    const pid_t host = xscreen::Spawn({folder + "orb", "host", "Demo/Demo~KSH.trn"},
                                      {"SDL_AUDIODRIVER=dummy"}, folder + "host.out");
    ASSERT_GT(host, 0);
    ASSERT_EQ(xscreen::WaitExit(host, std::chrono::seconds(120)), 0);
    ASSERT_TRUE(plat::regularFileExists(folder + "Zyv/Saves/Demo/Replay_KSH.rpl"));
    std::string log;
    plat::readFile(folder + "Zyv/Logs/!BattleLog.txt", log);
    const std::regex line("Battle in ([0-9]+) [^\\r\\n]* Day: ([0-9]+) Round: 0");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
         ++it)
        battles[std::stoi((*it)[2])].insert(std::stoi((*it)[1]));
}

TEST(ReplayXvfb, TheHostedTurnChosenPlayedAndHeldAtDayZero) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    TBattleDays battles;
    xscreen::TWidgetCheck check;
    ASSERT_TRUE(check.Start([&](const std::string& folder) { replayPrepare(folder, battles); }))
        << check.Run.Why;
    ASSERT_GE(battles.size(), 2u) << "the hosted turn fought battles on fewer than two days";
    xscreen::TWindowRun& run = check.Run;
    const xscreen::TPlace& place = check.Place;
    const std::string& dump = check.Folder();
    xscreen::TWidgetTree tree;
    const auto state = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
    };
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };

    // Replay on the main menu: the file picker lists the turn's replay.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(
        xscreen::ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", "Replay", place, x, y));
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, state(stFilePick))) << run.Why;
    // Its line: the replay shown paused at day 0, the map drawn.
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, rpxLineX + 40, rpxLineY + 14, state(stReplay)))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree,
                                     [](const xscreen::TWidgetTree& t) { return t.ReplayShown; }))
        << run.Why << "; shown " << tree.ReplayShown << ", regions drawn " << tree.MapRegions
        << "; " << xscreen::TreeState(tree);
    EXPECT_EQ(tree.ReplayDay, 0);
    EXPECT_EQ(tree.ReplayFrame, 0);
    EXPECT_EQ(tree.ReplayMode, 0);
    check.Shot = xscreen::TShot();
    ASSERT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60))) << run.Why;
    check.SaveShot("replay-day0");

    // Space plays it: every tree before the clock's frame 20 shows day 0,
    // the first from frame 20 day 1; the view has moved onto a region of
    // that day's battles.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    std::string seen;
    const bool played = xscreen::WaitForTree(run, dump, tree, [&](const xscreen::TWidgetTree& t) {
        seen += " " + std::to_string(t.ReplayFrame) + ":" + std::to_string(t.ReplayDay);
        if (t.ReplayFrame < 20) EXPECT_EQ(t.ReplayDay, 0) << "frame " << t.ReplayFrame;
        return t.ReplayFrame >= 20;
    });
    ASSERT_TRUE(played) << run.Why << seen;
    EXPECT_EQ(tree.ReplayMode, 1);
    EXPECT_EQ(tree.ReplayDay, tree.ReplayFrame / 20) << seen;
    ASSERT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60))) << run.Why;
    check.SaveShot("replay-day1");
    // Paused, then the control panel's step back, again and again past
    // day 0: held at day 0, the replay and its map still there.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayMode == 0;
    })) << run.Why;
    // Each press steps one day back; at day 0 the button is gone, and a
    // press where it was changes nothing.
    xscreen::TDumpedPart back;
    for (int32_t step = 0; step < 40; ++step) {
        const xscreen::TDumpedPart* shown = nullptr;
        for (const xscreen::TDumpedPart& p : tree.Parts)
            if (p.Picture == "RpRewindN.png" || p.Picture == "RpRewindH.png") shown = &p;
        if (!shown) break;
        back = *shown;
        const int32_t before = tree.ReplayDay;
        ASSERT_TRUE(xscreen::PressAt(run, dump, place, back.X + back.Width / 2,
                                     back.Y + back.Height / 2, held))
            << run.Why;
        ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [&](const xscreen::TWidgetTree& t) {
            return t.ReplayDay == before - 1 || t.ReplayDay == 0;
        })) << run.Why;
    }
    ASSERT_GT(back.Width, 0) << "the control panel showed no step back";
    ASSERT_TRUE(
        xscreen::PressAt(run, dump, place, back.X + back.Width / 2, back.Y + back.Height / 2, held))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayDay == 0;
    })) << run.Why;
    EXPECT_TRUE(tree.ReplayShown);
    EXPECT_TRUE(tree.StateActive(stReplay));
    EXPECT_EQ(tree.ReplayFrame, 0);
    ASSERT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60))) << run.Why;
    check.SaveShot("replay-held-at-day0");
    // Played again from there: day 1 comes back.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayDay >= 1;
    })) << run.Why;
    EXPECT_EQ(run.MainLog().find("[Critical"), std::string::npos);
    EXPECT_TRUE(check.Stop());
}

}  // namespace
