// The entry menus in the program's own window (off-screen): the start-up
// registers and makes them, and the menus carry a player from the main
// menu into a new game, back out, into the saved game, and to the quit
// question and back.
#include <gtest/gtest.h>

#include <sstream>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUILoadGame.h"
#include "gui/UGUIMainMenu.h"
#include "gui/UGUINewScen.h"
#include "shell/FrontRig.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"

namespace {

void clickWidget(orbtest::TFrontRig& rig, const std::string& name) {
    TOrbDxComponent* w = rig.Widget(name);
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->OnClick) << name;
    w->OnClick(*w);
    rig.Frames(2);
}

int32_t rowOfFile(const TGUIScenList& win, const std::string& fileName) {
    for (size_t i = 0; i < win.Items().size(); ++i)
        if (ExtractFileName(win.Items()[i]->FileName) == fileName) return static_cast<int32_t>(i);
    return -1;
}

TEST(EntryMenusWindow, MainMenuToANewGameToTheSavedGameAndTheQuitQuestion) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("entrymenus"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    rig.Frames(3);
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(reg->GUIMainMenu && reg->GUINewScen && reg->GUILoadGame && reg->GUICredits &&
                reg->GUIQuitDialog && reg->GUILoadReplay);
    TGameSim& game = *GameSim();
    const int32_t ksh = FactionDefs().GetFactionByTag("KSH")->UID;

    // New Game: the Demo scenario, Keshan, GO.
    clickWidget(rig, "GUIMainMenu.btnNewGame");
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stGUINewScen));
    auto& chooser = static_cast<TGUINewScen&>(*reg->GUINewScen);
    const int32_t demo = rowOfFile(chooser, "Demo.scn");
    ASSERT_GE(demo, 0);
    chooser.OnClickRow(demo);
    chooser.OnClickSide(ksh);
    clickWidget(rig, "GUINewScen.btnGO");
    EXPECT_TRUE(orbtest::TFrontRig::StateActive(stMilitary));
    EXPECT_FALSE(orbtest::TFrontRig::StateActive(stGUINewScen));
    ASSERT_NE(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.PlayerFaction->GetTag(), "KSH");
    const std::string started = game.GameFile;
    EXPECT_TRUE(plat::regularFileExists(plat::resolvePath(started))) << started;
    EXPECT_EQ(TFileParser::ReadValue(GlobVar().SettingsPath + "\\General.opt", "LastPlayedGame", "",
                                     false),
              "KSH|" + started);

    // Back to the main menu, Load Game: the game just begun, Orvali, GO.
    GameStates().OutState(stMilitary);
    GameStates().ToState(stMainMenu);
    rig.Frames(2);
    clickWidget(rig, "GUIMainMenu.btnLoadGame");
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stGUILoadGame));
    auto& browser = static_cast<TGUILoadGame&>(*reg->GUILoadGame);
    const int32_t row = rowOfFile(browser, ExtractFileName(started));
    ASSERT_GE(row, 0);
    browser.OnClickRow(row);
    EXPECT_TRUE(rig.Widget("GUILoadGame.btnFileService")->Visible);
    browser.OnClickSide(FactionDefs().GetFactionByTag("ORV")->UID);
    clickWidget(rig, "GUILoadGame.btnGO");
    EXPECT_TRUE(orbtest::TFrontRig::StateActive(stMilitary));
    EXPECT_FALSE(orbtest::TFrontRig::StateActive(stGUILoadGame));
    ASSERT_NE(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.PlayerFaction->GetTag(), "ORV");

    // Quit, then no: the menu is clickable again with its first logo.
    GameStates().OutState(stMilitary);
    GameStates().ToState(stMainMenu);
    rig.Frames(2);
    clickWidget(rig, "GUIMainMenu.btnQuit");
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stGUIQuitDialog));
    auto* newGame = static_cast<TOrbGraphicButton*>(rig.Widget("GUIMainMenu.btnNewGame"));
    EXPECT_TRUE(newGame->IsDisabled());
    GameStates().SetGUIQuitDialog(false);
    rig.Frames(2);
    EXPECT_FALSE(newGame->IsDisabled());
    EXPECT_EQ(static_cast<TOrbImage*>(rig.Widget("GUIMainMenu.imgLogo"))->ImageName,
              "MenuLogo.png");
    EXPECT_FALSE(rig.Log().contains("[Critical"));
}

// The chooser and the browser read their folders when they open; a steady
// frame of either opens, lists and looks at no file.
TEST(EntryMenusWindow, SteadyFramesOfTheChooserAndTheBrowserTouchNoFile) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("entrymenus"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    rig.Frames(3);
    for (const char* button : {"GUIMainMenu.btnNewGame", "GUIMainMenu.btnLoadGame"}) {
        SCOPED_TRACE(button);
        const plat::FileCallCounts start = plat::fileCallCounts();
        clickWidget(rig, button);
        rig.Frames(3);
        const plat::FileCallCounts before = plat::fileCallCounts();
        // Opening did read: the counters see the reads.
        EXPECT_GT(before.Listings + before.Opens, start.Listings + start.Opens);
        rig.Frames(45);
        const plat::FileCallCounts after = plat::fileCallCounts();
        EXPECT_EQ(after.Opens, before.Opens);
        EXPECT_EQ(after.Listings, before.Listings);
        EXPECT_EQ(after.Stats, before.Stats);
        // The rows' colour codes colour the texts drawn rather than show
        // in them.
        std::istringstream tree(rig.TreeText());
        int32_t rowRuns = 0;
        for (std::string line; std::getline(tree, line);) {
            if (line.rfind("run\t", 0) != 0) continue;
            rowRuns += line.find(".lbFile") != std::string::npos;
            EXPECT_EQ(line.find("color="), std::string::npos) << line;
        }
        EXPECT_GT(rowRuns, 0);
        GameStates().SetGUINewScen(false);
        GameStates().SetGUILoadGame(false);
        rig.Frames(2);
    }
}

}  // namespace
