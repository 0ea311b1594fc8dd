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

#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The files of a folder and its subfolders by relative name; the run's
// (empty) lock file is left out.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), folder).string();
        if (rel == ".host-lock") continue;
        plat::readFile(e.path().string(), out[rel]);
    }
    return out;
}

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
        orbtest::FreshProcess fresh;
        orbtest::LogCapture log;
        made_ = std::make_unique<orbtest::TempDir>();
        const fs::path source = fs::path(made_->path()) / "source";
        fs::create_directories(source);
        fs::copy(ORB_MODULES_DIR, source, fs::copy_options::recursive);
        plat::setFolderOverrides(source.string() + "/", (source / "docs/").string(),
                                 (source / "state/").string());
        const scengen::TLargePreset preset = scengen::SmallPreset();
        std::string turnFile;
        generated_ = scengen::LoadModule(&preset) &&
                     scengen::WriteLargeProgram(
                         preset, (fs::path(made_->path()) / "small").string(), turnFile);
        plat::resetFolderOverrides();
        if (generated_) fs::copy_file(orbtest::OrbProgram(), fs::path(made_->path()) / "small/orb");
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
    const auto sent = folderFiles(game);
    ASSERT_EQ(host(game), 0);
    for (const std::string& l : logLines(game, "!Main log.txt"))
        EXPECT_TRUE(l.find("[Error    ]") == std::string::npos &&
                    l.find("[Critical ]") == std::string::npos)
            << l;

    const auto after = folderFiles(game);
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
    const auto second = folderFiles(game);
    EXPECT_TRUE(second.count("Backup1/Small - Turn" + std::to_string(turn + 1) + ".tag"));
    EXPECT_TRUE(second.count("Backup2/Small - Turn" + std::to_string(turn) + ".tag"));
    EXPECT_TRUE(second.at("Backup1/Small.hst") == hostText);
}

// The turn is a function of the files: two copies give the same files.
TEST_F(HostSmallPreset, TwoRunsFromCopiesGiveTheSameFiles) {
    const fs::path a = copy("a"), b = copy("b");
    ASSERT_EQ(host(a), 0);
    ASSERT_EQ(host(b), 0);
    const auto fa = folderFiles(a), fb = folderFiles(b);
    ASSERT_EQ(fa.size(), fb.size());
    for (const auto& [name, data] : fa) {
        ASSERT_TRUE(fb.count(name)) << name;
        EXPECT_TRUE(fb.at(name) == data) << name;
    }
}

}  // namespace
