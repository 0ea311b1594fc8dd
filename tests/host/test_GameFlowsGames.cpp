// The main menu's games through the pickers, the continue command, the
// replays and their keys, and the levers, on the demo game.
#include <gtest/gtest.h>

#include "DemoHostGame.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "game/RecordingFront.h"
#include "host/UGameFlows.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

namespace {

using orbtest::RecordingFront;

class GamesFlow : public ::testing::Test {
protected:
    GamesFlow() { game.BindSysObjects(); }
    int32_t fileRow(int32_t i, const std::string& path) {
        game.FileRows[static_cast<size_t>(i)].Path = path;
        return game.FileRowUIDs[i];
    }
    int32_t press(int32_t uid, const char* tag) {
        return SelectGameElt(game, {uid, tag, -1, -1, ""});
    }
    bool in(int32_t state) const { return front.IsState(state); }
    std::string storedLastGame() const {
        return TFileParser::ReadValue(GlobVar().SettingsPath + "\\General.opt", "LastPlayedGame",
                                      "absent", false);
    }
    // A replay of two days viewed from (70, 90), saved at path.
    static void writeReplay(const std::string& path) {
        TReplay r(nullptr);
        r.Infos.Turn = 3;
        r.Infos.Scenario = "The Reeds of Tamarh";
        r.Infos.ViewX = 70;
        r.Infos.ViewY = 90;
        r.BaseItem.Day = -1;
        for (int32_t day : {1, 2}) {
            r.Items.push_back(std::make_unique<TReplayItem>(&r));
            r.Items.back()->Day = day;
        }
        ASSERT_TRUE(r.Save(path));
    }

    orbtest::DemoHostGame g;
    TGameSim& game = g.game();
    RecordingFront& front = RecordingFront::Install();
};

// A scenario row, then (unless the language types no names) the name
// edit, then a faction row: the game starts on the map under the typed
// name, remembered as the last game played.
TEST_F(GamesFlow, ANewGameThroughThePickers) {
    struct Case {
        int32_t language;
        const char* typed;
        const char* folder;  // a part of the game file's path
    };
    for (const Case& c :
         {Case{0, "Marsh War", "Marsh War"}, Case{4, "", "Demo"}, Case{0, "", "Demo"}}) {
        SCOPED_TRACE(c.language);
        SCOPED_TRACE(c.typed);
        Settings().Language = c.language;
        front.States = {FrontStateMainMenu};
        ASSERT_TRUE(OnNewGame(game));
        EXPECT_TRUE(in(FrontStateFilePick));
        EXPECT_EQ(front.Purposes["FILEPICK"], "NewGame");
        game.PlayerFaction = nullptr;
        const int32_t row = fileRow(2, g.tmp / "Zyv/Scens/Demo.scn");
        press(row, "{File}");
        EXPECT_FALSE(in(FrontStateFilePick));
        EXPECT_EQ(front.Purposes["FACTIONPICK"], "NewGame");
        if (c.language == 4) {
            EXPECT_TRUE(in(FrontStateFactionPick));
            EXPECT_FALSE(in(FrontStateStringEdit));
        } else {
            EXPECT_TRUE(in(FrontStateStringEdit));
            EXPECT_EQ(front.OpenedEditAction, 8);
            EXPECT_EQ(front.EditPreset, "Demo");
            EXPECT_EQ(game.EditTarget, 2);
            // The edit's OK: the typed name, the faction picker.
            game.EditText = c.typed;
            front.OutState(FrontStateStringEdit);
            front.ToState(FrontStateFactionPick);
        }
        TFaction* keshan = game.FindFactionByTag("KSH");
        ASSERT_NE(keshan, nullptr);
        press(keshan->GetUID(), "{Faction}");
        ASSERT_EQ(game.PlayerFaction, keshan);
        EXPECT_NE(game.GameFile.find(c.folder), std::string::npos) << game.GameFile;
        EXPECT_TRUE(plat::regularFileExists(plat::resolvePath(game.GameFile))) << game.GameFile;
        EXPECT_EQ(Settings().LastPlayedGame, game.GameFile);
        EXPECT_EQ(storedLastGame(), game.GameFile);
        EXPECT_FALSE(in(FrontStateFactionPick));
        EXPECT_FALSE(in(FrontStateMainMenu));
        EXPECT_TRUE(in(FrontStateMilitary));
        EXPECT_TRUE(game.GameRunning);
        EXPECT_EQ(game.MapJumpX, keshan->GetInt(fiMapOffsetX));
    }
}

// A saved game picked opens on the map; a stale row stays in the picker
// with its line (an error, not a critical one).
TEST_F(GamesFlow, ASavedGameThroughThePicker) {
    front.States = {FrontStateMainMenu};
    ASSERT_TRUE(OnLoadGame(game));
    EXPECT_TRUE(in(FrontStateFilePick));
    EXPECT_EQ(front.Purposes["FILEPICK"], "LoadGame");
    EXPECT_EQ(game.FileMode, 2);
    game.PlayerFaction = nullptr;
    press(game.FileRowUIDs[9], "{File}");
    EXPECT_TRUE(in(FrontStateFilePick));
    EXPECT_TRUE(g.log.contains("No file found."));
    EXPECT_FALSE(g.log.contains("[Critical"));

    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~VES.trn";
    press(fileRow(0, saved), "{File}");
    ASSERT_NE(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.PlayerFaction->GetFileID(), "VES");
    EXPECT_FALSE(in(FrontStateFilePick));
    EXPECT_FALSE(in(FrontStateMainMenu));
    EXPECT_TRUE(in(FrontStateMilitary));
    EXPECT_TRUE(game.GameRunning);
    EXPECT_EQ(storedLastGame(), saved);
}

// The continue command: back to the game in play, or the last game played
// loaded from "LastPlayedGame" (whole, or after its first "|" whatever the
// tag's length); a missing file, or a "|" text naming none, does nothing; with the newer entry
// menus the load window validates (none here: nothing).
TEST_F(GamesFlow, ContinueResumesOrLoadsTheLastGame) {
    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    struct Case {
        const char* name;
        bool running;
        std::string last;
        bool newMenus;
        bool loads;
    };
    const Case cases[] = {
        {"running game", true, "", false, true},
        {"whole path", false, saved, false, true},
        {"after a bar", false, "004|" + saved, false, true},
        {"after a short tag", false, "KS|" + saved, false, true},
        {"missing file", false, g.tmp / "Zyv/Saves/Demo/Gone~KSH.trn", false, false},
        {"short bar text", false, "a|b", false, false},
        {"empty", false, "", false, false},
        {"new entry menus", false, saved, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front.States = {FrontStateMainMenu};
        front.LoadChoices.clear();
        Settings().inoUseNewEntryMenus = c.newMenus;
        Settings().LastPlayedGame = c.last;
        game.GameRunning = c.running;
        game.PlayerFaction = c.running ? game.Factions->Get(0) : nullptr;
        game.InternetGame = true;
        EXPECT_EQ(ContinueGame(game), c.loads);
        EXPECT_EQ(in(FrontStateMilitary), c.loads);
        EXPECT_EQ(in(FrontStateMainMenu), !c.loads);
        if (c.running) {
            EXPECT_NE(game.PlayerFaction, nullptr);
        } else if (c.loads) {
            ASSERT_NE(game.PlayerFaction, nullptr);
            EXPECT_EQ(game.PlayerFaction->GetFileID(), "KSH");
            EXPECT_EQ(game.GameFile, saved);
            EXPECT_FALSE(game.InternetGame);
        } else {
            EXPECT_EQ(game.PlayerFaction, nullptr);
        }
        if (c.newMenus) {
            EXPECT_EQ(front.LoadChoices, std::vector<std::string>{c.last});
        }
    }
}

// Continuing a game whose player plays online (its faction block's online
// marker, as the saved game keeps it) marks the game online and opens the
// status panel; an offline one clears the mark and opens no panel.
TEST_F(GamesFlow, ContinuingAnOnlineGameOpensItsStatusPanel) {
    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    Settings().inoUseNewEntryMenus = false;
    Settings().LastPlayedGame = saved;
    game.GameRunning = false;
    game.PlayerFaction = nullptr;
    front.States = {FrontStateMainMenu};
    ASSERT_TRUE(ContinueGame(game));
    EXPECT_FALSE(game.InternetGame);
    EXPECT_FALSE(in(FrontStateMPStatusWin));
    // The same game, its player's faction marked online, saved again.
    game.PlayerFaction->SetText(ftInternetGame, "1");
    plat::TStringList text;
    ASSERT_TRUE(game.Serialize(text));
    const std::string online = g.tmp / "Zyv/Saves/Demo/Online~KSH.trn";
    text.SaveToFile(online);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        Settings().LastPlayedGame = online;
        game.GameRunning = running;
        game.InternetGame = false;
        front.States = {FrontStateMainMenu};
        ASSERT_TRUE(ContinueGame(game));
        EXPECT_TRUE(game.PlayerFaction->IsOnline());
        EXPECT_TRUE(game.InternetGame);
        EXPECT_TRUE(in(FrontStateMPStatusWin));
        EXPECT_TRUE(in(FrontStateMilitary));
    }
}

// A replay picked enters the replay window at its start; a damaged header,
// a file cut short or a missing file leave no replay, no replay display,
// and the picker open.
TEST_F(GamesFlow, AReplayPickedIsShownOnlyWhenItReadsWhole) {
    Settings().inoReplay = true;
    const std::string good = g.tmp / "Zyv/Saves/Demo/Replay_KSH.rpl";
    writeReplay(good);
    std::string bytes;
    ASSERT_TRUE(plat::readFile(good, bytes));
    const std::string badHeader = g.tmp.write("bad.rpl", "XRPL" + bytes.substr(4));
    const std::string cut = g.tmp.write("cut.rpl", bytes.substr(0, bytes.size() - 3));
    struct Case {
        std::string path;
        bool shown;
    };
    for (const Case& c : {Case{badHeader, false}, Case{cut, false}, Case{g.tmp / "none.rpl", false},
                          Case{good, true}}) {
        SCOPED_TRACE(c.path);
        front.States = {FrontStateMainMenu};
        OnReplay(game);
        EXPECT_EQ(front.Purposes["FILEPICK"], "Replay");
        ASSERT_TRUE(in(FrontStateFilePick));
        game.ReplayDay = 5;
        const int32_t row = fileRow(1, c.path);
        press(row, "{File}");
        const TReplayShown& shown = ReplayShown();
        EXPECT_EQ(shown.Replay != nullptr, c.shown);
        EXPECT_EQ(shown.Active, c.shown);
        EXPECT_EQ(game.ReplayMode, c.shown);
        EXPECT_EQ(in(FrontStateReplay), c.shown);
        EXPECT_EQ(in(FrontStateFilePick), !c.shown);
        EXPECT_EQ(in(FrontStateMainMenu), !c.shown);
        if (c.shown) {
            EXPECT_EQ(shown.Replay->Count(), 2);
            EXPECT_EQ(game.ReplayDay, 0);
            EXPECT_EQ(game.MapJumpX, 70);
            EXPECT_EQ(game.MapJumpY, 90);
        }
    }
    EXPECT_FALSE(g.log.contains("[Critical"));
}

// The replay of the turn just played: none without its file; shown when
// it is there.
TEST_F(GamesFlow, ToReplayNeedsTheTurnsReplayFile) {
    ASSERT_TRUE(game.OnLoadGame_FilePicked(g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn"));
    front.States = {FrontStateMilitary};
    EXPECT_FALSE(OnToReplay(game));
    EXPECT_FALSE(game.ReplayMode);
    EXPECT_EQ(ReplayShown().Replay, nullptr);
    EXPECT_TRUE(front.Calls.empty());

    writeReplay(g.tmp / "Zyv/Saves/Demo/Replay_KSH.rpl");
    EXPECT_TRUE(OnToReplay(game));
    EXPECT_TRUE(game.ReplayMode);
    EXPECT_TRUE(ReplayShown().Active);
    EXPECT_TRUE(in(FrontStateReplay));
}

// The replay window's keys.
TEST(GamesFlowKeys, TheReplayKeysStepPlayAndDay) {
    orbtest::FreshProcess fresh;
    TGameSim& game = CreateGameSim();
    RecordingFront& front = RecordingFront::Install();
    struct Case {
        void (*key)(TGameSim&);
        int32_t play, day;
        bool leaves;
    };
    for (const Case& c : {Case{OnReplayRestart, 1, 0, false}, Case{OnReplayPause, 0, 4, false},
                          Case{OnReplayPlay, 1, 4, false}, Case{OnReplayStop, 0, 0, true}}) {
        front.States = {FrontStateReplay};
        game.ReplayPlay = 2;
        game.ReplayDay = 4;
        c.key(game);
        EXPECT_EQ(game.ReplayPlay, c.play);
        EXPECT_EQ(game.ReplayDay, c.day);
        EXPECT_EQ(front.IsState(FrontStateReplay), !c.leaves);
    }
}

// The levers: the military one keeps the selected stack, the economy and
// diplomacy ones drop it.
TEST_F(GamesFlow, TheLeversSwitchAndDropTheSelection) {
    ASSERT_TRUE(game.OnLoadGame_FilePicked(g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn"));
    TFaction* player = game.PlayerFaction;
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->GroupCount(), 0);
    struct Case {
        void (TGameSim::*lever)();
        int32_t state;
        bool keepsSelection;
    };
    for (const Case& c : {Case{&TGameSim::SwitchMilitary, FrontStateMilitary, true},
                          Case{&TGameSim::SwitchEconomy, FrontStateEconomy, false},
                          Case{&TGameSim::SwitchDiplomacy, FrontStateDiplomacy, false}}) {
        front.States.clear();
        game.SetSelGroup(player->GetGroup(0));
        ASSERT_NE(game.GetSelGroup(), nullptr);
        (game.*c.lever)();
        EXPECT_TRUE(in(c.state));
        EXPECT_EQ(game.GetSelGroup() != nullptr, c.keepsSelection);
    }
}

}  // namespace
