// The demo game's events that test regions, forces, rulers, decisions and
// treasuries: a hosted turn runs them without an error, the ones written to
// hold fire and the ones written to fail do not.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The event's occurrences as the host file keeps them; -1 when absent.
int32_t hostedOccurrences(const std::string& hstText, const std::string& name) {
    const std::string key = "Name=" + name + "\r\n  Occurences=";
    const size_t at = hstText.find(key);
    if (at == std::string::npos) return -1;
    return std::stoi(hstText.substr(at + key.size(), hstText.find('\r', at + key.size())));
}

}  // namespace

TEST(HostDemoConditions, ConditionEventsHoldOrFailAsWritten) {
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
    for (const char* fires : {"EvtChronHarbourWalk", "EvtChronEldersWait", "EvtChronSailorsHeld",
                              "EvtKeshanRollCall", "EvtTreasuryHerdTax"})
        EXPECT_EQ(hostedOccurrences(hst, fires), 1) << fires;
    for (const char* fails :
         {"EvtChronCovetedHarbour", "EvtChronToraqThrone", "EvtChronProspectors",
          "EvtTamrikGhostRegiment", "EvtTreasuryOrvaliDrill"})
        EXPECT_EQ(hostedOccurrences(hst, fails), 0) << fails;
}
