// The demo game's cabinet events, hosted by the program: a research item
// completed by a script runs its effect event for the faction, and the
// turn's report stays free of errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

TEST(HostCabinet, ScriptedResearchRunsItsEffectEvent) {
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    fs::copy(ORB_MODULES_DIR, tmp.path(), fs::copy_options::recursive);
    fs::copy_file(orbtest::OrbProgram(), tmp / "orb");
    const std::string cmd =
        "cd '" + tmp.path() + "' && ./orb host Demo/Demo~KSH.trn >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    plat::TStringList report;
    ASSERT_TRUE(report.LoadFromFile(tmp / "Zyv/Scripts/ScriptReport2.txt"));
    ASSERT_GT(report.Count(), 0);
    EXPECT_EQ(report[0], "No error in this script");
    std::string hst;
    plat::readFile(tmp / "Zyv/Saves/Demo/Demo.hst", hst);
    EXPECT_NE(hst.find("2|0|Salt Curing|100|"), std::string::npos);
    plat::TStringList effect;
    ASSERT_TRUE(effect.LoadFromFile(tmp / "Zyv/Scripts/ResSctReport/KSH_Salt Curing.txt"));
    EXPECT_EQ(effect[0], "No error in this script");
    bool ran = false;
    for (const std::string& l : effect.Lines())
        ran = ran || l == "Line 1:  Entering triggered actions for event EvtScholarsBreakthrough";
    EXPECT_TRUE(ran);
}
