// The older screens' battle report in the program's window while a turn is
// resolved, as a person watches it on a virtual display: with the option
// that opens each battle of the player (tests/fixtures/watchedbattle), the
// battle the Keshan lancers fight at Clanhold early in the demo turn opens
// the screen "BATTLEREPORT" (its parchment at its corner); no day passes
// while it is open, Escape closes it and the turn goes on to its end; the
// files the turn leaves are those `orb host` leaves on the same game.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "shell/BackgroundTurn.h"
#include "shell/DemoGameWindow.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* srxGame = "Demo/Demo~KSH.trn";
// The screen picture's colour, shown alone at its (2, 2).
constexpr uint32_t srxParchment = 0xD2C29A;
// Frames the report is watched for: at a hundred frames a second a day
// would pass every third one.
constexpr int32_t srxHeldFrames = 60;

class ScreenReportXvfb : public xscreen::DemoGameWindow {
protected:
    bool tree(xscreen::TWidgetTree& t) {
        return xscreen::RequestWidgetTree(run, folder(), t, std::chrono::seconds(60));
    }
};

TEST_F(ScreenReportXvfb, AWatchedBattlesReportHoldsTheTurnUntilClosedAndLeavesTheHostsFiles) {
    ASSERT_TRUE(Continue([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        xscreen::SetLastPlayedGame(folder, srxGame);
        std::string why;
        EXPECT_TRUE(
            orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("watchedbattle"), why))
            << why;
    })) << run.Why;
    xscreen::TWidgetTree t;
    ASSERT_TRUE(tree(t)) << run.Why;
    const int32_t startTurn = t.Turn;
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F9", {"Control_L"}));

    // The battle's report opens while the turn is resolved. A slow machine
    // resolves the demo turn's days in minutes: the limit only ends a wait
    // that never ends.
    const auto limit = Clock::now() + std::chrono::seconds(600);
    while (Clock::now() < limit && !t.Screen("BattleReport") && t.Turn == startTurn)
        ASSERT_TRUE(tree(t)) << run.Why;
    const xscreen::TDumpedScreen* report = t.Screen("BattleReport");
    ASSERT_NE(report, nullptr) << "no report seen (day " << t.Day << ", turn " << t.Turn << ")";
    ASSERT_EQ(t.Turn, startTurn);
    const int32_t day = t.Day, opened = t.Frame;
    const int32_t left = report->X, top = report->Y;

    // Held: frame after frame, the same day under the report.
    while (t.Frame < opened + srxHeldFrames) {
        ASSERT_TRUE(tree(t)) << run.Why;
        ASSERT_NE(t.Screen("BattleReport"), nullptr) << "closed at frame " << t.Frame;
        ASSERT_EQ(t.Day, day) << "a day passed under the report at frame " << t.Frame;
    }
    xscreen::TShot shot;
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), t, shot,
        [](const xscreen::TWidgetTree& w) { return w.Screen("BattleReport") != nullptr; }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/screen-report-held.png");
    EXPECT_EQ(shot.At(place.X + left + 2, place.Y + top + 2), srxParchment);
    EXPECT_EQ(t.Day, day);

    // Escape closes it; the turn goes on to its end.
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
    int32_t closedDay = day;
    while (Clock::now() < limit && t.Turn == startTurn) {
        ASSERT_TRUE(tree(t)) << run.Why;
        // A battle of a later day opens its own report: closed too, once.
        if (t.Screen("BattleReport") && t.Day > closedDay) {
            closedDay = t.Day;
            ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
        }
    }
    ASSERT_EQ(t.Turn, startTurn + 1) << "the turn did not end (day " << t.Day << ")";
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    const std::map<std::string, std::string> window =
        orbtest::GameFilesIn(fs::path(run.Folder()) / "Zyv/Saves/Demo");
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
    xscreen::ExpectFilesOfBackgroundHosting(window, xscreen::BackgroundTurnFiles(srxGame),
                                            "watched-turn");
}

}  // namespace
