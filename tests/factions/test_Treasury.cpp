// The faction's treasury: stock rules, paying and receiving under the
// inflation floor, a refused payment, the per-merchandise settings and the
// capital's business investment. Merchandise indexes are the demo's: money
// 0, capital 1, goods 4, inflation 8, diplomats 9, VP 11, build days 19,
// engagement points 20, foreign entry 21; 22 and 23 have conversion limits.
#include "factionmods/UEconomy.h"
#include "factions/DiploWorld.h"

using namespace diplotest;

namespace {

class Treasury : public DiploWorld {
protected:
    // The tests keep this pointer in k; it is the Keshan faction of the demo world, looked up by
    // its tag.
    TFaction* f() const { return tag("KSH"); }
};

enum : int32_t { mMoney = 0, mCapital = 1, mGoods = 4, mInflation = 8, mVP = 11, mDays = 19 };

}  // namespace

TEST_F(Treasury, StockRules) {
    TFaction* k = f();
    k->SetResource(mGoods, 5);
    // 5 - 5 = 0 removes the pair instead of keeping a zero, so a missing key and an empty stock
    // mean the same thing.
    k->ChangeResource(mGoods, -5);
    EXPECT_FALSE(k->ResourceStock.ContainsKey(mGoods));
    k->ChangeResource(mGoods, -3);  // no pair is made for a loss
    EXPECT_FALSE(k->ResourceStock.ContainsKey(mGoods));
    k->SetResource(mVP, 3);
    // VP may go below zero, 3 - 5 = -2, where goods simply lose their pair.
    k->ChangeResource(mVP, -5);
    EXPECT_EQ(k->GetResource(mVP), -2);
    // The floor of -90 holds on both ways in: SetResource cuts -120 to it, and ChangeResource
    // stops there on the way from 0 to -200.
    k->SetResource(mInflation, -120);
    EXPECT_EQ(k->GetResource(mInflation), -90);
    k->SetResource(mInflation, 0);
    k->ChangeResource(mInflation, -200);
    EXPECT_EQ(k->GetResource(mInflation), -90);
    // The stock is brought to the largest int32_t, then 10 more must leave it there; a plain
    // addition would overflow.
    k->ChangeResource(mMoney, 2147483647);
    k->ChangeResource(mMoney, 10);
    EXPECT_EQ(k->GetResource(mMoney), 2147483647);
    // Indexes outside the merchandise list are refused.
    log.clear();
    k->SetResource(999, 5);
    k->ChangeResource(-1, 5);
    EXPECT_FALSE(k->ResourceStock.ContainsKey(999));
    EXPECT_TRUE(log.contains("TFaction.SetResource"));
    EXPECT_TRUE(log.contains("TFaction.ChangeResource"));
    // Engagement points read 0 while the rule is off.
    k->SetResource(20, 7);
    // The 7 is stored before the rule is switched off, so the 0 comes from the reading and not
    // from an empty stock.
    Settings().rulEngagementPts = 0;
    EXPECT_EQ(k->GetResource(20), 0);

    // This test puts no build days in stock, yet 7 of them count as available. Asking for 0 goods
    // succeeds without a pair, asking for 1 does not.
    EXPECT_TRUE(k->HasResource(mDays, 7));
    EXPECT_TRUE(k->HasResource(mGoods, 0));
    EXPECT_FALSE(k->HasResource(mGoods, 1));
}

TEST_F(Treasury, PayingAndReceivingMerchandiseLists) {
    TFaction* k = f();
    k->SetResource(mMoney, 100);
    k->SetResource(mInflation, -88);
    TDoubleList cost;
    cost.Add(mMoney, 40);
    // Inflation in a cost is added to the faction's own, while money is taken away: 100 - 40 = 60,
    // and -88 - 5 = -93 is held at -90.
    cost.Add(mInflation, -5);
    EXPECT_TRUE(k->PayResources(cost));
    EXPECT_EQ(k->GetResource(mMoney), 60);
    EXPECT_EQ(k->GetResource(mInflation), -90);  // added, held at the floor
    cost.Add(mGoods, 1);
    // Goods are the one item that cannot be met. The money still reads 60 afterwards, so the list
    // is checked as a whole before anything is taken.
    EXPECT_FALSE(k->PayResources(cost));
    EXPECT_EQ(k->LastFailingMerchandise, mGoods);
    EXPECT_EQ(k->GetResource(mMoney), 60);
    TDoubleList gain;
    gain.Add(mGoods, 3);
    k->AddResources(gain);
    EXPECT_TRUE(k->CanPayResources(cost));
    // A successful check resets the failing index to -1, so the goods of the refusal above do not
    // linger.
    EXPECT_EQ(k->LastFailingMerchandise, -1);
}

TEST_F(Treasury, PayAssetsUnderTheInflationFloor) {
    TFaction* k = f();
    struct Case {
        const char* name;
        int32_t inflation, costInflation;
        bool pending;
        int32_t inflationAfter, pendingAfter;
    };
    // The flag chooses where the cost's inflation goes: into the current inflation (10 + 3 = 13;
    // -89 - 5 held at -90) or into PendingInflation, with the current value left as it was. The
    // last case expects the pending amount to stay the full -5.
    const Case cases[] = {
        {"paying adds inflation", 10, 3, false, 13, 0},
        {"pending inflation", 10, 3, true, 10, 3},
        {"held at the floor", -89, -5, false, -90, 0},
        {"pending held at the floor", -89, -5, true, -89, -5},
    };
    for (const Case& c : cases) {
        // The cases share one faction, so the pending amount of the previous case has to be
        // emptied first.
        k->PendingInflation = 0;
        k->SetMoney(100);
        k->SetInflation(c.inflation);
        TAssets cost;
        cost.Money = 30;
        cost.Inflation = c.costInflation;
        EXPECT_TRUE(k->PayAssets(cost, 0, false, c.pending)) << c.name;
        EXPECT_EQ(k->GetMoney(), 70) << c.name;
        EXPECT_EQ(k->GetInflation(), c.inflationAfter) << c.name;
        EXPECT_EQ(k->PendingInflation, c.pendingAfter) << c.name;
    }
    // A refused payment pays nothing and says so.
    k->SetMoney(20);
    k->SetVP(10);
    TAssets dear;
    dear.Money = 30;
    // The VP alone would be affordable, 4 out of 10; they must stay untouched because the money
    // falls short.
    dear.VP = 4;
    log.clear();
    EXPECT_FALSE(k->PayAssets(dear, 0, false, false));
    EXPECT_EQ(k->GetMoney(), 20);
    EXPECT_EQ(k->GetVP(), 10);
    EXPECT_TRUE(log.contains("TFaction.PayAssets"));
    EXPECT_TRUE(log.contains("[Error    ]"));
    // Unchecked, the same cost is paid.
    EXPECT_TRUE(k->PayAssets(dear, 0, true, false));
    // 20 - 30 ends at 0 and not at -10, while the VP are charged in full: 10 - 4 = 6.
    EXPECT_EQ(k->GetMoney(), 0);
    EXPECT_EQ(k->GetVP(), 6);
}

TEST_F(Treasury, SettingsPerMerchandiseAndBusinessInvestment) {
    TFaction* k = f();
    const TMerchandise* m23 = GameDB().Merchandises->At(23);
    ASSERT_NE(m23, nullptr);
    EXPECT_EQ(m23->MaxConversionPerc, 10);
    // Before anything is set the percentage reads 5; the 8 set next stays within the maximum of
    // 10.
    EXPECT_EQ(k->GetCurrentConversionPercentage(23), 5);
    k->SetCurrentConversionPercentage(23, 8);
    EXPECT_EQ(k->GetCurrentConversionPercentage(23), 8);
    k->ChangeIntrinsicProdCoeff(mGoods, 20);
    k->ChangeIntrinsicProdCoeff(mGoods, -20);
    EXPECT_EQ(k->GetIntrinsicProdCoeff(mGoods), 0);
    struct Case {
        int32_t capital, investment;
    };
    // The values sit on the edges of the steps: 1499 yields nothing and 1500 is the first to
    // yield, 2000 still belongs to the lower step and 2001 to the next.
    for (const Case c : {Case{1499, 0}, Case{1500, 75}, Case{2000, 75}, Case{2001, 100},
                         Case{15000, 1000}, Case{15099, 1500}}) {
        k->SetCapital(c.capital);
        EXPECT_EQ(k->GetBusinessInvestment(), c.investment) << c.capital;
    }
    // Affordability against the projected balance.
    k->ProjectedBalance.Clear();
    // Cleared first, the balance holds only these 50 of money: a cost equal to the balance is
    // affordable, one more is not.
    k->ProjectedBalance.Add(mMoney, 50);
    TAssets cost;
    cost.Money = 50;
    EXPECT_TRUE(k->CanAffordFromBalance(cost));
    cost.Money = 51;
    EXPECT_FALSE(k->CanAffordFromBalance(cost));

    // Intrinsic production of goods: base max(10 - 100 div 20, round(10 / 2)).
    Settings().rulEconomyMode = 2;
    GameDB().Merchandises->At(mGoods)->IntrinsicProdCoeff = 20;
    // Ten national regions make both arms of the base equal: 10 - 5 = 5 and round(10 / 2) = 5. A
    // coefficient of 20, read as a percentage, turns that into 1.
    for (int32_t r = 0; r < 10; ++r) k->NationalRegions.Add(r);
    k->SetResource(mGoods, 100);
    EXPECT_EQ(k->GetIntrinsicProd(mGoods), 1);
    TDoubleList prods;
    k->GetIntrinsicProds(prods);
    EXPECT_EQ(prods.GetValue(mGoods), 1);
}

// Tradable stocks are worth their world price.
TEST_F(Treasury, TradableStocksAtTheWorldPrice) {
    TFaction* k = f();
    // Other tradable stocks would add to the total, so goods must be the only pair left.
    k->ResourceStock.Clear();
    k->SetResource(mGoods, 10);
    ASSERT_TRUE(GameDB().Merchandises->At(mGoods)->CanTrade);
    if (!game->EcoModule) game->EcoModule = std::make_unique<TEcoModule>(game);
    const int32_t base = GameDB().Merchandises->At(mGoods)->Price;
    // With no world price set in this test, the price of the merchandise's definition is used.
    // Setting one below raises the value by 3 for each of the 10 goods.
    EXPECT_EQ(k->GetTradableStockValue(), 10 * base);
    game->EcoModule->SetWorldPrice(mGoods, base + 3);
    EXPECT_EQ(k->GetTradableStockValue(), 10 * (base + 3));
}
