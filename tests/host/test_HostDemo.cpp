// End to end: a new game of the demo scenario through the new-game flow,
// then the program itself hosts its first turn from the player's turn file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Zip.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UArea.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string data;
        plat::readFile(e.path().string(), data);
        out[fs::relative(e.path(), folder).string()] = data;
    }
    return out;
}

// A copy of the program and its module, with a fresh demo game in Saves.
struct DemoCopy {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    std::string game;
    DemoCopy(const std::string& extraOptions = {}) {
        fs::copy(ORB_MODULES_DIR, tmp.path(), fs::copy_options::recursive);
        fs::copy_file(orbtest::OrbProgram(), tmp / "orb");
        fs::remove_all(tmp / "Zyv/Saves/Demo");
        if (!extraOptions.empty()) {
            std::string opt;
            plat::readFile(tmp / "Zyv/Settings/General.opt", opt);
            plat::writeFile(tmp / "Zyv/Settings/General.opt", extraOptions + opt);
        }
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        std::string turnFile;
        EXPECT_TRUE(scengen::NewGame(GlobVar().ScensPath + "\\Demo.scn", "KSH",
                                     scengen::DemoGameSeed, turnFile));
        game = tmp / "Zyv/Saves/Demo";
    }
    ~DemoCopy() { plat::resetFolderOverrides(); }
    int host() const {
        const std::string cmd =
            "cd '" + tmp.path() + "' && ./orb host 'Demo/Demo~KSH.trn' >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::vector<std::string> mainLog() const {
        plat::TStringList l;
        l.LoadFromFile(tmp / "Zyv/Logs/!Main log.txt");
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
    ASSERT_TRUE(game.OnNewGame_FilePicked(scenario));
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
    // The committed demo game is this flow's output, byte for byte.
    const auto committed = filesOf(std::string(ORB_MODULES_DIR) + "/Zyv/Saves/Demo");
    ASSERT_EQ(fresh.size(), committed.size());
    for (const auto& [name, data] : committed)
        EXPECT_TRUE(fresh.count(name) && fresh.at(name) == data)
            << name << " differs: make it again with gen_scenario demo-game";
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"})
        EXPECT_TRUE(fresh.count(std::string("Demo~") + tag + ".trn")) << tag;

    ASSERT_EQ(d.host(), 0);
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

TEST(HostDemo, NoTurnFileForAComputerPlayedFactionWhenTheRuleSaysSo) {
    DemoCopy d("rulNoTurnFileForAI = 1\r\n");
    ASSERT_EQ(d.host(), 0);
    const auto after = filesOf(d.game);
    EXPECT_TRUE(after.count("Demo~KSH.trn"));
    for (const char* tag : {"ORV", "TAM", "VES", "REB"})
        EXPECT_FALSE(after.count(std::string("Demo~") + tag + ".trn")) << tag;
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
