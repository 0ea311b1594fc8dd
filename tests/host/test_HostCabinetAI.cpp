// The demo game's court and admiralty events in a hosted turn: the agent a
// script puts on the Khan and the admiralty's tuning reach the host file,
// and the script runs without an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/HostedDemo.h"
#include "support/TestSupport.h"

namespace {

TEST(HostCabinetAI, AgentsAndTuningOfTheDemoTurnAreSaved) {
    const orbtest::HostedDemo& hosted = orbtest::HostedDemo::Shared();
    ASSERT_EQ(hosted.ExitStatus, 0);
    const plat::TStringList report = hosted.ScriptReport(2);
    ASSERT_GT(report.Count(), 0);
    EXPECT_EQ(report[0], "No error in this script");
    const std::string hst = hosted.HostFile();
    // Frontier Guard on the Khan, two objectives in the Tarsk Steppe.
    EXPECT_NE(hst.find("#AiA#1&1000022&0&500&"), std::string::npos);
    EXPECT_NE(hst.find("&1|7|&3|&NULL&NULL&#AiA#"), std::string::npos);
    // The admiralty's theater and its bias toward the Orvali.
    EXPECT_NE(hst.find("#Aifg#2|140|#Aifg#"), std::string::npos);
    EXPECT_NE(hst.find("#Aifg#120|ORV|#Aifg#"), std::string::npos);
}

}  // namespace
