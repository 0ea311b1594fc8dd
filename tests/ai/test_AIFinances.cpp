// The computer player's finances, commerce and structures under the
// advanced economy: what a budget buys, the market buy percentages, the
// phases' gates, the purchases within the capital budget and the
// production structures begun.
#include <gtest/gtest.h>

#include <climits>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factionmods/MarketWorld.h"
#include "factions/ProductionWorld.h"
#include "foundation/UAssetRecords.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"

namespace {

constexpr int32_t Iron = 2, Coal = 3, Grain = 22;

// The turn on which the faction's staggered phase falls.
void scheduleFor(TFaction& f, const char* phase) {
    for (int32_t turn = 1; turn <= 4; ++turn) {
        f.Game->Turn = turn;
        if (IsScheduledTurn(f, 4, phase)) return;
    }
}

}  // namespace

// A purchase never costs more than the budget, whatever the amount asked:
// the amount is the budget divided by the price in 64 bits; a price of 0
// or below does not limit it.
TEST(AIFinancesRules, AffordableAmountDividesTheBudget) {
    struct Case {
        const char* what;
        int32_t amount, budget, price, bought;
    };
    const Case cases[] = {
        {"within the budget", 10, 100, 5, 10},
        {"held to the budget", 10, 100, 30, 3},
        {"one unit dearer than the budget", 10, 100, 101, 0},
        {"a product that wraps in 32 bits", INT_MAX, 1000, 70000, 0},
        {"a huge purchase", INT_MAX, INT_MAX, 2, INT_MAX / 2},
        {"a free merchandise", 40, 1, 0, 40},
        {"a negative price", 40, 1, -3, 40},
        {"nothing asked", 0, 100, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAIEngine::AffordableAmount(c.amount, c.budget, c.price), c.bought) << c.what;
}

// The base by the capital's class, the addition by the merchandise's:
// 105 at most (capital outside 3..6, merchandise of class 6).
TEST(AIFinancesRules, MarketBuyPercentages) {
    struct Case {
        int32_t capital, level, percent;
    };
    for (const Case& c : {Case{0, 0, 30}, Case{1, 6, 105}, Case{2, 2, 45}, Case{3, 3, 45},
                          Case{4, 4, 55}, Case{5, 5, 65}, Case{6, 1, 5}, Case{3, 7, 15}})
        EXPECT_EQ(TAIEngine::MarketBuyPercentage(c.capital, c.level), c.percent)
            << c.capital << " " << c.level;
}

namespace {

class AICommerce : public markettest::MarketTest {
protected:
    AICommerce() {
        load("0|4\r\n1|4\r\n");
        ors->NationalRegions.Add(0);
        world.addStructure(ors, 0, regiontest::Depot);
        ors->CalcTradeAreas();
        ors->SetAILevel(2);
        host = std::make_unique<THost>(world.game);
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    int32_t capitalBudget() { return ai().CivSpend.GetValue(AssetMercs().CapitalAsset); }
    std::unique_ptr<THost> host;
};

}  // namespace

// Needs are bought in order while the capital budget lasts: one whose
// single unit costs more than the budget is passed over and the next one
// tried; the budget falls by what was bought.
TEST_F(AICommerce, NeedsBoughtWithinTheCapitalBudget) {
    ves->ChangeResourceSold(0, Iron, 1000, -1, false);
    ves->ChangeResourceSold(0, Coal, 1000, -1, false);
    world.game->EcoModule->CalcTradeAreaTotals();
    world.game->EcoModule->SetWorldPrice(Iron, 500);
    world.game->EcoModule->SetWorldPrice(Coal, 4);
    ai().CivSpend.Add(AssetMercs().CapitalAsset, 100);
    TDoubleList needs;
    needs.Add(Iron, 10);
    needs.Add(Coal, 10);
    ai().BuyNeeds(*ors, needs);
    EXPECT_EQ(ors->GetTotalBuyRequests(Iron), 0);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 10);
    EXPECT_EQ(capitalBudget(), 60);
    // A need beyond counting buys what the rest pays for, and the spent
    // budget is gone.
    needs.Clear();
    needs.Add(Coal, INT_MAX);
    needs.Add(Iron, 1);
    ai().BuyNeeds(*ors, needs);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 25);
    EXPECT_FALSE(ai().CivSpend.ContainsKey(AssetMercs().CapitalAsset));
    EXPECT_EQ(ors->GetTotalBuyRequests(Iron), 0);
    // Without a budget nothing is bought.
    needs.Clear();
    needs.Add(Coal, 5);
    ai().BuyNeeds(*ors, needs);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 25);
}

// Economy mode 1 runs neither phase; a minor acts one turn in four, a
// major every turn. A run sets taxes and the market buy percentages (held
// at 100, what an order file may hold) even with no budget to buy.
TEST_F(AICommerce, GatesAndWhatARunSets) {
    Settings().rulEconomyMode = 1;
    EXPECT_TRUE(ai().HandleAdvancedFinances(*ors));
    EXPECT_TRUE(ai().HandleAdvancedCommerce(*ors));
    EXPECT_TRUE(AILogTexts(log).empty());

    Settings().rulEconomyMode = 2;
    ors->SetKind(1);
    int32_t runs = 0;
    for (int32_t turn = 1; turn <= 8; ++turn) {
        world.game->Turn = turn;
        log.clear();
        ai().HandleAdvancedFinances(*ors);
        runs += log.contains("Entering HandleAdvancedFinances (_HAF_)", AIChannel) ? 1 : 0;
    }
    EXPECT_EQ(runs, 2);

    ors->SetKind(0);
    for (int32_t m = 0; m < GameDB().Merchandises->Count(); ++m)
        ors->ResourceLevels.SetValue(m, 6, false, false);
    ors->ResourceLevels.SetValue(AssetMercs().CapitalAsset, 1, false, false);
    log.clear();
    EXPECT_TRUE(ai().HandleAdvancedCommerce(*ors));
    EXPECT_TRUE(log.contains("Ended HandleAdvancedCommerce", AIChannel));
    EXPECT_FALSE(log.contains("_HAC_ Want to Buy", AIChannel));
    // (Grain is no asset: its level is as the set-up left it.)
    EXPECT_EQ(ors->MarketReleasePercs.GetValue(Grain), 100);
    EXPECT_EQ(ors->MarketReleasePercs.Count(), GameDB().Merchandises->Count());
    EXPECT_TRUE(log.problems(1).empty());
}

namespace {

class AIStructures : public productiontest::ProductionWorld {
protected:
    AIStructures() {
        for (int32_t r = 0; r < RegionCount; ++r) {
            // A town of some size is a market outlet for what is built.
            addStructure(f, r, regiontest::City, 3);
            table().Update(r, 16);
        }
        f->SetAILevel(2);
        stock(100000);
        host = std::make_unique<THost>(game);
        scheduleFor(*f, "HandleAdvancedStructures");
        log.clear();
    }
    ~AIStructures() override { host.reset(); }
    TAIEngine& ai() { return *host->AIEngine; }
    // The structures besides the towns.
    int32_t begun() {
        int32_t n = 0;
        for (int32_t r = 0; r < RegionCount; ++r)
            if (const TRegion* record = f->Regions.Find(r)) n += record->Structures.Count() - 1;
        return n;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

// The first structure is begun whenever the faction can pay, even with an
// empty civilian budget; the next ones only within the budget, which they
// use up. One of each definition per run.
TEST_F(AIStructures, FirstWithoutBudgetTheRestWithin) {
    f->ChangeStrucPool(regiontest::GrainFields, 50);
    f->ChangeStrucPool(5, 50);  // timber camp
    const int32_t money = f->GetMoney();
    ASSERT_TRUE(ai().HandleAdvancedStructures(*f));
    EXPECT_EQ(begun(), 1);
    EXPECT_LT(f->GetMoney(), money);
    EXPECT_TRUE(log.contains("has initiated construction of a", AIChannel));

    for (int32_t m = 0; m < GameDB().Merchandises->Count(); ++m) ai().CivSpend.Add(m, 100000);
    ASSERT_TRUE(ai().HandleAdvancedStructures(*f));
    EXPECT_EQ(begun(), 3);
    EXPECT_LT(ai().CivSpend.GetValue(AssetMercs().MoneyAsset), 100000);

    // Off its turn, and under economy mode 1, nothing.
    f->Game->Turn += 1;
    log.clear();
    ASSERT_TRUE(ai().HandleAdvancedStructures(*f));
    f->Game->Turn -= 1;
    Settings().rulEconomyMode = 1;
    ASSERT_TRUE(ai().HandleAdvancedStructures(*f));
    EXPECT_EQ(begun(), 3);
    EXPECT_TRUE(AILogTexts(log).empty());
}
