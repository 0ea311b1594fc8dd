// The balance forecast's production sites and planned trades: what the
// working sites will pay and give, and the share of the standing orders the
// ministry's two percentages count as traded.
#include <gtest/gtest.h>

#include "factionmods/MarketWorld.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// ORS works iron fields (5 coal in, 10 iron out) in region 1, a collection
// point of trade area 0; a second, switched-off site stands beside them.
class SitesBalance : public markettest::MarketTest {
protected:
    static constexpr int32_t Capital = 1, Iron = 2, Coal = 3, Grain = 22;
    SitesBalance() {
        load("0|4\r\n1|4\r\n");
        TStrucDef& def = *StrucDefs().At(regiontest::GrainFields);
        def.Inputs = TAssets{};
        def.InputGoods.Clear();
        def.InputGoods.Add(Coal, 5);
        def.Outputs = TAssets{};
        def.OutputGoods.Clear();
        def.OutputGoods.Add(Iron, 10);
        TRegionCmn& region = *world.game->RegionCmns->Get(1);
        region.Development = 50;
        region.PopPeasants = 100;
        region.PopWorkers = 100;
        // Every efficiency of the site at 100 %: a capital region on a
        // railway (its own supply source), people at work as usual, the
        // rulers changing nothing.
        region.TransportLvl = 3;
        Settings().trsProdCoeffRailRoad = 50;
        Settings().rulSocialMode = 2;
        Settings().PopBhv_ProdNormal = 100;
        Settings().rulerChangeStrucsOutput = 0;
        ors->NationalRegions.Add(1);
        ors->Capitals.Add(1, 1);
        fields = world.addStructure(ors, 1, regiontest::GrainFields);
        idle = world.addStructure(ors, 1, regiontest::GrainFields);
        region.Owner = ors;
        fields->SetActive(true);
        idle->SetActive(false);
        ors->TradeAreaStates.Add(0, 3);
        ors->CollectionPoints.assign(1, {0, {}, {}});
        ors->CollectionPoints[0].Regions.Add(1);
        ors->SetResource(Coal, 20);
        world.game->EcoModule->SetWorldPrice(Iron, 7);
        world.game->EcoModule->SetWorldPrice(Grain, 4);
    }
    struct Balance {
        TDoubleList costs, gains, net;
    };
    Balance balance(bool prodSites, bool trades) {
        Balance b;
        ors->GetOverallBalance(b.costs, b.gains, b.net, false, true, false, prodSites, trades);
        return b;
    }
    static int32_t value(const TDoubleList& list, int32_t merc) {
        return list.ContainsKey(merc) ? list.GetValue(merc) : 0;
    }
    TStructure* fields = nullptr;
    TStructure* idle = nullptr;
};

}  // namespace

TEST_F(SitesBalance, TheWorkingSitesInputsAndEveryActiveSitesOutputs) {
    TDoubleList costs, gains, net;
    ASSERT_TRUE(fields && idle);
    ors->GetProdSitesEconomics(costs, gains, net, false);
    EXPECT_EQ(value(costs, Coal), 5);
    EXPECT_EQ(value(gains, Iron), 10);
    EXPECT_EQ(value(net, Coal), -5);
    EXPECT_EQ(value(net, Iron), 10);

    // Short of coal the site pays nothing, but it is still switched on:
    // its output is still counted.
    ors->SetResource(Coal, 2);
    costs.Clear(), gains.Clear(), net.Clear();
    ors->GetProdSitesEconomics(costs, gains, net, true);
    EXPECT_FALSE(costs.ContainsKey(Coal));
    EXPECT_EQ(value(gains, Iron), 10);
    // With the stocks, net adds them.
    EXPECT_EQ(value(net, Coal), 2);

    // The projection changes nothing: no stock paid, no site switched.
    EXPECT_EQ(ors->GetResource(Coal), 2);
    EXPECT_TRUE(fields->IsActive());
    EXPECT_FALSE(idle->IsActive());
}

TEST_F(SitesBalance, TheBalanceCountsTheSitesOnlyWithTheirFlag) {
    const Balance without = balance(false, false);
    EXPECT_EQ(ors->BalanceDetails.List(2).Count(), 0);
    EXPECT_EQ(ors->BalanceDetails.List(3).Count(), 0);
    const Balance with = balance(true, false);
    EXPECT_EQ(value(with.costs, Coal) - value(without.costs, Coal), 5);
    EXPECT_EQ(value(with.gains, Iron) - value(without.gains, Iron), 10);
    EXPECT_EQ(value(with.net, Coal) - value(without.net, Coal), -5);
    EXPECT_EQ(value(with.net, Iron) - value(without.net, Iron), 10);
    EXPECT_EQ(value(ors->BalanceDetails.List(2), Coal), 5);
    EXPECT_EQ(value(ors->BalanceDetails.List(3), Iron), 10);
}

TEST_F(SitesBalance, PlannedTradesAtTheMinistrysPercentages) {
    ASSERT_EQ(AssetMercs().CapitalAsset, Capital);
    ors->SetCapital(1000);
    ors->SellProposals.Add(entry(Iron, 30));
    ors->BuyRequests.Add(entry(Grain, 13));
    const Balance without = balance(false, false);
    const struct {
        int32_t percent, sold, bought;
    } cases[] = {
        {100, 30, 13},
        // 6.5 rounds to the even 6.
        {50, 15, 6},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        world.game->TransactionSellPercent = c.percent;
        world.game->TransactionBuyPercent = c.percent;
        const Balance b = balance(false, true);
        const TBalanceDetails& d = ors->BalanceDetails;
        // Purchases: the goods gained, the capital they cost at world price.
        EXPECT_EQ(value(d.List(4), Grain), c.bought) << c.percent;
        EXPECT_EQ(value(d.List(4), Capital), -4 * c.bought) << c.percent;
        EXPECT_EQ(value(b.gains, Grain) - value(without.gains, Grain), c.bought);
        // Sales: the goods leave (a cost), the capital comes (a negative
        // cost).
        EXPECT_EQ(value(d.List(5), Iron), c.sold) << c.percent;
        EXPECT_EQ(value(d.List(5), Capital), -7 * c.sold) << c.percent;
        EXPECT_EQ(value(b.costs, Iron) - value(without.costs, Iron), c.sold);
        EXPECT_EQ(value(b.net, Iron) - value(without.net, Iron), -c.sold);
        EXPECT_EQ(value(b.net, Capital) - value(without.net, Capital), 7 * c.sold - 4 * c.bought)
            << c.percent;
    }
}
