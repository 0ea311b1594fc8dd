// The saved-game browser on the demo's saved game: the listing, its
// repairs, the load routine and the file actions.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "EntryMenusRig.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UOrbZip.h"
#include "game/UGameFileCache.h"
#include "gui/UGUILoadGame.h"
#include "host/UGameFlows.h"
#include "platform/Dialogs.h"
#include "support/DamagedGameFiles.h"
#include "widgets/UOrbLabelText.h"

namespace {

namespace fs = std::filesystem;
using orbtest::EntryMenusRig;

struct Browser : ::testing::Test {
    EntryMenusRig rig;
    TGUILoadGame& win = static_cast<TGUILoadGame&>(*rig.reg().GUILoadGame);
    std::string demo = rig.g.tmp / "Zyv/Saves/Demo";

    void open() {
        GameStates().SetGUILoadGame(false);
        GameStates().SetGUILoadGame(true);
    }
    // The listed games of the demo's folder (the module has others).
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const auto& item : win.Items())
            if (ExtractFileNameNoExt(item->FileName).rfind("Demo~", 0) == 0)
                names.push_back(ExtractFileNameNoExt(item->FileName));
        return names;
    }
    // The file's modification time: seconds after a moment a day ago
    // (before every file the test did not age).
    static void age(const std::string& path, int seconds) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24) +
                                      std::chrono::seconds(seconds));
    }
    int32_t rowOf(const std::string& name) const {
        for (size_t i = 0; i < win.Items().size(); ++i)
            if (ExtractFileNameNoExt(win.Items()[i]->FileName) == name)
                return static_cast<int32_t>(i);
        return -1;
    }
    static int lines(const std::string& path) {
        plat::TStringList text;
        text.LoadFromFile(path);
        return text.Count();
    }
};

// Backups are never listed, and the game written last comes last.
TEST_F(Browser, ListsGamesOldestFirstAndNeverBackups) {
    fs::create_directories(demo + "/Backup1");
    fs::copy_file(demo + "/Demo~KSH.trn", demo + "/Backup1/Demo~KSH.trn");
    age(demo + "/Demo~KSH.trn", 50);
    age(demo + "/Demo~ORV.trn", 10);
    age(demo + "/Demo~REB.trn", 40);
    age(demo + "/Demo~TAM.trn", 20);
    age(demo + "/Demo~VES.trn", 30);
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Demo~ORV", "Demo~TAM", "Demo~VES", "Demo~REB",
                                                  "Demo~KSH"}));
    EXPECT_TRUE(EntryMenusRig::button("GUILoadGame.btnGO").IsDisabled());
    EXPECT_FALSE(EntryMenusRig::button("GUILoadGame.btnFileService").Visible);
}

// Two games of the same scenario and side are told apart by their folder,
// and a row's label is whole on its line, its turn closed by the bracket:
// a folder too long for the row is cut with a dot before the game's file.
TEST_F(Browser, ARowNamesTheGamesFolderAndItsFile) {
    const std::string second = rig.g.tmp / "Zyv/Saves/Demo0";
    const std::string third = rig.g.tmp / "Zyv/Saves/TheLongRideOfTheNineTentsToTheSea";
    for (const std::string& folder : {second, third}) {
        fs::create_directories(folder);
        fs::copy_file(demo + "/Demo~KSH.trn", folder + "/Demo~KSH.trn");
    }
    age(demo + "/Demo~KSH.trn", 10);
    age(third + "/Demo~KSH.trn", 15);
    age(second + "/Demo~KSH.trn", 20);
    open();
    std::vector<std::string> shown;
    for (int n = 1; n <= 10; ++n) {
        const TOrbLabel* label = GUILabel("GUILoadGame.lbFile" + std::to_string(n));
        ASSERT_NE(label, nullptr);
        const std::string caption = label->Caption;
        if (caption.find("~KSH") == std::string::npos &&
            caption.find("TheLong") == std::string::npos)
            continue;
        shown.push_back(caption);
        EXPECT_EQ(label->Lines.size(), 1u) << caption;
        EXPECT_LE(GetTextWidth(StripControlCodes(caption), label->FontId), label->Width) << caption;
        EXPECT_EQ(caption.back(), ']') << caption;
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find(" Demo/Demo~KSH ["), std::string::npos) << shown[0];
    // The folder is cut first: the side's file stays whole.
    EXPECT_NE(shown[1].find(" TheLongRide"), std::string::npos) << shown[1];
    EXPECT_NE(shown[1].find("./Demo~KSH ["), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find(" Demo0/Demo~KSH ["), std::string::npos) << shown[2];
}

// The listing reads each game file once per version: opening the browser
// again reads nothing, and a file written since is read again alone.
TEST_F(Browser, ListingAgainReadsOnlyChangedFiles) {
    open();
    const size_t count = win.Items().size();
    const int64_t reads = GameFileCache().Reads();
    open();
    EXPECT_EQ(GameFileCache().Reads(), reads);
    age(demo + "/Demo~TAM.trn", 5);
    open();
    EXPECT_EQ(GameFileCache().Reads(), reads + 1);
    EXPECT_EQ(win.Items().size(), count);
}

// A file too short to be a game is put back from its newest backup, the
// short file kept beside it as ".damaged"; without a backup it stays as it
// is, with one line. Neither is listed.
TEST_F(Browser, AShortGameIsRestoredAndKeptAsDamaged) {
    const std::string orv = demo + "/Demo~ORV.trn";
    fs::create_directories(demo + "/Backup1");
    fs::copy_file(orv, demo + "/Backup1/Demo~ORV.trn");
    const int whole = lines(orv);
    plat::writeFile(orv, "{Gamesim}\r\n-1\r\n1\r\n");
    open();
    const std::vector<std::string> names = listed();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Demo~ORV"), 0);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(lines(orv), whole);
    EXPECT_EQ(lines(orv + ".damaged"), 3);
    EXPECT_TRUE(rig.g.log.contains("restored from its newest backup"));

    // No backup left: nothing changes, one line.
    rig.g.log.clear();
    plat::writeFile(orv, "{Gamesim}\r\n");
    fs::remove_all(demo + "/Backup1");
    open();
    EXPECT_EQ(lines(orv), 1);
    EXPECT_EQ(rig.g.log.problems().size(), 1u) << rig.g.log.problems().front();
    EXPECT_TRUE(rig.g.log.contains("has no backup"));
}

// "LastPlayedGame" is split at its first "|": the tag's faction plays
// whatever side the browser had, a path of any length is kept whole; a
// value without "|" plays the browser's side, the first faction when none.
TEST_F(Browser, TheLoadRoutinePlaysTheTaggedFaction) {
    const std::string deep = rig.g.tmp / ("Zyv/Saves/" + std::string(220, 'q'));
    fs::create_directories(deep);
    fs::copy_file(demo + "/Demo~TAM.trn", deep + "/Demo~TAM.trn");
    struct Case {
        std::string choice;
        int32_t side;  // the browser's side: a faction definition UID, -1 none
        const char* plays;
        std::string file;
    };
    const int32_t ves = FactionDefs().GetFactionByTag("VES")->UID;
    const Case cases[] = {
        {"ORV|" + demo + "/Demo~KSH.trn", ves, "ORV", demo + "/Demo~KSH.trn"},
        {demo + "/Demo~KSH.trn", ves, "VES", demo + "/Demo~KSH.trn"},
        {demo + "/Demo~KSH.trn", -1, nullptr, demo + "/Demo~KSH.trn"},
        {"TAM|" + deep + "/Demo~TAM.trn", -1, "TAM", deep + "/Demo~TAM.trn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.substr(0, 40));
        GameStates().ToState(stMainMenu);
        open();
        win.SelSide = c.side;
        ASSERT_TRUE(win.OnValidateChoice(c.choice));
        ASSERT_NE(rig.game.PlayerFaction, nullptr);
        if (c.plays)
            EXPECT_EQ(rig.game.PlayerFaction->GetTag(), c.plays);
        else
            EXPECT_EQ(rig.game.PlayerFaction, rig.game.Factions->Get(0));
        EXPECT_EQ(rig.game.GameFile, c.file);
        EXPECT_EQ(rig.game.PlayerFaction->GetInt(fiAILevel), 0);
        EXPECT_EQ(Settings().LastPlayedGame, rig.game.PlayerFaction->GetTag() + "|" + c.file);
        EXPECT_TRUE(GameStates().IsState(stMilitary));
        EXPECT_FALSE(GameStates().IsState(stGUILoadGame));
        EXPECT_FALSE(GameStates().IsState(stMainMenu));
        GameStates().OutState(stMilitary);
    }
    EXPECT_GT(rig.game.GameFile.size(), 255u);
}

// The continue command with the newer menus loads "LastPlayedGame"
// through the browser's routine: the tag's faction plays again.
TEST_F(Browser, ContinueLoadsTheLastGameThroughTheBrowser) {
    Settings().LastPlayedGame = "ORV|" + demo + "/Demo~KSH.trn";
    rig.game.GameRunning = false;
    ASSERT_TRUE(ContinueGame(rig.game));
    ASSERT_NE(rig.game.PlayerFaction, nullptr);
    EXPECT_EQ(rig.game.PlayerFaction->GetTag(), "ORV");
    EXPECT_TRUE(GameStates().IsState(stMilitary));
    EXPECT_FALSE(GameStates().IsState(stMainMenu));
}

// A zipped game whose faction has a password other than the option's: the
// warning (answered as queued), the game flushed, the browser and the main
// menu as they were. Unzipped, the same game loads.
TEST_F(Browser, AZippedGameOfAnotherPasswordIsRefused) {
    plat::TStringList text;
    text.LoadFromFile(demo + "/Demo~KSH.trn");
    ASSERT_TRUE(rig.game.UnSerialize(text, "demo"));
    // Written by the player of KSH under his own password.
    Settings().Password = "Reedwarden";
    rig.game.PlayerFaction = rig.game.Factions->GetFactionByTag("KSH", false);
    plat::TStringList sealed;
    ASSERT_TRUE(rig.game.Serialize(sealed));
    const std::string plain = rig.g.tmp / "Sealed~KSH.tmp";
    sealed.SaveToFile(plain);
    const std::string zipped = demo + "/Sealed~KSH.trn";
    ASSERT_TRUE(AddToZip(plain, zipped, ArchivePassword, true, "Sealed~KSH.tmp"));
    Settings().Password = "Marshlight";
    GameStates().ToState(stMainMenu);
    open();
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::Ok);
    EXPECT_FALSE(win.OnValidateChoice("KSH|" + zipped));
    EXPECT_TRUE(rig.g.log.contains("Marshlight"));
    EXPECT_EQ(rig.game.PlayerFaction, nullptr);
    EXPECT_TRUE(GameStates().IsState(stGUILoadGame));
    EXPECT_TRUE(GameStates().IsState(stMainMenu));
    EXPECT_FALSE(GameStates().IsState(stMilitary));

    sealed.SaveToFile(zipped);
    EXPECT_TRUE(win.OnValidateChoice("KSH|" + zipped));
    EXPECT_TRUE(GameStates().IsState(stMilitary));
}

// Delete and restore report through the status line; the list is read
// again from the top with nothing chosen.
TEST_F(Browser, FileActionsReportThroughTheStatusLine) {
    open();
    // Restore without a backup fails, with its message.
    win.OnClickRow(rowOf("Demo~KSH"));
    EXPECT_TRUE(EntryMenusRig::button("GUILoadGame.btnFileService").Visible);
    EntryMenusRig::click("GUILoadGame.btnFileService");
    EXPECT_FALSE(EntryMenusRig::button("GUILoadGame.btnFileRestore").IsDisabled());
    win.OnClickFileAction(TGUILoadGame::ActionRestore);
    EXPECT_EQ(rig.game.StatusMessage, Localize("strGUINS_FileRestore_fail"));
    EXPECT_EQ(win.Sel, -1);
    // Rename hands the file to the rename dialog through the edit text;
    // the demo's dialog keeps it and offers its bare name to edit.
    win.OnClickRow(rowOf("Demo~KSH"));
    win.OnClickFileAction(TGUILoadGame::ActionRename);
    EXPECT_TRUE(GameStates().IsState(stGUIRenameGame));
    EXPECT_EQ(GameStates().GetEditText(), "Demo~KSH");
    win.OnClickRow(rowOf("Demo~KSH"));
    win.OnClickFileAction(TGUILoadGame::ActionDelete);
    EXPECT_EQ(rig.game.StatusMessage, Localize("strGUINS_FileDelete_done"));
    EXPECT_FALSE(fs::exists(demo));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(win.Sel, -1);
}

// Ctrl held while choosing a row opens the game's folder on the desktop,
// only a saved game's own folder in Saves; the row is chosen either way.
TEST_F(Browser, CtrlClickOpensOnlyASavedGamesFolder) {
    const std::string stray = rig.g.tmp / "Zyv/Saves/Stray~KSH.trn";
    fs::copy_file(demo + "/Demo~KSH.trn", stray);
    age(stray, 10);
    age(demo + "/Demo~KSH.trn", 20);
    open();
    rig.game.ShiftState = 4;
    ASSERT_EQ(ExtractFileNameNoExt(win.Items()[0]->FileName), "Stray~KSH");
    win.OnClickRow(0);
    EXPECT_EQ(win.Sel, 0);
    EXPECT_TRUE(rig.opened.empty());
    EXPECT_TRUE(rig.g.log.contains("Not the folder of a saved game"));
    const int32_t ksh = rowOf("Demo~KSH");
    win.OnClickRow(ksh);
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0], "folder " + plat::canonicalPath(demo));
    rig.game.ShiftState = 0;
    win.OnClickRow(ksh);
    EXPECT_EQ(rig.opened.size(), 1u);
}

// The damaged turn files of the table chosen in the browser: none loads,
// the log names the damage once, the status line says why the game did
// not load, and the file stays as it was.
TEST_F(Browser, ADamagedGameDoesNotLoadAndTheStatusLineSaysWhy) {
    const std::string trn = demo + "/Demo~KSH.trn";
    std::string clean;
    ASSERT_TRUE(plat::readFile(trn, clean));
    int rows = 0;
    for (const orbtest::TDamagedFile& row : orbtest::DamagedFileTable()) {
        if (row.File != "Demo~KSH.trn") continue;
        SCOPED_TRACE(row.Damage);
        ++rows;
        ASSERT_TRUE(plat::writeFile(trn, clean));
        ASSERT_TRUE(orbtest::DamageGameFile(trn, row.Damage));
        std::string damaged;
        plat::readFile(trn, damaged);
        GameStates().ToState(stMainMenu);
        open();
        rig.g.log.clear();
        rig.game.SetStatusMessage("", 0);
        EXPECT_FALSE(win.OnValidateChoice("KSH|" + trn));
        EXPECT_EQ(rig.g.log.count(row.Line), 1);
        EXPECT_NE(rig.game.StatusMessage.find("Demo~KSH.trn could not be loaded"),
                  std::string::npos)
            << rig.game.StatusMessage;
        EXPECT_TRUE(GameStates().IsState(stGUILoadGame));
        EXPECT_FALSE(GameStates().IsState(stMilitary));
        std::string after;
        plat::readFile(trn, after);
        EXPECT_TRUE(after == damaged);
    }
    EXPECT_GE(rows, 3);
}

}  // namespace
