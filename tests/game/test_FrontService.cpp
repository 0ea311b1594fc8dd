#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "support/TestSupport.h"

namespace {

// Without a window the game's questions reach the headless front end,
// which keeps each call as one line and answers as no window would.
TEST(FrontService, TheHeadlessSideRecordsEveryCallAndAnswersNoWindow) {
    TFrontService& front = FrontService();
    THeadlessFrontService* headless = HeadlessFrontService();
    ASSERT_NE(headless, nullptr);
    ASSERT_EQ(&front, headless);

    front.ToState(2);
    EXPECT_FALSE(front.IsState(2));
    front.OutState(2);
    front.SetYesNoPurpose(7);
    EXPECT_EQ(front.YesNoPurpose(), 0);
    front.PlaySound("$sndLever");
    front.StatusLine("Ships sighted off Vell", 2500);
    EXPECT_EQ(front.ScreenUID("MAINMENU"), -1);
    EXPECT_EQ(front.ButtonUID("MAINMENU", "QuitGame"), -1);
    EXPECT_EQ(front.ButtonHint("MAINMENU", "QuitGame"), "");
    EXPECT_FALSE(front.RefreshWindow("TGUITopBarUpg"));
    EXPECT_EQ(front.ButtonAction(12), "");
    EXPECT_FALSE(front.CancelScreenOf(12));
    front.ResetScrollPositions();
    front.EndProgram();

    EXPECT_EQ(headless->Calls,
              (std::vector<std::string>{
                  "ToState 2", "IsState 2", "OutState 2", "YesNoPurpose 7", "YesNoPurpose?",
                  "Sound $sndLever", "Status Ships sighted off Vell|2500", "ScreenUID MAINMENU",
                  "ButtonUID MAINMENU QuitGame", "ButtonHint MAINMENU QuitGame",
                  "Refresh TGUITopBarUpg skipped", "ButtonAction 12", "CancelScreenOf 12",
                  "ResetScrollPositions", "EndProgram"}));
}

// A window's front end replaces the headless one; removing it brings a
// fresh headless one back.
TEST(FrontService, AnInstalledFrontEndTakesTheCallsUntilRemoved) {
    struct TCounting final : TFrontService {
        int* sounds;
        explicit TCounting(int* s) : sounds(s) {}
        bool IsState(int32_t) override { return true; }
        void ToState(int32_t) override {}
        void OutState(int32_t) override {}
        void SetYesNoPurpose(uint8_t) override {}
        uint8_t YesNoPurpose() override { return 2; }
        int32_t ScreenUID(const std::string&) override { return 50001; }
        int32_t ButtonUID(const std::string&, const std::string&) override { return 1; }
        std::string ButtonHint(const std::string&, const std::string&) override { return "F1"; }
        void PlaySound(const std::string&) override { ++*sounds; }
        void StatusLine(const std::string&, int32_t) override {}
        bool RefreshWindow(const std::string&) override { return true; }
        std::string ButtonAction(int32_t) override { return ""; }
        bool CancelScreenOf(int32_t) override { return true; }
        void ResetScrollPositions() override {}
        void EndProgram() override {}
        void ThreadTimerEnabled(bool, int32_t) override {}
    };
    int sounds = 0;
    HeadlessFrontService()->PlaySound("$sndTick");
    InstallFrontService(std::make_unique<TCounting>(&sounds));
    EXPECT_EQ(HeadlessFrontService(), nullptr);
    FrontService().PlaySound("$sndTick");
    EXPECT_EQ(sounds, 1);
    InstallFrontService(nullptr);
    ASSERT_NE(HeadlessFrontService(), nullptr);
    EXPECT_TRUE(HeadlessFrontService()->Calls.empty());
}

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

    sim.DispatchEvent(7);
    EXPECT_EQ(front.Purpose, 2);
    sim.DispatchEvent(9);
    sim.DispatchEvent(7);
    sim.DispatchEvent(8);
    EXPECT_EQ(front.Calls,
              (std::vector<std::string>{"ToState 18", "Cancel 9", "ToState 18", "EndProgram"}));

    front.Calls.clear();
    for (uint8_t purpose : {0, 1}) {
        front.Purpose = purpose;
        sim.DispatchEvent(8);
    }
    EXPECT_EQ(front.Calls, (std::vector<std::string>{"OutState 18", "OutState 18"}));
    EXPECT_TRUE(log.contains("YesNo Dialog visible, but in uninvoked state"));
    EXPECT_TRUE(log.contains("YesNo Dialog visible, but in unknown state"));

    front.Calls.clear();
    sim.DispatchEvent(10);
    sim.DispatchEvent(11);
    EXPECT_TRUE(front.Calls.empty());
    EXPECT_TRUE(log.contains("Clicked UID: 11"));
    InstallFrontService(nullptr);
}

// Resetting the game's variables brings every screen's list back to its
// first item.
TEST(FrontService, ResettingTheGameResetsTheScreensScrolling) {
    TGameSim& sim = CreateGameSim();
    THeadlessFrontService* headless = HeadlessFrontService();
    ASSERT_NE(headless, nullptr);
    headless->Calls.clear();
    sim.ResetVariables();
    EXPECT_EQ(headless->Calls, std::vector<std::string>{"ResetScrollPositions"});
}

}  // namespace
