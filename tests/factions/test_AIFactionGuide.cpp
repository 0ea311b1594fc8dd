// The AI guide of a faction: its saved text, the coefficient updates and
// the ally requests.
#include <gtest/gtest.h>

#include "factions/UAIFactionGuide.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

// The interests are kept per region of the map: a map of 16 regions.
void sixteenRegions() {
    for (int32_t r = 0; r < 16; ++r) {
        auto region = std::make_unique<TRegionDef>();
        region->UID = r;
        RegionDefs().Add(std::move(region));
    }
}

TEST(AIFactionGuide, TextReadsAndWritesBackByteForByte) {
    sixteenRegions();
    const std::string text =
        "#Aifg#LOPS&1&2#Aifg#3|120|#Aifg#7|50|9|1|#Aifg#60|40#Aifg#2|80|#Aifg#"
        "|1|10|6|10|300|100|300|5|3|75|2|4|5|8|150|10|25|2|5|5|2|125|66|50|6|11|16|25|11|3|5|"
        "150|100|250|75|100|75|7|8|90|60|1|#Aifg#0|ORV|#Aifg#30|ORV *Military*|#Aifg#"
        "#AiA#2&1000022&0&500&3&0&0&0&0&0&0&0&0&0&0&0&12|14|&NULL&NULL&NULL&#AiA#"
        "#Aifg#3|12/40|#Aifg#";
    TAIFactionGuide g;
    g.UnSerialize(text);
    EXPECT_EQ(g.Serialize(), text);
    EXPECT_EQ(g.GetInterest(7), 50);
    EXPECT_EQ(g.GetInterest(8), TAIFactionGuide::NeutralInterest);
    EXPECT_EQ(g.GetAggro(3), 120);
    EXPECT_EQ(g.GetDiploRelBias("ORV"), 0);
    EXPECT_EQ(g.GetDiploItemBias("ORV", "*MILITARY*"), 30);
    EXPECT_EQ(g.GetDiploItemBias("orv", "*Military*"), 100);
    EXPECT_EQ(g.GetAllyRequest(3, 12), 40);
    EXPECT_EQ(g.LandBuildCoeff, 60);
    ASSERT_EQ(g.Agents.Count(), 1);
    EXPECT_EQ(g.Agents.At(0)->ObjectiveRegions, (std::vector<int32_t>{12, 14}));
    EXPECT_EQ(g.Agents.At(0)->Priority, 500);

    // "NULL" sections keep what the guide holds.
    TAIFactionGuide d;
    d.UnSerialize(
        "#Aifg##Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#NULL#Aifg#NULL"
        "#Aifg#NULL#Aifg#NULL#Aifg#");
    EXPECT_EQ(d.LandBuildCoeff, 50);
    EXPECT_EQ(d.Tuning, TAIFactionGuide::DefaultTuning());
    EXPECT_EQ(d.Agents.Count(), 0);
    // A text without markers changes nothing.
    TAIFactionGuide e;
    e.UnSerialize("garbage");
    EXPECT_FALSE(e.Changed());
}

TEST(AIFactionGuide, StoredCoefficientsNeverFallBelowOne) {
    sixteenRegions();
    TAIFactionGuide g;
    g.SetLocalInterest(5, 50);
    EXPECT_EQ(g.GetInterest(5), 50);
    g.SetLocalInterest(5, 0);
    EXPECT_EQ(g.GetInterest(5), 1);
    g.SetLocalInterest(6, 0);  // never stored: stays at the default
    EXPECT_EQ(g.GetInterest(6), 100);
    g.ChgAggro(2, 20);  // a change does not start from 100
    EXPECT_EQ(g.GetAggro(2), 20);
    g.ChgAggro(2, -30);
    EXPECT_EQ(g.GetAggro(2), 1);
    g.ChgDiploRelBias("KSH", -30);
    EXPECT_EQ(g.GetDiploRelBias("KSH"), 0);
}

TEST(AIFactionGuide, AllyRequestsPerAllyAndRegion) {
    TAIFactionGuide g;
    g.AddAllyRequest(3, 12, 40);
    g.AddAllyRequest(3, 12, 60);  // replaces
    g.AddAllyRequest(4, 12, 10);
    g.AddAllyRequest(3, 13, 0);  // nothing for 0
    EXPECT_EQ(g.AllyRequests.Count(), 2);
    EXPECT_EQ(g.GetAllyRequest(3, 12), 60);
    EXPECT_TRUE(g.ClearAllyRequests(3));
    EXPECT_FALSE(g.ClearAllyRequests(3));
    EXPECT_EQ(g.GetAllyRequest(4, 12), 10);
    g.ClearAllAllyRequests();
    EXPECT_EQ(g.AllyRequests.Count(), 0);
}

TEST(AIFactionGuide, AnInterestOutsideTheMapIsLoggedAndNeutral) {
    orbtest::LogCapture log;
    sixteenRegions();
    TAIFactionGuide g;
    g.SetLocalInterest(15, 40);
    g.SetLocalInterest(16, 40);  // stored, but no region of the map
    for (int32_t uid : {-1, 16, 1000000}) {
        SCOPED_TRACE(uid);
        log.clear();
        EXPECT_EQ(g.GetInterest(uid), TAIFactionGuide::NeutralInterest);
        EXPECT_TRUE(log.contains("TAIFactionGuide.GetInterest"));
        EXPECT_TRUE(log.contains("Trouble in look-up area, RgnUID"));
        EXPECT_EQ(log.problems().size(), 1u);
    }
    EXPECT_EQ(g.GetInterest(15), 40);  // the rebuilt cache reads the list again
}

TEST(AIFactionGuide, ADamagedSavedGuideIsLoggedAndReadWithDefaults) {
    orbtest::LogCapture log;
    // Numbers that look like numbers but do not convert: a minus sign
    // inside, one out of range, a lone minus.
    const std::string text =
        "#Aifg#LOPS#Aifg#3|120|#Aifg#NULL#Aifg#6-0|40#Aifg#NULL#Aifg#"
        "|1|99999999999|6|#Aifg#-|ORV|2|KSH|#Aifg#NULL#Aifg#NULL#Aifg#3|12/4-0|#Aifg#";
    TAIFactionGuide g;
    ASSERT_NO_THROW(g.UnSerialize(text));
    EXPECT_EQ(g.LandBuildCoeff, 0);
    EXPECT_EQ(g.NavBuildCoeff, 40);
    EXPECT_EQ(g.Tuning[0], 1);
    EXPECT_EQ(g.Tuning[1], 0);
    EXPECT_EQ(g.Tuning[2], 6);
    EXPECT_EQ(g.GetAggro(3), 120);
    ASSERT_EQ(g.DiploRelBias.Count(), 1);  // the pair without a key is dropped
    EXPECT_EQ(g.GetDiploRelBias("KSH"), 2);
    EXPECT_EQ(g.GetAllyRequest(3, 12), 0);
    EXPECT_TRUE(log.contains("Invalid integer in the saved guide:"));
    EXPECT_EQ(log.problems().size(), 4u);
}

}  // namespace
