#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/UGlobVar.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "shell/UMain.h"
#include "support/TestSupport.h"

namespace {

// Runs the program in-process on a copy of the demo module.
struct HostRun {
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    HostRun() {
        std::filesystem::copy(ORB_MODULES_DIR, tmp.path(),
                              std::filesystem::copy_options::recursive);
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        ResetGlobVar();
    }
    ~HostRun() {
        plat::resetFolderOverrides();
        ResetGlobVar();
        plat::SetCommandLine({});
    }
    // Puts lines at the head of a module file: the first line of a key wins.
    void prepend(const std::string& rel, const std::string& lines) const {
        std::string data;
        ASSERT_TRUE(plat::readFile(tmp / rel, data)) << rel;
        plat::writeFile(tmp / rel, lines + data);
    }
    void fullDebug() const { prepend("Zyv/Settings/General.opt", "FullDebug = 1\r\n"); }
    // Runs `orb host Demo.hst`; its standard output in `out`.
    int host(std::string& out) const {
        testing::internal::CaptureStdout();
        const int code = TMain::Run({"orb", "host", "Demo.hst"});
        out = testing::internal::GetCapturedStdout();
        return code;
    }
    std::vector<std::string> mainLog() const {
        plat::TStringList l;
        l.LoadFromFile(tmp / "Zyv/Logs/!Main log.txt");
        return l.Lines();
    }
};

TEST(BackgroundHosting, MissingSavedGameExits) {
    HostRun r;
    // The previous run's logs are gone before this run writes.
    r.tmp.write("Zyv/Logs/old.txt", "stale");
    r.tmp.write("Zyv/Logs/AI/dump.txt", "stale");
    EXPECT_EQ(TMain::Run({"orb", "HOST", "NoSuchGame.hst"}), 1);
    EXPECT_TRUE(TMain::IsBackgroundHosting());
    EXPECT_FALSE(plat::fileExists(r.tmp / "Zyv/Logs/old.txt"));
    EXPECT_FALSE(plat::fileExists(r.tmp / "Zyv/Logs/AI/dump.txt"));
    EXPECT_TRUE(plat::directoryExists(r.tmp / "Zyv/Logs/AI"));
    auto lines = r.mainLog();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(8), "  (Reporting)  BgHosting" + std::string(50 - 13 - 9, ' ') +
                                          " Saved Game does not exists...  Exiting.");
    EXPECT_TRUE(r.log.problems().empty());
}

TEST(BackgroundHosting, DemoGameStartsUp) {
    HostRun r;
    EXPECT_EQ(TMain::Run({"orb", "host", "Demo.hst"}), 0);
    EXPECT_TRUE(r.log.contains("Data to Host: Demo.hst"));
    EXPECT_TRUE(r.log.contains("Global Load Time:"));
    // The world map is read before the game object, each part announced.
    for (const char* banner : {"Creating Areas", "Creating Theaters", "Creating RegionDefs"})
        EXPECT_TRUE(r.log.contains(banner)) << banner;
    EXPECT_TRUE(r.log.contains("42  Regions definitions loaded."));
    EXPECT_TRUE(r.log.contains("AdjacencyCount:"));
    EXPECT_TRUE(r.log.contains("Regions(Area) Loading"));
    EXPECT_TRUE(r.log.problems().empty());
}

// A model that names an ability the module lacks: the critical line ends
// the run after the stage in progress; nothing is loaded or reported as
// hosted, and the exit code says so.
TEST(BackgroundHosting, CriticalErrorStopsTheRun) {
    HostRun r;
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl", "Ability0 = 999\r\n");
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("[Critical ]  TAbiDefs.Get"));
    EXPECT_TRUE(r.log.contains("not started: Loading Game..."));
    EXPECT_TRUE(r.log.contains("Hosting stopped: the program was asked to end."));
    EXPECT_FALSE(r.log.contains("Global Load Time:"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

// A critical line in an early stage: that stage finishes, no later one
// starts.
TEST(BackgroundHosting, NoStageStartsAfterTheRequest) {
    HostRun r;
    r.prepend("Zyv/GameData/Abilities/02_CavalryScreen.abi", "UID = x\r\n");
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("Ability UID is not a numeric in file"));
    EXPECT_TRUE(r.log.contains("Units Abilities"));  // the stage in progress finished
    for (const char* stage : {"Structures", "Factions", "Starting Game World", "Loading Game..."})
        EXPECT_TRUE(r.log.contains(std::string("not started: ") + stage)) << stage;
    EXPECT_FALSE(r.log.contains("Creating GameSim"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

// With "FullDebug" on a critical line asks whether to stop; No goes on.
TEST(BackgroundHosting, FullDebugQuestionAnsweredNoGoesOn) {
    HostRun r;
    r.fullDebug();
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl", "Ability0 = 999\r\n");
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::No);
    std::string out;
    EXPECT_EQ(r.host(out), 0);
    bool asked = false;
    for (const std::string& shown : plat::HeadlessDialogs().Shown())
        asked = asked || shown.rfind("FULLDEBUG:", 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(r.log.contains("Global Load Time:"));
    EXPECT_NE(out.find("Hosted Demo.hst"), std::string::npos);
}

// Four errors within ten seconds ask whether to stop; Yes stops the run.
TEST(BackgroundHosting, StallQuestionAnsweredYesStops) {
    HostRun r;
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl",
              "Seniority = 3\r\nMove Type = 99\r\nCohesion = 0\r\nHits = 0\r\n");
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::Yes);
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("has an erroneous Move Type"));
    EXPECT_FALSE(r.log.contains("Global Load Time:"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

TEST(CommandLine, HelpPrintsTheUsageAndUnknownCommandsFail) {
    orbtest::LogCapture log;
    for (const char* help : {"--help", "-h"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(TMain::Run({"orb", help}), 0) << help;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("usage: orb host GAME", 0), 0u) << help;
        EXPECT_TRUE(log.lines().empty()) << help;  // nothing started up
    }
    HostRun r;
    testing::internal::CaptureStderr();
    EXPECT_EQ(TMain::Run({"orb", "frobnicate"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage: orb host GAME"),
              std::string::npos);
}

}  // namespace
