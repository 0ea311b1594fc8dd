// The computer player's economic budgets: how one merchandise's available
// amount is split between the military and the rest, the military share
// of the faction, and what the set-up does to a faction's economy.
#include <gtest/gtest.h>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factionmods/UEconomy.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"

using namespace forcestest;

namespace {

class AIEconomics : public ForcesWorld {
protected:
    AIEconomics() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        game().EcoModule = std::make_unique<TEcoModule>(&game());
        host = &CreateHost(game());
        f = faction(Keshan);
        f->SetAILevel(2);
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    const TMerchandise* merc(const std::string& attribute) {
        return GameDB().Merchandises->GetByAttribute(attribute);
    }
    THost* host = nullptr;
    TFaction* f = nullptr;
};

}  // namespace

// Available = stock + net / 2 - costs; the class keeps a share of it (all
// for class 0, a fifth for class 1 ... nine tenths for class 6); the
// military part is usage x global usage, the rest the remainders; neither
// above the stock.
TEST_F(AIEconomics, OneMerchandiseSplitBetweenMilitaryAndCivilian) {
    struct Case {
        const char* what;
        int32_t stock, cost, net, level, usage, global;
        int32_t mil, civ;
    };
    const Case cases[] = {
        {"class 0 keeps all", 1000, 0, 0, 0, 50, 50, 250, 250},
        {"class 1 keeps a fifth", 1000, 0, 0, 1, 50, 50, 50, 50},
        {"class 6 keeps nine tenths", 1000, 0, 0, 6, 50, 50, 225, 225},
        {"half the net, less the costs", 1000, 200, 401, 0, 50, 50, 250, 250},
        {"military only", 1000, 0, 0, 0, 100, 40, 400, 0},
        {"civilian only", 1000, 0, 0, 0, 0, 40, 0, 600},
        {"short of its costs", 100, 300, 0, 0, 50, 50, -50, -50},
        {"capped by the stock", 100, 0, 10000, 0, 100, 75, 100, 0},
        {"nothing held", 0, 0, 0, 0, 50, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TAIEngine::TBudgetShare s =
            TAIEngine::SplitAvailable(c.stock, c.cost, c.net, c.level, c.usage, c.global);
        EXPECT_EQ(s.Mil, c.mil);
        EXPECT_EQ(s.Civ, c.civ);
    }
}

// The global military usage: the threats weighted by the build
// coefficients, more when not at peace, more while the force pools are
// empty, never above 75 % (nor below 25 %).
TEST_F(AIEconomics, GlobalMilitaryUsageFollowsThreatsAndPeace) {
    ai().IsAtPeace = true;
    f->AIGuide.LandThreat = f->AIGuide.NavalThreat = 0;
    // Empty pools (+50) under rulers of no particular imperialism.
    EXPECT_EQ(ai().GlobalMilitaryUsage(*f), 50);
    f->AIGuide.LandThreat = 20;  // x 50 % build coefficient
    EXPECT_EQ(ai().GlobalMilitaryUsage(*f), 60);
    ai().IsAtPeace = false;
    EXPECT_EQ(ai().GlobalMilitaryUsage(*f), 75);
    f->AIGuide.LandThreat = 5000;
    EXPECT_EQ(ai().GlobalMilitaryUsage(*f), 75);
}

// A tribe gets empty budgets and the set-up says nothing.
TEST_F(AIEconomics, TribesGetNoBudget) {
    f->SetKind(3);
    ai().MilSpend.Add(1, 10);
    ai().CivSpend.Add(1, 10);
    EXPECT_TRUE(ai().InitializeAdvancedEconomics(*f));
    EXPECT_EQ(ai().MilSpend.Count(), 0);
    EXPECT_EQ(ai().CivSpend.Count(), 0);
    EXPECT_TRUE(AILogTexts(log).empty());
}

// A faction's run: budgets within the stocks, a merchandise of military
// usage 100 never in the civilian budget nor one of 0 in the military one,
// and the goods that make preserved food converted only while the food is
// short.
TEST_F(AIEconomics, BudgetsAndPreservedFood) {
    const TMerchandise* food = merc("*PreservedFood*");
    ASSERT_NE(food, nullptr);
    TIntList sources;
    game().EcoModule->GetConvertibleMerchandises(food->UID, sources);
    ASSERT_GT(sources.Count(), 0);
    const TMerchandise* grain = GameDB().Merchandises->At(sources.Items(0));
    ASSERT_GT(grain->MaxConversionPerc, 0);
    for (int32_t m = 0; m < GameDB().Merchandises->Count(); ++m) f->ChangeResource(m, 500);

    f->ChangeResource(food->UID, -f->GetResource(food->UID));
    ASSERT_TRUE(ai().InitializeAdvancedEconomics(*f));
    EXPECT_EQ(f->GetCurrentConversionPercentage(grain->UID), grain->MaxConversionPerc);
    ASSERT_GT(ai().MilSpend.Count() + ai().CivSpend.Count(), 0);
    for (const TDoubleList* budget : {&ai().MilSpend, &ai().CivSpend})
        for (int32_t i = 0; i < budget->Count(); ++i) {
            const int32_t m = budget->Keys.Items(i);
            EXPECT_GT(budget->Values.Items(i), 0);
            EXPECT_LE(budget->Values.Items(i), f->GetResource(m));
            const int32_t usage = GameDB().Merchandises->At(m)->MilitaryUsage;
            EXPECT_NE(usage, budget == &ai().MilSpend ? 0 : 100) << m;
        }
    EXPECT_TRUE(log.contains("Global Military Usage:", AIChannel));
    EXPECT_TRUE(log.contains("Ended InitializeAdvancedEconomics", AIChannel));

    f->ChangeResource(food->UID, 1000000);
    ASSERT_TRUE(ai().InitializeAdvancedEconomics(*f));
    EXPECT_EQ(f->GetCurrentConversionPercentage(grain->UID), 0);
}
