// The start scripts of a new game: a scenario that names events, made from
// the demo scenario, started through the new-game flow in a copy of the
// module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the folder, so two trees in different places compare equal when their
// file names and bytes match. Empty folders leave no entry.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // Binary mode keeps the line endings as written, so a difference in them alone still
        // shows.
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[fs::relative(e.path(), folder).string()] = bytes.str();
    }
    return out;
}

// Two events of a file of the Events folder, and one outside the tree.
constexpr const char* OpeningEvents =
    "StartEvent = EvtMoraleOpening|1|0|NULL|NULL|NULL|NULL\n"
    "Actions\n"
    "SelectFaction = KSH\n"
    "SetMoraleLevels = 7;70\n"
    "EndEvent\n"
    "StartEvent = EvtKeysOpening|1|0|NULL|NULL|NULL|NULL\n"
    "Actions\n"
    "LockShortcut = F3;Lock\n"
    "EndEvent\n";

// Members are destroyed in reverse order, after the destructor's body: the folder overrides are
// reset while the temporary folder still exists, and the fresh process state goes last.
struct StartWorld {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    StartWorld() {
        tmp.HoldModules();
        // A constructor cannot use ASSERT_TRUE, which returns, so a failed load is recorded and
        // the set-up goes on.
        EXPECT_TRUE(scengen::LoadModule());
        plat::TStringList events;
        events.SetText(OpeningEvents);
        plat::writeFile(GlobVar().EventsPath + "/Opening.sct", events.Text());
        plat::writeFile(tmp / "Zyv/Outside.sct",
                        events.Text());  // the same events, where no script may reach
    }
    ~StartWorld() { plat::resetFolderOverrides(); }

    // The demo scenario with the list, written as a scenario of its own.
    std::string scenario(const std::string& list) {
        // This overwrites the global game object and the one Opening.scn, so a returned path holds
        // the list of the latest call only.
        TGameSim& game = *GameSim();
        plat::TStringList text;
        EXPECT_TRUE(text.LoadFromFile(GlobVar().ScensPath + "/Demo.scn"));
        EXPECT_TRUE(game.UnSerialize(text, "Demo.scn"));
        game.StartScripts = list;
        plat::TStringList out;
        EXPECT_TRUE(game.Serialize(out, nullptr));
        // The path is returned with its backslash and resolved here only for saving.
        const std::string path = GlobVar().ScensPath + "\\Opening.scn";
        EXPECT_TRUE(out.SaveToFile(plat::resolvePath(path)));
        return path;
    }
    // A new game of the scenario into the saves folder; its host file read
    // back into the game object.
    bool newGame(const std::string& scen, const std::string& saves) {
        std::string turnFile;
        // The same seed goes into every game, which lets two runs be compared byte for byte.
        if (!scengen::NewGame(scen, "KSH", scengen::DemoGameSeed, turnFile, saves)) return false;
        plat::TStringList host;
        // The game object now holds what was written to disk, so the tests' checks on it cover
        // saving as well as running the events.
        return host.LoadFromFile(saves + "/Opening/Opening.hst") &&
               GameSim()->UnSerialize(host, "host file");
    }
    std::string report(const std::string& name) const {
        return plat::resolvePath(GlobVar().ResSctReportPath + "/" + name);
    }
};

}  // namespace

TEST(StartScripts, BothEventsReachTheFirstHostFileAndRunsRepeat) {
    StartWorld w;
    // The list is pairs of script file and event name, each part closed by a bar: two pairs here,
    // both from Opening.sct.
    const std::string scen = w.scenario("Opening|EvtMoraleOpening|Opening|EvtKeysOpening|");
    const std::string first = w.tmp / "first", second = w.tmp / "second";
    ASSERT_TRUE(w.newGame(scen, first));
    TGameSim& game = *GameSim();
    // SetMoraleLevels = 7;70 gives the losing level first, then the winning one.
    EXPECT_EQ(game.FindFactionByTag("KSH")->GetInt(fiLoseMoraleLevel), 7);
    EXPECT_EQ(game.FindFactionByTag("KSH")->GetInt(fiWinMoraleLevel), 70);
    EXPECT_TRUE(game.IsKeyLocked(3));
    for (const char* e : {"EvtMoraleOpening", "EvtKeysOpening"}) {
        ASSERT_TRUE(game.EventStates->FindByName(e)) << e;
        EXPECT_EQ(game.EventStates->FindByName(e)->Occurences, 1) << e;
    }
    EXPECT_TRUE(plat::fileExists(w.report("Opening_EvtMoraleOpening.txt")));
    EXPECT_TRUE(plat::fileExists(w.report("Opening_EvtKeysOpening.txt")));

    // One seed, the same files.
    ASSERT_TRUE(w.newGame(scen, second));
    // The differing parents, first and second, drop out of the relative keys.
    EXPECT_EQ(filesUnder(fs::path(first) / "Opening"), filesUnder(fs::path(second) / "Opening"));
}

TEST(StartScripts, ListsThatRunNothing) {
    StartWorld w;
    struct Case {
        const char* list;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {"Opening|", nullptr},
        {"", nullptr},
        {"..\\Outside|EvtMoraleOpening|", "Cannot find event file:"},
        {"/tmp/Outside|EvtMoraleOpening|", "Cannot find event file:"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Both outside paths expect the same message, so a line left from the third case would let
        // the fourth pass.
        w.log.clear();
        // Folders g1 to g4 keep a case from reading an earlier case's host file.
        ASSERT_TRUE(w.newGame(w.scenario(c.list), w.tmp / ("g" + std::to_string(++n))));
        // 7 is the level the event would set, so any other value shows it did not run.
        EXPECT_NE(GameSim()->FindFactionByTag("KSH")->GetInt(fiLoseMoraleLevel), 7);
        EXPECT_FALSE(GameSim()->EventStates->FindByName("EvtMoraleOpening"));
        if (c.logged) {
            EXPECT_TRUE(w.log.contains(c.logged));
        }
        // In this name the three characters before Outside in the third list, two dots and a
        // backslash, stand as underscores.
        EXPECT_FALSE(plat::fileExists(w.report("___Outside_EvtMoraleOpening.txt")));
    }
}
