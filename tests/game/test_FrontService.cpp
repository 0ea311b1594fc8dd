/*
 * Checks that calls made through FrontService() reach whichever front end is installed at the
 * moment. The headless one appends a line to Calls for each call, and HeadlessFrontService()
 * returns null while another is in place. The installed front end is shared by the whole process,
 * so a test that replaces it has to put a headless one back before it ends.
 */
#include <gtest/gtest.h>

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
    // Both accessors must give the same object, or the calls made below through front would not
    // show up in headless->Calls.
    ASSERT_EQ(&front, headless);

    // The state is recorded but not entered, which is why IsState(2) answers false right after it.
    front.ToState(2);
    EXPECT_FALSE(front.IsState(2));
    front.OutState(2);
    front.SetYesNoPurpose(7);
    // The 7 set just before is not kept; the answer without a window is 0.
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

    // The whole list is compared, order included, and it is not cleared first, so the test relies
    // on no earlier calls having been recorded. Questions leave a line just as commands do, and a
    // window refresh is marked as skipped.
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
    // Its answers differ from the headless ones, such as true for IsState and 2 instead of 0 for
    // YesNoPurpose.
    struct TCounting final : TFrontService {
        // The service takes ownership of the object, so the count lives in the test and is reached
        // by pointer. That variable must outlive the installed front end.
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
    // Leaves a line in the old headless front end, so that the empty list at the end proves a
    // fresh one was made.
    HeadlessFrontService()->PlaySound("$sndTick");
    InstallFrontService(std::make_unique<TCounting>(&sounds));
    EXPECT_EQ(HeadlessFrontService(), nullptr);
    FrontService().PlaySound("$sndTick");
    EXPECT_EQ(sounds, 1);
    // Installing null removes the counting front end while the counter it points to still exists.
    InstallFrontService(nullptr);
    ASSERT_NE(HeadlessFrontService(), nullptr);
    EXPECT_TRUE(HeadlessFrontService()->Calls.empty());
}

// Resetting the game's variables brings every screen's list back to its
// first item.
TEST(FrontService, ResettingTheGameResetsTheScreensScrolling) {
    TGameSim& sim = CreateGameSim();
    THeadlessFrontService* headless = HeadlessFrontService();
    ASSERT_NE(headless, nullptr);
    // Drops whatever was recorded before, creating the game included, so the list compared below
    // holds just what ResetVariables calls.
    headless->Calls.clear();
    sim.ResetVariables();
    EXPECT_EQ(headless->Calls, std::vector<std::string>{"ResetScrollPositions"});
}

}  // namespace
