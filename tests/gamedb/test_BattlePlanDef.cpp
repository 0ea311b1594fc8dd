#include "GameDbTest.h"
#include "gamedb/UBattlePlanDef.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

class BattlePlanDefTest : public gamedbtest::GameDbTest {};

TEST_F(BattlePlanDefTest, LoadsDefaultsFlagsAndReportsGapsAsErrors) {
    TBattlePlanDefs list(fixtureDir("battleplans"));
    EXPECT_EQ(list.Title, "BattlePlans Definitions");
    ASSERT_EQ(list.Count(), 3);  // 0, 1 and 3; the duplicate and the word skipped
    EXPECT_EQ(list.At(2)->UID, 3);

    const TBattlePlanDef* steady = list.Get(0);
    EXPECT_EQ(steady->Name, "Steady Line");
    EXPECT_EQ(steady->Kind, 0);
    EXPECT_EQ(steady->SuccessBase, 100);
    EXPECT_EQ(steady->SuccessCohHighLevel, 999);
    EXPECT_EQ(steady->MaxTrenchOpp, 99);
    EXPECT_EQ(steady->ModFrontageChange, 100);
    EXPECT_EQ(steady->CounterBP1, -1);
    EXPECT_EQ(steady->CounterCount(), 0);
    EXPECT_EQ(steady->Text, "");

    const TBattlePlanDef* flank = list.Get(1);
    EXPECT_EQ(flank->Kind, 2);
    EXPECT_EQ(flank->PlanText, "Turn the flank");
    EXPECT_EQ(flank->ModFrontageChange, 80);
    EXPECT_EQ(flank->SwitchROE, 4);
    EXPECT_FALSE(flank->ModIgnoreTQLanding);  // "2" is not on
    EXPECT_TRUE(flank->ModIgnoreTQSieging);
    EXPECT_FALSE(flank->BypassAlsoRanged);  // "yes" is not on
    EXPECT_TRUE(list.Get(2)->BypassAlsoRanged);
    EXPECT_EQ(flank->CounterCount(), 1);
    EXPECT_TRUE(flank->HasCounter(3));
    EXPECT_FALSE(flank->HasCounter(-1));

    // The file without a number and the duplicate are reported; the gap at
    // index 2 is an error (a module file must not end a game), list kept.
    const std::vector<std::string> problems = log.problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back(), logLine(2, {"TBattlePlanDefs.LoadFromFile", "Index:", "2",
                                           DefaultDiscrepancyMessage}));
    bool summary = false;
    for (const std::string& l : log.lines())
        summary |= l == logLine(0, {"TBattlePlanDefs.LoadFromFile ", "3",
                                    " Battle plans loaded, from ", "5", " files."});
    EXPECT_TRUE(summary);

    // Out of range: an error and the first plan.
    log.clear();
    EXPECT_EQ(list.Get(7), steady);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{logLine(
            2, {"TBattlePlanDefs.Get", "BP Index out of range (Index/MaxIndex):", "7", "2"})}));
}

TEST_F(BattlePlanDefTest, EmptyListAnswersNone) {
    TBattlePlanDefs list;
    EXPECT_EQ(list.Get(0), nullptr);
}

TEST_F(BattlePlanDefTest, NumberSetsDeploymentsFamiliesTerrainsAndLeaders) {
    TBattlePlanDefs list(fixtureDir("battleplans"));
    const TBattlePlanDef* steady = list.Get(0);
    const TBattlePlanDef* flank = list.Get(1);
    const TBattlePlanDef* charge = list.At(2);
    // Deployments "2|300|word" hold 2 only; no deployments hold none.
    EXPECT_TRUE(flank->HasDeployment(2));
    EXPECT_FALSE(flank->HasDeployment(300 - 256));
    EXPECT_FALSE(flank->HasDeployment(300));
    EXPECT_FALSE(steady->HasDeployment(2));
    // Terrain 5 both allowed and forbidden is nowhere; empty texts everywhere.
    EXPECT_FALSE(flank->AllowsTerrain(5));
    EXPECT_FALSE(flank->AllowsTerrain(6));
    EXPECT_TRUE(steady->AllowsTerrain(5));
    EXPECT_TRUE(charge->AllowsTerrain(5));
    EXPECT_FALSE(charge->AllowsTerrain(7));
    EXPECT_TRUE(steady->AllowsFamily(40));
    EXPECT_TRUE(flank->AllowsFamily(3));
    EXPECT_FALSE(flank->AllowsFamily(2));

    auto carries = [](std::vector<std::string> attributes) {
        return [attributes](const std::string& a) {
            return std::find(attributes.begin(), attributes.end(), a) != attributes.end();
        };
    };
    EXPECT_TRUE(steady->AllowsLeader(carries({})));
    EXPECT_TRUE(charge->AllowsLeader(carries({"*bold*"})));  // first word of "*bold* 2"
    EXPECT_FALSE(charge->AllowsLeader(carries({})));
    EXPECT_FALSE(charge->AllowsLeader(carries({"*swift*", "*timid*"})));
}

TEST_F(BattlePlanDefTest, BranchesByOutcome) {
    TBattlePlanDefs list(fixtureDir("battleplans"));
    TBattlePlanDef* steady = list.Get(0);
    TBattlePlanDef* flank = list.Get(1);
    TBattlePlanDef* charge = list.At(2);
    struct Case {
        TBattlePlanDef* plan;
        int32_t outcome;
        TBattlePlanDef* next;
    };
    // Flank: counter branch 3 (index 3 lies beyond the list of three), failure 0.
    for (const Case& c : std::vector<Case>{{flank, 1, flank},
                                           {flank, 0, steady},
                                           {flank, -1, steady},  // no usable counter branch
                                           {charge, 0, charge},  // failure branch 9 beyond
                                           {steady, -1, steady},
                                           {nullptr, 0, nullptr}})
        EXPECT_EQ(list.GetBranch(c.plan, c.outcome), c.next);
    flank->BranchToCountered = 2;
    EXPECT_EQ(list.GetBranch(flank, -1), charge);
    EXPECT_EQ(list.GetBranch(flank, 0), steady);  // never the counter branch on failure
}
