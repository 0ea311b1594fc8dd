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

}  // namespace
