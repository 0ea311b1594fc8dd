// The demo game's court and admiralty events in a hosted turn: the agent a
// script puts on the Khan and the admiralty's tuning reach the host file,
// and the script runs without an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(HostCabinetAI, AgentsAndTuningOfTheDemoTurnAreSaved) {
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
    // Frontier Guard on the Khan, two objectives in the Tarsk Steppe.
    EXPECT_NE(hst.find("#AiA#1&1000022&0&500&"), std::string::npos);
    EXPECT_NE(hst.find("&1|7|&3|&NULL&NULL&#AiA#"), std::string::npos);
    // The admiralty's theater and its bias toward the Orvali.
    EXPECT_NE(hst.find("#Aifg#2|140|#Aifg#"), std::string::npos);
    EXPECT_NE(hst.find("#Aifg#120|ORV|#Aifg#"), std::string::npos);
}

}  // namespace
