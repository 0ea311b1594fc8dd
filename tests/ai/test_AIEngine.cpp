// The computer player's run of a turn on a small game of four factions
// (turn 5 of a game that began at turn 1): who is played and at which
// level, what a failing faction keeps, the resources dumps, the order files
// plain and zipped, and a faction's run in the driver's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "ai/AITestLog.h"
#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/MiniGame.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Zip.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t DiffLevel = 4;

// Four factions, turn 5 of a game that began at turn 1, the logs beside the
// game, the computer playing without taking over by default.
struct AIGame : orbtest::MiniGame {
    explicit AIGame(bool prepare = true) : MiniGame({"ORV", "KEL", "TAM", "VES"}) {
        for (int i = 0; i < 4; ++i) faction(i)->Attributes.SetKind(0);
        game.FirstTurn = 1;
        fs::create_directories(tmp / "Logs");
        GlobVar().LogsPath = tmp / "Logs";
        GlobVar().AILogsPath = GlobVar().LogsPath + "\\AI\\";
        Settings().AIDiffLevel = DiffLevel;
        Settings().AIDoTakeOver = false;
        if (prepare) {
            EXPECT_TRUE(host->PrepareRun(folder));
        }
    }
    ~AIGame() { host->EndRun(); }
    TAIEngine& ai() const { return *host->AIEngine; }
    std::string staged(int i) const {
        return THost::StagedOrderFilePath(game.GameFile, *faction(i));
    }
    bool hasOrders(int i) const { return plat::fileExists(staged(i)); }
    // A player's order file in the game folder, of the given turn.
    void sendOrders(int i, int32_t turn) const { writeOrders(i, turn, faction(i)->GetUID()); }
    std::vector<std::string> aiText() const { return AILogTexts(log); }
    int aiCount(const std::string& text) const {
        const auto lines = aiText();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

}  // namespace

// Who plays a faction this turn: a current order file hands it to a
// person, unless every faction is the computer's; an order file of another
// turn is no orders, and the faction keeps its saved level unless a rule
// hands it to the computer.
TEST(AIEngine, TheLevelOfEachFaction) {
    struct Case {
        const char* what;
        int32_t orderTurn;  // -1 none
        bool allAI, takeOverRule, firstTurn, takeOverFlag, passive, playable;
        int32_t expected;
    };
    const int32_t saved = 1;
    const Case cases[] = {
        {"nothing says otherwise: the saved level", -1, false, false, false, false, false, true,
         saved},
        {"a person's orders of this turn", 5, false, false, false, false, false, true, 0},
        {"every faction the computer's", 5, true, false, false, false, false, true, DiffLevel},
        {"last turn's orders are no orders", 4, false, false, false, false, false, true, saved},
        {"a stale file and the take-over rule", 4, false, true, false, false, false, true,
         DiffLevel},
        {"the take-over rule", -1, false, true, false, false, false, true, DiffLevel},
        {"the game's first turn", -1, false, false, true, false, false, true, DiffLevel},
        {"the player agreed to the take-over", -1, false, false, false, true, false, true,
         DiffLevel},
        {"agreed, but the faction is not active", -1, false, false, false, true, true, true, saved},
        {"agreed, but the faction is not playable", -1, false, false, false, true, false, false,
         saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIGame g;
        TFaction* f = g.faction(1);
        f->SetAILevel(saved);
        if (c.orderTurn >= 0) g.sendOrders(1, c.orderTurn);
        Settings().AllAI = c.allAI;
        Settings().AIDoTakeOver = c.takeOverRule;
        if (c.firstTurn) g.game.FirstTurn = g.game.Turn;
        g.game.AITakeOverAgreed = c.takeOverFlag;
        f->SetInt(fiPassive, c.passive ? 1 : 0);
        FactionDefs().Get(f->GetDefUID())->IsMajor = c.playable;
        EXPECT_EQ(g.ai().DecideLevel(*f), c.expected);
    }
}

// Which factions are played: an inactive faction only once war wakes it
// under diplomacy mode 2, a tribe nobody plays only behaves, and with the
// AI off (by the settings, or for this game) the levels are still decided
// but nobody is played.
TEST(AIEngine, WhoIsPlayed) {
    struct Case {
        const char* what;
        bool passive, atWar, tribe, aiOn;
        int32_t mode;
        bool played, activeAfter;
        int32_t ordersTurn = -1, level = DiffLevel;
        bool noAIGame = false;
    };
    const Case cases[] = {
        {"an active faction", false, false, false, true, 1, true, true},
        {"a person's orders", false, false, false, true, 1, false, true, 5, 0},
        {"last turn's orders", false, false, false, true, 1, true, true, 4},
        {"inactive, at peace", true, false, false, true, 2, false, false},
        {"inactive, at war, diplomacy mode 2", true, true, false, true, 2, true, true},
        {"inactive, at war, diplomacy mode 1", true, true, false, true, 1, false, false},
        {"a tribe nobody plays", false, false, true, true, 1, false, true},
        {"the AI switched off", false, false, false, false, 1, false, true},
        {"a game without computer players", false, false, false, true, 1, false, true, -1,
         DiffLevel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIGame g;
        TFaction* f = g.faction(1);
        Settings().AIDoTakeOver = true;
        Settings().AIActivated = c.aiOn;
        g.game.NoAI = c.noAIGame;
        Settings().rulDiplomacyMode = c.mode;
        f->SetAILevel(0);
        f->SetInt(fiPassive, c.passive ? 1 : 0);
        if (c.atWar) {
            // A tribe is at war with anyone it hates, whatever the mode.
            f->Attributes.SetKind(3);
            f->AlterRelationshipWithFaction(g.faction(0), -50, false);
            g.faction(0)->AlterRelationshipWithFaction(f, -50, false);
        }
        if (c.tribe) {
            f->Attributes.SetKind(3);
            FactionDefs().Get(f->GetDefUID())->IsMajor = false;
        }
        if (c.ordersTurn >= 0) g.sendOrders(1, c.ordersTurn);
        EXPECT_TRUE(g.ai().Execute());
        EXPECT_EQ(f->GetAILevel(), c.level);
        EXPECT_EQ(g.hasOrders(1), c.played);
        EXPECT_EQ(f->GetInt(fiPassive) == 0, c.activeAfter);
        EXPECT_EQ(g.aiCount("Entering CalcTribalBehavior (_CTB_)"), c.tribe ? 1 : 0);
        // Every faction gets its "Processing" line; a played one its time.
        EXPECT_EQ(g.aiCount("Processing  " + std::to_string(f->GetUID()) + " " + f->GetName()), 1);
        // A person's faction is run too (for its dumps), but not counted.
        const bool aiOn = c.aiOn && !c.noAIGame;
        const bool run = c.played || (aiOn && c.level == 0);
        int done = 0;
        for (const auto& l : g.aiText()) done += l.rfind("AI Process done in ", 0) == 0;
        EXPECT_EQ(done, (aiOn ? 3 : 0) + (run ? 1 : 0));
        EXPECT_EQ(g.host->AIFactionCount, (aiOn ? 3 : 0) + (c.played ? 1 : 0));
        EXPECT_TRUE(g.log.problems().empty());
    }
}

TEST(AIEngine, SpeedHostingTouchesNothing) {
    AIGame g;
    Settings().AIDoTakeOver = true;
    Console().SpeedHosting = 1;
    g.faction(1)->SetAILevel(1);
    const auto before = orbtest::FilesUnder(g.tmp.path());
    EXPECT_TRUE(g.ai().Execute());
    EXPECT_EQ(orbtest::FilesUnder(g.tmp.path()), before);
    EXPECT_FALSE(fs::exists(g.tmp / "Logs/AI"));
    EXPECT_EQ(g.faction(1)->GetAILevel(), 1);
    EXPECT_EQ(g.host->AIFactionCount, 0);
    EXPECT_TRUE(g.aiText().empty());
}

// A faction whose run fails keeps the orders it was given so far in its
// order file; the factions after it are played all the same, and the run
// answers false. The failure is an error of the turn, not a critical one.
TEST(AIEngine, AFailingFactionKeepsItsOrdersAndTheNextOnesArePlayed) {
    AIGame g;
    Settings().AIDoTakeOver = true;
    TFaction* third = g.faction(2);
    g.ai().TraceHook = [&](const std::string& step, TFaction& f) {
        EXPECT_TRUE(g.ai().AIRunning());
        if (&f != third) return;
        if (step == "HandleAdvancedFinances") f.SetInt(fiAutoRaise, 7);
        if (step == "LockFixedGroups") throw std::runtime_error("the third faction fails");
    };
    EXPECT_FALSE(g.ai().Execute());
    EXPECT_FALSE(g.ai().AIRunning());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(g.hasOrders(i)) << i;
    plat::TStringList orders;
    ASSERT_TRUE(orders.LoadFromFile(g.staged(2)));
    EXPECT_EQ(orders[1 + fiAutoRaise], "7");
    const auto problems = g.log.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("[Error    ]"), std::string::npos);
    EXPECT_NE(problems[0].find("TAIEngine.Process - Main"), std::string::npos);
    EXPECT_NE(problems[0].find("the third faction fails"), std::string::npos);
    EXPECT_EQ(g.aiCount("Processing  " + std::to_string(g.faction(3)->GetUID()) + " " +
                        g.faction(3)->GetName()),
              1);
    EXPECT_EQ(g.host->AIFactionCount, 4);
    EXPECT_EQ(g.ai().Progress, -1);
}

// The turn's resources file: a table per faction before the AI spends, one
// per played faction after, then the host's tables after the turn.
TEST(AIEngine, TheResourcesDumpOfATurn) {
    AIGame g(false);
    g.game.RegionCmns = std::make_unique<TRegionCmns>(&g.game);
    g.game.Factions->RegionCmns = g.game.RegionCmns.get();
    g.game.RegionCmns->Factions = g.game.Factions.get();
    Settings().AIDoTakeOver = true;
    Settings().Verbosity_AIAssets = true;
    g.faction(3)->SetInt(fiPassive, 1);
    g.sendOrders(0, 5);
    ASSERT_TRUE(g.resolve());
    plat::TStringList dump;
    ASSERT_TRUE(dump.LoadFromFile(g.tmp / "Logs/T5-Resources.csv"));
    std::vector<std::string> headers;
    for (int32_t i = 0; i < dump.Count(); ++i)
        if (dump[i].find(';') == std::string::npos) headers.push_back(dump[i]);
    const std::vector<std::string> expected = {
        "ORV realm (before AI spending)",    "KEL realm (before AI spending)",
        "TAM realm (before AI spending)",    "VES realm (before AI spending)",
        "ORV realm (after AI spending)",     "KEL realm (after AI spending)",
        "TAM realm (after AI spending)",     "ORV realm (after turn processing)",
        "KEL realm (after turn processing)", "TAM realm (after turn processing)",
        "VES realm (after turn processing)",
    };
    EXPECT_EQ(headers, expected);
    EXPECT_TRUE(fs::is_directory(g.tmp / "Logs/AI/Maps"));
}

// The AI folder: its old files go with "sysDeleteAILogs", the maps' always.
TEST(AIEngine, TheAIFoldersAreMadeAndEmptied) {
    for (const bool deleteLogs : {false, true}) {
        SCOPED_TRACE(deleteLogs ? "sysDeleteAILogs" : "kept");
        AIGame g;
        g.tmp.write("Logs/AI/old.txt", "x");
        g.tmp.write("Logs/AI/Maps/old.map", "x");
        Settings().sysDeleteAILogs = deleteLogs;
        EXPECT_TRUE(g.ai().Execute());
        EXPECT_EQ(fs::exists(g.tmp / "Logs/AI/old.txt"), !deleteLogs);
        EXPECT_FALSE(fs::exists(g.tmp / "Logs/AI/Maps/old.map"));
        EXPECT_TRUE(fs::is_directory(g.tmp / "Logs/AI/Maps"));
    }
}

// A faction's run in the driver's order: every phase and agenda dump, the
// theater loops (a land theater, a naval one with a fleet), and the
// progress, which ends at -1.
TEST(AIEngine, AFactionsRunFollowsTheDriversOrder) {
    AIGame g;
    TFaction* f = g.faction(1);
    f->SetAILevel(2);
    // At war: the main attack-defence pass runs.
    f->AlterRelationshipWithFaction(g.faction(0), -50, false);
    auto land = std::make_unique<TArea>();
    land->UID = 7;
    land->InternalName = "Westmarch";
    land->Kind = 0;
    auto sea = std::make_unique<TArea>();
    sea->UID = 9;
    sea->InternalName = "Greysea";
    sea->Kind = 2;
    sea->OwnPowNav = 40;
    f->AITheaters.Add(std::move(land));
    f->AITheaters.Add(std::move(sea));
    g.ai().Theaters.Add(7, 0);
    g.ai().Theaters.Add(9, 0);
    std::vector<std::string> trace;
    std::vector<int32_t> progress;
    g.ai().TraceHook = [&](const std::string& step, TFaction&) {
        trace.push_back(step);
        progress.push_back(g.ai().Progress);
    };
    AIPathContext().TargetRegion = 12;
    AIPathContext().IgnoreStrength = true;
    // The driver walks the theaters given here, not those of an evaluation.
    g.ai().PhaseStandIn = [](TAIPhaseId id, TFaction&) {
        return id == TAIPhaseId::InitAndDumpData;
    };
    EXPECT_TRUE(g.ai().Process(f->GetUID()));
    // The faction's planning starts from a clean path context.
    EXPECT_EQ(AIPathContext().TargetRegion, -1);
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
    const std::vector<std::string> expected = {
        "CreateFrontsLists",
        "InitAndDumpData",
        "BuildReplacements",
        "HandleAdvancedFinances",
        "HandleAdvancedCommerce",
        "HandleAdvancedDiplomacy",
        "HandleAdvancedStructures",
        "HandleRegionsDecisions",
        "BuildNewUnitsRegional",
        "ManageFleetsComposition",
        "CallFleet",
        "LockFixedGroups",
        "SplitStaticUnits",
        "GarrisonBorders",
        "CalcPlannedLandingRegions",
        "EnableStagingRegions",
        "ProcessAgents",
        "_PCA_ end",
        "PrepStratRedeployment",
        "ExecStratRedeployment",
        "PrepStratRedeployment",
        "ExecStratRedeployment",
        "_STR_ end",
        "PoolToGHQStack",
        "ManageGHQ",
        "_GHQ_ end",
        "CombineUnitsHQ",
        "PrivilegedCombine",
        "DefendCapitalRegion",
        "ReconAndRaids",
        "SplitGroups",
        "_SPG_ end",
        "CheckBesiegedGroups",
        "DetachDamagedUnits",
        "GarrisonObjectives",
        "RepairRailNetwork",
        "CheckBesieging",
        "EvacuateForce",
        "CheckSimpleLanding",
        "CheckLeaders",
        "MakeSuperiorGroup",
        "_MSG_ end",
        "AmpibiousStaging",
        "AmphibiousLaunching",
        "AssignFleetsOperations",
        "BuildAssets",
        "SplitSupports",
        "CheckForLandResupply",
        "KeepPosition",
        "ReinforceFront",
        "ConcentrateStacks",
        "_CSS_ end",
        "DistantGarrison",
        "_MAD_ start",
        "_MAD_ end",
        "AssignFleetsOperations",
        "CheckLocalOpportunities",
        "_Apply Agenda_ start",
    };
    EXPECT_EQ(trace, expected);
    // The progress at the agents' dump, the first theater phase, the
    // land theater's last dump and the agenda application's dump.
    auto at = [&](const std::string& step) {
        return progress[static_cast<size_t>(std::find(trace.begin(), trace.end(), step) -
                                            trace.begin())];
    };
    EXPECT_EQ(at("BuildReplacements"), 4);
    EXPECT_EQ(at("_PCA_ end"), 14);
    EXPECT_EQ(at("PoolToGHQStack"), 16);
    EXPECT_EQ(at("DistantGarrison"), 41);
    EXPECT_EQ(at("_Apply Agenda_ start"), 81);
    EXPECT_EQ(g.ai().Progress, -1);
    EXPECT_EQ(g.game.Progress, -1);
    EXPECT_TRUE(g.hasOrders(1));
    // The log's frame: the lines the driver writes itself, in order (each
    // phase not built yet is named once, even when it runs twice).
    const auto lines = g.aiText();
    auto line = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines[1].rfind("*** Starting Process on KEL realm AILevel 2 Kind: 0 Dormant NO "
                             "Turn: 4 ",
                             0),
              0u);
    EXPECT_LT(line("*** Faction-wide algorithms ***"), line("Entering BuildNewUnits (_BNU_)"));
    EXPECT_LT(line("Entering BuildNewUnits (_BNU_)"), line("Entering LockFixedGroups (_LFG_)"));
    // The landing phases are built (their order is the trace's).
    EXPECT_EQ(g.aiCount("CalcPlannedLandingRegions not built"), 0);
    EXPECT_EQ(g.aiCount("EnableStagingRegions not built"), 0);
    EXPECT_EQ(g.aiCount("*** Theaters algorithms 9 Greysea ***"), 0);
    EXPECT_LT(line("Entering DistantGarrison (_DGA_)"),
              line("Start of Main Attack-Defense Algorithm (_MAD_)"));
    EXPECT_EQ(g.aiCount("PrepStratRedeployment not built"), 0);
    EXPECT_EQ(g.aiCount("ExecStratRedeployment not built"), 0);
    // The fleets' missions are built; without ships they log nothing.
    EXPECT_EQ(g.aiCount("AssignFleetsOperations not built"), 0);
    EXPECT_EQ(g.aiCount("Start of AssignFleetsOperations (_AFO_)"), 0);
    // No group: no "All theaters prepared" line and no agenda application.
    EXPECT_EQ(line("All theaters prepared, AllOwnPowLand: 0 AllOppPowLand: 0 AllOwnPowNav: 0 "
                   "AllOppPowNav 0"),
              static_cast<ptrdiff_t>(lines.size()));
    EXPECT_EQ(g.aiCount("ApplyAgenda not built"), 0);
}

// A run's agenda dumps are kept while it runs and appended to the faction's
// dump file in one piece when it ends: at every checkpoint the file still
// holds what an earlier run left, afterwards each checkpoint once and in
// order after it; a dump file that cannot be written is reported once and
// the run goes on.
TEST(AIEngine, ARunsAgendaDumpsReachTheirFileWhenItEnds) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "the AI folder cannot be made" : "written");
        AIGame g;
        TFaction* f = g.faction(1);
        f->SetAILevel(2);
        f->AlterRelationshipWithFaction(g.faction(0), -50, false);
        if (blocked) {
            g.tmp.write("Blocked", "x");
            GlobVar().AILogsPath = (g.tmp / "Blocked") + "\\AI\\";
        } else {
            ASSERT_TRUE(plat::forceDirectories(GlobVar().AILogsPath));
        }
        const std::string path = AgendaReportPath(f->GetTag(), g.game.Turn, "_AgendasDump.txt");
        if (!blocked) {
            ASSERT_TRUE(plat::writeFile(path, "earlier\r\n"));
        }
        const auto dumpText = [&] {
            std::string text;
            plat::readFile(path, text);
            return text;
        };
        std::vector<std::string> markers;
        g.ai().TraceHook = [&](const std::string& step, TFaction&) {
            if (step.rfind("_", 0) != 0) return;
            markers.push_back(step);
            EXPECT_EQ(dumpText(), blocked ? "" : "earlier\r\n") << step;
        };
        EXPECT_TRUE(g.ai().Process(f->GetUID()));
        ASSERT_GE(markers.size(), 3u);
        int failures = 0;
        for (const std::string& line : g.log.lines())
            if (line.find("TAIEngine.DumpAgendas") != std::string::npos) {
                ++failures;
                EXPECT_NE(line.find("Exception caught:"), std::string::npos);
            }
        EXPECT_EQ(failures, blocked ? 1 : 0);
        if (blocked) continue;
        const std::string text = dumpText();
        ASSERT_EQ(text.rfind("earlier\r\n", 0), 0u);
        size_t at = 0;
        for (const std::string& m : markers) {
            const size_t found = text.find(" \r\n \r\n" + m + "\r\n", at);
            ASSERT_NE(found, std::string::npos) << m;
            at = found + 1;
        }
        // Nothing appended twice.
        EXPECT_EQ(text.find(" \r\n \r\n" + markers.back() + "\r\n", at), std::string::npos);
    }
}

// A person's faction gets the evaluation dumps under "aiAllDumps" and
// nothing more; a dormant one gets the faction-wide phases and its order
// file; "rulNoOrderFileForAI" keeps the file back unless the AI flushes.
TEST(AIEngine, WhatEachKindOfRunDoes) {
    struct Case {
        const char* what;
        int32_t level;
        bool allDumps, dormant, noOrderFile, flush;
        std::vector<std::string> trace;
        bool orders;
    };
    const std::vector<std::string> factionWide = {
        "CreateFrontsLists",        "InitAndDumpData",        "BuildReplacements",
        "HandleAdvancedFinances",   "HandleAdvancedCommerce", "HandleAdvancedDiplomacy",
        "HandleAdvancedStructures", "HandleRegionsDecisions", "BuildNewUnitsRegional"};
    const Case cases[] = {
        {"a person's faction", 0, false, false, false, false, {}, false},
        {"a person's faction with every dump",
         0,
         true,
         false,
         false,
         false,
         {"CreateFrontsLists", "InitAndDumpData"},
         false},
        {"a dormant faction", 2, false, true, false, false, factionWide, true},
        {"no order file for the AI", 2, false, true, true, false, factionWide, false},
        {"no order file, but the AI flushes", 2, false, true, true, true, factionWide, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIGame g;
        TFaction* f = g.faction(1);
        f->SetAILevel(c.level);
        Settings().aiAllDumps = c.allDumps;
        Settings().rulNoOrderFileForAI = c.noOrderFile;
        Settings().aiFlushOnCalc = c.flush;
        std::vector<std::string> trace;
        g.ai().TraceHook = [&](const std::string& step, TFaction&) {
            trace.push_back(step);
            // As the evaluation finds the faction has nothing to fight for.
            if (step == "InitAndDumpData" && c.dormant) g.ai().Dormant = true;
        };
        EXPECT_TRUE(g.ai().Process(f->GetUID()));
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(g.hasOrders(1), c.orders);
    }
}

// The order file is the faction's block as a person's orders are saved;
// under "UseZip" an archive under the archive password, nothing left
// beside it.
TEST(AIEngine, OrderFilesPlainAndZipped) {
    std::string plain;
    AIGame g;
    TFaction* f = g.faction(1);
    f->SetAILevel(2);
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "zipped" : "plain");
        Settings().UseZip = zip;
        EXPECT_TRUE(g.ai().Process(f->GetUID()));
        std::string text;
        if (zip) {
            ASSERT_EQ(DetectArchiveType(g.staged(1)), ArchiveZip);
            std::string extracted;
            ASSERT_EQ(
                plat::zipExtractSingle(g.staged(1), ArchivePassword, std::string(), extracted),
                plat::ZipStatus::Ok);
            plat::readFile(extracted, text);
            plat::deleteFile(extracted);
            EXPECT_EQ(text, plain);
            std::vector<std::string> names;
            const fs::path staged = plat::resolvePath(g.staged(1));
            for (const auto& e : fs::directory_iterator(staged.parent_path()))
                names.push_back(e.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{"Mini~KEL.ord"});
        } else {
            ASSERT_TRUE(plat::readFile(g.staged(1), text));
            plain = text;
            f->OrderFileMode = true;
            plat::TStringList block;
            ASSERT_TRUE(f->Serialize(block));
            f->OrderFileMode = false;
            EXPECT_EQ(text, block.Text());
        }
        EXPECT_FALSE(f->OrderFileMode);
    }
    // A file that cannot be put in place fails the faction's run with one
    // error, plain or zipped.
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "zipped, blocked" : "plain, blocked");
        Settings().UseZip = zip;
        plat::deleteFile(g.staged(1));
        fs::create_directories(plat::resolvePath(g.staged(1)) + "/in the way");
        g.log.clear();
        EXPECT_FALSE(g.ai().Process(f->GetUID()));
        const auto problems = g.log.problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("[Error    ]  TAIEngine.Process"), std::string::npos);
        EXPECT_NE(problems[0].find("Unable to write the order file"), std::string::npos);
        fs::remove_all(plat::resolvePath(g.staged(1)));
    }
}

// A faction whose guide was saved as "NULL" (a scenario's, or a guide
// never touched) gets its whole guide in the order file and in the host
// file: the landing operations, the maps, the build coefficients, the
// tuning values, all at their defaults.
TEST(AIEngine, ADefaultGuideIsWrittenWhole) {
    AIGame g;
    TFaction* f = g.faction(1);
    f->SetAILevel(2);
    f->SetText(ftAIGuide, "NULL");
    const std::string whole =
        "#Aifg#0&NULL&NULL&NULL&#Aifg#NULL#Aifg#NULL#Aifg#50|50#Aifg#NULL#Aifg#|1|10|6|10|300|100|"
        "300|5|3|75|2|4|5|8|150|10|25|2|5|5|2|125|66|50|6|11|16|25|11|3|5|150|100|250|75|100|75|"
        "7|8|90|60|1|#Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#";
    EXPECT_EQ(TAIFactionGuide().Serialize(), whole);
    ASSERT_TRUE(g.ai().Process(f->GetUID()));
    plat::TStringList orders;
    ASSERT_TRUE(orders.LoadFromFile(g.staged(1)));
    // Line 102 of the block: text 40.
    ASSERT_GT(orders.Count(), 101);
    EXPECT_EQ(orders[101], whole);
    // The host file's block is written by the same writer.
    f->SetText(ftAIGuide, "NULL");
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    EXPECT_EQ(block[101], whole);
}
