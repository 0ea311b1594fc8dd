// The AI guide of a faction: its saved text, the coefficient updates and
// the ally requests.
#include <gtest/gtest.h>

#include <functional>

#include "factions/UAIFactionGuide.h"
#include "platform/Files.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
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
        "#Aifg#2&NULL&NULL&NULL&#Aifg#3|120|#Aifg#7|50|9|1|#Aifg#60|40#Aifg#2|80|#Aifg#"
        "|1|10|6|10|300|100|300|5|3|75|2|4|5|8|150|10|25|2|5|5|2|125|66|50|6|11|16|25|11|3|5|"
        "150|100|250|75|100|75|7|8|90|60|1|#Aifg#0|ORV|#Aifg#30|ORV *Military*|#Aifg#"
        "#AiA#2&1000022&0&500&3&0&0&0&0&0&0&0&0&0&0&0&12|14|&NULL&NULL&NULL&#AiA#"
        "#Aifg#3|12/40|#Aifg#";
    TAIFactionGuide g;
    g.UnSerialize(text);
    EXPECT_EQ(g.Serialize(), text);
    // The landing lists of a run are not saved: filled, they still write
    // "NULL", and only the count comes back.
    EXPECT_EQ(g.LandingOps.OpsCount, 2);
    g.LandingOps.PlannedLandingRegions = {3, 4};
    g.LandingOps.LandingRegions3 = {5};
    EXPECT_EQ(g.Serialize(), text);
    TAIFactionGuide back;
    back.UnSerialize(g.Serialize());
    EXPECT_EQ(back.Serialize(), text);
    EXPECT_TRUE(back.LandingOps.PlannedLandingRegions.empty());
    g.ClearLandingLists();
    EXPECT_TRUE(g.LandingOps.PlannedLandingRegions.empty());
    EXPECT_TRUE(g.LandingOps.LandingRegions3.empty());
    EXPECT_EQ(g.LandingOps.OpsCount, 2);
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
    EXPECT_EQ(e.Serialize(), TAIFactionGuide().Serialize());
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

TEST(AIFactionGuide, CopiedAllyRequestsReplaceTheOtherAllysOwn) {
    sixteenRegions();
    TAIFactionGuide g;
    g.AddAllyRequest(3, 12, 40);
    g.AddAllyRequest(3, 13, 70);
    g.AddAllyRequest(4, 14, 10);
    g.CopyAllyRequests(3, 4);
    EXPECT_EQ(g.GetAllyRequest(4, 12), 40);
    EXPECT_EQ(g.GetAllyRequest(4, 13), 70);
    EXPECT_EQ(g.GetAllyRequest(4, 14), 0);
    EXPECT_EQ(g.GetAllyRequest(3, 12), 40);  // the first ally keeps its own
    EXPECT_EQ(g.AllyRequests.Count(), 4);
}

// The cache of interests follows the stored coefficients once reset, as
// each AI turn does, even where a list was written around the setters.
TEST(AIFactionGuide, AResetCacheReadsTheInterestsAgain) {
    sixteenRegions();
    TAIFactionGuide g;
    g.SetLocalInterest(5, 50);
    EXPECT_EQ(g.GetInterest(5), 50);
    g.LocalInterest.SetValue(5, 80, false, true);
    EXPECT_EQ(g.GetInterest(5), 50);
    g.ResetInterestCache();
    EXPECT_EQ(g.GetInterest(5), 80);
}

// Damaged saved guides: each damaged piece is logged at severity 2 and
// read as its documented default, and nothing else of the text is lost.
TEST(AIFactionGuide, DamagedSavedGuidesLoseOnlyTheDamagedPieces) {
    orbtest::LogCapture log;
    sixteenRegions();
    auto area = std::make_unique<TArea>();
    area->UID = 0;
    area->Add(12);
    Areas().Add(std::move(area));
    struct Case {
        const char* file;
        size_t problems;
        const char* firstProblem;
        std::function<void(const TAIFactionGuide&)> check;
    };
    const auto defaults = TAIFactionGuide::DefaultTuning();
    const std::vector<Case> cases = {
        {"NoMarkers.txt", 1, "sections, expected:",
         [](const TAIFactionGuide& g) {
             EXPECT_EQ(g.GetAllyRequest(5, 2), 30);
             EXPECT_EQ(g.Tuning, TAIFactionGuide::DefaultTuning());
         }},
        // Four sections: the six missing ones keep what the guide held.
        {"Truncated.txt", 1, "sections, expected:",
         [&](const TAIFactionGuide& g) {
             EXPECT_EQ(g.LandingOps.OpsCount, 4);
             EXPECT_EQ(g.GetAggro(3), 120);
             EXPECT_EQ(g.GetInterest(7), 50);
             EXPECT_EQ(g.LandBuildCoeff, 60);
             EXPECT_EQ(g.Tuning, defaults);
             EXPECT_EQ(g.GetAllyRequest(5, 2), 30);
         }},
        {"BadLanding.txt", 1, "Invalid landing operations:",
         [](const TAIFactionGuide& g) {
             EXPECT_EQ(g.LandingOps.OpsCount, 0);
             EXPECT_EQ(g.GetAggro(3), 120);
             EXPECT_EQ(g.NavBuildCoeff, 40);
         }},
        // A coefficient and two tuning values that do not read, the last
        // tuning value missing: the defaults of the table.
        {"BadNumbers.txt", 4, "Invalid integer in the saved guide:",
         [&](const TAIFactionGuide& g) {
             EXPECT_EQ(g.LandBuildCoeff, TAIFactionGuide::DefaultBuildCoeff);
             EXPECT_EQ(g.NavBuildCoeff, 40);
             EXPECT_EQ(g.Tuning, defaults);
         }},
        {"BadPairs.txt", 4, "Invalid integer in the saved guide:",
         [](const TAIFactionGuide& g) {
             EXPECT_EQ(g.TheaterAggro.Count(), 1);
             EXPECT_EQ(g.GetAggro(3), 120);
             EXPECT_EQ(g.DiploRelBias.Count(), 1);
             EXPECT_EQ(g.GetDiploRelBias("KSH"), 2);
             EXPECT_EQ(g.AllyRequests.Count(), 1);
             EXPECT_EQ(g.GetAllyRequest(4, 13), 20);
         }},
        // An agent of two fields is left out; the good one keeps its
        // objective and area of the map and drops the others.
        {"BadAgents.txt", 4, "Found",
         [](const TAIFactionGuide& g) {
             ASSERT_EQ(g.Agents.Count(), 1);
             EXPECT_EQ(g.Agents.At(0)->DefUID, 1);
             EXPECT_EQ(g.Agents.At(0)->ObjectiveRegions, (std::vector<int32_t>{12}));
             EXPECT_EQ(g.Agents.At(0)->RestrictionAreas, (std::vector<int32_t>{0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text;
        ASSERT_TRUE(plat::readFile(orbtest::fixture(std::string("aiguide/") + c.file), text));
        log.clear();
        TAIFactionGuide g;
        g.AddAllyRequest(5, 2, 30);
        ASSERT_NO_THROW(g.UnSerialize(text));
        c.check(g);
        const auto problems = log.problems();
        ASSERT_EQ(problems.size(), c.problems);
        EXPECT_NE(problems[0].find(c.firstProblem), std::string::npos) << problems[0];
        for (const std::string& p : problems) EXPECT_NE(p.find("[Error    ]"), std::string::npos);
    }
}

}  // namespace
