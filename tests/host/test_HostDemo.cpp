// End to end: a new game of the demo scenario through the new-game flow,
// then the program itself hosts its first turn from the player's turn file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "ai/UAIEngine.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/Zip.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file under the folder with its bytes; the run's lock file is left
// out (it stays, empty), and so, unless asked, are the journal and the
// staging folder of a turn being put in place. The players' replays are
// left out too: each holds the time it was made, and the replay of a
// hosted turn has its own check against its fixture.
std::map<std::string, std::string> filesOf(const std::string& folder, bool withCommit = false) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), folder).string();
        if (rel == ".host-lock") continue;
        if (orbtest::IsPlayerReplay(e.path())) continue;
        if (!withCommit && (rel == ".turn-journal" || rel.rfind(".turn-pending", 0) == 0)) continue;
        out[rel] = bytesOf(e.path());
    }
    return out;
}

// The same turn: the same game files, and backups that hold no file the
// other's lack.
bool sameTurn(const std::map<std::string, std::string>& a,
              const std::map<std::string, std::string>& b) {
    for (const auto& [name, data] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != data) return false;
    }
    for (const auto& [name, data] : b)
        if (name.rfind("Backup", 0) != 0 && !a.count(name)) return false;
    return true;
}

// Makes the folder hold exactly these files.
void setFiles(const std::string& folder, const std::map<std::string, std::string>& files) {
    fs::remove_all(folder);
    for (const auto& [name, data] : files) {
        fs::create_directories((fs::path(folder) / name).parent_path());
        std::ofstream(fs::path(folder) / name, std::ios::binary) << data;
    }
}

// Every entry under the folder by relative name: its kind ('d' a folder,
// 'f' a file, 'o' anything else), its permissions and, for a file, its
// bytes. Two folders with the same entries are the same input to a run.
std::map<std::string, std::string> entriesOf(const fs::path& folder) {
    std::map<std::string, std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const fs::file_status st = e.symlink_status();
        const char kind = fs::is_directory(st) ? 'd' : fs::is_regular_file(st) ? 'f' : 'o';
        std::string value(1, kind);
        value += std::to_string(static_cast<unsigned>(st.permissions())) + ":";
        if (kind == 'f') value += bytesOf(e.path());
        out[fs::relative(e.path(), folder).string()] = value;
    }
    return out;
}

// Makes the folder hold exactly these entries (folders and files only).
void layEntries(const fs::path& folder, const std::map<std::string, std::string>& entries) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, value] : entries) {
        const fs::path path = folder / name;
        const size_t colon = value.find(':');
        if (value[0] == 'd') {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << value.substr(colon + 1);
        }
    }
    // Permissions last: a read-only folder would refuse its own files.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        fs::permissions(folder / it->first,
                        static_cast<fs::perms>(std::stoul(it->second.substr(1))));
}

// Runs the program of the copy at root on the demo game's player turn file.
int hostAt(const std::string& root, const std::string& env = std::string(),
           const std::string& turnFile = "Demo/Demo~KSH.trn") {
    const std::string cmd =
        "cd '" + root + "' && " + env + " ./orb host '" + turnFile + "' >/dev/null 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
}

// A copy of the program and its module, with a fresh demo game in Saves
// (of the scenario named, the demo's by default; the Keshan player's first
// orders are the demo's only).
struct DemoCopy {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    std::string name, game;
    // The module copy may be changed by `prepare` before the new game.
    // The demo's own scenario, options and module: every such copy makes
    // the same fresh game.
    bool plain = false;
    DemoCopy(const std::string& extraOptions = {}, const std::string& scenario = "Demo",
             const std::function<void(const std::string&)>& prepare = {})
        : name(scenario), plain(extraOptions.empty() && scenario == "Demo" && !prepare) {
        orbtest::CopyModules(tmp.path());
        orbtest::PlaceProgram(tmp / "orb");
        fs::remove_all(tmp / ("Zyv/Saves/" + name));
        if (prepare) prepare(tmp / "Zyv");
        if (!extraOptions.empty()) {
            std::string opt;
            plat::readFile(tmp / "Zyv/Settings/General.opt", opt);
            plat::writeFile(tmp / "Zyv/Settings/General.opt", extraOptions + opt);
        }
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        std::string turnFile;
        EXPECT_TRUE(scengen::NewGame(GlobVar().ScensPath + "\\" + name + ".scn", "KSH",
                                     scengen::DemoGameSeed, turnFile, {}, name == "Demo"));
        game = tmp / ("Zyv/Saves/" + name);
    }
    ~DemoCopy() { plat::resetFolderOverrides(); }
    int host(const std::string& env = std::string()) const {
        return hostAt(tmp.path(), env, name + "/" + name + "~KSH.trn");
    }
    // host() of a plain copy's fresh game. That run is the same every time
    // (its files are the fixture's), and the program under the sanitizers
    // takes seconds for it: the first call of the process runs it and keeps
    // what it left in the game folder and the logs, and a later call whose
    // game folder is still the fresh one (and whose logs are the same files,
    // their times aside) lays those back instead. Anything else runs the
    // program.
    int hostFresh() const {
        struct Kept {
            bool made = false;
            int code = 0;
            std::map<std::string, std::string> game, logs, hostedGame, hostedLogs;
        };
        static Kept kept;
        const fs::path logsFolder = tmp / "Zyv/Logs";
        if (!plain) return host();
        // The logs' names and kinds: their lines carry the time.
        const auto namesOf = [](const std::map<std::string, std::string>& entries) {
            std::map<std::string, std::string> names;
            for (const auto& [name, value] : entries) names[name] = value.substr(0, 1);
            return names;
        };
        auto game0 = entriesOf(game), logs0 = namesOf(entriesOf(logsFolder));
        if (kept.made && game0 == kept.game && logs0 == kept.logs) {
            layEntries(game, kept.hostedGame);
            layEntries(logsFolder, kept.hostedLogs);
            return kept.code;
        }
        const int code = host();
        if (!kept.made) {
            kept = {true,
                    code,
                    std::move(game0),
                    std::move(logs0),
                    entriesOf(game),
                    entriesOf(logsFolder)};
            // Only folders and files can be laid back.
            for (const auto* entries : {&kept.hostedGame, &kept.hostedLogs})
                for (const auto& [name, value] : *entries)
                    if (value[0] == 'o') kept.made = false;
        }
        return code;
    }
    // The game as the player sent it back: the new game and the player's
    // orders (those the program saves for the player when none are sent).
    std::map<std::string, std::string> sentGame() {
        const auto fresh = filesOf(game);
        EXPECT_EQ(hostFresh(), 0);
        auto sent = fresh;
        sent["Demo~KSH.ord"] = filesOf(game).at("Backup1/Demo~KSH.ord");
        setFiles(game, sent);
        return sent;
    }
    // The committed game is the new-game flow's output, byte for byte.
    void expectCommitted(const std::map<std::string, std::string>& made,
                         const std::string& command) const {
        const auto committed = filesOf(std::string(ORB_MODULES_DIR) + "/Zyv/Saves/" + name);
        EXPECT_EQ(made.size(), committed.size());
        for (const auto& [file, data] : committed)
            EXPECT_TRUE(made.count(file) && made.at(file) == data)
                << file << " differs: make it again with gen_scenario " << command;
    }
    std::vector<std::string> mainLog() const { return logLines("!Main log.txt"); }
    // The run's main and host logs as one text.
    std::string logs() const {
        std::string text;
        for (const char* file : {"!Main log.txt", "!HostLog.txt"})
            for (const std::string& l : logLines(file)) text += l + "\n";
        return text;
    }
    // The game object as the game's host file holds it now.
    bool loadHostFile() const {
        plat::TStringList host;
        return host.LoadFromFile(game + "/" + name + ".hst") &&
               GameSim()->UnSerialize(host, "host file");
    }
    std::vector<std::string> logLines(const std::string& file) const {
        plat::TStringList l;
        l.LoadFromFile(tmp / ("Zyv/Logs/" + file));
        return l.Lines();
    }
};

// Every element of every faction's groups in the game object.
template <class F>
void forEachElement(F&& visit) {
    TGameSim* game = GameSim();
    for (int32_t i = 0; game && i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        for (int32_t k = 0; k < f->GroupCount(); ++k) {
            TGroup* g = f->GetGroup(k);
            for (int32_t u = 0; u < g->Count(); ++u)
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) visit(*g->Get(u)->Get(e));
        }
    }
}

}  // namespace

// Each write of the turn's files works out the detection levels afresh:
// an input of them written directly between two writes (a faction's
// reconnaissance over the regions where it sees no stack of another
// faction) shows in its next file, and taken back, the file is as before.
TEST(HostDemo, ATurnFileFollowsTheDetectionOfItsFactionFromOneWriteToTheNext) {
    DemoCopy d;
    TGameSim& game = *GameSim();
    THost& host = CreateHost(game);
    game.FileMode = 1;
    ASSERT_TRUE(Settings().FoWActivated);
    // A faction and the regions of the other factions' stacks it does not
    // see (off the world market's seas, where every file shows them).
    TFaction* viewer = nullptr;
    std::set<int32_t> hidden;
    for (int32_t v = 0; v < game.Factions->Count() && hidden.empty(); ++v) {
        viewer = game.Factions->Get(v);
        for (int32_t i = 0; i < game.Factions->Count(); ++i) {
            TFaction* f = game.Factions->Get(i);
            for (int32_t k = 0; f != viewer && k < f->GroupCount(); ++k) {
                TGroup* g = f->GetGroup(k);
                const TRegionDef* def = RegionDefs().At(g->StartSubSpace);
                if (def && !def->IsMarket && !g->IsSeenBy(viewer, -1))
                    hidden.insert(g->StartSubSpace);
            }
        }
    }
    ASSERT_FALSE(hidden.empty());
    const std::string file =
        d.game + "/" + THost::GetTurnFileName(game.GameFile, viewer->GetFileID());
    const auto stacksInFile = [&] {
        EXPECT_TRUE(host.GenerateTurnFiles(d.game));
        std::string text;
        plat::readFile(file, text);
        size_t n = 0;
        for (size_t at = text.find("{Group}"); at != std::string::npos;
             at = text.find("{Group}", at + 1))
            ++n;
        return n;
    };
    const size_t before = stacksInFile();
    const auto recon = [&](int32_t level) {
        for (int32_t region : hidden) viewer->Regions.Fetch(region, true)->AirRecoMod = level;
    };
    recon(50);
    EXPECT_GT(stacksInFile(), before);
    recon(0);
    EXPECT_EQ(stacksInFile(), before);
}

TEST(HostDemo, ANewGameVariesItsLeadersUnderTheRuleAndTopsUpCohesion) {
    DemoCopy d("rulRandomGenerals = 3\r\n");
    ASSERT_EQ(Settings().rulRandomGenerals, 3);
    // Without the national morale's cut, and with every model at home in
    // the area of the player's first stack, the elements there have a
    // maximum cohesion above their model's value.
    Settings().rulReadFromScen = false;
    Settings().rulNationalMorale = -1;
    TGameSim& game = *GameSim();
    const std::string scenario = GlobVar().ScensPath + "\\Demo.scn";
    ASSERT_TRUE(OnNewGame_FilePicked(game, scenario));
    const int32_t region = game.FindFactionByTag("KSH")->GetGroup(0)->StartSubSpace;
    int32_t home = -1;
    for (int32_t a = 0; a < Areas().Count() && home < 0; ++a)
        if (Areas().RegionInList(a, region)) home = a;
    ASSERT_GE(home, 0);
    for (int32_t m = 0; m < Models().Count(); ++m) Models().Get(m)->HomeArea = home;
    std::map<int32_t, int32_t> before;
    forEachElement([&](TSubUnit& e) {
        EXPECT_EQ(e.StrategicVar, 0);
        before[e.UID] = e.Cohesion;
    });
    std::string turnFile;
    ASSERT_TRUE(scengen::NewGame(scenario, "KSH", scengen::DemoGameSeed, turnFile));
    int leaders = 0, varied = 0, raised = 0, compared = 0;
    forEachElement([&](TSubUnit& e) {
        ASSERT_TRUE(before.count(e.UID)) << e.UID;
        if (e.IsLeader()) {
            ++leaders;
            varied += e.StrategicVar != 0 || e.OffensiveVar != 0 || e.DefensiveVar != 0;
            return;
        }
        // Topped up by what the bonuses add, to the maximum; never lowered.
        const int32_t maximum = e.MaxCohesion();
        const int32_t gain = maximum - e.GetModel()->Cohesion;
        const int32_t old = before.at(e.UID);
        EXPECT_EQ(e.Cohesion, gain > 0 ? std::min(maximum, old + gain) : old) << e.UID;
        raised += gain > 0 && e.Cohesion > old;
        ++compared;
    });
    EXPECT_GT(leaders, 0);
    EXPECT_GT(varied, 0);
    EXPECT_GT(raised, 0);
    EXPECT_EQ(compared + leaders, static_cast<int>(before.size()));
}

TEST(HostDemo, ANewGameOfTheDemoIsHostedByTheProgram) {
    DemoCopy d;
    const auto fresh = filesOf(d.game);
    d.expectCommitted(fresh, "demo-game");
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"})
        EXPECT_TRUE(fresh.count(std::string("Demo~") + tag + ".trn")) << tag;

    ASSERT_EQ(d.hostFresh(), 0);
    const auto after = filesOf(d.game);
    // Backup1: the files the turn was resolved from, the orders moved out
    // of the game folder, the marker of turn 1.
    for (const auto& [name, data] : fresh)
        EXPECT_TRUE(after.count("Backup1/" + name) && after.at("Backup1/" + name) == data) << name;
    EXPECT_TRUE(after.count("Backup1/Demo~KSH.ord"));
    EXPECT_TRUE(after.count("Backup1/Demo - Turn1.tag"));
    for (const auto& [name, data] : after)
        EXPECT_FALSE(name.find(".ord") != std::string::npos && name.find("Backup1/") != 0) << name;
    // The new turn: turn 2 in the host file, a turn file per faction.
    plat::TStringList host;
    ASSERT_TRUE(host.LoadFromFile(d.game + "/Demo.hst"));
    ASSERT_TRUE(GameSim()->UnSerialize(host, "host file"));
    EXPECT_EQ(GameSim()->Turn, 2);
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"})
        EXPECT_NE(after.at(std::string("Demo~") + tag + ".trn"),
                  fresh.at(std::string("Demo~") + tag + ".trn"));
    // The profiler lines: every phase of the three tables in order, 30 days
    // at 12 turns a year.
    std::vector<std::string> timed;
    for (const auto& l : d.mainLog())
        for (const char* t : {"Phase pre ", "Phase day ", "Phase post "})
            if (l.find(t) != std::string::npos) timed.push_back(l.substr(l.find(t)));
    ASSERT_EQ(timed.size(), 53u + 30u * 16u + 34u);
    for (size_t i = 0; i < timed.size(); ++i) {
        std::string want;
        if (i < 53)
            want = "Phase pre " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + " ";
        else if (i < 53 + 480) {
            const size_t n = (i - 53) % 16 + 1;
            want = "Phase day " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " ";
            EXPECT_NE(timed[i].find(" day " + std::to_string((i - 53) / 16 + 1) + " "),
                      std::string::npos)
                << timed[i];
        } else {
            const size_t n = i - 533 + 1;
            want = "Phase post " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " ";
        }
        EXPECT_EQ(timed[i].rfind(want, 0), 0u) << timed[i];
    }
}

// The advanced demo game, hosted by the program: the economy and diplomacy
// rows run (none is a stand-in any more), the sea powers trade on the
// Heartlands' market and every faction hears of the moved prices, a peace
// offer is sent and an ally's request reaches its computer; a second run of
// the same files gives the same files.
TEST(HostDemo, TheAdvancedDemoGameSettlesItsMarket) {
    DemoCopy d({}, "DemoAdvanced");
    const auto fresh = filesOf(d.game);
    d.expectCommitted(fresh, "demo-advanced-game");

    ASSERT_EQ(d.host(), 0);
    const auto after = filesOf(d.game);
    const std::string logs = d.logs();
    for (const char* row :
         {"CheckOMBIncome", "CheckStructureUpkeepAndProductions", "CheckStructureProductions",
          "CheckResourcesTransactions", "CalcUpkeepCosts", "CheckTransportFees", "CheckOthersTaxes",
          "CheckDiplomacy", "GiveCasusBelli", "DoZyvCode", "MakeDiplomatsGain",
          "CheckPoliticalSystem", "ApplyAllyAIRequests", "CheckNational_Colonial_Markets",
          "CheckConscriptsOfficersVariation", "CheckPowerConsumption",
          "CheckMerchandisesConversion", "CheckMerchandisesWastage", "CheckForInternalCrisis"})
        EXPECT_EQ(logs.find(std::string(row) + " not built"), std::string::npos) << row;
    EXPECT_NE(logs.find("Ending CheckResourcesTransactions"), std::string::npos);
    // The Orvali carracks in the roads burn more coal than Orvale holds at
    // the start: its computer buys coal on the market, and what the market
    // delivered decides. Short, all of it goes and the power still short is
    // paid in capital, 5 a point; covered, the 20 points are burnt (how much
    // coal there is depends on the sites its computer set to work and on
    // what it bought); the timber it converts and the wastage of the stocks
    // are logged.
    {
        const std::string need = "CheckPowerConsumption, AllPowerUsage Orvali Sea League 20";
        const size_t league = logs.find(need);
        ASSERT_NE(league, std::string::npos);
        const std::string shortOf = "Not enough power, will consume all ";
        const std::string covered = "We have enough Power, will consume  20 from the total ";
        const size_t next = logs.find('\n', league) + 1;
        if (logs.compare(next + 23, shortOf.size(), shortOf) == 0) {
            int32_t coalBurnt = -1, capitalPaid = -1;
            ASSERT_EQ(
                std::sscanf(logs.c_str() + next + 23 + shortOf.size(),
                            "%d  and then try to consume %d capital", &coalBurnt, &capitalPaid),
                2);
            EXPECT_GT(coalBurnt, 0);
            EXPECT_EQ(capitalPaid, (20 - coalBurnt) * 5);
        } else {
            ASSERT_EQ(logs.compare(next + 23, covered.size(), covered), 0)
                << logs.substr(next, 120);
            int32_t total = -1;
            ASSERT_EQ(std::sscanf(logs.c_str() + next + 23 + covered.size(), "%d", &total), 1);
            EXPECT_GE(total, 20);
        }
    }
    EXPECT_NE(logs.find("Orvali Sea League Converted 8 Timber into 8 Wares"), std::string::npos);
    EXPECT_NE(logs.find("Ending CheckMerchandisesWastage"), std::string::npos);
    EXPECT_EQ(logs.find("[Error"), std::string::npos) << logs;

    // Iron is asked for as much as is offered; the computers of both sea
    // powers trade on top of the standing orders (Orvale keeps some of its
    // iron and buys the coal its carracks lack). A price moves by at most a
    // tenth a turn, rounded at random: iron (12) rises to 13 or 14 whatever
    // the die, coal (6) ends at 5, 6 or 7 by the orders of the turn.
    plat::TStringList host;
    ASSERT_TRUE(host.LoadFromFile(d.game + "/DemoAdvanced.hst"));
    ASSERT_TRUE(GameSim()->UnSerialize(host, "host file"));
    ASSERT_TRUE(GameSim()->EcoModule);
    const int32_t iron = GameSim()->EcoModule->GetWorldPrice(2);
    const int32_t coal = GameSim()->EcoModule->GetWorldPrice(3);
    EXPECT_TRUE(iron == 13 || iron == 14) << iron;
    EXPECT_TRUE(coal >= 5 && coal <= 7) << coal;
    // Every faction hears of every moved price, and of no other.
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"}) {
        const std::string& turn = after.at(std::string("DemoAdvanced~") + tag + ".trn");
        EXPECT_NE(turn.find("strMerchPriceUp"), std::string::npos) << tag;
        EXPECT_EQ(turn.find("strMerchPriceDown") != std::string::npos, coal == 5) << tag;
    }
    for (const char* tag : {"ORV", "VES"}) {
        const std::string& turn = after.at(std::string("DemoAdvanced~") + tag + ".trn");
        EXPECT_NE(turn.find("strAllTransactionsSell"), std::string::npos) << tag;
        EXPECT_NE(turn.find("strAllTransactionsBuy"), std::string::npos) << tag;
    }
    TFaction* ves = GameSim()->FindFactionByTag("VES");
    TFaction* orv = GameSim()->FindFactionByTag("ORV");
    ASSERT_TRUE(ves && orv);
    // The bar iron Vessera asked for, from none: at most its 60, what
    // Orvale still offered.
    EXPECT_GT(ves->GetResource(2), 0);
    EXPECT_LE(ves->GetResource(2), 60);
    // Its coal less what Orvale bought comes home: the metropolis of a
    // loaded game is known at the market. Its people buy the 20 it releases
    // to them, and its 200 at the turn's start are four storage units of
    // 50: 5 % of them waste away. Orvale bought at least its standing 6.
    EXPECT_LE(ves->GetResource(3), 200 - 6 - 20 - 10);
    // What Orvale did not sell comes home, less what its people bought (at
    // most 20: the turn's population phases ran first, with the release
    // its computer set), and with the ironworks' one bar unless its
    // computer idled the overstocked works.
    EXPECT_GE(orv->GetResource(2), 150 - ves->GetResource(2) - 20);
    EXPECT_LE(orv->GetResource(2), 150 - ves->GetResource(2) + 1);
    for (const char* tag : {"ORV", "VES"}) {
        const std::string& turn = after.at(std::string("DemoAdvanced~") + tag + ".trn");
        EXPECT_NE(turn.find("strNationalMarketTaxesResult"), std::string::npos) << tag;
        EXPECT_NE(turn.find("strEcoPowerCoalConsumption"), std::string::npos) << tag;
    }
    // Capital pays for the power only when the coal fell short.
    EXPECT_EQ(
        after.at("DemoAdvanced~ORV.trn").find("strEcoPowerCapitalConsumption") != std::string::npos,
        orv->GetCoal() == 0);

    // The Keshan peace offer reaches Orvale, awaiting its answer next turn,
    // priced at the war's own score; the alliance with Vessera holds, so
    // Vessera's computer takes the Keshan player's interest in region 2.
    // Each side reads of the offer in its turn file.
    EXPECT_NE(after.at("DemoAdvanced~KSH.trn").find("strOurDiploObjBilateralSent"),
              std::string::npos);
    EXPECT_NE(after.at("DemoAdvanced~ORV.trn").find("strOtherDiploObjBilateralReceive"),
              std::string::npos);
    ASSERT_TRUE(orv->DiploIncoming);
    ASSERT_EQ(orv->DiploIncoming->GetCount(), 1);
    const TDiploObject* offer = orv->DiploIncoming->Get(0);
    EXPECT_EQ(offer->OptionUID, 2);
    EXPECT_EQ(offer->State, dsNotAnswered);
    EXPECT_EQ(offer->WarScore, 40);
    EXPECT_EQ(offer->TermsText, "*AskReparations*40&3*AskReparations*");
    TFaction* ksh = GameSim()->FindFactionByTag("KSH");
    ASSERT_TRUE(ksh);
    EXPECT_TRUE(ksh->IsMilitaryAlly(ves, false));
    EXPECT_EQ(ves->AIGuide.LocalInterest.GetValue(2), 40);
    EXPECT_EQ(ksh->AIGuide.AllyRequests.Count(), 0);
    // The Orvali First Admiral's seat is elective by the League's government:
    // its counter runs down a turn.
    EXPECT_TRUE(orv->HasElections(0));
    EXPECT_EQ(orv->GetElectionCounter(0), 3 - 1);

    setFiles(d.game, fresh);
    ASSERT_EQ(d.host(), 0);
    const auto again = filesOf(d.game);
    EXPECT_EQ(again.size(), after.size());
    for (const auto& [name, data] : after)
        EXPECT_TRUE(again.count(name) && again.at(name) == data) << name;
}

// The demo's turn ends with its closing phases at work: Ashmere's claims of
// 80 and 60 come back to a whole and its owner takes some back, Kettle's halves of 30 to 50 each,
// the wrecked railroad of Dunmark is mended or waits, Orvale's morale of 110 wears down, the
// Vesseran reef watch takes its one unit's name, the Keshan herd master raises remounts beside it
// and the herd master spawned by one who is gone leaves with its stack.
TEST(HostDemo, TheDemosTurnEndsWithItsClosingUpkeep) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    const std::string logs = d.logs();
    for (const char* row :
         {"DoUnitsSpawningFromAbi", "ConvertLoyalties", "CleanupTempGarrisons",
          "NormalizeRegionalData", "CheckLoyaltyEffects", "UpdateVariousGameObjects",
          "CheckAdvancedRevolts", "CheckTribalReinforcements", "CheckColonialChanges"})
        EXPECT_EQ(logs.find(std::string(row) + " not built"), std::string::npos) << row;
    EXPECT_NE(logs.find("Ending CheckLoyaltyEffects"), std::string::npos);
    EXPECT_NE(logs.find("Creating unit Def 0 in"), std::string::npos);

    ASSERT_TRUE(d.loadHostFile());
    TGameSim& game = *GameSim();
    TFaction* ksh = game.FindFactionByTag("KSH");
    TFaction* orv = game.FindFactionByTag("ORV");
    TFaction* ves = game.FindFactionByTag("VES");
    ASSERT_TRUE(ksh && orv && ves);
    const TRegion* riders = ksh->Regions.Find(2);
    const TRegion* league = orv->Regions.Find(2);
    ASSERT_TRUE(riders && league);
    EXPECT_EQ(riders->Control + league->Control, 100);
    // About 57 and 43; then Keshan, the legitimate owner, at peace with the
    // League, takes 5 of its share back.
    EXPECT_TRUE(riders->Control == 62 || riders->Control == 63) << riders->Control;
    const TRegionCmn* kettle = game.RegionCmns->Get(3);
    EXPECT_EQ(kettle->EthnicShares.GetValue(3), 50);
    EXPECT_EQ(kettle->EthnicShares.GetValue(0), 50);
    const int32_t rail = game.RegionCmns->Get(4)->TransportLvl;
    EXPECT_TRUE(rail == 131 || rail == 3) << rail;
    EXPECT_GE(orv->GetMorale(), 100);
    EXPECT_LT(orv->GetMorale(), 110);

    // A stack of one unit is named after it (the kingdom's watch began as
    // "Ombrel Reef Watch"; the computer may have moved or merged it since).
    int32_t single = 0;
    for (int32_t g = 0; g < ves->GroupCount(); ++g) {
        const TGroup* grp = ves->GetGroup(g);
        if (grp->Count() != 1 || !grp->CustomName.empty()) continue;
        ++single;
        EXPECT_EQ(grp->GetName(), grp->Get(0)->GetName());
    }
    EXPECT_GT(single, 0);
    // The herd master's stack holds the remounts it raised, each element
    // naming it as its spawner; no element of the lost one's is left.
    int32_t camps = 0, spawned = 0, lost = 0;
    for (int32_t g = 0; g < ksh->GroupCount(); ++g) {
        const TGroup* grp = ksh->GetGroup(g);
        for (int32_t u = 0; u < grp->Count(); ++u)
            for (int32_t e = 0; e < grp->Get(u)->Count(); ++e) {
                const TSubUnit* el = grp->Get(u)->Get(e);
                if (el->ModelUID == 23) ++camps;
                if (el->SpawnerUID == 999999) ++lost;
                const TSubUnit* parent =
                    el->SpawnerUID > 0 ? ksh->GetSubUnitByUID(el->SpawnerUID) : nullptr;
                if (parent && parent->ModelUID == 23 && parent->GetGroup() == grp) ++spawned;
            }
    }
    EXPECT_EQ(camps, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(spawned, 6);
}

// The advanced demo's Fenlands under their Orvali protector: the master
// gains a point of penetration in Clanhold while Keshan's share decays, the
// residency at Fenmire stands (or falls to the League's enemy), Orvale's
// sphere of influence holds or grows,
// and the clans, at peace with Orvale, give back part of their share of its
// Meadowreach.
TEST(HostDemo, TheAdvancedDemosColonialAreaFollowsItsProtector) {
    DemoCopy d({}, "DemoAdvanced");
    ASSERT_EQ(d.host(), 0);
    const std::string logs = d.logs();
    EXPECT_NE(logs.find("Ended CheckColonialChanges"), std::string::npos);
    EXPECT_EQ(logs.find("[Error"), std::string::npos) << logs;
    EXPECT_TRUE(fs::exists(d.tmp / "Zyv/Logs/T1-Resources.csv"));

    ASSERT_TRUE(d.loadHostFile());
    TGameSim& game = *GameSim();
    TFaction* orv = game.FindFactionByTag("ORV");
    TFaction* ksh = game.FindFactionByTag("KSH");
    TFaction* tam = game.FindFactionByTag("TAM");
    ASSERT_TRUE(orv && ksh && tam);
    constexpr int32_t Clanhold = 19, Fenmire = 24, Meadowreach = 23, Fenlands = 6;
    EXPECT_EQ(orv->Regions.Find(Clanhold)->ColonialPen, 24);
    EXPECT_EQ(ksh->Regions.Find(Clanhold)->ColonialPen, 39);
    const TRegion* seat = orv->Regions.Find(Fenmire);
    ASSERT_NE(seat, nullptr);
    bool residency = false;
    for (int32_t i = 0; i < seat->Structures.Count(); ++i)
        residency |= seat->Structures.Get(i)->GetDefinition()->HasAttribute("*ColProtectorate*");
    // The residency stands, unless Vessera, at war with the League, took
    // it on the march (its stacks now go where the computer sends them).
    EXPECT_TRUE(residency ||
                logs.find("structure Residency in region Fenmire has been lost by Orvali Sea "
                          "League and transferred to Kingdom of Vessera") != std::string::npos);
    const int32_t soi = orv->SOIValues.GetValue(Fenlands);
    EXPECT_TRUE(soi == 4 || soi == 5) << soi;
    const TRegion* clans = tam->Regions.Find(Meadowreach);
    ASSERT_NE(clans, nullptr);
    EXPECT_EQ(clans->Control + orv->Regions.Find(Meadowreach)->Control, 100);
    EXPECT_TRUE(clans->Control == 5 || clans->Control == 6) << clans->Control;
}

// The program plays every faction the player does not: each computer
// faction runs the phase driver to its end and sends its order file, the
// tribe nobody plays only behaves, and the player's faction is left to the
// player.
TEST(HostDemo, EveryComputerFactionIsPlayed) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    std::string ai;
    for (const std::string& l : d.logLines("!AILog.txt")) ai += l + "\n";
    for (const char* name : {"Orvali Sea League", "Kingdom of Vessera", "Rebels"}) {
        const std::string head = std::string("*** Starting Process on ") + name + " AILevel ";
        const size_t start = ai.find(head);
        ASSERT_NE(start, std::string::npos) << name;
        EXPECT_NE(ai.compare(start + head.size(), 2, "0 "), 0) << name;
        const size_t done = ai.find("AI Process done in ", start);
        EXPECT_NE(done, std::string::npos) << name;
        EXPECT_LT(ai.find("*** Faction-wide algorithms ***", start), done) << name;
    }
    // The League, a major power at war, stages a landing from its port on
    // the kingdom's; the kingdom, a minor one, stages none.
    const size_t league = ai.find("*** Starting Process on Orvali Sea League AILevel ");
    EXPECT_LT(ai.find("_ESR_ Amphibious Staging Region: 22 Orvale Preparing a Landing on: 38 "
                      "Vessera",
                      league),
              ai.find("AI Process done in ", league));
    const size_t kingdom = ai.find("*** Starting Process on Kingdom of Vessera AILevel ");
    EXPECT_GT(ai.find("_ESR_", kingdom), ai.find("AI Process done in ", kingdom));
    EXPECT_NE(ai.find("*** Starting Process on Keshan Horde AILevel 0 "), std::string::npos);
    EXPECT_NE(ai.find("Tamrik Clans\n"), std::string::npos);
    EXPECT_NE(ai.find("Entering CalcTribalBehavior (_CTB_)"), std::string::npos);
    const auto after = filesOf(d.game);
    for (const char* tag : {"ORV", "VES", "REB"})
        EXPECT_TRUE(after.count(std::string("Backup1/Demo~") + tag + ".ord")) << tag;
    EXPECT_FALSE(after.count("Backup1/Demo~TAM.ord"));
    // The AI folder holds the data dump, the agenda table and the agenda
    // dump of each computer faction that has stacks to give orders to.
    const auto reports = filesOf(d.tmp / "Zyv/Logs/AI");
    for (const char* tag : {"ORV", "VES"})
        for (const char* ending : {"_DataDump.txt", "_Agendas.csv", "_AgendasDump.txt"}) {
            const auto found = std::find_if(reports.begin(), reports.end(), [&](const auto& f) {
                return f.first.rfind(tag, 0) == 0 && f.first.size() > std::strlen(ending) &&
                       f.first.compare(f.first.size() - std::strlen(ending), std::string::npos,
                                       ending) == 0;
            });
            EXPECT_NE(found, reports.end()) << tag << ending;
        }
}

TEST(HostDemo, NoTurnFileForAComputerPlayedFactionWhenTheRuleSaysSo) {
    DemoCopy d("rulNoTurnFileForAI = 1\r\n");
    ASSERT_EQ(d.host(), 0);
    const auto after = filesOf(d.game);
    EXPECT_TRUE(after.count("Demo~KSH.trn"));
    for (const char* tag : {"ORV", "TAM", "VES", "REB"})
        EXPECT_FALSE(after.count(std::string("Demo~") + tag + ".trn")) << tag;
}

// The run ends (or one file operation fails) at each file operation it
// makes in turn, then the program runs again: the game is never a mix of
// two turns. A run ended before its journal leaves the game as it was; one
// ended after it is finished by the next run; either way the files end as
// those of a run that was never interrupted, and the player's orders are in
// Backup1 once.
// The operations are dealt out to kDemoFaultSlices cases (slice s takes
// operations s+1, s+1+kDemoFaultSlices, ...), so that the test program's
// shards run them side by side; each slice stops at its first operation
// past the run's end.
constexpr int kDemoFaultSlices = 4;
class HostDemoFileFault : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Slices, HostDemoFileFault, ::testing::Range(0, kDemoFaultSlices));

TEST_P(HostDemoFileFault, ATurnEndedAtAnyFileOperationIsPutInPlaceWholeOrNotAtAll) {
    const int slice = GetParam();
    DemoCopy d;
    const auto sent = d.sentGame();
    ASSERT_EQ(d.host(), 0);
    const auto advanced = filesOf(d.game);
    EXPECT_EQ(advanced.at("Backup1/Demo~KSH.ord"), sent.at("Demo~KSH.ord"));
    for (const auto& [name, data] : advanced)
        EXPECT_TRUE(name.find(".ord") == std::string::npos || name.rfind("Backup1/", 0) == 0)
            << name;

    // Workers, each with its own copy of the program and the module.
    constexpr int workers = 2;
    orbtest::TempDir copies;
    std::vector<std::string> roots;
    for (int w = 0; w < workers; ++w) {
        roots.push_back(copies / ("w" + std::to_string(w)));
        fs::copy(d.tmp.path(), roots.back(), fs::copy_options::recursive);
    }
    std::atomic<int> next{slice + 1};
    std::atomic<int> finishedAt{1 << 30};
    std::atomic<int> journaled{0};
    std::mutex m;
    std::vector<std::string> faults;
    auto fault = [&](int k, const std::string& mode, const std::string& what) {
        std::lock_guard<std::mutex> lock(m);
        faults.push_back("operation " + std::to_string(k) + " (" + mode + "): " + what);
    };
    auto work = [&](const std::string& root) {
        const std::string folder = root + "/Zyv/Saves/Demo";
        for (int k = next.fetch_add(kDemoFaultSlices); k < finishedAt;
             k = next.fetch_add(kDemoFaultSlices)) {
            for (const std::string mode : {"end", "fail"}) {
                setFiles(folder, sent);
                const std::string env =
                    "ORB_FILE_FAULT=" + std::to_string(k) + (mode == "fail" ? ":fail" : "");
                const int rc = hostAt(root, env);
                if (mode == "end" && rc != 86) {
                    // The run made fewer operations: it is the whole turn.
                    if (rc != 0 || filesOf(folder) != advanced) fault(k, mode, "whole run");
                    int seen = finishedAt;
                    while (k < seen && !finishedAt.compare_exchange_weak(seen, k)) {
                    }
                    return;
                }
                const auto now = filesOf(folder);
                const bool hasJournal = fs::exists(folder + "/.turn-journal");
                if (mode == "fail" && rc == 0 && !hasJournal) {
                    // A failure the turn survives (a computer's order file
                    // not written counts as no orders): a whole turn.
                    if (!sameTurn(now, advanced)) fault(k, mode, "reported resolved, not whole");
                    continue;
                }
                if (hasJournal)
                    ++journaled;
                else if (now != sent)
                    fault(k, mode, "neither the game sent nor the next turn");
                if (mode == "fail" && !hasJournal && filesOf(folder, true) == sent) continue;
                const int again = hostAt(root);
                if (again != 0 || filesOf(folder, true) != advanced)
                    fault(k, mode, "the next run gives another game");
            }
        }
    };
    std::vector<std::thread> threads;
    for (const std::string& root : roots) threads.emplace_back(work, root);
    for (std::thread& t : threads) t.join();
    EXPECT_LT(finishedAt.load(), 1 << 30);
    EXPECT_GT(journaled.load(), 0);  // some runs ended half way through putting the turn in place
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Two runs at once on one game: one resolves the turn, the other stops at
// once with a message and changes nothing.
TEST(HostDemo, ASecondRunOnTheSameGameStopsAndChangesNothing) {
    DemoCopy d;
    const auto before = filesOf(d.game);
    // A run that holds the lock: the first run, stopped at its first file
    // operation inside the game folder is as good as a slow one; here the
    // lock is simply held by this process.
    plat::FileLock held;
    ASSERT_TRUE(held.TryLock(d.game + "/.host-lock"));
    const std::string cmd =
        "cd '" + d.tmp.path() + "' && ./orb host 'Demo/Demo~KSH.trn' 2>&1 >/dev/null";
    std::FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) err += buf;
    EXPECT_NE(WEXITSTATUS(pclose(p)), 0);
    EXPECT_NE(err.find("Another run is hosting Demo/Demo~KSH.trn"), std::string::npos) << err;
    EXPECT_EQ(filesOf(d.game, true), before);
    held.Unlock();
    EXPECT_EQ(d.host(), 0);
}

// Entries of the game folder that are not its own files: a link named as
// an order file (to a file out of the folder), one to a folder out of it, a
// FIFO named as an order file and a folder named as one. Nothing is read
// through them, nothing of them moves, each is named once, and the turn is
// the honest one.
TEST(HostDemo, LinksPipesAndFoldersInTheGameFolderAreNamedAndNotRead) {
    DemoCopy honest;
    ASSERT_EQ(honest.hostFresh(), 0);
    DemoCopy d;
    const std::string outside = d.tmp.write("outside/Demo~ORV.ord", "forged orders\r\n");
    const struct {
        const char* name;
        const char* kind;
        std::function<void(const std::string&)> make;
    } entries[] = {
        {"Demo~ORV.ord", "symbolic link",
         [&](const std::string& p) { fs::create_symlink(outside, p); }},
        {"Demo~TAM.ord", "FIFO",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"Demo~VEL.ord", "folder", [](const std::string& p) { fs::create_directory(p); }},
        {"Elsewhere", "symbolic link",
         [&](const std::string& p) { fs::create_directory_symlink(d.tmp / "outside", p); }},
    };
    for (const auto& e : entries) e.make(d.game + "/" + e.name);
    ASSERT_EQ(d.host(), 0);
    for (const auto& e : entries) {
        std::error_code ec;
        EXPECT_TRUE(fs::exists(fs::symlink_status(d.game + "/" + e.name))) << e.name;
        int named = 0;
        for (const auto& l : d.mainLog())
            if (l.find("[Error    ]") != std::string::npos &&
                l.find(std::string("Ignored, not a file of the folder itself: ") + e.kind) !=
                    std::string::npos &&
                l.find(e.name) != std::string::npos)
                ++named;
        EXPECT_EQ(named, 1) << e.name;
        fs::remove(d.game + "/" + e.name, ec);
    }
    EXPECT_EQ(bytesOf(outside), "forged orders\r\n");
    EXPECT_EQ(d.logs().find("outside"), std::string::npos);
    EXPECT_TRUE(sameTurn(filesOf(d.game), filesOf(honest.game)));
}

// Last turn's turn file sent again: refused before anything changes.
TEST(HostDemo, LastTurnsFileSentAgainIsRefused) {
    DemoCopy d;
    const auto fresh = filesOf(d.game);
    ASSERT_EQ(d.host(), 0);
    auto stale = filesOf(d.game);
    stale["Demo~KSH.trn"] = fresh.at("Demo~KSH.trn");
    setFiles(d.game, stale);
    EXPECT_EQ(d.host(), 1);
    EXPECT_EQ(filesOf(d.game, true), stale);
    bool said = false;
    for (const auto& l : d.mainLog())
        said = said ||
               l.find("The turn file is of turn 1 the host file of turn 2") != std::string::npos;
    EXPECT_TRUE(said);
}

// The hosted player's order file that does not read is kept as sent in
// Backup1, with an error line; the turn goes on with the player's state.
TEST(HostDemo, TheHostedPlayersUnreadableOrderFileIsKeptAsSent) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    const std::string utf16 = std::string("\xFF\xFE{\0F\0a\0c\0", 10);
    for (const Case& c :
         {Case{"empty", "", "not an order file of this turn"},
          Case{"binary", std::string("\x01\x02\x00\xFF", 4), "not an order file of this turn"},
          Case{"UTF-16", utf16, "not an order file of this turn"}}) {
        DemoCopy d;
        const auto sent = d.sentGame();
        auto bad = sent;
        bad["Demo~KSH.ord"] = c.bytes;
        setFiles(d.game, bad);
        ASSERT_EQ(d.host(), 0) << c.what;
        const auto after = filesOf(d.game);
        EXPECT_EQ(after.at("Backup1/Demo~KSH.ord"), c.bytes) << c.what;
        EXPECT_FALSE(after.count("Demo~KSH.ord")) << c.what;
        bool said = false;
        for (const auto& l : d.mainLog())
            said = said || (l.find("[Error    ]") != std::string::npos &&
                            l.find(c.line) != std::string::npos);
        EXPECT_TRUE(said) << c.what;
    }
}

// With "UseZip" on, the same turn hosted twice gives the same bytes, and
// each archive's member is named after its game file.
TEST(HostDemo, ZippedGameFilesAreTheSameFromRunToRun) {
    DemoCopy d("UseZip = 1\r\n");
    const auto sent = filesOf(d.game);
    ASSERT_EQ(d.host(), 0);
    const auto first = filesOf(d.game);
    setFiles(d.game, sent);
    ASSERT_EQ(d.host(), 0);
    EXPECT_EQ(filesOf(d.game), first);
    for (const char* name : {"Demo.hst", "Demo~KSH.trn", "Backup1/Demo~ORV.ord"}) {
        const std::string& data = first.at(name);
        const std::string member = fs::path(name).filename().string();
        ASSERT_GT(data.size(), 30 + member.size()) << name;
        EXPECT_EQ(data.substr(0, 4), "PK\x03\x04") << name;
        EXPECT_EQ(data.substr(30, member.size()), member) << name;
    }
}

// The large game's generator run on a smaller preset (240 regions, 9
// factions, 300 stacks), written as the program's files under "large".
static void writeSmallLargeGame(orbtest::TempDir& tmp) {
    tmp.HoldModules();
    scengen::TLargePreset preset;
    preset.Regions = 240;
    preset.Factions = 9;
    preset.Groups = 300;
    ASSERT_TRUE(scengen::LoadModule(&preset));
    std::string turnFile;
    ASSERT_TRUE(scengen::WriteLargeProgram(preset, tmp / "large", turnFile));
    plat::resetFolderOverrides();
}

// The large game written as files (a smaller one of the same generator)
// is hosted by the program: the grown regions and factions load from
// their files, no dialog reaches standard error, the turn resolves.
TEST(HostDemo, TheGeneratedLargeGameIsHostedByTheProgram) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    writeSmallLargeGame(tmp);
    if (HasFatalFailure()) return;
    orbtest::PlaceProgram(tmp / "large/orb");
    const std::string cmd =
        "cd '" + tmp / "large" + "' && ./orb host 'Large/Large~KSH.trn' 2>&1 >/dev/null";
    std::FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) err += buf;
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << err;
    EXPECT_EQ(err, "");
    const auto after = filesOf(tmp / "large/Zyv/Saves/Large");
    EXPECT_TRUE(after.count("Backup1/Large - Turn1.tag"));
    EXPECT_TRUE(after.count("Large~F08.trn"));
    for (const auto& [name, data] : after)
        EXPECT_EQ(name.find("~."), std::string::npos) << name;  // every file has its faction
}

// The large game's module as written, read back by the program: every
// region's neighbour list has one entry per edge of its outline, as the
// borders drawn along the edges expect (one missing entry made the map log
// a line for the region and draw none of its borders), and lists its
// neighbours both ways.
TEST(HostDemo, TheGeneratedLargeMapsNeighbourListsFollowTheOutlines) {
    orbtest::TempDir tmp;
    {
        orbtest::FreshProcess fresh;
        orbtest::LogCapture log;
        writeSmallLargeGame(tmp);
        if (HasFatalFailure()) return;
    }
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    plat::setFolderOverrides(tmp / "large/", tmp / "large/docs/", tmp / "large/state/");
    ASSERT_TRUE(scengen::LoadModule());
    plat::resetFolderOverrides();
    const TRegionDefs& regions = RegionDefs();
    ASSERT_EQ(regions.Count(), 240);
    int32_t bordered = 0;
    for (int32_t r = 0; r < regions.Count(); ++r) {
        const TRegionDef* def = regions.Get(r);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->Adjacency.Count(), def->Segments.Count()) << def->Name;
        for (int32_t i = 0; i < def->Adjacency.Count(); ++i) {
            const int32_t to = def->Adjacency.Items(i);
            if (to == -1) continue;
            ++bordered;
            ASSERT_TRUE(to >= 0 && to < regions.Count()) << def->Name;
            EXPECT_TRUE(regions.Get(to)->Adjacency.Contains(r)) << def->Name << " and " << to;
        }
    }
    EXPECT_GT(bordered, 400);
}

// Temporary files that an interrupted run of the program leaves in the game
// folder go at the next run's start; other files stay and are backed up.
TEST(HostDemo, TemporaryFilesOfAnInterruptedRunGoAtTheNextStart) {
    DemoCopy d;
    auto files = filesOf(d.game);
    files["Demo~ORV.ord.tmp~4242"] = "half an order file";
    files[".orbzip-Ab12Cd"] = "half an archive";
    files["Demo.hst.zip"] = "an archive not yet renamed";
    files["notes.tmp~draft"] = "the host's own notes";
    files[".turn-pending/orders/Demo~TAM.ord"] = "orders of a run that never ended";
    setFiles(d.game, files);
    ASSERT_EQ(d.host(), 0);
    const auto after = filesOf(d.game, true);
    for (const auto& [name, data] : after) {
        EXPECT_EQ(name.find("4242"), std::string::npos) << name;
        EXPECT_EQ(name.find(".orbzip"), std::string::npos) << name;
        EXPECT_EQ(name.find(".zip"), std::string::npos) << name;
        EXPECT_EQ(name.find("Demo~TAM.ord"), std::string::npos) << name;
    }
    EXPECT_EQ(after.at("notes.tmp~draft"), "the host's own notes");
    EXPECT_EQ(after.at("Backup1/notes.tmp~draft"), "the host's own notes");
}

// The files a hosted turn of the demo game leaves (the host file and every
// faction's turn file, each with its fog), byte for byte those kept in
// tests/fixtures/hosting/DemoTurn2, plain and zipped (the game zipped from
// its first files on). After a deliberate change of the saved format run
// this test with ORB_UPDATE_FIXTURES=1 to write them again.
TEST(HostDemo, TheFilesOfAHostedTurnAreThoseOfTheFixture) {
    const std::string fixtures = orbtest::fixture("hosting/DemoTurn2");
    for (const bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "zipped" : "plain");
        DemoCopy d(zipped ? "UseZip = 1\r\n" : "");
        ASSERT_EQ(d.host(), 0);
        std::map<std::string, std::string> written;
        for (auto [name, data] : filesOf(d.game)) {
            if (name.find('/') != std::string::npos || name.find(".tag") != std::string::npos)
                continue;
            const std::string path = d.game + "/" + name;
            ASSERT_EQ(DetectArchiveType(path) == ArchiveZip, zipped) << name;
            if (zipped) {
                std::string extracted;
                ASSERT_EQ(plat::zipExtractSingle(path, ArchivePassword, std::string(), extracted),
                          plat::ZipStatus::Ok)
                    << name;
                plat::readFile(extracted, data);
                plat::deleteFile(extracted);
            }
            written[name] = data;
        }
        ASSERT_EQ(written.size(), 6u);
        // The supply distribution's probe never reaches a file.
        for (const auto& [name, data] : written)
            EXPECT_EQ(data.find("HostUnit"), std::string::npos) << name;
        if (!zipped && std::getenv("ORB_UPDATE_FIXTURES")) {
            fs::remove_all(fixtures);
            fs::create_directories(fixtures);
            for (const auto& [name, data] : written) plat::writeFile(fixtures + "/" + name, data);
        }
        const auto kept = filesOf(fixtures);
        ASSERT_EQ(kept.size(), written.size());
        for (const auto& [name, data] : kept) {
            ASSERT_TRUE(written.count(name)) << name;
            const std::string& got = written.at(name);
            if (got == data) continue;
            const auto want = plat::splitLines(data), have = plat::splitLines(got);
            size_t i = 0;
            while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
            ADD_FAILURE() << name << " differs first at line " << i + 1 << ": expected \""
                          << (i < want.size() ? want[i] : "(end)") << "\", written \""
                          << (i < have.size() ? have[i] : "(end)") << "\"";
        }
    }
}

// The Keshan player's replay of the demo's hosted turn with "inoReplay"
// (kept zipped, as "UseZip" saves it, in tests/fixtures/replay for the
// replay's checks that need a real one): the same bytes but for the time it
// was made. It opens on a Keshan capital, names its scenario, and holds
// battles on two days at least and a region the player did not see. After
// a deliberate change of the hosted turn or of the replay's format run this
// test with ORB_UPDATE_FIXTURES=1 to write it again.
TEST(HostDemo, TheReplayOfAHostedTurnIsThatOfTheFixture) {
    const std::string fixture = orbtest::fixture("replay/Replay_KSH.rpl");
    DemoCopy d("inoReplay = 1\r\n");
    ASSERT_EQ(d.host(), 0);
    const std::string written = d.game + "/Replay_KSH.rpl";
    if (std::getenv("ORB_UPDATE_FIXTURES")) {
        const std::string plain = d.tmp / "Replay_KSH.rpl";
        ASSERT_TRUE(plat::copyFile(written, plain, true));
        plat::deleteFile(fixture);
        ASSERT_TRUE(AddToZip(plain, fixture, ArchivePassword, false, "Replay_KSH.rpl"));
    }
    ASSERT_EQ(DetectArchiveType(fixture), ArchiveZip);
    std::string kept, extracted;
    ASSERT_EQ(plat::zipExtractSingle(fixture, ArchivePassword, std::string(), extracted),
              plat::ZipStatus::Ok);
    plat::readFile(extracted, kept);
    plat::deleteFile(extracted);
    std::string hosted = bytesOf(written);
    // The header's creation time (a double after the magic and the
    // version) is the only field that may differ.
    constexpr size_t created = 8;
    ASSERT_GT(hosted.size(), created + 8);
    ASSERT_EQ(hosted.size(), kept.size());
    hosted.replace(created, 8, kept, created, 8);
    size_t first = 0;
    while (first < hosted.size() && hosted[first] == kept[first]) ++first;
    EXPECT_EQ(first, hosted.size()) << "the hosted replay differs first at byte " << first;

    TReplay replay(nullptr);
    ASSERT_TRUE(replay.Load(fixture));
    EXPECT_EQ(replay.Infos.Scenario, "Demo");
    const TFaction* keshan = GameSim()->Factions->GetFactionByTag("KSH", false);
    ASSERT_NE(keshan, nullptr);
    EXPECT_EQ(replay.Infos.Faction, keshan->GetDefUID());
    int32_t home = -1;
    for (int32_t r = 0; r < RegionDefs().Count(); ++r)
        if (RegionDefs().At(r)->XC == replay.Infos.ViewX &&
            RegionDefs().At(r)->YC == replay.Infos.ViewY)
            home = r;
    EXPECT_TRUE(keshan->Capitals.ContainsKey(home))
        << "view " << replay.Infos.ViewX << "," << replay.Infos.ViewY;
    int32_t battleDays = 0;
    for (int32_t day = 0; day < replay.Count(); ++day)
        battleDays += replay.Get(day)->Summaries.empty() ? 0 : 1;
    EXPECT_GE(battleDays, 2);
    // A region whose groups the player did not see at the start.
    bool unseen = false;
    const TRegionCmns& regions = *GameSim()->RegionCmns;
    for (int32_t r = 0; r < regions.Count(); ++r)
        unseen = unseen ||
                 (regions.Get(r)->Groups.Count() > 0 && replay.BaseItem.RegionGroupUIDs(r).empty());
    EXPECT_TRUE(unseen);
}

// What the demo's first turn is made to show, read from the host log and
// the written files: the days' rows all run, the watchtower finishes on day
// 10, the raiders take the Tamrik city, the player's stockade is built, the
// Orvali marines disband inside their city with a refund, the Tamrik
// chieftain retires and a new Keshan leader joins at the capital.
TEST(HostDemo, TheDemosFirstTurnShowsTheDaysOfTheTurn) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    plat::TStringList hostLog;
    ASSERT_TRUE(hostLog.LoadFromFile(d.tmp / "Zyv/Logs/!HostLog.txt"));
    const std::vector<std::string>& lines = hostLog.Lines();
    auto lineWith = [&](const std::string& text, size_t from = 0) {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return std::string::npos;
    };
    for (const char* row : {"RebuildPathfindersNodes",
                            "BuildStructures",
                            "CheckTimeUsingSpecOrders",
                            "MoveGroups",
                            "ChangeControl",
                            "ChangeStrucOwner",
                            "CheckPillagers",
                            "CheckEjectOrCaptureFleets",
                            "UpdateDailyCohesion",
                            "CheckSpecOrdersByStep",
                            "CheckAirRecons",
                            "CheckSpecOrders",
                            "CheckActivation",
                            "GetUnitsFromAllies",
                            "GrantGHQStackBonus",
                            "PayPoliticalCost",
                            "CheckUnFixation",
                            "CheckSeniority",
                            "CheckMortality",
                            "UpdateEntrenchments",
                            "MakeAdvSupplyDistribution",
                            "CheckUnitsSupply",
                            "CheckTemporaryAutoGarrisons"})
        EXPECT_EQ(lineWith(std::string(row) + " not built"), std::string::npos) << row;
    EXPECT_NE(lineWith("Ending MakeSupplyDistribution"), std::string::npos);

    const size_t day10 = lineWith("Starting MakeStep, day 10");
    const size_t day11 = lineWith("Starting MakeStep, day 11");
    const size_t tower = lineWith("Structure complete Watchtower");
    ASSERT_NE(tower, std::string::npos);
    EXPECT_TRUE(day10 < tower && tower < day11) << tower;

    struct Shown {
        const char* what;
        const char* text;
    } shown[] = {
        {"the city taken",
         "structure City in region Tamrik Vale has been lost by Tamrik Clans and transferred to "
         "Keshan Horde"},
        {"the stockade ordered", "in region Yurtfield Building new structure: Stockade"},
        {"the stockade built", "Yurtfield Structure complete Stockade"},
        {"the retirement", "Tamrik Chieftain has retired."},
        {"the new leader", "Keshan Steppe Warden was deployed in Yurtfield Keshan Horde"},
    };
    for (const auto& s : shown) EXPECT_NE(lineWith(s.text), std::string::npos) << s.what;

    // The player reads the new leader's message under its own title.
    const std::string turn = bytesOf(d.game + "/Demo~KSH.trn");
    EXPECT_NE(turn.find("A new leader takes the field: Keshan Steppe Warden"), std::string::npos);
    EXPECT_EQ(turn.find("strAutomatedLeaderEntry"), std::string::npos);
}

// The Keshan army's supply and siege in the demo's first hosted turn: the
// baggage train is an HQ store; the lancers before Highmoot's stockade,
// whose clansmen stand inside, lay a siege both sides hear of; the lancers
// with empty packs in Eastmere Wood lose hits; the stocked depot at the
// Ford raises a garrison of lancers from the pool and keeps the stock a
// garrison needs.
TEST(HostDemo, TheKeshanArmysSupplySiegeAndGarrisonAct) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    plat::TStringList hostLog;
    ASSERT_TRUE(hostLog.LoadFromFile(d.tmp / "Zyv/Logs/!HostLog.txt"));
    auto logged = [&](const std::string& text) {
        for (const auto& l : hostLog.Lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("Siege in region Highmoot"));
    EXPECT_TRUE(logged("CheckPermAutoGarrisons Created Unit:"));

    plat::TStringList host;
    ASSERT_TRUE(host.LoadFromFile(d.game + "/Demo.hst"));
    ASSERT_TRUE(GameSim()->UnSerialize(host, "host file"));
    TGameSim& game = *GameSim();
    TFaction* ksh = game.FindFactionByTag("KSH");
    TFaction* tam = game.FindFactionByTag("TAM");
    ASSERT_TRUE(ksh && tam);
    auto heardAny = [](const TFaction& f, std::initializer_list<int32_t> kinds, int32_t region) {
        for (int32_t i = 0; i < f.Events.Count(); ++i)
            if (f.Events.Get(i)->RegionUID == region &&
                std::find(kinds.begin(), kinds.end(), f.Events.Get(i)->Kind) != kinds.end())
                return true;
        return false;
    };
    auto heard = [&](const TFaction& f, int32_t kind, int32_t region) {
        return heardAny(f, {kind}, region);
    };
    // Whatever the siege's roll (surrender, breach, repair, hits or
    // nothing), the besieged hear their side of it and the besiegers theirs.
    EXPECT_TRUE(heardAny(*tam, {40, 42, 44, 46, 48}, 13));
    EXPECT_TRUE(heardAny(*ksh, {41, 43, 45, 47, 49}, 13));
    // The game's saved weather holds Ilbeg Plain frozen: the Keshan stack
    // there loses hits to it.
    EXPECT_TRUE(heard(*ksh, 79, 10));

    bool train = false, garrison = false, scoutsHit = false;
    for (int32_t gi = 0; gi < ksh->GroupCount(); ++gi) {
        TGroup* g = ksh->GetGroup(gi);
        if (g->StartSubSpace == 10 && g->GetHQStorage(0) > 0) train = true;
        if (g->StartSubSpace == 20 && g->Count() > 0)
            scoutsHit = g->Get(0)->GetHitsPercent(true) < 100;
        if (g->StartSubSpace == 7 && g->InStructure == 1)
            for (int32_t u = 0; u < g->Count(); ++u)
                garrison = garrison || g->Get(u)->UnitType == 15;
    }
    EXPECT_TRUE(train);
    EXPECT_TRUE(scoutsHit);
    EXPECT_TRUE(garrison);
    EXPECT_GE(game.RegionCmns->Get(7)->SupplyStock, 25);
    EXPECT_NE(bytesOf(d.game + "/Demo~KSH.trn").find("strUnSupplyHits"), std::string::npos);
}

TEST(HostDemo, TheDemoModuleHasTradeAreasAndTaxBurdens) {
    DemoCopy d("");
    const TGameSim& game = *GameSim();
    ASSERT_TRUE(game.EcoModule);
    ASSERT_EQ(game.EcoModule->Count(), 2);
    EXPECT_EQ(game.EcoModule->Get(0)->Name, "Heartlands");
    EXPECT_EQ(game.EcoModule->Get(0)->MTBRegions.ToText(), "29|");
    EXPECT_EQ(game.EcoModule->Get(1)->MTBRegions.ToText(), "39|");
    // The aristocrats' row, income tax at burden level 2.
    EXPECT_EQ(Settings().PopContentTaxMatrix[5][2][4], 50);
}

namespace {
// Whether the turn file holds an event of one of the kinds in the region
// (-1 any). An event block: "{Event}", UID, sub-type, kind, region ...
bool hasTurnEvent(const std::string& file, std::initializer_list<int32_t> kinds, int32_t region) {
    plat::TStringList l;
    l.LoadFromFile(file);
    const std::vector<std::string>& lines = l.Lines();
    for (size_t i = 0; i + 4 < lines.size(); ++i) {
        if (lines[i].find("{Event}") == std::string::npos) continue;
        const int32_t kind = StrToIntSafe(plat::trim(lines[i + 3]), true, -1);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        if (region == -1 || plat::trim(lines[i + 4]) == std::to_string(region)) return true;
    }
    return false;
}
}  // namespace

// The demo turn's battle in Clanhold: the host and battle logs tell it and
// both sides read its outcome (won, lost or drawn) in their turn files.
TEST(HostDemo, TheDemoTurnFightsItsBattleInClanhold) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has(d.logLines("!HostLog.txt"), "A battle occurs in region Clanhold at day"));
    const std::vector<std::string> battle = d.logLines("!BattleLog.txt");
    EXPECT_TRUE(has(battle, "Starting CheckBattles, a battle occurs in region Clanhold"));
    EXPECT_TRUE(has(battle, "Picked: KSH"));
    EXPECT_TRUE(has(battle, "Picked: TAM"));
    for (const char* tag : {"KSH", "TAM"})
        EXPECT_TRUE(hasTurnEvent(d.game + "/Demo~" + tag + ".trn", {23, 24, 25}, 19)) << tag;
}

// The sea and air war of the demo turn reaches both sides' turn files: the
// League's bombardment of Vessera, the corsairs' exchange in the Far Deep
// and the kites' air battle over Clanhold with its support message.
TEST(HostDemo, TheDemoTurnBombardsRaidsAndFightsInTheAir) {
    DemoCopy d;
    ASSERT_EQ(d.hostFresh(), 0);
    const auto file = [&](const char* tag) { return d.game + "/Demo~" + tag + ".trn"; };
    EXPECT_TRUE(hasTurnEvent(file("ORV"), {81}, -1));
    EXPECT_TRUE(hasTurnEvent(file("VES"), {82}, -1));
    for (const char* tag : {"ORV", "VES"}) EXPECT_TRUE(hasTurnEvent(file(tag), {120}, 35)) << tag;
    for (const char* tag : {"KSH", "TAM"}) {
        EXPECT_TRUE(hasTurnEvent(file(tag), {200, 201, 202, 203}, 19)) << tag;
        EXPECT_NE(bytesOf(file(tag)).find("strTacS_Message"), std::string::npos) << tag;
    }
}

namespace {
// The factions (tags) whose elements were picked to fire or assault in each
// battle of a battle log, by the battle's region name.
std::map<std::string, std::set<std::string>> battleFighters(const std::vector<std::string>& log) {
    const std::string opens = "a battle occurs in region ", picked = "Picked: ";
    std::map<std::string, std::set<std::string>> fighters;
    std::string region;
    for (const std::string& l : log) {
        if (const size_t at = l.find(opens); at != std::string::npos) {
            region = l.substr(at + opens.size());
            region = region.substr(0, region.find(" at day"));
        } else if (const size_t p = l.find(picked); p != std::string::npos && !region.empty()) {
            const size_t tag = p + picked.size();
            fighters[region].insert(l.substr(tag, l.find(' ', tag) - tag));
        }
    }
    return fighters;
}

int32_t regionNamed(const std::string& name) {
    for (int32_t r = 0; r < RegionDefs().Count(); ++r)
        if (const TRegionDef* def = RegionDefs().Get(r); def && def->Name == name) return r;
    return -1;
}
}  // namespace

// Three turns of the demo game show the rules at work beyond the first
// turn's orders: the recruit the force pool allows is raised; the lancer
// host short of a horse archer in Yurtfield, whose city serves land
// replacements, is made whole from the Keshan pool and its player is told;
// the sea powers fight a naval battle in which the ships of both are picked
// to fire, and both read of it; and their ships that fought end with more
// experience than the turns' drill alone gives (a point a turn at most; no
// fleet has a training ability).
TEST(HostDemo, ThreeDemoTurnsRecruitReplaceFightAtSeaAndGainExperience) {
    DemoCopy d;
    ASSERT_TRUE(d.loadHostFile());
    int32_t depleted = -1, depletedRegion = -1;
    const TFaction* sent = GameSim()->FindFactionByTag("KSH");
    ASSERT_TRUE(sent);
    for (int32_t g = 0; g < sent->GroupCount(); ++g)
        for (int32_t u = 0; u < sent->GetGroup(g)->Count(); ++u) {
            const TUnit* unit = sent->GetGroup(g)->Get(u);
            if (unit->GetUnitDef() && unit->Count() < unit->GetUnitDef()->GetElementCount()) {
                depleted = unit->UID;
                depletedRegion = sent->GetGroup(g)->StartSubSpace;
            }
        }
    ASSERT_NE(depleted, -1) << "the demo game holds a depleted Keshan unit";

    constexpr int32_t Turns = 3;
    std::set<std::string> seaBattles;
    for (int32_t turn = 1; turn <= Turns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // This process keeps the logs folder in use, so a run appends to the
        // battle log rather than starting it anew: each turn reads its own.
        fs::remove(d.tmp / "Zyv/Logs/!BattleLog.txt");
        ASSERT_EQ(d.host(), 0);
        for (const auto& [name, tags] : battleFighters(d.logLines("!BattleLog.txt"))) {
            const int32_t region = regionNamed(name);
            ASSERT_GE(region, 0) << name;
            if (!RegionDefs().IsWater(region) || !tags.count("ORV") || !tags.count("VES")) continue;
            seaBattles.insert(name);
            for (const char* tag : {"ORV", "VES"})
                EXPECT_TRUE(hasTurnEvent(d.game + "/Demo~" + tag + ".trn", {23, 24, 25}, region))
                    << tag << " in " << name;
        }
        if (turn > 1) continue;

        // The first turn merges the player's recruits and serves replacements.
        int32_t recruited = -1;
        const std::string raised = "Unit recruited: Keshan Horde Riders ";
        for (const std::string& l : d.logLines("!HostLog.txt"))
            if (const size_t at = l.find(raised); at != std::string::npos)
                recruited =
                    StrToIntSafe(l.substr(at + raised.size(),
                                          l.find(' ', at + raised.size()) - at - raised.size()),
                                 true, -1);
        ASSERT_TRUE(d.loadHostFile());
        const TFaction* ksh = GameSim()->FindFactionByTag("KSH");
        ASSERT_TRUE(ksh);
        const TUnit* recruit = ksh->GetUnitByUID(recruited);
        ASSERT_TRUE(recruit) << "the riders the force pool allows are raised";
        EXPECT_EQ(recruit->UnitType, 0);
        const TUnit* whole = ksh->GetUnitByUID(depleted);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->Count(), whole->GetUnitDef()->GetElementCount());
        EXPECT_TRUE(hasTurnEvent(d.game + "/Demo~KSH.trn", {36}, depletedRegion));
    }
    EXPECT_FALSE(seaBattles.empty()) << "no naval battle fought by both sea powers";

    ASSERT_TRUE(d.loadHostFile());
    for (const char* tag : {"ORV", "VES"}) {
        const TFaction* f = GameSim()->FindFactionByTag(tag);
        ASSERT_TRUE(f);
        int32_t most = 0;
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u)
                for (int32_t e = 0; e < f->GetGroup(g)->Get(u)->Count(); ++e) {
                    const TSubUnit* ship = f->GetGroup(g)->Get(u)->Get(e);
                    if (ship->GetModelType() == 2) most = std::max(most, ship->XP);
                }
        EXPECT_GT(most, Turns) << tag << "'s ships gained no experience in battle";
    }
}

// Both demo games end to end through the program: a clean run (no line of
// severity 2 or 3 in the main log), a host file one turn on whose seed line
// and the line before it are kept, and which the game writes back byte for
// byte once loaded. A run without its host file, or ended at its
// first file operation, fails and leaves the folder as it was. (The fault at every later operation
// is ATurnEndedAtAnyFileOperationIsPutInPlaceWholeOrNotAtAll.)
TEST(HostDemo, BothDemoGamesRunCleanlyAndTheirHostFilesReadBack) {
    for (const std::string scenario : {"Demo", "DemoAdvanced"}) {
        SCOPED_TRACE(scenario);
        DemoCopy d({}, scenario);
        const std::string hostFile = scenario + ".hst";
        const auto sent = filesOf(d.game);

        // Refused runs first: each leaves every file as it was sent.
        auto noHost = sent;
        noHost.erase(hostFile);
        setFiles(d.game, noHost);
        EXPECT_NE(d.host(), 0);
        EXPECT_EQ(filesOf(d.game, true), noHost);
        setFiles(d.game, sent);
        EXPECT_NE(d.host("ORB_FILE_FAULT=1"), 0);
        EXPECT_EQ(filesOf(d.game, true), sent);

        setFiles(d.game, sent);
        // The refused runs said why in the log, which this process shares
        // with them (its files stay while another run holds the folder).
        fs::remove(d.tmp / "Zyv/Logs/!Main log.txt");
        ASSERT_EQ(d.host(), 0);
        for (const auto& l : d.mainLog())
            EXPECT_TRUE(l.find("[Error    ]") == std::string::npos &&
                        l.find("[Critical ]") == std::string::npos)
                << l;

        const std::string& before = sent.at(hostFile);
        const std::string after = filesOf(d.game).at(hostFile);
        const auto was = plat::splitLines(before), now = plat::splitLines(after);
        ASSERT_GT(was.size(), 20u);
        ASSERT_GT(now.size(), 20u);
        EXPECT_EQ(now[0], "{Gamesim}");
        EXPECT_EQ(std::atoi(now[2].c_str()), std::atoi(was[2].c_str()) + 1);
        EXPECT_EQ(now[18], was[18]);
        EXPECT_EQ(now[19], was[19]);

        std::string read = after, again;
        ASSERT_TRUE(GameSim()->UnSerializeText(read, "host file"));
        ASSERT_TRUE(GameSim()->SerializeText(again));
        EXPECT_EQ(orbtest::FirstDifference(read, again), "") << "written back";
    }
}

// Under the module option "aiUsesFronts" (off in the module's own
// options) the League, at war with the riders, draws its front from its
// march town across the border from the horde's camp: the town and the
// land beside it are marked, the clans' far hill fort is not; hosted so, the
// advanced demo's turn builds the fronts first in each computer faction's
// run ("_CFL_") and ends cleanly.
TEST(HostDemo, TheLeagueDrawsItsFrontUnderTheFrontsOption) {
    DemoCopy d("aiUsesFronts = 1\r\n", "DemoAdvanced");
    ASSERT_TRUE(Settings().aiUsesFronts);
    TFaction& league = *GameSim()->FindFactionByTag("ORV");
    TAIEngine& ai = *HostOf(*GameSim()).AIEngine;
    ai.CreateFrontsLists(league);
    ASSERT_EQ(ai.Fronts.size(), 1u);
    std::vector<int32_t> front;
    for (int32_t i = 0; i < ai.Fronts[0].Count(); ++i) front.push_back(ai.Fronts[0].Items(i));
    constexpr int32_t OrvaliMarch = 15, Yurtfield = 8, Highmoot = 13;
    EXPECT_NE(std::find(front.begin(), front.end(), OrvaliMarch), front.end());
    // The horde's own camp never joins the League's front.
    EXPECT_EQ(std::find(front.begin(), front.end(), Yurtfield), front.end());
    for (int32_t r : front) {
        EXPECT_TRUE(ai.IsFrontRegion(league, r)) << r;
        EXPECT_TRUE(ai.IsNearFrontRegion(league, r)) << r;
    }
    EXPECT_TRUE(ai.IsNearFrontRegion(league, Yurtfield));
    EXPECT_FALSE(ai.IsFrontRegion(league, Yurtfield));
    EXPECT_FALSE(ai.IsNearFrontRegion(league, Highmoot));

    ASSERT_EQ(d.host(), 0);
    const std::vector<std::string> aiLog = d.logLines("!AILog.txt");
    const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has(aiLog, "Entering CreateFrontsLists (_CFL_)"));
    EXPECT_TRUE(has(aiLog, "Ended CreateFrontsLists " + league.GetName()));
    const std::vector<std::string> mainLog = d.mainLog();
    EXPECT_TRUE(has(mainLog, "Front # 1 calculations: Primary Anchor Region 15 Orvali March"));
    for (const auto& l : mainLog)
        EXPECT_TRUE(l.find("[Error    ]") == std::string::npos &&
                    l.find("[Critical ]") == std::string::npos)
            << l;
}

// The advanced demo's population, decision and hazard phases run on its
// first turn: the Keshan watchtower at the Tarsk Ford is begun and paid
// for, its entry kept for its postponed end; the League dredges the harbour
// of Orvale at once; the dust storm of the Northern Marches (area 0)
// strikes Keshan companies and every faction reads of it; the Keshan
// traders invest the little capital Keshan holds; the population modifier
// sets of both peoples hold; the khan's claim on the diggings of the Tarsk
// Steppe takes effect at once (development up a point) and, done, leaves
// the list.
TEST(HostDemo, TheAdvancedDemosDecisionsStartAndItsHazardStrikes) {
    DemoCopy d({}, "DemoAdvanced");
    ASSERT_EQ(d.host(), 0);
    const auto after = filesOf(d.game);
    const std::string logs = d.logs();
    for (const char* row :
         {"CheckCityDynamic", "CheckPopulationDynamic", "CheckPopMilitantism",
          "CheckPopContentment", "CheckPopContentmentEffects", "CheckPopEducation",
          "CheckPopEthnicsAndReligions", "CheckDevelopmentLevel", "CheckResourcesDiscovery",
          "CheckRegionalDecisions", "CheckMapAleas"})
        EXPECT_EQ(logs.find(std::string(row) + " not built"), std::string::npos) << row;
    EXPECT_EQ(logs.find("[Error"), std::string::npos) << logs;

    const std::string& keshan = after.at("DemoAdvanced~KSH.trn");
    EXPECT_NE(keshan.find("strRGDMsgWatchtowerStart"), std::string::npos);
    EXPECT_NE(after.at("DemoAdvanced~ORV.trn").find("strRGDMsgDredgeDone"), std::string::npos);
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"})
        EXPECT_NE(
            after.at(std::string("DemoAdvanced~") + tag + ".trn").find("strHazSteppeDustArea"),
            std::string::npos)
            << tag;
    EXPECT_NE(keshan.find("strHazSteppeDustUnit"), std::string::npos);
    // Keshan's 1,600 capital invests 75 in its traders: the turn's report
    // gives the goods gained, the merchandise and the sum.
    size_t at = keshan.find("strBusinessmanEmerge");
    ASSERT_NE(at, std::string::npos);
    std::vector<std::string> fields;
    for (int32_t i = 0; i < 11 && at != std::string::npos; ++i) {
        const size_t end = keshan.find("\r\n", at);
        fields.push_back(plat::trim(keshan.substr(at, end - at)));
        at = end == std::string::npos ? end : end + 2;
    }
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[10], "75");

    ASSERT_TRUE(d.loadHostFile());
    const TFaction* ksh = GameSim()->FindFactionByTag("KSH");
    ASSERT_TRUE(ksh);
    constexpr int32_t TarskFord = 7, Watchtower = 0, TarskSteppe = 1, ClaimDiggings = 7;
    EXPECT_EQ(ksh->GetRgnDecisionActTurn(TarskFord, Watchtower), 1);
    EXPECT_LT(ksh->FindRgnDecisionAct(TarskSteppe, ClaimDiggings), 0);
    // The kinship and guild sets that drive both peoples stay in effect
    // through the turn: police repression for Keshan, education caps for
    // Orvale.
    const TFaction* orv = GameSim()->FindFactionByTag("ORV");
    ASSERT_TRUE(orv);
    EXPECT_EQ(ksh->FM_GetFacModValue(115, -1), 50);
    EXPECT_EQ(orv->FM_GetFacModValue(137, -1), 60);
}

// The advanced demo's frontier: the Tarsk Ford's townsfolk are many enough
// for a city (above "CityPop1") but have none, only the name they would
// give it; ore seekers stand on Keshan's home ground where an ore site is
// still unfound and ores show on the organised tab, the ground their
// *ProspectorNatOrga* trade needs, and Keshan has a chance of finding ores. Founding is a roll:
// after the turn either Tarskhold stands at the ford or the ford still waits for it.
TEST(HostDemo, TheAdvancedDemosFordAwaitsItsCityAndOreSeekersProspect) {
    DemoCopy d({}, "DemoAdvanced");
    constexpr int32_t TarskSteppe = 1, TarskFord = 7, Ores = 5;
    ASSERT_TRUE(d.loadHostFile());
    TGameSim& game = *GameSim();
    TRegionCmns& table = *game.RegionCmns;
    TRegionCmn& ford = *table.Get(TarskFord);
    EXPECT_EQ(table.GetCity(TarskFord), nullptr);
    EXPECT_EQ(ford.PlannedCityName, "Tarskhold");
    EXPECT_GE(ford.GetUrbanPopulation() * ford.Development / 100, Settings().CityPopSettings.at(1));
    TDoubleList left;
    table.GetFreeResources(TarskSteppe, left);
    EXPECT_EQ(left.GetValue(Ores), 1);
    EXPECT_EQ(GameDB().Merchandises->At(Ores)->DisplayTab, 1);
    const TFaction* ksh = game.FindFactionByTag("KSH");
    ASSERT_TRUE(ksh);
    EXPECT_GT(ksh->Regions.Find(TarskSteppe)->ColonialPen, 100);
    // The finding chance is part of the saved game.
    EXPECT_EQ(ksh->GetResDiscoveryPerc(Ores), 20);
    bool seekers = false;
    const TRegionCmn& steppe = *table.Get(TarskSteppe);
    for (int32_t i = 0; i < steppe.Groups.Count(); ++i)
        seekers |= steppe.Groups.Get(i)->GetFaction() == ksh &&
                   steppe.Groups.Get(i)->HasAttribute("*ProspectorNatOrga*");
    EXPECT_TRUE(seekers);

    ASSERT_EQ(d.host(), 0);
    EXPECT_EQ(d.logs().find("[Error"), std::string::npos);
    ASSERT_TRUE(d.loadHostFile());
    TRegionCmns& after = *GameSim()->RegionCmns;
    if (const TStructure* city = after.GetCity(TarskFord))
        EXPECT_EQ(city->Name, "Tarskhold");
    else
        EXPECT_EQ(after.Get(TarskFord)->PlannedCityName, "Tarskhold");
}

namespace {

// Every file of the tree outside the folders a hosted turn may write to
// (the scripts, Logs and game folders of the module copy), by name and size.
std::map<std::string, uintmax_t> treeOutsideGameFolders(const std::string& root) {
    std::map<std::string, uintmax_t> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        bool allowed = false;
        for (const char* folder : {"Zyv/Scripts", "Zyv/Logs", "Zyv/Saves/"})
            allowed = allowed || rel.rfind(folder, 0) == 0;
        if (!allowed) out[rel] = e.is_regular_file() ? e.file_size() : 0;
    }
    return out;
}

// An event's "occurrences of most" in a host file's event-state blocks; -1
// when the event has none.
std::pair<int, int> eventStateIn(const std::string& host, const std::string& event) {
    const size_t at = host.find("Name=" + event + "\r\n");
    if (at == std::string::npos) return {-1, -1};
    const auto lines = plat::splitLines(host.substr(at, 200));
    if (lines.size() < 3) return {-1, -1};
    return {std::atoi(lines[1].substr(lines[1].find('=') + 1).c_str()),
            std::atoi(lines[2].substr(lines[2].find('=') + 1).c_str())};
}

// The tags of the factions holding a group of the name in the loaded game.
std::vector<std::string> holdersOfGroup(const std::string& name) {
    std::vector<std::string> tags;
    TGameSim* game = GameSim();
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        for (int32_t k = 0; k < f->GroupCount(); ++k)
            if (f->GetGroup(k)->GetName() == name) tags.push_back(f->GetTag());
    }
    return tags;
}

// The tag of the faction whose groups hold the unit of that UID; empty
// when none does.
std::string holderOfUnit(int32_t uid) {
    TGameSim* game = GameSim();
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        for (int32_t k = 0; k < f->GroupCount(); ++k) {
            const TGroup* g = f->GetGroup(k);
            for (int32_t u = 0; u < g->Count(); ++u)
                if (g->Get(u)->UID == uid) return f->GetTag();
        }
    }
    return {};
}

// The UIDs of the loaded game's groups, units and elements seen twice.
std::vector<int32_t> uidsSeenTwice() {
    std::set<int32_t> seen;
    std::vector<int32_t> twice;
    auto once = [&](int32_t uid) {
        if (!seen.insert(uid).second) twice.push_back(uid);
    };
    TGameSim* game = GameSim();
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        for (int32_t k = 0; k < f->GroupCount(); ++k) {
            TGroup* g = f->GetGroup(k);
            once(g->UID);
            for (int32_t u = 0; u < g->Count(); ++u) {
                once(g->Get(u)->UID);
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) once(g->Get(u)->Get(e)->UID);
            }
        }
    }
    return twice;
}

}  // namespace

// The demo's event scripts end to end: the new game runs the opening start
// script and reports it in "ResSctReport"; two turns hosted by the program
// run the per-turn events without a script error, keep their counts in the
// host file's event-state blocks (none in a turn file), give back the units
// lent for a turn and write the turn's script report; a turn
// run again from the files it was resolved from gives the same files and
// the same report; nothing is written outside the scripts, Logs and game
// folders.
TEST(HostDemo, TheDemosEventScriptsRunOverTwoTurnsTheSameEachTime) {
    DemoCopy d;
    const std::string root = d.tmp.path();
    const std::string scripts = root + "/Zyv/Scripts";
    const auto outside = treeOutsideGameFolders(root);
    // The new game's start script reported its run.
    ASSERT_TRUE(fs::exists(scripts + "/ResSctReport"));
    bool opening = false;
    for (const auto& e : fs::directory_iterator(scripts + "/ResSctReport"))
        opening = opening || e.path().filename().string().find("EvtOpening") != std::string::npos;
    EXPECT_TRUE(opening);

    // The clans' band to be lent, as the new game holds it.
    ASSERT_TRUE(d.loadHostFile());
    int32_t lentBand = -1;
    for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i) {
        TFaction* f = GameSim()->Factions->Get(i);
        for (int32_t k = 0; k < f->GroupCount() && f->GetTag() == "TAM"; ++k) {
            const TGroup* g = f->GetGroup(k);
            for (int32_t u = 0; u < g->Count(); ++u)
                if (g->Get(u)->GetName() == "Grey Tarn Band") lentBand = g->Get(u)->UID;
        }
    }
    ASSERT_GE(lentBand, 0);
    for (const int turn : {1, 2}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const auto sent = filesOf(d.game);
        // The per-turn events run after the turn's days, in turn N + 1.
        const std::string report = scripts + "/ScriptReport" + std::to_string(turn + 1) + ".txt";
        ASSERT_EQ(d.host(), 0);
        const auto after = filesOf(d.game);
        ASSERT_TRUE(fs::exists(report)) << report;
        const std::string reportText = bytesOf(report);
        EXPECT_NE(reportText.find("No error in this script"), std::string::npos);
        const std::string& host = after.at("Demo.hst");
        EXPECT_NE(host.find("{EventState}"), std::string::npos);
        for (const auto& [name, data] : after)
            if (name.find(".trn") != std::string::npos) {
                EXPECT_EQ(data.find("{EventState}"), std::string::npos) << name;
            }
        // Turn N + 1: the tithe has been taken twice of three times, the
        // first muster sleeps, and no UID is held twice.
        if (turn == 2) {
            EXPECT_EQ(eventStateIn(host, "EvtHarvestTithe"), std::make_pair(2, 3));
            EXPECT_EQ(eventStateIn(host, "EvtFirstMuster"), std::make_pair(1, 1));
        }
        ASSERT_TRUE(d.loadHostFile());
        EXPECT_EQ(uidsSeenTwice(), std::vector<int32_t>());
        // The band the Tamrik lend the khan in turn N is theirs again in
        // turn N + 1. It is followed by its own unit: a band the clans
        // raise meanwhile may take the name the lent one left free.
        const auto holders = holdersOfGroup("Grey Tarn Band");
        EXPECT_EQ(std::count(holders.begin(), holders.end(), "KSH"), turn == 1 ? 1 : 0);
        EXPECT_EQ(holderOfUnit(lentBand), turn == 1 ? "KSH" : "TAM");
        if (turn == 2) {
            EXPECT_GT(std::count(holders.begin(), holders.end(), "TAM"), 0);
        }

        // The same turn again from its kept copy.
        fs::remove(report);
        setFiles(d.game, sent);
        ASSERT_EQ(d.host(), 0);
        EXPECT_EQ(filesOf(d.game), after);
        EXPECT_EQ(bytesOf(report), reportText);
    }
    EXPECT_EQ(treeOutsideGameFolders(root), outside);
    for (const auto& l : d.mainLog()) EXPECT_EQ(l.find("[Critical ]"), std::string::npos) << l;
}

// The demo module with a fault in its scripts, one per row: the new game
// and two hosted turns still complete, the script reports name the error,
// no critical line is logged, the host file holds no region record beyond
// the map and no UID twice and reads back, and nothing is written outside
// the scripts, Logs and game folders.
// Each row is a case of its own, so that the test program's shards share
// the rows out.
constexpr size_t kDemoScriptFaults = 19;
class HostDemoScriptFault : public ::testing::TestWithParam<size_t> {};
INSTANTIATE_TEST_SUITE_P(Rows, HostDemoScriptFault, ::testing::Range<size_t>(0, kDemoScriptFaults));

TEST_P(HostDemoScriptFault, AFaultInTheDemosScriptsIsReportedAndTheGameGoesOn) {
    struct Fault {
        const char* name;
        // Files written into the module copy (path relative to it, text);
        // the text for "Events/Demo.sct" and for the opening start script
        // ("opening") is added to what is there; "scenario" names the
        // demo scenario's start scripts.
        std::vector<std::pair<std::string, std::string>> files;
        // What a script report or the logs say of it.
        const char* shows;
    };
    const std::string keshanEvent =
        "StartEvent = EvtFault|1|0|NULL|NULL|NULL|NULL\r\nActions\r\nSelectFaction = KSH\r\n";
    auto event = [&](const std::string& lines) {
        return std::pair<std::string, std::string>{"Events/Demo.sct",
                                                   keshanEvent + lines + "EndEvent\r\n"};
    };
    // A module file with its first `from` made `to`.
    auto edited = [](const std::string& file, const std::string& from, const std::string& to) {
        std::string text;
        plat::readFile(std::string(ORB_MODULES_DIR) + "/Zyv/" + file, text);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << file;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return std::pair<std::string, std::string>{file, text};
    };
    const std::vector<Fault> faults = {
        {"include cycle",
         {{"Includes/CycleA.inc", "CycleB.inc\r\n"},
          {"Includes/CycleB.inc", "CycleA.inc\r\n"},
          {"Events/Demo.sct", "CycleA.inc\r\n"}},
         "=> Include cycle, the file includes itself: CycleA.inc"},
        {"self-including include",
         {{"Includes/Itself.inc", "Itself.inc\r\n"}, {"Events/Demo.sct", "Itself.inc\r\n"}},
         "=> Include cycle, the file includes itself: Itself.inc"},
        {"alias naming itself",
         {{"Aliases/99_Faults.ini", "$SELF = $SELF\r\n"}, event("SelectRegion = $SELF\r\n")},
         "=> SelectRegion, First parameter must be a region UID"},
        {"files named with ..",
         {{"Events/Demo.sct", "../Settings/Outside.sct\r\n..\\..\\Outside.inc\r\n"}},
         "Include refused, the name leads outside its folder: ..\\..\\Outside.inc"},
        {"game rule changed in the start script",
         {{"opening", "ChgGameRules = SupplyFrequency;0\r\n"}},
         "SUPPLYFREQUENCY has been changed"},
        {"registry 5000",
         {event("RegInit = 5000\r\nRegSumNum = 5000;1\r\n")},
         "=> RegInit command, Too high registry number"},
        {"region beyond the map",
         {event("SelectRegion = 99999\r\nSetPillage = 1\r\n")},
         "=> SetPillage command, no region in selection"},
        {"two billion elements",
         {event("SelUnqUnit = 1. Keshan Khan\r\nCreateSubUnit = 2000000000\r\n"
                "SetType = $MDL_KESHANLANCERS\r\nApply\r\n")},
         "  1000 SubUnit(s) created in unit Keshan Khan"},
        {"dynamic graphic of terrain 9999",
         {event("AddDynGraphic = $RGN_YURTFIELD;Cairn.png;Cairn.png;NULL;9999;9999;A \xa7 "
                "cairn\r\n")},
         "=> AddDynamicGraphic, a text holds the reserved character"},
        {"map hazard on area -1",
         {event("AddMapAlea = -1;$ALEA_STEPPEDUST;0\r\n")},
         "AddMapAlea Added an entry, AreaUID/DefUID -1"},
        {"attribute override 9999",
         {event("SetFAOverride = 9999\r\n")},
         "=> SetFAOverride: FAOID was not found"},
        {"upgrade forced to model 99999",
         {event("SelUnqUnit = 1. Keshan Khan\r\nUpgradeUnit = 1;ForceTo 99999\r\n")},
         "=> UpgradeUnit command, ForceTo names no model: 99999"},
        {"revolt of city level 9999",
         {event("SetAdvRevolt = 30;5;20;10;50;9999;-1\r\nSelectRegion = $RGN_YURTFIELD\r\n"
                "TriggerTribalRevolt = 15\r\n")},
         "=> SetAdvRevolt: CityUp is not a unit type: 9999"},
        {"event focus beyond the map",
         {{"Events/Demo.sct",
           "StartEvent = EvtFarFocus|1|0|NULL|NULL|5000|NULL\r\nActions\r\nSelectFaction = "
           "KSH\r\nEndEvent\r\n"}},
         "=> Start event command, region focus outside the map: 5000"},
        {"start script outside the Events tree",
         {{"scenario", "../Settings/Outside|EvtOpening|"}},
         "Cannot find event file: ../Settings/Outside"},
        {"bias attribute holding the block tag",
         {event("AI.SetDiploItemBias = $TAG_ORVALI;*#Aifg#*;60\r\n")},
         "=> AI.SetDiploItemBias, an attribute may not hold"},
        {"health raised by the largest number",
         {event("SelUnqUnit = 1. Keshan Khan\r\nSelectSubUnits = Group\r\n"
                "AltercuSubUnit = ApplyToList;Probability 100;Attempts 1;ChgPtsHealth "
                "2147483647\r\n")},
         "health changed to  2147483647"},
        // The Vessari tag holds "XXX", which their watchtower's event has
        // replaced by it after "*FacTag*": one pass over each line, so the
        // run ends, selecting no faction, and its report names its error.
        {"tag replacement holding its tag",
         {edited("Aliases/02_Factions.ini", "= VES", "= VXXX")},
         "ResSctReport\\VXXX_Watchtower.txt"},
        // The khan's band stands on a map other than the main one: altered
        // in place, never moved onto the main map nor given a region there.
        {"sub-units altered on a group off the main map",
         {edited("Scens/Demo.scn", "    {Group}\r\n    1000020\r\n    -1\r\n    50001\r\n",
                 "    {Group}\r\n    1000020\r\n    -1\r\n    50002\r\n"),
          event("SelUnqUnit = 1. Keshan Khan\r\nSelectSubUnits = Group\r\n"
                "AltercuSubUnit = ApplyToList;Probability 100;ChgPtsHealth -1;Move 9;"
                "ChgParentGroupTrench 1\r\n")},
         "=> AlterCuSubUnit, the group is not on the main map"},
    };
    ASSERT_EQ(faults.size(), kDemoScriptFaults);
    const Fault& fault = faults[GetParam()];
    SCOPED_TRACE(fault.name);
    auto prepare = [&](const std::string& module) {
        for (const auto& [file, text] : fault.files) {
            std::string path = module + "/" + file, was;
            if (file == "opening") {
                path = module + "/Events/Triggered.sct";
                plat::readFile(path, was);
                const size_t at = was.find("LockShortcut = F12;Lock");
                ASSERT_NE(at, std::string::npos);
                was.insert(at, text);
                plat::writeFile(path, was);
                continue;
            }
            if (file == "scenario") {
                path = module + "/Scens/Demo.scn";
                plat::readFile(path, was);
                const size_t at = was.find("Triggered|EvtOpening|");
                ASSERT_NE(at, std::string::npos);
                plat::writeFile(path, was.replace(at, 21, text));
                continue;
            }
            if (file == "Events/Demo.sct") plat::readFile(path, was);
            plat::writeFile(path, was + text);
        }
    };
    DemoCopy d({}, "Demo", prepare);
    const std::string root = d.tmp.path();
    const std::string scripts = root + "/Zyv/Scripts";
    const auto outside = treeOutsideGameFolders(root);
    ASSERT_EQ(d.host(), 0);
    ASSERT_EQ(d.host(), 0);
    EXPECT_EQ(treeOutsideGameFolders(root), outside);
    for (const auto& l : d.mainLog()) EXPECT_EQ(l.find("[Critical ]"), std::string::npos) << l;
    // The fault is named in a report of the run or in its logs (those
    // of the new game included).
    std::string said = d.logs();
    for (const std::string& l : d.log.lines()) said += l + "\n";
    for (const auto& e : fs::recursive_directory_iterator(scripts))
        if (e.is_regular_file()) said += bytesOf(e.path());
    EXPECT_NE(said.find(fault.shows), std::string::npos);

    ASSERT_TRUE(d.loadHostFile());
    EXPECT_EQ(uidsSeenTwice(), std::vector<int32_t>());
    TGameSim& game = *GameSim();
    EXPECT_GE(Settings().rulSupplyFrequency, 1);
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        for (int32_t r = 0; r < f->Regions.Count(); ++r)
            if (const TRegion* record = f->Regions.Get(r)) {
                EXPECT_LT(record->UID, TMap::RegionCount()) << f->GetTag();
            }
    }
    std::string once, twice, thrice;
    ASSERT_TRUE(game.SerializeText(once));
    ASSERT_TRUE(game.UnSerializeText(once, "written back"));
    ASSERT_TRUE(game.SerializeText(twice));
    EXPECT_TRUE(twice == once);
}
