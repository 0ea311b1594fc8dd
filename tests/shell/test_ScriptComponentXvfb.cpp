// A script of the demo hides a button of the top-left bar at the end of a
// turn: played on the virtual display, the turn ended from the top right
// bar, the new turn shows the bar without it (and keeps it hidden, as the
// turn file tells).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>

#include "shell/DemoGameWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* scxGame = "Demo/Demo~KSH.trn";
constexpr const char* scxButton = "GUITopLeft.btn_act_ToDecision";

// The new windows on the demo game, and one more event of the demo's
// script file: at the end of the first turn, the decisions button of the
// top-left bar is hidden.
void scxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, scxGame);
    std::ofstream events(folder + "Zyv/Events/Demo.sct", std::ios::app | std::ios::binary);
    events << "\r\n// The council closes its doors: the decisions button goes.\r\n"
              "StartEvent = EvtCouncilCloses|1|0|NULL|NULL|NULL|NULL\r\n"
              "Actions\r\n"
              "AlterComponent = "
           << scxButton
           << ";Hide\r\n"
              "EndEvent\r\n";
}

class ScriptComponentXvfb : public xscreen::DemoGameWindow {};

TEST_F(ScriptComponentXvfb, AScriptHidesATopBarButtonForTheNextTurn) {
    ASSERT_TRUE(Continue(scxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* b = t.Find(scxButton);
        const xscreen::TDumpedWidget* end = t.Find("GUITopRight.btn_act_EndTurn");
        return b && b->Visible && end && end->Visible;
    })) << run.Why;
    const int32_t startTurn = tree.Turn;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/script-component-before.png");

    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUITopRight.btn_act_EndTurn", nullptr))
        << run.Why;
    const auto turnEnd = Clock::now() + std::chrono::seconds(180);
    while (Clock::now() < turnEnd && tree.Turn <= startTurn)
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
            << run.Why;
    ASSERT_GT(tree.Turn, startTurn) << "the turn did not end (status \"" << tree.Status << "\")";
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* b = t.Find(scxButton);
        const xscreen::TDumpedWidget* bar = t.Find("GUITopLeft");
        return b && !b->Visible && bar && bar->Visible;
    })) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/script-component-after.png");
    // The other buttons of the bar stay.
    const xscreen::TDumpedWidget* other = tree.Find("GUITopLeft.btn_act_ToDiplomacy");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Visible);

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace
