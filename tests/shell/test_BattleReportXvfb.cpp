// A watched battle's report in the program's window while a turn is
// resolved, as a person watches it on a virtual display. With the option
// that opens each battle of the player (tests/fixtures/watchedbattle), the
// first battle the Keshan fight in the demo turn opens its report, and no
// day passes while it is open; a later day's battle opens its own once the
// first is closed:
// - on the older screens, the screen "BATTLEREPORT" (its parchment at its
//   corner); Escape closes it, the turn goes on to its end and leaves the
//   files `orb host` leaves on the same game;
// - with the new windows, the battle summary; its switch leads to the
//   advanced report, whose state menu shows the first round, and the
//   report's switch leads back, and its log button opens the battle log
//   (the battle and its units named); Escape closes them, the turn goes on
//   and leaves the files of background hosting too.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/BackgroundTurn.h"
#include "shell/DemoGameWindow.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* brxGame = "Demo/Demo~KSH.trn";
// The screen picture's colour, shown alone at its (2, 2).
constexpr uint32_t brxParchment = 0xD2C29A;
// The report windows' states: the older screen, the advanced report, the
// summary, the battle log.
constexpr int32_t brxStScreen = 14, brxStReport = 89, brxStSummary = 90, brxStLog = 40;
// Frames a report is watched for: at a hundred frames a second a day
// would pass every third one.
constexpr int32_t brxHeldFrames = 60;

bool brxIn(const xscreen::TWidgetTree& t, int32_t state) {
    for (int32_t s : t.States)
        if (s == state) return true;
    return false;
}

bool brxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible;
}

class BattleReportXvfb : public xscreen::DemoGameWindow {
protected:
    bool tree(xscreen::TWidgetTree& t) {
        return xscreen::RequestWidgetTree(run, folder(), t, std::chrono::seconds(60));
    }
    // The game of the check continued with the battles' option laid over
    // what setUp lays.
    bool start(const std::function<void(const std::string&)>& setUp) {
        return Continue([&setUp](const std::string& folder) {
            setUp(folder);
            std::string why;
            EXPECT_TRUE(
                orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("watchedbattle"), why))
                << why;
        });
    }
    // Ctrl+F9, then the trees until a report's state is set while the turn
    // is resolved, and the same day under it for brxHeldFrames frames. A
    // slow machine resolves the demo turn's days in minutes: the limit only
    // ends a wait that never ends.
    void endTurnUntilAReportHolds(xscreen::TWidgetTree& t, int32_t state) {
        ASSERT_TRUE(tree(t)) << run.Why;
        startTurn = t.Turn;
        ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F9", {"Control_L"}));
        limit = Clock::now() + std::chrono::seconds(600);
        while (Clock::now() < limit && !brxIn(t, state) && t.Turn == startTurn)
            ASSERT_TRUE(tree(t)) << run.Why;
        ASSERT_TRUE(brxIn(t, state))
            << "no report seen (day " << t.Day << ", turn " << t.Turn << ")";
        ASSERT_EQ(t.Turn, startTurn);
        day = t.Day;
        const int32_t opened = t.Frame;
        while (t.Frame < opened + brxHeldFrames) {
            ASSERT_TRUE(tree(t)) << run.Why;
            ASSERT_TRUE(brxIn(t, state)) << "closed at frame " << t.Frame;
            ASSERT_EQ(t.Day, day) << "a day passed under the report at frame " << t.Frame;
        }
    }
    // Escape, then the trees until the turn's end; a report that a later
    // battle opens is closed the same way, once, and counted.
    void closeUntilTheTurnEnds(xscreen::TWidgetTree& t, int32_t state) {
        ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
        int32_t closedDay = day;
        laterReports = 0;
        while (Clock::now() < limit && t.Turn == startTurn) {
            ASSERT_TRUE(tree(t)) << run.Why;
            if (brxIn(t, state) && t.Day > closedDay) {
                closedDay = t.Day;
                ++laterReports;
                ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
            }
        }
        ASSERT_EQ(t.Turn, startTurn + 1) << "the turn did not end (day " << t.Day << ")";
    }
    // The report closed until the turn's end (as above); then the files the
    // turn left equal those of the same game hosted in the background with
    // the same fixtures laid on its module (the options decide what a
    // battle records); both sets kept under name.
    void closeAndCompareWithBackground(xscreen::TWidgetTree& t, int32_t state,
                                       const std::vector<std::string>& fixtures,
                                       const std::string& name) {
        closeUntilTheTurnEnds(t, state);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
        const std::map<std::string, std::string> window =
            orbtest::GameFilesIn(fs::path(run.Folder()) / "Zyv/Saves/Demo");
        ASSERT_TRUE(run.Signal(SIGTERM));
        EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
        const auto sameOptions = [&fixtures](const std::string& hosted) {
            std::string why;
            for (const std::string& fixture : fixtures)
                EXPECT_TRUE(
                    orbtest::LayModuleOverlay(hosted + "Zyv", orbtest::fixture(fixture), why))
                    << why;
        };
        xscreen::ExpectFilesOfBackgroundHosting(
            window, xscreen::BackgroundTurnFiles(brxGame, sameOptions), name);
    }
    // A press on the widget as the program sees it, then the trees until
    // the condition holds.
    bool pressUntil(const std::string& name,
                    const std::function<bool(const xscreen::TWidgetTree&)>& then,
                    xscreen::TWidgetTree& t) {
        return xscreen::PressWidget(run, folder(), place, name,
                                    [](const xscreen::TWidgetTree& w) { return w.Buttons & 1; }) &&
               xscreen::WaitForTree(run, folder(), t, then);
    }

    int32_t startTurn = 0, day = 0, laterReports = 0;
    Clock::time_point limit;
};

TEST_F(BattleReportXvfb, TheScreenReportHoldsTheTurnUntilClosedAndLeavesTheHostsFiles) {
    ASSERT_TRUE(start([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        xscreen::SetLastPlayedGame(folder, brxGame);
    })) << run.Why;
    xscreen::TWidgetTree t;
    endTurnUntilAReportHolds(t, brxStScreen);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), t, shot,
        [](const xscreen::TWidgetTree& w) { return w.Screen("BattleReport") != nullptr; }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/screen-report-held.png");
    const xscreen::TDumpedScreen* report = t.Screen("BattleReport");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(shot.At(place.X + report->X + 2, place.Y + report->Y + 2), brxParchment);
    EXPECT_EQ(t.Day, day);

    closeAndCompareWithBackground(t, brxStScreen, {"screenfile", "watchedbattle"}, "watched-turn");
    // The player fights more than one battle in the demo turn: closing the
    // first report steps on to a later day's battle, whose report opens in
    // its turn.
    EXPECT_GE(laterReports, 1);
}

TEST_F(BattleReportXvfb, TheSummaryLeadsToTheReportsFirstRoundAndBackWhileTheTurnWaits) {
    ASSERT_TRUE(start([](const std::string& folder) {
        xscreen::PrepareNewWindowsGame(folder, brxGame);
    })) << run.Why;
    xscreen::TWidgetTree t;
    endTurnUntilAReportHolds(t, brxStSummary);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), t, [](const xscreen::TWidgetTree& w) {
        return brxShown(w, "GUIBattleSummary.btnSwitch");
    })) << run.Why;
    // The switch: the advanced report in its result view.
    ASSERT_TRUE(pressUntil(
        "GUIBattleSummary.btnSwitch",
        [](const xscreen::TWidgetTree& w) {
            return brxIn(w, brxStReport) && !brxIn(w, brxStSummary);
        },
        t))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), t, [](const xscreen::TWidgetTree& w) {
        return brxShown(w, "GUIAdvBattleReport.btn_StateMenu");
    })) << run.Why;
    const std::string result = t.Find("GUIAdvBattleReport.lbRoundNumberTitle")
                                   ? t.Find("GUIAdvBattleReport.lbRoundNumberTitle")->Caption
                                   : std::string();
    // The state menu, then its third button: the first round.
    ASSERT_TRUE(pressUntil(
        "GUIAdvBattleReport.btn_StateMenu",
        [](const xscreen::TWidgetTree& w) { return brxShown(w, "GUIAdvBattleReport.btn_State2"); },
        t))
        << run.Why;
    ASSERT_TRUE(pressUntil(
        "GUIAdvBattleReport.btn_State2",
        [&result](const xscreen::TWidgetTree& w) {
            const xscreen::TDumpedWidget* title = w.Find("GUIAdvBattleReport.lbRoundNumberTitle");
            return title && title->Caption != result;
        },
        t))
        << run.Why;
    ASSERT_TRUE(tree(t)) << run.Why;
    const std::string round = t.Find("GUIAdvBattleReport.lbRoundNumberTitle")->Caption;
    EXPECT_EQ(round.substr(round.size() - 2), " 1") << round;
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), t, shot,
        [](const xscreen::TWidgetTree& w) { return brxIn(w, brxStReport); }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/battle-report-round1.png");
    EXPECT_EQ(t.Day, day);
    // Back to the summary through the report's switch.
    ASSERT_TRUE(pressUntil(
        "GUIAdvBattleReport.btnSwitch",
        [](const xscreen::TWidgetTree& w) {
            return brxIn(w, brxStSummary) && !brxIn(w, brxStReport);
        },
        t))
        << run.Why;
    ASSERT_TRUE(tree(t)) << run.Why;
    EXPECT_EQ(t.Day, day);

    // The summary's log button: the battle round by round, drawn over the
    // summary, the battle and the units that fought it named; Escape closes
    // it, back to the summary.
    ASSERT_TRUE(pressUntil(
        "GUIBattleSummary.btnBattleLog",
        [](const xscreen::TWidgetTree& w) { return brxIn(w, brxStLog); }, t))
        << run.Why;
    const auto named = [](const xscreen::TWidgetTree& w, const char* label) {
        const xscreen::TDumpedWidget* l = w.Find(std::string("GUIBattleLog.") + label);
        return l && l->Visible && l->Caption.find_first_not_of(' ') != std::string::npos &&
               l->Caption.rfind("str", 0) != 0;
    };
    const auto titled = [](const xscreen::TWidgetTree& w) {
        const xscreen::TDumpedWidget* l = w.Find("GUIBattleLog.lbBattleLogTitle");
        return l && l->Visible && l->Caption.find("Battle of ") != std::string::npos;
    };
    EXPECT_TRUE(xscreen::WaitForTree(run, folder(), t,
                                     [&](const xscreen::TWidgetTree& w) {
                                         return brxIn(w, brxStLog) && titled(w) &&
                                                named(w, "lbUnitName1");
                                     }))
        << "the battle log names no battle or unit: " << run.Why << " "
        << (t.Find("GUIBattleLog.lbBattleLogTitle")
                ? t.Find("GUIBattleLog.lbBattleLogTitle")->Caption
                : std::string("(no title)"));
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), t, shot, [](const xscreen::TWidgetTree& w) { return brxIn(w, brxStLog); }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/battle-log.png");
    EXPECT_EQ(t.Day, day);
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), t, [](const xscreen::TWidgetTree& w) {
        return !brxIn(w, brxStLog) && brxIn(w, brxStSummary);
    })) << run.Why;

    closeAndCompareWithBackground(t, brxStSummary, {"newwindows", "watchedbattle"},
                                  "watched-summary-turn");
}

}  // namespace
