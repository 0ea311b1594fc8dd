// Presses on the rows of the file and faction pickers run the flows the
// pickers were opened for, before the game object's own selection.
#include <gtest/gtest.h>

#include "DemoHostGame.h"
#include "factions/UFaction.h"
#include "game/RecordingFront.h"
#include "host/UGameFlows.h"
#include "platform/Files.h"

namespace {

using orbtest::RecordingFront;

class Pickers : public ::testing::Test {
protected:
    Pickers() { game.BindSysObjects(); }
    // A file row of the picker holding the path; its UID.
    int32_t fileRow(int32_t i, const std::string& path) {
        game.FileRows[static_cast<size_t>(i)].Path = path;
        return game.FileRowUIDs[i];
    }
    void openPicker(int32_t state, const char* screen, const char* purpose) {
        front.States = {state};
        front.Purposes[screen] = purpose;
    }
    int32_t press(int32_t uid, const char* tag) {
        return SelectGameElt(game, {uid, tag, -1, -1, ""});
    }

    orbtest::DemoHostGame g;
    TGameSim& game = g.game();
    RecordingFront& front = RecordingFront::Install();
};

TEST_F(Pickers, AScenarioRowThenAFactionRowStartANewGame) {
    const std::string scenario = g.tmp / "Zyv/Scens/Demo.scn";
    const int32_t row = fileRow(3, scenario);
    EXPECT_EQ(game.FilePosOfUID(row), 3);
    EXPECT_EQ(game.FilePosOfUID(game.FileRowUIDs[4]), -1);  // no file there
    openPicker(FrontStateFilePick, "FILEPICK", "NewGame");
    game.PlayerFaction = nullptr;
    EXPECT_EQ(press(row, "{File}"), row);
    EXPECT_EQ(game.ModalResult, row);
    EXPECT_EQ(game.GameFile, scenario);
    EXPECT_EQ(game.FileMode, 0);

    TFaction* keshan = game.FindFactionByTag("KSH");
    ASSERT_NE(keshan, nullptr);
    openPicker(FrontStateFactionPick, "FACTIONPICK", "NewGame");
    EXPECT_EQ(press(keshan->GetUID(), "{Faction}"), keshan->GetUID());
    EXPECT_EQ(game.PlayerFaction, keshan);
    EXPECT_EQ(game.FileMode, 2);
    EXPECT_NE(game.GameFile.find("~KSH.trn"), std::string::npos) << game.GameFile;
    EXPECT_TRUE(plat::regularFileExists(plat::resolvePath(game.GameFile))) << game.GameFile;
    EXPECT_EQ(game.LastClickedUID, keshan->GetUID());
}

TEST_F(Pickers, ASavedGameRowLoadsItAndAStaleRowLoadsNothing) {
    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    game.PlayerFaction = nullptr;
    // Without the picker open a file row is only remembered as pressed.
    const int32_t row = fileRow(0, saved);
    EXPECT_EQ(press(row, "{File}"), row);
    EXPECT_EQ(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.LastClickedUID, row);

    openPicker(FrontStateFilePick, "FILEPICK", "LoadGame");
    const int32_t stale = game.FileRowUIDs[7];
    press(stale, "{File}");
    EXPECT_EQ(game.PlayerFaction, nullptr);
    EXPECT_TRUE(g.log.contains("No file found."));
    EXPECT_FALSE(g.log.contains("[Critical ]"));

    press(row, "{File}");
    ASSERT_NE(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.PlayerFaction->GetFileID(), "KSH");
    EXPECT_EQ(game.GameFile, saved);
    EXPECT_EQ(game.LastClickedUID, row);

    // The faction picked for a loaded game keeps the game: no new one is
    // made.
    TFaction* other = nullptr;
    for (int32_t i = 0; i < game.Factions->Count() && !other; ++i)
        if (game.Factions->Get(i) != game.PlayerFaction) other = game.Factions->Get(i);
    ASSERT_NE(other, nullptr);
    openPicker(FrontStateFactionPick, "FACTIONPICK", "LoadGame");
    press(other->GetUID(), "{Faction}");
    EXPECT_EQ(game.PlayerFaction, other);
    EXPECT_EQ(game.GameFile, saved);
    EXPECT_EQ(game.FileMode, 2);
}

}  // namespace
