#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"
#include "support/TestSupport.h"

namespace {

// A front end whose buttons have the actions given, keeping the question's
// purpose as the state set does and every other call as one line.
struct TButtonsFront final : TFrontService {
    std::map<int32_t, std::string> Actions;
    uint8_t Purpose = 0;
    std::vector<std::string> Calls;
    bool IsState(int32_t) override { return false; }
    void ToState(int32_t state) override {
        Calls.push_back("ToState " + std::to_string(state));
        if (state == FrontStateYesNoDialog) Purpose = 1;
    }
    void OutState(int32_t state) override {
        Calls.push_back("OutState " + std::to_string(state));
        if (state == FrontStateYesNoDialog) Purpose = 0;
    }
    void SetYesNoPurpose(uint8_t purpose) override { Purpose = purpose; }
    uint8_t YesNoPurpose() override { return Purpose; }
    int32_t ScreenUID(const std::string&) override { return -1; }
    int32_t ButtonUID(const std::string&, const std::string&) override { return -1; }
    std::string ButtonHint(const std::string&, const std::string&) override { return ""; }
    void PlaySound(const std::string&) override {}
    void StatusLine(const std::string&, int32_t) override {}
    bool RefreshWindow(const std::string&) override { return false; }
    std::string ButtonAction(int32_t uid) override {
        auto it = Actions.find(uid);
        return it == Actions.end() ? std::string() : it->second;
    }
    bool CancelScreenOf(int32_t uid) override {
        Calls.push_back("Cancel " + std::to_string(uid));
        return true;
    }
    void ResetScrollPositions() override { Calls.push_back("ResetScrollPositions"); }
    void ThreadTimerEnabled(bool, int32_t) override {}
    void EndProgram() override { Calls.push_back("EndProgram"); }
};

// The quit button asks the question of purpose 2, its Yes ends the
// program, its No closes the screen; a Yes without a purpose only closes
// the question, and any other click is logged.
TEST(FrontService, TheQuitButtonAsksAndOnlyTheQuitQuestionsYesEndsTheProgram) {
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    auto owned = std::make_unique<TButtonsFront>();
    TButtonsFront& front = *owned;
    front.Actions = {
        {7, "QuitGame"}, {8, "YesNoDialogValidate"}, {9, "CancelAction"}, {10, "NewGame"}};
    InstallFrontService(std::move(owned));

    DispatchEvent(sim, 7);
    EXPECT_EQ(front.Purpose, 2);
    DispatchEvent(sim, 9);
    DispatchEvent(sim, 7);
    DispatchEvent(sim, 8);
    EXPECT_EQ(front.Calls,
              (std::vector<std::string>{"ToState 18", "Cancel 9", "ToState 18", "EndProgram"}));

    front.Calls.clear();
    for (uint8_t purpose : {0, 1}) {
        front.Purpose = purpose;
        DispatchEvent(sim, 8);
    }
    EXPECT_EQ(front.Calls, (std::vector<std::string>{"OutState 18", "OutState 18"}));
    EXPECT_TRUE(log.contains("YesNo Dialog visible, but in uninvoked state"));
    EXPECT_TRUE(log.contains("YesNo Dialog visible, but in unknown state"));

    front.Calls.clear();
    DispatchEvent(sim, 10);
    DispatchEvent(sim, 11);
    EXPECT_TRUE(front.Calls.empty());
    EXPECT_TRUE(log.contains("Clicked UID: 11"));
    InstallFrontService(nullptr);
}

}  // namespace
