#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/UGameSimExport.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

// A host resolving a turn whose day steps do nothing (no day is under
// way), so that only the export's decision to step is seen.
struct BusyHost : ::testing::Test {
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    THost& host = HostOf(sim);
    TRenderInfos view;
    TListThings things{"frame"};
    BusyHost() {
        host.SetBusy(true);
        host.Day = -1;
    }
    // The day steps over six frames, frame counts 0 to 5.
    int32_t stepsInSixFrames() {
        log.clear();
        for (int32_t frame = 0; frame < 6; ++frame) {
            view.FrameCount = frame;
            TGameSimExport::ExportData(sim, view, things);
        }
        int32_t steps = 0;
        for (const std::string& line : log.lines())
            if (line.find("Host MakeStep") != std::string::npos) ++steps;
        return steps;
    }
};

TEST_F(BusyHost, OneDayEveryThirdFrameAtAHundredFrames) {
    view.TargetFPS = 25;
    EXPECT_EQ(stepsInSixFrames(), 2);
    EXPECT_EQ(view.TargetFPS, 100);
}

TEST_F(BusyHost, NoDayWhileSomethingHoldsTheTurn) {
    struct Case {
        const char* what;
        std::function<void()> hold, release;
    };
    TGameStatesHandler& states = GameStates();
    // The battle windows exist.
    TOrbComponentManager& reg = CreateOrbComponents();
    for (auto field :
         {&TOrbComponentManager::GUIBattleLog, &TOrbComponentManager::GUIBattlePlanner,
          &TOrbComponentManager::GUIAdvBattleReport, &TOrbComponentManager::GUIBattleSummary})
        reg.*field = std::make_unique<TGUIWindow>();
    const Case cases[] = {
        {"the hold counter", [&] { host.SetHoldCount(1); }, [&] { host.SetHoldCount(0); }},
        {"a modal dialog", [&] { sim.SetModalFrontEnd(50088); }, [&] { sim.SetModalFrontEnd(-1); }},
        // While the host resolves the turn, the report opens inside a long
        // operation only; on a message that is no battle it would close.
        {"the battle report",
         [&] {
             TGameEvent battle;
             battle.Kind = 23;
             battle.Detail = TBattleSummary().Serialize();
             sim.SelMessage = std::make_shared<const TGameEvent>(battle);
             sim.HostBurstCount = 1;
             states.SetBattleReport(true);
             sim.HostBurstCount = 0;
         },
         [&] { states.SetBattleReport(false); }},
        {"the battle log", [&] { states.SetBattleLog(true); }, [&] { states.SetBattleLog(false); }},
        {"the host pause", [&] { states.SetHostScale(true); }, [&] { states.SetHostScale(false); }},
        {"the battle planner", [&] { states.SetGUIBattlePlanner(true); },
         [&] { states.SetGUIBattlePlanner(false); }},
        // Open on a battle message that reads: the export keeps it open.
        {"a battle summary",
         [&] {
             TGameEvent battle;
             battle.Kind = 23;
             battle.Detail = TBattleSummary().Serialize();
             sim.SelMessage = std::make_shared<const TGameEvent>(battle);
             states.ToState(stGUIBattleSummary);
         },
         [&] { states.OutState(stGUIBattleSummary); }},
    };
    for (const Case& c : cases) {
        c.hold();
        EXPECT_EQ(stepsInSixFrames(), 0) << c.what;
        EXPECT_EQ(view.TargetFPS, 100) << c.what;
        c.release();
        EXPECT_EQ(stepsInSixFrames(), 2) << c.what;
    }
}

TEST_F(BusyHost, OverThirtyFramesTheDaysResumeOnTheNextThirdFrameAfterAHold) {
    std::vector<int32_t> stepped;
    for (int32_t frame = 0; frame < 30; ++frame) {
        // The hold counter is raised over frames 7 to 13.
        host.SetHoldCount(frame >= 7 && frame <= 13 ? 1 : 0);
        view.FrameCount = frame;
        log.clear();
        TGameSimExport::ExportData(sim, view, things);
        if (log.contains("Host MakeStep")) stepped.push_back(frame);
        // Each day step tells the player the turn is being resolved.
        if (log.contains("Host MakeStep")) {
            EXPECT_NE(sim.StatusMessage.find(":"), std::string::npos);
        }
    }
    EXPECT_EQ(stepped, (std::vector<int32_t>{0, 3, 6, 15, 18, 21, 24, 27}));
}

TEST_F(BusyHost, AnIdleHostRunsAtTwentyFiveUnlessThrottled) {
    host.SetBusy(false);
    view.TargetFPS = 100;
    EXPECT_EQ(stepsInSixFrames(), 0);
    EXPECT_EQ(view.TargetFPS, 25);
    Settings().CPUThrottling = true;
    view.TargetFPS = 17;
    TGameSimExport::ExportData(sim, view, things);
    EXPECT_EQ(view.TargetFPS, 17);
}

TEST_F(BusyHost, AGuardEndingAfterTheTurnStartLeavesTheDaysRunning) {
    {
        THoldGuard guard(&host);
        // The start of a turn clears the count while the guard holds.
        host.SetHoldCount(0);
    }
    EXPECT_EQ(host.HoldCount, 0);
    EXPECT_EQ(stepsInSixFrames(), 2);
}

}  // namespace
