// The demo game's events that test regions, forces, rulers, decisions and
// treasuries: a hosted turn runs them without an error, the ones written to
// hold fire and the ones written to fail do not.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/HostedDemo.h"
#include "support/TestSupport.h"

namespace {

// The event's occurrences as the host file keeps them; -1 when absent.
int32_t hostedOccurrences(const std::string& hstText, const std::string& name) {
    const std::string key = "Name=" + name + "\r\n  Occurences=";
    const size_t at = hstText.find(key);
    if (at == std::string::npos) return -1;
    return std::stoi(hstText.substr(at + key.size(), hstText.find('\r', at + key.size())));
}

}  // namespace

TEST(HostDemoConditions, ConditionEventsHoldOrFailAsWritten) {
    const orbtest::HostedDemo& hosted = orbtest::HostedDemo::Shared();
    ASSERT_EQ(hosted.ExitStatus, 0);
    const plat::TStringList report = hosted.ScriptReport(2);
    ASSERT_GT(report.Count(), 0);
    EXPECT_EQ(report[0], "No error in this script");
    const std::string hst = hosted.HostFile();
    for (const char* fires : {"EvtChronHarbourWalk", "EvtChronEldersWait", "EvtChronSailorsHeld",
                              "EvtKeshanRollCall", "EvtTreasuryHerdTax"})
        EXPECT_EQ(hostedOccurrences(hst, fires), 1) << fires;
    for (const char* fails :
         {"EvtChronCovetedHarbour", "EvtChronToraqThrone", "EvtChronProspectors",
          "EvtTamrikGhostRegiment", "EvtTreasuryOrvaliDrill"})
        EXPECT_EQ(hostedOccurrences(hst, fails), 0) << fails;
}
