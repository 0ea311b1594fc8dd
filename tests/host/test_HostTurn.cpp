// The turn driver on a small game in a temporary game folder: a whole turn,
// the aborts (each leaves every game file as it was), the order files and
// the backups.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbZip.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/MiniGame.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/URegionCommon.h"

namespace {

namespace fs = std::filesystem;

using orbtest::MiniGame;

}  // namespace

TEST(HostTurn, WholeTurnAdvancesRotatesAndWritesTheFiles) {
    MiniGame g;
    g.writeOrders(0, 5, g.faction(0)->GetUID());
    const auto before = g.files();
    ASSERT_TRUE(g.resolve());
    EXPECT_EQ(g.game.Turn, 6);
    EXPECT_FALSE(g.host->Busy());
    EXPECT_EQ(g.host->HoldCount, 0);
    const auto after = g.files();
    // Backup1: the host file the turn was resolved from, the order files
    // moved out of the game folder, the turn marker.
    EXPECT_EQ(after.at("Backup1/Mini.hst"), before.at("Mini.hst"));
    EXPECT_EQ(after.at("Backup1/Mini~ORV.ord"), before.at("Mini~ORV.ord"));
    EXPECT_TRUE(after.count("Backup1/Mini~KEL.ord"));  // written by the AI
    EXPECT_TRUE(after.count("Backup1/Mini - Turn5.tag"));
    EXPECT_FALSE(after.count("Mini~ORV.ord"));
    EXPECT_NE(after.at("Mini.hst"), before.at("Mini.hst"));
    EXPECT_TRUE(after.count("Mini~ORV.trn"));
    EXPECT_TRUE(after.count("Mini~KEL.trn"));
    EXPECT_FALSE(fs::exists(g.folder + "/.turn-pending"));
    // One profiler line per phase run: every phase of the three tables, 30
    // days at 12 turns a year, in order.
    std::vector<std::string> timed;
    for (const auto& l : g.log.lines())
        for (const char* t : {"Phase pre ", "Phase day ", "Phase post "})
            if (l.find(t) != std::string::npos) timed.push_back(l);
    ASSERT_EQ(timed.size(), 53u + 30u * 16u + 34u);
    EXPECT_NE(timed[0].find("Phase pre 01 CheckStructures day -1"), std::string::npos);
    EXPECT_NE(timed[52].find("Phase pre 53 DoZyvCode day -1"), std::string::npos);
    EXPECT_NE(timed[53].find("Phase day 01 RebuildPathfindersNodes day 1"), std::string::npos);
    EXPECT_NE(timed[53 + 30 * 16 - 1].find("Phase day 16 RecoverFromTraffic day 30"),
              std::string::npos);
    EXPECT_NE(timed.back().find("Phase post 34 RecordHistoryStats day 30"), std::string::npos);
    EXPECT_EQ(g.count("Starting CheckBombardment", HostChannel), 30);
    // The small game has no event file: its turn's report says so, and
    // so does one line of the main log.
    ASSERT_EQ(g.log.problems().size(), 1u);
    EXPECT_NE(g.log.problems()[0].find("Script file not found, looked for:"), std::string::npos);
    EXPECT_NE(g.log.problems()[0].find("Mini.sct"), std::string::npos);
}

TEST(HostTurn, EveryAbortLeavesTheGameFilesAsTheyWere) {
    struct Case {
        const char* phase;
        bool throws;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"CheckSiege", false, {"PreHostProcess: CheckSiege", "PreHostProcess"}},
        {"Simple_RecoverHits", true, {"PreHostProcess: Simple RecoverHits", "PreHostProcess"}},
        {"CheckBattles", false, {"MakeStep:CheckBattle 1"}},
        {"MoveGroups", true, {"MakeStep:MoveGroups 1"}},
        {"CheckResearch", false, {"PostHostProcess: CheckResearch", "MakeStep:PostHostProcess 30"}},
        {"CalcWeatherPatterns",
         true,
         {"PostHostProcess: CalcWeatherPatterns", "MakeStep:PostHostProcess 30"}},
    };
    for (const Case& c : cases) {
        MiniGame g;
        g.writeOrders(0, 5, g.faction(0)->GetUID());
        const auto before = g.files();
        g.host->PhaseOverrides[c.phase] = [&c]() -> bool {
            if (c.throws) throw std::runtime_error("broken");
            return false;
        };
        EXPECT_FALSE(g.resolve()) << c.phase;
        EXPECT_FALSE(g.host->Busy()) << c.phase;
        EXPECT_EQ(g.host->HoldCount, 0) << c.phase;
        EXPECT_FALSE(g.game.GameLoaded) << c.phase;
        std::vector<std::string> aborts;
        for (const auto& l : g.log.lines())
            if (l.find("Hosting aborted while performing") != std::string::npos)
                aborts.push_back(l.substr(l.find("performing") + 11));
        ASSERT_EQ(aborts.size(), c.labels.size()) << c.phase;
        for (size_t i = 0; i < aborts.size(); ++i)
            EXPECT_NE(aborts[i].find(c.labels[i]), std::string::npos) << aborts[i];
        // The AI's order file may remain; nothing else changed.
        auto after = g.files();
        after.erase("Mini~KEL.ord");
        EXPECT_EQ(after, before) << c.phase;
    }
}

TEST(HostTurn, AFailedWriteOrAMissingHostFileChangesNoFile) {
    {
        // A faction whose file ID leads into a folder that does not exist:
        // its turn file cannot be written, after the host file was.
        MiniGame g;
        g.add("XYZ");
        FactionDefs().Get(2)->FactionFileID = "X/Y";
        const auto before = g.files();
        EXPECT_FALSE(g.resolve());
        auto after = g.files();
        after.erase("Mini~KEL.ord");
        after.erase("Mini~ORV.ord");
        EXPECT_EQ(after, before);
        EXPECT_EQ(g.count("MakeStep:PostHostProcess 30"), 1);
    }
    {
        // The rotation fails (a file stands where Backup2 would go): the
        // turn stops before any file moved.
        MiniGame g;
        g.writeOrders(0, 5, g.faction(0)->GetUID());
        g.tmp.write("Game/Backup1/Mini.hst", "turn 4");
        g.tmp.write("Game/Backup2", "in the way");
        const auto before = g.files();
        EXPECT_FALSE(g.resolve());
        EXPECT_EQ(g.count("THost.MakeBackups"), 1);
        auto after = g.files();
        after.erase("Mini~KEL.ord");
        EXPECT_EQ(after, before);
    }
    {
        // A turn file whose host file is gone, then one that is no archive.
        MiniGame g;
        g.game.FileMode = 2;
        g.game.GameFile = g.folder + "/Mini~ORV.trn";
        fs::rename(g.folder + "/Mini.hst", g.folder + "/Gone.hst");
        EXPECT_FALSE(g.host->StartProcess());
        EXPECT_EQ(g.count("Hosting aborted while performing LoadHostFile"), 1);
        EXPECT_EQ(g.count("Phase pre"), 0);
    }
    {
        MiniGame g;
        g.game.FileMode = 2;
        g.game.GameFile = g.folder + "/Mini~ORV.trn";
        g.tmp.write("Game/Mini.hst", std::string("PK\x03\x04 not really", 15));
        EXPECT_FALSE(g.host->StartProcess());
        EXPECT_EQ(g.count("Hosting aborted while performing LoadHostFile"), 1);
    }
    {
        // The player's faction is not in the host file: its fogged game
        // must not be resolved in place of the host's.
        MiniGame g;
        g.game.FileMode = 2;
        g.game.GameFile = g.folder + "/Mini~XYZ.trn";
        g.game.PlayerFaction = g.add("XYZ");
        const auto before = g.files();
        EXPECT_FALSE(g.host->StartProcess());
        EXPECT_EQ(g.count("The player's faction is not in the host file"), 1);
        EXPECT_EQ(g.count("Hosting aborted while performing LoadHostFile"), 1);
        EXPECT_EQ(g.files(), before);
    }
}

// A file of another turn or faction, or one that does not read, is no
// orders: one error line, the faction's own state, the file kept as sent.
TEST(HostTurn, OrderFilesOfAnotherTurnOrFactionOrDamagedAreNoOrders) {
    {
        MiniGame g;
        g.faction(0)->SetAILevel(0);
        g.writeOrders(0, 4, g.faction(0)->GetUID());  // the previous turn's
        g.writeOrders(1, 5, g.faction(0)->GetUID());  // KEL's file holds ORV
        ASSERT_TRUE(g.resolve());
        EXPECT_EQ(g.count("the order file of another faction"), 1);
        EXPECT_EQ(g.count("not an order file of this turn"), 1);
    }
    {
        MiniGame g;
        const std::string damaged("PK\x03\x04 damaged", 12);
        g.tmp.write("Game/Mini~ORV.ord", damaged);
        EXPECT_TRUE(g.resolve());
        EXPECT_EQ(g.count("The order file is refused"), 1);
        EXPECT_EQ(g.files().at("Backup1/Mini~ORV.ord"), damaged);
    }
}

TEST(HostTurn, BackupsRotateUpToTheirNumber) {
    struct Case {
        int32_t keep;
        int32_t existing;
        int32_t expected;
    };
    for (const Case c : {Case{3, 0, 1}, Case{3, 3, 3}, Case{12, 12, 12}, Case{12, 5, 6}}) {
        MiniGame g;
        Settings().sysBackupNum = c.keep;
        for (int32_t i = 1; i <= c.existing; ++i)
            g.tmp.write("Game/Backup" + std::to_string(i) + "/mark.txt", std::to_string(i));
        g.game.Turn = 6;
        ASSERT_TRUE(g.host->MakeBackups(g.folder));
        int32_t n = 0;
        while (fs::exists(g.folder + "/Backup" + std::to_string(n + 1))) ++n;
        EXPECT_EQ(n, c.expected) << c.keep << " " << c.existing;
        // Each older backup moved one place up; the oldest went.
        for (int32_t i = 2; i <= n; ++i) {
            std::string mark;
            plat::readFile(g.folder + "/Backup" + std::to_string(i) + "/mark.txt", mark);
            EXPECT_EQ(mark, std::to_string(i - 1));
        }
        EXPECT_TRUE(fs::exists(g.folder + "/Backup1/Mini - Turn5.tag"));
    }
}

TEST(HostTurn, ZippedGameFilesOpenWithTheArchivePassword) {
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip";
    MiniGame g;
    Settings().UseZip = true;
    ASSERT_TRUE(g.resolve());
    for (const char* name : {"Mini.hst", "Mini~ORV.trn", "Mini~KEL.trn", "Backup1/Mini~KEL.ord"}) {
        const std::string path = g.folder + "/" + name;
        EXPECT_EQ(DetectArchiveType(path), ArchiveZip) << name;
        const std::string cmd =
            "unzip -p -P " + std::string(ArchivePassword) + " '" + path + "' | grep -q Faction";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
    }
    for (const auto& [name, data] : g.files()) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_EQ(name.find(".zip"), std::string::npos) << name;
    }
}

TEST(HostTurn, ATurnFileLacksTheGroupsItsFactionCannotSee) {
    for (const int32_t mode : {0, 1}) {  // the first files of a new game, a hosted turn
        MiniGame g;
        g.game.RegionCmns = std::make_unique<TRegionCmns>(&g.game, 2);
        g.game.Factions->RegionCmns = g.game.RegionCmns.get();
        // The order merge and the end-of-turn upkeep remove a group without
        // units: in a hosted turn the group comes after both, in the last
        // phase before the files are written.
        const auto place = [&g]() {
            return g.faction(1)->CreateGroup(1, -2, "Grey Host of the Fen", 1, 0) != nullptr;
        };
        if (mode == 0)
            ASSERT_TRUE(place());
        else
            g.host->PhaseOverrides["RecordHistoryStats"] = place;
        g.game.FileMode = mode;
        if (mode == 0)
            ASSERT_TRUE(g.host->GenerateTurnFiles(g.folder));
        else
            ASSERT_TRUE(g.resolve());
        const auto files = g.files();
        EXPECT_EQ(files.at("Mini~ORV.trn").find("Grey Host of the Fen"), std::string::npos);
        EXPECT_NE(files.at("Mini~KEL.trn").find("Grey Host of the Fen"), std::string::npos);
        EXPECT_NE(files.at("Mini.hst").find("Grey Host of the Fen"), std::string::npos);
    }
}

namespace {

// Both factions played by persons; the player plays the first, whose
// file ID, not the tag, names the files.
void twoPersons(MiniGame& g) {
    for (int i : {0, 1}) {
        FactionDefs().Get(i)->IsMajor = true;
        g.faction(i)->SetAILevel(0);
    }
    FactionDefs().Get(0)->FactionFileID = "OR1";
    g.game.FileMode = 2;
    g.game.GameFile = g.folder + "/Mini~OR1.trn";
    g.game.PlayerFaction = g.faction(0);
}

}  // namespace

TEST(HostTurn, EndTurnSavesUnderTheHostsNameAndAsksBeforeTheComputerTakesOver) {
    MiniGame g;
    twoPersons(g);
    // KEL, played by a person, sent no orders: the player is asked, in the
    // take-over window or the yes/no dialog of purpose 7, and the turn
    // stops without waiting for the answer.
    THeadlessFrontService& front = *HeadlessFrontService();
    for (const bool newWindows : {false, true}) {
        Settings().inoUseNewWindowsCW = newWindows;
        front.Calls.clear();
        EXPECT_FALSE(EndTurn(g.game));
        const std::vector<std::string> asked =
            newWindows ? std::vector<std::string>{"ToState 93"}
                       : std::vector<std::string>{"ToState 18", "YesNoPurpose 7"};
        EXPECT_EQ(front.Calls, asked);
        EXPECT_TRUE(fs::exists(g.folder + "/Mini~OR1.ord"));
        EXPECT_FALSE(g.host->Busy());
        EXPECT_EQ(g.count("The turn waits for the orders of"), 0);
    }
    // The yes ends the turn again; the computer writes KEL's orders and
    // the player's own file is read as the player's.
    OnAITakeOverConfirmed(g.game);
    ASSERT_TRUE(g.host->Busy());
    while (g.host->Busy()) ASSERT_TRUE(g.host->MakeStep());
    EXPECT_EQ(g.game.Turn, 6);
    const auto files = g.files();
    EXPECT_TRUE(files.count("Backup1/Mini~OR1.ord"));
    EXPECT_TRUE(files.count("Backup1/Mini~KEL.ord"));
    EXPECT_EQ(g.count("Order file of another turn ignored", HostChannel), 0);
}

// Hosted in the background nobody is there to answer: nothing is asked and
// the turn waits for the missing orders, with a log line.
TEST(HostTurn, HostedInTheBackgroundTheTurnWaitsForMissingOrders) {
    MiniGame g;
    twoPersons(g);
    SetBackgroundHosting();
    HeadlessFrontService()->Calls.clear();
    EXPECT_FALSE(EndTurn(g.game));
    EXPECT_TRUE(HeadlessFrontService()->Calls.empty());
    EXPECT_FALSE(g.host->Busy());
    EXPECT_EQ(g.count("The turn waits for the orders of"), 1);
}

TEST(HostTurn, EndTurnStopsWhenTheOrdersCannotBeSaved) {
    MiniGame g;
    FactionDefs().Get(0)->FactionFileID = "O/R";  // leads into a missing folder
    g.game.FileMode = 2;
    g.game.GameFile = g.folder + "/Mini~ORV.trn";
    g.game.PlayerFaction = g.faction(0);
    EXPECT_FALSE(EndTurn(g.game));
    EXPECT_FALSE(g.host->Busy());
    EXPECT_EQ(g.count("Starting Hosting Phase"), 0);
    EXPECT_EQ(g.game.StatusMessage, Localize("strSaveLocked"));
}

// The saved orders: the status line says where they went (below the
// user's folder); asked for a name, the text entry opens on the game's.
TEST(HostTurn, SavingTheOrdersSaysWhereAndAskingForANameOpensTheEntry) {
    MiniGame g;
    GlobVar().ProgramPath = g.tmp.path() + "/";
    LocStrings()[TLocStrings::strSaveFinish] = "Saved in \xA4.";
    g.game.PlayerFaction = g.faction(0);
    ASSERT_TRUE(OnSaveGame(g.game, false));
    EXPECT_TRUE(fs::exists(g.folder + "/Mini~ORV.ord"));
    EXPECT_TRUE(g.game.OrdersSaved);
    EXPECT_EQ(g.game.StatusMessage, "Saved in Game/Mini~ORV.ord.");
    g.game.OrdersSaved = false;
    HeadlessFrontService()->Calls.clear();
    ASSERT_TRUE(OnSaveGame(g.game, true));
    EXPECT_EQ(HeadlessFrontService()->Calls, std::vector<std::string>{"StringEdit 4 Mini"});
    EXPECT_FALSE(g.game.OrdersSaved);
    // A path below the user's folder is shown from there, any other one
    // whole; "/" between folders.
    EXPECT_EQ(SavedFileShown(g.tmp.path() + "/Zyv\\Saves\\Demo\\Demo~KSH.ord"),
              "Zyv/Saves/Demo/Demo~KSH.ord");
    EXPECT_EQ(SavedFileShown("/elsewhere/Demo~KSH.ord"), "/elsewhere/Demo~KSH.ord");
}

TEST(HostTurn, PeriodicRulesAndTheWeatherFrequency) {
    MiniGame g;
    // Idle: a day step does nothing.
    EXPECT_TRUE(g.host->MakeStep());
    EXPECT_EQ(g.count("Starting MakeStep", HostChannel), 0);
    struct Case {
        int32_t frequency;
        int32_t turn;
        bool acts;
    };
    for (const Case c :
         {Case{0, 7, true}, Case{-3, 7, true}, Case{2, 7, false}, Case{2, 8, true}}) {
        g.log.clear();
        Settings().rulSupplyFrequency = c.frequency;
        g.game.Turn = c.turn;
        EXPECT_TRUE(g.host->CalcWeatherPatterns());
        EXPECT_EQ(g.count("Starting CalcWeatherPatterns", HostChannel), c.acts ? 1 : 0)
            << c.frequency << " " << c.turn;
    }
    // A rule whose frequency is below 1 never acts; 12 acts once a year.
    g.game.Turn = 13;
    EXPECT_FALSE(g.host->FrequencyIsRight(0));
    EXPECT_FALSE(g.host->FrequencyIsRight(-1));
    EXPECT_TRUE(g.host->FrequencyIsRight(12));
    g.game.Turn = 14;
    EXPECT_FALSE(g.host->FrequencyIsRight(12));
}

TEST(HostTurn, AScenarioIsWrittenBackAndOneFilePerGameKeepsTheHostsGame) {
    {
        MiniGame g;
        g.game.FileMode = 0;
        g.game.GameFile = g.folder + "/Mini.scn";
        g.tmp.write("Game/Mini.scn", "old");
        ASSERT_TRUE(g.resolve());
        const auto files = g.files();
        EXPECT_NE(files.at("Mini.scn"), "old");
        EXPECT_FALSE(fs::exists(g.folder + "/Backup1"));
        EXPECT_FALSE(files.count("Mini~ORV.trn"));
    }
    {
        MiniGame g;
        Settings().sysNFS = true;
        g.game.PlayerFaction = g.faction(0);
        ASSERT_TRUE(g.resolve());
        const auto files = g.files();
        EXPECT_FALSE(files.count("Mini~ORV.trn"));
        EXPECT_TRUE(files.count("Backup1/Mini.hst"));
        EXPECT_EQ(g.game.GameFile, g.folder + "/Mini.hst");
        EXPECT_EQ(g.game.Turn, 6);
    }
}

TEST(HostTurn, ATurnWithReplaysSavesOneDayItemPerDayForEachPersonPlayed) {
    MiniGame g;
    Settings().inoReplay = true;
    for (int i : {0, 1}) {
        FactionDefs().Get(i)->IsMajor = true;
        g.writeOrders(i, 5, g.faction(i)->GetUID());
    }
    ASSERT_TRUE(g.resolve());
    for (const char* tag : {"ORV", "KEL"}) {
        TReplay replay(nullptr);
        ASSERT_TRUE(replay.Load(g.folder + "/Replay_" + tag + ".rpl")) << tag;
        EXPECT_EQ(replay.Count(), 30);
        EXPECT_EQ(replay.BaseItem.Day, -1);
        EXPECT_EQ(replay.Get(29)->Day, 30);
        EXPECT_EQ(replay.Infos.Turn, 5);
    }
}

TEST(HostTurn, AFactionBlockThatCannotBeWrittenFailsTheTurnFilesAndChangesNoFile) {
    MiniGame g;
    g.writeOrders(0, 5, g.faction(0)->GetUID());
    const auto before = g.files();
    TFaction* kel = g.faction(1);
    g.game.FactionBlockWriter = [kel](TFaction& f, plat::TStringList& block) {
        return &f == kel ? false : f.Serialize(block);
    };
    EXPECT_FALSE(g.host->GenerateTurnFiles(g.folder));
    EXPECT_EQ(g.files(), before);
    EXPECT_EQ(g.count("The block could not be written: {Faction} " + std::to_string(kel->GetUID())),
              1);
}
