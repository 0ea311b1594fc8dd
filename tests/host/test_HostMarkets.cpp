// The national and colonial markets, merchandise conversion and wastage,
// and the conversion percentages a player orders.
#include <gtest/gtest.h>

#include "factionmods/MarketWorld.h"
#include "foundation/UGlobClasses.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

constexpr int32_t Money = 0, Iron = 2, Grain = 22, Horses = 24;

class HostMarkets : public markettest::MarketTest {
protected:
    HostMarkets() {
        Settings().rulSocialMode = 2;
        Settings().rulDiplomacyMode = 0;
        load("0|4\r\n1|4\r\n");
        host = std::make_unique<THost>(world.game);
        for (TFaction* f : {ors, ves})
            for (int32_t a = 0; a < 22; ++a) f->SetAssetStock(a, 0);
        // ORS holds its capital, region 0, with 1000 serviles.
        TRegionCmn& c = world.common(0);
        c.Owner = ors;
        c.PopServiles = 1000;
        TRegion* r = ors->Regions.Fetch(0, true);
        r->ColStatus = 6;
        r->Control = 100;
        r->Loyalty = 100;
        ors->NationalRegions.Add(0);
        ors->Capitals.Add(0, 1);
    }
    ~HostMarkets() override { host.reset(); }
    void stock(int32_t m, int32_t atStart, int32_t now) {
        ors->TurnStartStock.SetValue(m, atStart, false, false);
        ors->SetResource(m, now);
    }
    std::unique_ptr<THost> host;
};

TEST_F(HostMarkets, SalesAreTaxedAndPaidIntoCapital) {
    // Every servile needs a tenth of a luxury: 100 horses, all of which are
    // offered (80 % of 200) and bought; by the market only 50 are left.
    Settings().PopNeedsGoodsMatrix[0][2][5] = 10;
    merc(Horses).Kind = 2;
    merc(Horses).PercentUse = 100;
    merc(Horses).Price = 10;
    ors->MarketReleasePercs.Add(Horses, 80);
    stock(Horses, 200, 50);
    ors->FM_SetFacModValue(190, -1, 30);
    ors->FM_SetFacModValue(188, -1, 60);
    ors->SetTaxLevel(taxCorporate, 10);
    ors->SetTaxLevel(taxExcise, 20);
    ASSERT_TRUE(host->CheckNational_Colonial_Markets());
    // 50 sold for 500: market tax 50 and luxury tax 100 on the gross; the
    // capital gets 500 - 50 = 450 less 20 % of it.
    EXPECT_EQ(ors->GetResource(Horses), 0);
    EXPECT_EQ(ors->GetMoney(), 150);
    EXPECT_EQ(ors->GetCapital(), 360);
    EXPECT_EQ(ors->History.GetOverTurnsData(1012, world.game->Turn), 50);
    EXPECT_EQ(ors->History.GetOverTurnsData(1011, world.game->Turn), 150);
    ASSERT_GT(ors->Events.Count(), 0);
    bool taxes = false;
    for (int32_t i = 0; i < ors->Events.Count(); ++i)
        taxes = taxes || ors->Events.Get(i)->Title == "strNationalMarketTaxesResult";
    EXPECT_TRUE(taxes);
    // An order for a merchandise no longer held disappears.
    ors->SetResource(Horses, 0);
    ors->ResourceStock.Clear();
    ASSERT_TRUE(host->CheckNational_Colonial_Markets());
    EXPECT_EQ(ors->NationalMarketUsage.Count(), 0);
    // With other social rules nothing happens.
    Settings().rulSocialMode = 1;
    ors->SetMoney(0);
    stock(Horses, 200, 200);
    ASSERT_TRUE(host->CheckNational_Colonial_Markets());
    EXPECT_EQ(ors->GetResource(Horses), 200);
    EXPECT_EQ(ors->GetMoney(), 0);
}

TEST_F(HostMarkets, ConversionTakesWhatIsHeldAtTheWorldPrice) {
    merc(Iron).ConvertToMerc = Money;
    merc(Iron).MaxConversionPerc = 20;
    merc(Iron).Price = 7;
    ors->SetCurrentConversionPercentage(Iron, 10);
    const struct {
        int32_t atStart, now, iron, money;
    } cases[] = {
        {50, 50, 45, 35},  // 5 taken, 35 money
        {50, 3, 0, 21},    // the turn-start stock asks 5, only 3 are left
        {1, 1, 1, 0},      // a stock of 1 is never converted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        stock(Iron, c.atStart, c.now);
        ors->SetMoney(0);
        ASSERT_TRUE(host->CheckMerchandisesConversion());
        EXPECT_EQ(ors->GetResource(Iron), c.iron);
        EXPECT_EQ(ors->GetMoney(), c.money);
    }
    EXPECT_TRUE(log.contains(ors->GetName() + " Converted 5", HostChannel));
    // A target naming no merchandise converts nothing.
    merc(Iron).ConvertToMerc = 999;
    stock(Iron, 50, 50);
    ASSERT_TRUE(host->CheckMerchandisesConversion());
    EXPECT_EQ(ors->GetResource(Iron), 50);
    // A tutorial game changes nothing.
    merc(Iron).ConvertToMerc = Money;
    world.game->IsTutorial = true;
    ASSERT_TRUE(host->CheckMerchandisesConversion());
    EXPECT_EQ(ors->GetResource(Iron), 50);
}

TEST_F(HostMarkets, WastageAboveFourStorageUnits) {
    merc(Grain).AIStockpileCoeff = 50;  // a storage unit of 50 at scale 100
    merc(Grain).CanTrade = true;
    merc(Grain).Immaterial = false;
    const struct {
        int32_t stock, after;
    } cases[] = {
        {199, 199},  {200, 190},  // 5 % at four units
        {260, 234},               // 10 % a unit more
        {950, 200},               // 16 units over: 80 % would reach below 200
        {1150, 200},              // 20 units over would take it all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        stock(Grain, c.stock, c.stock);
        ASSERT_TRUE(host->CheckMerchandisesWastage());
        EXPECT_EQ(ors->GetResource(Grain), c.after);
    }
    merc(Grain).CanTrade = false;
    stock(Grain, 1000, 1000);
    ASSERT_TRUE(host->CheckMerchandisesWastage());
    EXPECT_EQ(ors->GetResource(Grain), 1000);
}

TEST_F(HostMarkets, OrderedConversionPercentagesAreClamped) {
    merc(Grain).MaxConversionPerc = 30;
    auto orders = TFaction::CreateForLoad(world.game->Factions.get(), -1);
    orders->SetText(78, "22|500|2|-3|999|10|");
    ors->MergeOrdersFrom(*orders);
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Grain), 30);
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Iron), 0);
    EXPECT_EQ(ors->GetText(78), "22|30|2|0|");
    EXPECT_TRUE(log.contains("Conversion percentage out of range clamped", 1));
    EXPECT_TRUE(log.contains("Conversion of no merchandise dropped", 1));
}

}  // namespace

namespace {

// VES grain fields in the ORS heartland: 10 grain at 10 a turn are worth 100.
TEST_F(HostMarkets, TaxingForeignInvestmentMayAngerTheInvestor) {
    Settings().rulDiplomacyMode = 1;
    StrucDefs().Get(regiontest::GrainFields)->OutputGoods.Clear();
    StrucDefs().Get(regiontest::GrainFields)->OutputGoods.Add(Grain, 10);
    merc(Grain).Price = 10;
    ASSERT_NE(world.addStructure(ves, 0, regiontest::GrainFields), nullptr);
    world.table().Update(0, 16);
    TFaction* investor = nullptr;
    EXPECT_EQ(ors->GetForeignOwnedProduction(investor), 100);
    EXPECT_EQ(investor, ves);
    ors->FM_SetFacModValue(190, -1, 30);
    rollAlways(5);  // the die is always within the rate
    const struct {
        int32_t rate, money, relation;
        const char* message;
    } cases[] = {
        {9, 9, 0, "strTaxOnForeignInvestmentNorm"},    // 9 never angers
        {10, 10, -1, "strTaxOnForeignInvestmentBad"},  // 10 may
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ors->SetTaxLevel(taxCorporate, c.rate);
        ors->SetMoney(0);
        ors->Events.Clear();
        ves->Events.Clear();
        ASSERT_TRUE(host->CheckNational_Colonial_Markets());
        EXPECT_EQ(ors->GetMoney(), c.money);
        EXPECT_EQ(ves->GetRelationship(ors, false), c.relation);
        auto told = [&](const TFaction* f) {
            for (int32_t i = 0; i < f->Events.Count(); ++i)
                if (f->Events.Get(i)->Title == c.message) return true;
            return false;
        };
        EXPECT_TRUE(told(ors));
        EXPECT_EQ(told(ves), c.relation != 0);  // the anger is told to all
    }
}

}  // namespace
