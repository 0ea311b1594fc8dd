// The demo game's cabinet events, hosted by the program: a research item
// completed by a script runs its effect event for the faction, and the
// turn's report stays free of errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/HostedDemo.h"
#include "support/TestSupport.h"

TEST(HostCabinet, ScriptedResearchRunsItsEffectEvent) {
    const orbtest::HostedDemo& hosted = orbtest::HostedDemo::Shared();
    const orbtest::TempDir& tmp = hosted.tmp;
    ASSERT_EQ(hosted.ExitStatus, 0);
    const plat::TStringList report = hosted.ScriptReport(2);
    ASSERT_GT(report.Count(), 0);
    EXPECT_EQ(report[0], "No error in this script");
    const std::string hst = hosted.HostFile();
    EXPECT_NE(hst.find("2|0|Salt Curing|100|"), std::string::npos);
    plat::TStringList effect;
    ASSERT_TRUE(effect.LoadFromFile(tmp / "Zyv/Scripts/ResSctReport/KSH_Salt Curing.txt"));
    EXPECT_EQ(effect[0], "No error in this script");
    bool ran = false;
    for (const std::string& l : effect.Lines())
        ran = ran || l == "Line 1:  Entering triggered actions for event EvtScholarsBreakthrough";
    EXPECT_TRUE(ran);
}
