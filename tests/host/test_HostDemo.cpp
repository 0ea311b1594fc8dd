// End to end: a new game of the demo scenario through the new-game flow,
// then the program itself hosts its first turn from the player's turn file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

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
                                     scengen::DemoGameSeed, turnFile, {}, true));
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

}  // namespace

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
