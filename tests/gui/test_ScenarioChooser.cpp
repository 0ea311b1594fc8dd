// The scenario chooser on the demo module: filters, pages, sides and GO.
#include <gtest/gtest.h>

#include <filesystem>

#include "EntryMenusRig.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "gui/UGUINewScen.h"

namespace {

using orbtest::EntryMenusRig;

struct Chooser : ::testing::Test {
    EntryMenusRig rig;
    TGUINewScen& win = static_cast<TGUINewScen&>(*rig.reg().GUINewScen);

    void open() {
        GameStates().SetGUINewScen(false);
        GameStates().SetGUINewScen(true);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const auto& item : win.Items()) names.push_back(ExtractFileNameNoExt(item->FileName));
        return names;
    }
    void clearScens() const {
        for (const auto& e : std::filesystem::directory_iterator(rig.g.tmp / "Zyv/Scens"))
            std::filesystem::remove(e.path());
    }
};

// 11 turns is a scenario, 12 a campaign, a tutorial only a tutorial; the
// filter button's pictures follow the filter.
TEST_F(Chooser, FiltersSortScenariosByLengthAndTutorials) {
    clearScens();
    rig.scenario("Eleven", {{2, "1"}, {3, "12"}});
    rig.scenario("Twelve", {{2, "1"}, {3, "13"}});
    rig.scenario("Lesson", {{2, "1"}, {3, "5"}, {9, "1"}});
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Eleven", "Lesson", "Twelve"}));
    struct Case {
        const char* button;
        std::vector<std::string> kept;
        const char* picture;
    };
    for (const Case& c :
         {Case{"btnCampaigns", {"Twelve"}, "NewGame_FilesFilterOFF4.png"},
          Case{"btnScenarios", {"Eleven"}, "NewGame_FilesFilterOFF3.png"},
          Case{"btnTutorials", {"Lesson"}, "NewGame_FilesFilterOFF2.png"},
          Case{"btnAllFiles", {"Eleven", "Lesson", "Twelve"}, "NewGame_FilesFilterOFF1.png"}}) {
        SCOPED_TRACE(c.button);
        EntryMenusRig::click("GUINewScen.btnTypeScen");
        EXPECT_FALSE(EntryMenusRig::button("GUINewScen.btnAllFiles").IsDisabled());
        EntryMenusRig::click(std::string("GUINewScen.") + c.button);
        EXPECT_EQ(listed(), c.kept);
        EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnAllFiles").IsDisabled());
        EXPECT_EQ(EntryMenusRig::button("GUINewScen.btnTypeScen").DefaultImage, c.picture);
    }
    // The row colours: tutorial 4, at most 11 turns 5, more 6.
    EXPECT_NE(EntryMenusRig::button("GUINewScen.btnFile1").HintTitle.find("200|230|200|255"),
              std::string::npos);
    EXPECT_NE(EntryMenusRig::button("GUINewScen.btnFile2").HintTitle.find("220|200|120|255"),
              std::string::npos);
    EXPECT_NE(EntryMenusRig::button("GUINewScen.btnFile3").HintTitle.find("230|190|160|255"),
              std::string::npos);
}

// No scenario: blank rows, GO disabled, no details.
TEST_F(Chooser, AnEmptyScensFolderShowsBlankRows) {
    clearScens();
    open();
    EXPECT_TRUE(win.Items().empty());
    for (int n = 1; n <= 10; ++n) {
        EXPECT_FALSE(EntryMenusRig::button("GUINewScen.btnFile" + std::to_string(n)).HasImages);
        EXPECT_EQ(EntryMenusRig::caption("GUINewScen.lbFile" + std::to_string(n)), " ");
    }
    EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnGO").IsDisabled());
    EXPECT_EQ(EntryMenusRig::caption("GUINewScen.lbScenChoosen"), " ");
}

// 25 scenarios on 10 rows: forward by 3 up to 15 (kept there, the click
// still played), back by 3 down to 0.
TEST_F(Chooser, ScrollStepsByThreeWithinTheList) {
    clearScens();
    for (int i = 0; i < 25; ++i) rig.scenario("S" + std::to_string(100 + i), {});
    open();
    ASSERT_EQ(win.Items().size(), 25u);
    std::vector<int32_t> forward;
    for (int i = 0; i < 6; ++i) {
        rig.sounds.clear();
        win.OnScrollDown();
        forward.push_back(win.ScrollPos());
    }
    EXPECT_EQ(forward, (std::vector<int32_t>{3, 6, 9, 12, 15, 15}));
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"$sndGUIObjSmallClick"});
    EXPECT_EQ(EntryMenusRig::caption("GUINewScen.lbFile1").substr(0, 5), "16/25");
    std::vector<int32_t> back;
    for (int i = 0; i < 6; ++i) {
        win.OnScrollUp();
        back.push_back(win.ScrollPos());
    }
    EXPECT_EQ(back, (std::vector<int32_t>{12, 9, 6, 3, 0, 0}));
}

// The side rows: "&" splits a header line into two rows; a tutorial shows
// its first row alone; choosing a side enables GO and names it; scrolling
// afterwards drops the side again. The module's file naming (one host file
// per game or not) plays no part: the demo names its games by side.
TEST_F(Chooser, SideRowsAndTheChosenSide) {
    ASSERT_FALSE(Settings().sysNFS);
    clearScens();
    rig.scenario("Ambush", {{7, "KSH|TAM&VES"}, {8, "ORV"}});
    rig.scenario("Primer", {{7, "KSH"}, {8, "ORV"}, {9, "1"}});
    open();
    win.OnClickRow(0);
    EXPECT_EQ(rig.g.log.count("[Error"), 0);
    EXPECT_EQ(EntryMenusRig::caption("GUINewScen.lbScenChoosen"), win.Items()[0]->DisplayName);
    EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnGO").IsDisabled());
    // Row 1: the portrait of KSH and the small button of TAM; row 2 ORV.
    TOrbGraphicButton& ksh = EntryMenusRig::button("GUINewScen.btnSide1");
    EXPECT_EQ(ksh.DefaultImage.rfind("NewGame_Portrait_", 0), 0u);
    EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnSide1Fac2").HasImages);
    EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnSide2").HasImages);
    ksh.OnClick(ksh);
    EXPECT_FALSE(EntryMenusRig::button("GUINewScen.btnGO").IsDisabled());
    EXPECT_NE(EntryMenusRig::caption("GUINewScen.lbSelectSide")
                  .find(FactionDefs().GetFactionByTag("KSH")->Name),
              std::string::npos);
    EXPECT_EQ(ksh.DefaultImage.substr(ksh.DefaultImage.size() - 7), "_HL.png");
    // A redraw of the page keeps the side (only another scenario drops it).
    win.OnScrollChanged();
    EXPECT_EQ(win.SelSide, FactionDefs().GetFactionByTag("KSH")->UID);
    // The tutorial: only the first row.
    win.OnClickRow(1);
    EXPECT_TRUE(EntryMenusRig::button("GUINewScen.btnSide1").HasImages);
    EXPECT_FALSE(EntryMenusRig::button("GUINewScen.btnSide2").HasImages);
}

// GO starts the game: the game folder under the scenario's name ("0", "1"
// ... appended while taken: the module holds a "Demo" game already), its first files,
// "LastPlayedGame" as tag, "|" and file in General.opt, the map open and the chooser closed.
// Without a side the first faction plays.
TEST_F(Chooser, GoStartsTheGameInANewFolderEachTime) {
    const std::vector<std::string> folders = {"Demo0", "Demo1", "Demo2"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        GameStates().ToState(stMainMenu);
        open();
        ASSERT_FALSE(win.Items().empty());
        win.OnClickRow(0);
        const bool withSide = folder != "Demo2";
        if (withSide) win.OnClickSide(FactionDefs().GetFactionByTag("TAM")->UID);
        win.OnValidateChoice();
        ASSERT_NE(rig.game.PlayerFaction, nullptr);
        if (withSide)
            EXPECT_EQ(rig.game.PlayerFaction->GetTag(), "TAM");
        else
            EXPECT_EQ(rig.game.PlayerFaction, rig.game.Factions->Get(0));
        EXPECT_EQ(ExtractFileName(ExtractLastFolder(rig.game.GameFile)), folder);
        EXPECT_TRUE(plat::regularFileExists(plat::resolvePath(rig.game.GameFile)));
        const std::string last = rig.game.PlayerFaction->GetTag() + "|" + rig.game.GameFile;
        EXPECT_EQ(Settings().LastPlayedGame, last);
        EXPECT_EQ(TFileParser::ReadValue(GlobVar().SettingsPath + "\\General.opt", "LastPlayedGame",
                                         "", false),
                  last);
        EXPECT_TRUE(GameStates().IsState(stMilitary));
        EXPECT_FALSE(GameStates().IsState(stGUINewScen));
        EXPECT_FALSE(GameStates().IsState(stMainMenu));
        EXPECT_TRUE(rig.game.GameRunning);
        GameStates().OutState(stMilitary);
    }
}

// The start-event line (the demo's "Triggered|EvtOpening") runs its events
// with their reports named after file and event.
TEST_F(Chooser, GoRunsTheStartEvents) {
    clearScens();
    rig.scenario("Vigil", {});
    open();
    win.OnClickRow(0);
    win.OnClickSide(FactionDefs().GetFactionByTag("KSH")->UID);
    win.OnValidateChoice();
    EXPECT_TRUE(GameStates().IsState(stMilitary));
    EXPECT_TRUE(plat::regularFileExists(
        plat::resolvePath(GlobVar().ResSctReportPath + "\\Triggered_EvtOpening.txt")));
}

// A game folder that cannot be made: one line at severity 2, a status
// message, and the chooser stays open on the map's menu.
TEST_F(Chooser, AFolderThatCannotBeMadeKeepsTheChooserOpen) {
    open();
    win.OnClickRow(0);
    win.OnClickSide(FactionDefs().GetFactionByTag("KSH")->UID);
    // A file where the Saves folder should be.
    std::string saves = plat::resolvePath(GlobVar().SavesPath);
    while (!saves.empty() && (saves.back() == '/' || saves.back() == '\\')) saves.pop_back();
    std::filesystem::remove_all(saves);
    ASSERT_TRUE(plat::writeFile(saves, "not a folder"));
    win.OnValidateChoice();
    EXPECT_TRUE(rig.g.log.contains("Unable to get save directory"));
    EXPECT_FALSE(rig.g.log.contains("[Critical"));
    EXPECT_EQ(rig.game.StatusMessage, "Unable to get save directory");
    EXPECT_TRUE(GameStates().IsState(stGUINewScen));
    EXPECT_FALSE(GameStates().IsState(stMilitary));
}

}  // namespace
