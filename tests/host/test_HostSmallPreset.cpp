// End to end on the generator's small game (60 regions, 6 factions, 150
// groups): the program hosts two of its turns from the player's turn file,
// and its files are checked as a player and the next run would read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SmallProgram.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UResearchDef.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class HostSmallPreset : public ::testing::Test {
protected:
    // The small game is generated once, as a program folder, and each test
    // hosts copies of it.
    static void SetUpTestSuite() {
        made_ = std::make_unique<orbtest::TempDir>();
        generated_ = orbtest::MakeSmallProgram(made_->path(), fs::path(made_->path()) / "small");
    }
    static void TearDownTestSuite() { made_.reset(); }

    void SetUp() override { ASSERT_TRUE(generated_); }

    // A fresh copy of the program folder; returns its game folder.
    fs::path copy(const std::string& name) {
        const fs::path root = fs::path(tmp_.path()) / name;
        fs::copy(fs::path(made_->path()) / "small", root, fs::copy_options::recursive);
        return root / "Zyv/Saves/Small";
    }
    static int host(const fs::path& game) {
        const fs::path root = game.parent_path().parent_path().parent_path();
        const std::string cmd =
            "cd '" + root.string() + "' && ./orb host 'Small/Small~KSH.trn' >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    static std::vector<std::string> logLines(const fs::path& game, const std::string& file) {
        plat::TStringList l;
        l.LoadFromFile((game.parent_path().parent_path() / "Logs" / file).string());
        return l.Lines();
    }

    orbtest::FreshProcess fresh_;
    orbtest::LogCapture log_;
    orbtest::TempDir tmp_;
    static inline std::unique_ptr<orbtest::TempDir> made_;
    static inline bool generated_ = false;
};

// One turn: a clean run; a host file one turn on that the game reads and
// writes back byte for byte; a turn file per faction, fogged and without
// the event states; nothing temporary left; the turn's inputs in Backup1.
// A second turn moves them to Backup2.
TEST_F(HostSmallPreset, TwoTurnsRunCleanlyAndLeaveTheirFiles) {
    const fs::path game = copy("a");
    const auto sent = orbtest::FilesUnder(game);
    ASSERT_EQ(host(game), 0);
    for (const std::string& l : logLines(game, "!Main log.txt"))
        EXPECT_TRUE(l.find("[Error    ]") == std::string::npos &&
                    l.find("[Critical ]") == std::string::npos)
            << l;

    const auto after = orbtest::FilesUnder(game);
    const std::string& hostText = after.at("Small.hst");
    const auto was = plat::splitLines(sent.at("Small.hst")), now = plat::splitLines(hostText);
    ASSERT_GT(now.size(), 20u);
    const int turn = std::atoi(was[2].c_str());
    // The turn's resources report beside the logs.
    const fs::path logs = game.parent_path().parent_path() / "Logs";
    EXPECT_TRUE(fs::exists(logs / ("T" + std::to_string(turn) + "-Resources.csv")));
    EXPECT_EQ(std::atoi(now[2].c_str()), turn + 1);
    EXPECT_EQ(now[18], was[18]);
    EXPECT_EQ(now[19], was[19]);
    EXPECT_EQ(countOf(hostText, "{Faction}"), 6u);
    EXPECT_EQ(countOf(hostText, "{GlobalRegionData}"), 60u);
    EXPECT_EQ(countOf(hostText, "{Weather Patterns}"), 1u);
    EXPECT_GT(countOf(hostText, "{EventState}"), 0u);

    int turnFiles = 0;
    std::set<std::string> factionUIDs;
    for (const auto& [name, data] : after) {
        if (name.find('/') != std::string::npos) continue;
        EXPECT_FALSE(endsWith(name, ".ord") || name.find(".tmp") != std::string::npos ||
                     endsWith(name, ".zip"))
            << name;
        if (!endsWith(name, ".trn")) continue;
        ++turnFiles;
        const auto lines = plat::splitLines(data);
        ASSERT_GT(lines.size(), 2u) << name;
        factionUIDs.insert(lines[1]);  // each file carries its faction's UID
        EXPECT_EQ(std::atoi(lines[2].c_str()), turn + 1) << name;
        EXPECT_EQ(countOf(data, "{EventState}"), 0u) << name;
        EXPECT_LT(countOf(data, "{Group}"), countOf(hostText, "{Group}")) << name;
    }
    EXPECT_EQ(turnFiles, 6);
    EXPECT_EQ(factionUIDs.size(), 6u);

    // Backup1: every file sent, as sent, the orders each faction gave and
    // the turn's tag; the player's orders are those of turn N.
    for (const auto& [name, data] : sent) {
        ASSERT_TRUE(after.count("Backup1/" + name)) << name;
        EXPECT_TRUE(after.at("Backup1/" + name) == data) << name;
    }
    EXPECT_TRUE(after.count("Backup1/Small - Turn" + std::to_string(turn) + ".tag"));
    const auto orders = plat::splitLines(after.at("Backup1/Small~KSH.ord"));
    ASSERT_GT(orders.size(), 16u);
    EXPECT_EQ(std::atoi(orders[16].c_str()), turn);
    EXPECT_TRUE(after.count("Backup1/Small~ORV.ord"));

    {
        orbtest::FreshProcess fresh;
        plat::setFolderOverrides(game.parent_path().parent_path().parent_path().string() + "/",
                                 (fs::path(tmp_.path()) / "docs/").string(),
                                 (fs::path(tmp_.path()) / "state/").string());
        ASSERT_TRUE(scengen::LoadModule());
        // Read as the host reads it: a saved game named after its file.
        GameSim()->GameFile = (game / "Small.hst").string();
        GameSim()->FileMode = 1;
        std::string read = hostText, again;
        ASSERT_TRUE(GameSim()->UnSerializeText(read, "host file"));
        ASSERT_TRUE(GameSim()->SerializeText(again));
        plat::resetFolderOverrides();
        EXPECT_EQ(orbtest::FirstDifference(read, again), "") << "written back";
    }

    ASSERT_EQ(host(game), 0);
    const auto second = orbtest::FilesUnder(game);
    EXPECT_TRUE(second.count("Backup1/Small - Turn" + std::to_string(turn + 1) + ".tag"));
    EXPECT_TRUE(second.count("Backup2/Small - Turn" + std::to_string(turn) + ".tag"));
    EXPECT_TRUE(second.at("Backup1/Small.hst") == hostText);
}

// The small game's events: one fires once, one never does.
const char* const SmallEvents =
    "// The small game's events, run after the turn's last day.\r\n"
    "StartEvent = EvtSmallMuster|1|0|NULL|NULL|NULL|NULL\r\n"
    "Actions\r\nRegSumNum = 31;1\r\nEndEvent\r\n\r\n"
    "StartEvent = EvtSmallOmen|5|0|NULL|NULL|NULL|NULL\r\n"
    "Conditions\r\nRegEvalNum = 31;<;0\r\nActions\r\nRegSumNum = 32;1\r\nEndEvent\r\n";

// What a turn tells: the host log opens the turn, walks its days in order
// and closes it; every phase of the three tables has its profiler line in
// order, and none is missing its code; the clans' war band and the horde's
// stack meet in a battle the battle log tells; the game's event
// file runs, its report following each named event, and only the event
// whose conditions hold is counted; with replays on, the player's replay
// holds the turn's days and the battle.
TEST_F(HostSmallPreset, ATurnLogsItsDaysPhasesBattleEventsAndReplay) {
    const fs::path game = copy("a");
    const fs::path module = game.parent_path().parent_path();
    ASSERT_TRUE(plat::writeFile((module / "Events/Small.sct").string(), SmallEvents));
    std::string options;
    ASSERT_TRUE(plat::readFile((module / "Settings/General.opt").string(), options));
    ASSERT_TRUE(
        plat::writeFile((module / "Settings/General.opt").string(), "inoReplay = 1\r\n" + options));
    const int turn =
        std::atoi(plat::splitLines(orbtest::FilesUnder(game).at("Small.hst"))[2].c_str());
    ASSERT_EQ(host(game), 0);

    const std::vector<std::string> hostLog = logLines(game, "!HostLog.txt");
    auto at = [&](const std::string& text, size_t from = 0) {
        for (size_t i = from; i < hostLog.size(); ++i)
            if (hostLog[i].find(text) != std::string::npos) return i;
        return std::string::npos;
    };
    // The turn's lines: opened with the turn's number (turns since the
    // first), one line per day in order, ended and finished.
    size_t line = at("Starting Hosting Phase Turn " + std::to_string(turn - 1));
    ASSERT_NE(line, std::string::npos);
    int days = 0;
    for (size_t next; (next = at("Starting MakeStep, day ", line + 1)) != std::string::npos;
         line = next) {
        ++days;
        EXPECT_NE(hostLog[next].find("Starting MakeStep, day " + std::to_string(days)),
                  std::string::npos)
            << hostLog[next];
    }
    EXPECT_EQ(days, 30);
    const size_t ended = at("Ended Hosting Phase", line);
    ASSERT_NE(ended, std::string::npos);
    EXPECT_NE(at("Finished hosting", ended), std::string::npos);
    EXPECT_EQ(at(" not built"), std::string::npos) << hostLog[at(" not built")];

    // The profiler: 53 rows before the days, 16 on each day, 34 after.
    std::vector<std::string> timed;
    const std::vector<std::string> mainLog = logLines(game, "!Main log.txt");
    size_t scriptingEnded = std::string::npos;
    for (const std::string& l : mainLog) {
        EXPECT_TRUE(l.find("[Error    ]") == std::string::npos &&
                    l.find("[Critical ]") == std::string::npos)
            << l;
        if (l.find("Scripting ended") != std::string::npos) scriptingEnded = timed.size();
        for (const char* t : {"Phase pre ", "Phase day ", "Phase post "})
            if (l.find(t) != std::string::npos) timed.push_back(l.substr(l.find(t)));
    }
    ASSERT_EQ(timed.size(), 53u + 30u * 16u + 34u);
    auto two = [](size_t n) { return (n < 10 ? "0" : "") + std::to_string(n) + " "; };
    for (size_t i = 0; i < timed.size(); ++i) {
        std::string want;
        if (i < 53) {
            want = "Phase pre " + two(i + 1);
        } else if (i < 53 + 480) {
            want = "Phase day " + two((i - 53) % 16 + 1);
            EXPECT_NE(timed[i].find(" day " + std::to_string((i - 53) / 16 + 1) + " "),
                      std::string::npos)
                << timed[i];
        } else {
            want = "Phase post " + two(i - 533 + 1);
        }
        EXPECT_EQ(timed[i].rfind(want, 0), 0u) << timed[i];
    }
    // The events ran inside their own row.
    ASSERT_NE(scriptingEnded, std::string::npos);
    EXPECT_EQ(timed[scriptingEnded].rfind("Phase post 15 CheckEvents", 0), 0u);

    // Where the two sides meet depends on the computer's orders and the
    // engagement rolls; the battle log tells the first battle the host log
    // names.
    const std::string occurs = "A battle occurs in region ";
    const size_t battle = at(occurs);
    ASSERT_NE(battle, std::string::npos);
    const std::string& battleLine = hostLog[battle];
    const std::string where = battleLine.substr(
        battleLine.find(occurs), battleLine.rfind(" at day ") - battleLine.find(occurs));
    const std::vector<std::string> battleLog = logLines(game, "!BattleLog.txt");
    std::string battles;
    for (const std::string& l : battleLog) battles += l + "\n";
    EXPECT_NE(battles.find("Starting CheckBattles, a" + where.substr(1)), std::string::npos)
        << where;
    EXPECT_NE(battles.find("Picked: KSH"), std::string::npos);
    EXPECT_NE(battles.find("Picked: TAM"), std::string::npos);

    std::string report;
    ASSERT_TRUE(plat::readFile(
        (module / ("Scripts/ScriptReport" + std::to_string(turn + 1) + ".txt")).string(), report));
    const size_t muster = report.find("Started processing event: EvtSmallMuster");
    const size_t omen = report.find("Started processing event: EvtSmallOmen");
    EXPECT_TRUE(muster != std::string::npos && omen != std::string::npos && muster < omen);
    EXPECT_NE(report.find("Error(s) found: 0"), std::string::npos);
    const std::string hostText = orbtest::FilesUnder(game).at("Small.hst");
    EXPECT_NE(hostText.find("Name=EvtSmallMuster\r\n  Occurences=1\r\n"), std::string::npos);
    EXPECT_NE(hostText.find("Name=EvtSmallOmen\r\n  Occurences=0\r\n"), std::string::npos);

    // The player's replay: the view before the first day, then each day;
    // the battle is seen on its day.
    TReplay replay(nullptr);
    ASSERT_TRUE(replay.Load((game / "Replay_KSH.rpl").string()));
    EXPECT_EQ(replay.Infos.Turn, turn);
    EXPECT_EQ(replay.BaseItem.Day, -1);
    ASSERT_EQ(replay.Count(), 30);
    // The player's battles are seen on days the host log names a battle
    // (other factions' battles, at sea say, may fall on other days).
    std::set<int> battleDays;
    for (const std::string& l : hostLog)
        if (l.find(occurs) != std::string::npos)
            battleDays.insert(std::atoi(l.substr(l.rfind(' ') + 1).c_str()));
    int seen = 0;
    for (int32_t d = 0; d < replay.Count(); ++d) {
        EXPECT_EQ(replay.Get(d)->Day, d + 1);
        if (replay.Get(d)->Battles.empty()) continue;
        ++seen;
        EXPECT_TRUE(battleDays.count(d + 1)) << "day " << d + 1;
    }
    EXPECT_GT(seen, 0);
    // The counters read what the player could tell: the strength of its own
    // groups always (a stack with units has some), another faction's only
    // when seen well enough (-1, shown "??", else); gauges in percent.
    int own = 0, ownStrong = 0;
    std::vector<const TReplayItem*> items{&replay.BaseItem};
    for (int32_t d = 0; d < replay.Count(); ++d) items.push_back(replay.Get(d));
    for (const TReplayItem* item : items)
        for (const TRpGroup& g : item->Groups) {
            if (g.Faction == replay.Infos.Faction) {
                ++own;
                EXPECT_GE(g.Values[0], 0) << g.Name << " day " << item->Day;
                ownStrong += g.Values[0] > 0;
                EXPECT_FALSE(g.Portrait.empty()) << g.Name;
            } else {
                EXPECT_GE(g.Values[0], -1) << g.Name;
            }
            for (size_t v : {1u, 2u, 3u}) {
                EXPECT_GE(g.Values[v], 0) << g.Name << " value " << v;
                EXPECT_LE(g.Values[v], 100) << g.Name << " value " << v;
            }
        }
    EXPECT_GT(own, 0);
    EXPECT_GT(ownStrong, 0);
    // Only the player is recorded.
    for (const auto& [name, data] : orbtest::FilesUnder(game))
        if (name.rfind("Replay_", 0) == 0) {
            EXPECT_EQ(name, "Replay_KSH.rpl");
        }
}

// The turn is a function of the files: two copies give the same files
// (a player's replay holds the time it was made: only its name counts).
TEST_F(HostSmallPreset, TwoRunsFromCopiesGiveTheSameFiles) {
    const fs::path a = copy("a"), b = copy("b");
    ASSERT_EQ(host(a), 0);
    ASSERT_EQ(host(b), 0);
    const auto fa = orbtest::FilesUnder(a), fb = orbtest::FilesUnder(b);
    ASSERT_EQ(fa.size(), fb.size());
    for (const auto& [name, data] : fa) {
        ASSERT_TRUE(fb.count(name)) << name;
        if (orbtest::IsPlayerReplay(name)) continue;
        EXPECT_TRUE(fb.at(name) == data) << name;
    }
}

// The generated region files hold the neighbour lists the program works out
// when a file lacks them: a copy whose lists are taken out gets back, on
// its first start-up, the very files that were generated.
TEST_F(HostSmallPreset, GeneratedRegionFilesHoldTheProgramsNeighbourLists) {
    const fs::path regions = copy("a").parent_path().parent_path() / "GameData/Regions";
    const fs::path generated = fs::path(made_->path()) / "small/Zyv/GameData/Regions";
    int stripped = 0;
    for (const auto& e : fs::directory_iterator(regions)) {
        if (e.path().extension() != ".rgn") continue;
        plat::TStringList lines;
        ASSERT_TRUE(lines.LoadFromFile(e.path().string()));
        for (int i = lines.Count() - 1; i >= 0; --i)
            if (lines[i].find("RegionList") != std::string::npos) {
                lines.Delete(i);
                ++stripped;
            }
        ASSERT_TRUE(lines.SaveToFile(e.path().string()));
    }
    ASSERT_GT(stripped, 60);
    ASSERT_EQ(host(regions.parent_path().parent_path() / "Saves/Small"), 0);
    int compared = 0;
    for (const auto& e : fs::directory_iterator(generated)) {
        if (e.path().extension() != ".rgn") continue;
        std::string want, got;
        plat::readFile(e.path().string(), want);
        plat::readFile((regions / e.path().filename()).string(), got);
        EXPECT_TRUE(got == want) << e.path().filename();
        ++compared;
    }
    EXPECT_EQ(compared, 60);
}

// The generated module's research: the module's definitions and the grown
// copies up to the preset's count, numbered without a gap (a gap is
// logged as an error), the copies free of the dates and inputs that would
// keep a faction from studying them.
TEST_F(HostSmallPreset, TheModuleHoldsTheGrownResearch) {
    const fs::path root = fs::path(made_->path()) / "small";
    plat::setFolderOverrides(root.string() + "/", (fs::path(tmp_.path()) / "docs/").string(),
                             (fs::path(tmp_.path()) / "state/").string());
    ASSERT_TRUE(scengen::LoadModule());
    Settings().rulResearches = true;
    log_.clear();
    TResearchDefs defs;
    defs.LoadFromFile(GlobVar().ResearchPath);
    plat::resetFolderOverrides();
    ASSERT_EQ(defs.Count(), scengen::SmallPreset().Researches);
    EXPECT_TRUE(log_.problems().empty()) << log_.problems().front();
    for (int32_t i = 0; i < defs.Count(); ++i) {
        const TResearchDef& d = *defs.At(i);
        EXPECT_EQ(d.UID, i);
        if (d.Name.rfind("Learning ", 0) != 0) continue;
        EXPECT_EQ(d.Name, "Learning " + std::to_string(i));
        EXPECT_TRUE(d.Progressive) << i;
        EXPECT_EQ(d.MinDate, "0000/00/00") << i;
        EXPECT_TRUE(d.RIMustMaster.empty() && d.Triggers.empty()) << i;
    }
}

}  // namespace
