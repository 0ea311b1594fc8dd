// The yes to the computer's take-over: the turn ends again without the
// question, and the faction whose player sent nothing is played by the
// computer; online nothing starts while the online service is built off.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/RecordingFront.h"
#include "gamedb/UFactionDef.h"
#include "host/MiniGame.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"

namespace {

namespace fs = std::filesystem;

// Two factions played by persons; the player is the first, the second sent
// no orders.
struct TwoPlayers : orbtest::MiniGame {
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    TwoPlayers() {
        for (int i : {0, 1}) {
            FactionDefs().Get(i)->IsMajor = true;
            faction(i)->SetAILevel(0);
        }
        game.FileMode = 2;
        game.GameFile = folder + "/Mini~ORV.trn";
        game.PlayerFaction = faction(0);
    }
};

TEST(AITakeOver, TheYesEndsTheTurnAndTheComputerPlaysTheSilentFaction) {
    struct Case {
        bool newWindows;
        const char* closed;
    };
    for (const Case c : {Case{false, "OutState 18"}, Case{true, "OutState 93"}}) {
        SCOPED_TRACE(c.closed);
        TwoPlayers g;
        Settings().inoUseNewWindowsCW = c.newWindows;
        Settings().PauseAfterBattle = true;
        // Were the question asked again, the headless answer would be no.
        OnAITakeOverConfirmed(g.game);
        EXPECT_TRUE(g.front.Called(c.closed));
        ASSERT_TRUE(g.host->Busy());
        // The resolution's battles open from the first message on.
        EXPECT_EQ(g.game.AutoPopUpIndex, 0);
        EXPECT_TRUE(g.game.TurnStartPending);
        while (g.host->Busy()) ASSERT_TRUE(g.host->MakeStep());
        EXPECT_EQ(g.game.Turn, 6);
        EXPECT_EQ(g.count("The turn waits for the orders of"), 0);
        const auto files = g.files();
        EXPECT_TRUE(files.count("Backup1/Mini~ORV.ord"));
        EXPECT_TRUE(files.count("Backup1/Mini~KEL.ord"));
        // The agreement holds for that turn only.
        EXPECT_FALSE(g.game.AITakeOverAgreed);
    }
}

TEST(AITakeOver, OnlineTheYesOnlyClosesTheQuestion) {
    TwoPlayers g;
    g.game.InternetGame = true;
    const auto before = g.files();
    OnAITakeOverConfirmed(g.game);
    EXPECT_TRUE(g.game.AITakeOverAgreed);
    EXPECT_TRUE(g.front.Called("OutState 18"));
    EXPECT_FALSE(g.host->Busy());
    EXPECT_EQ(g.game.Turn, 5);
    EXPECT_EQ(g.files(), before);
}

}  // namespace
