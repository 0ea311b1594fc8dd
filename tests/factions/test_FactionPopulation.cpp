// The population of a faction's regions: averages and weighted sums, and
// under the advanced rules what it needs and buys from the faction's stock.
#include <gtest/gtest.h>

#include <map>

#include "factionmods/MarketWorld.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Checks a faction's population figures against numbers worked out by hand, then its market
// purchases against a slow reference. The fixture sets the rules and gives the three merchandises
// one kind and share; each test then places regions through region() and adjusts their records
// before asking the faction for results. Purchases are tested twice: small cases with known
// answers, and 200 generated ones in which plainPass() buys from the same offer and both usages
// must agree.
constexpr int32_t Grain = 22, Timber = 23, Horses = 24;

class FactionPopulation : public markettest::MarketTest {
protected:
    FactionPopulation() {
        Settings().rulSocialMode = 2;
        Settings().rulDiplomacyMode = 0;
        load("0|4\r\n1|4\r\n");
        // With one Kind, the three compete for the same need, and a PercentUse of 50 caps each at
        // about half of it. plainPass() has this 50 written into its cap, so the two must change
        // together.
        for (int32_t m : {Grain, Timber, Horses}) {
            merc(m).Kind = 0;
            merc(m).PercentUse = 50;
        }
    }
    // ORS owns the region with that many serviles, in its national list
    // when `national`.
    TRegionCmn& region(int32_t r, int32_t serviles, int32_t status, bool national) {
        TRegionCmn& c = world.common(r);
        c.Owner = ors;
        c.PopServiles = serviles;
        // Creates the record if the faction has none yet. Control and loyalty start at 100 so that
        // populations count in full until a test lowers one of them.
        TRegion* rec = ors->Regions.Fetch(r, true);
        rec->ColStatus = status;
        rec->Control = 100;
        rec->Loyalty = 100;
        if (national) ors->NationalRegions.Add(r);
        return c;
    }
};

TEST_F(FactionPopulation, AveragesOverTheNationalOrTheOwnedRegions) {
    // Being listed as national is not enough: the region also has to be owned. With no region left
    // to count, the average is 0 rather than a division by zero.
    ors->NationalRegions.Add(5);  // a region it does not own
    ors->Regions.Fetch(5, true);
    EXPECT_EQ(ors->GetAvgContentment(1), 0);
    region(0, 1000, 6, true).Contentment = 50;
    region(1, 3000, 6, true).Contentment = 90;
    region(2, 4000, 2, false).Contentment = 0;
    // Weighted by population: (1000 x 50 + 3000 x 90) / 4000 = 80. With argument 0 the owned but
    // not national region 2 joins in, and 320000 / 8000 = 40.
    EXPECT_EQ(ors->GetAvgContentment(1), 80);
    EXPECT_EQ(ors->GetAvgContentment(0), 40);
    // Shares: every region weighs the same.
    world.common(0).EthnicShares.Add(3, 90);
    world.common(2).ReligionShares.Add(1, 60);
    // 90 in one of three owned regions gives 30, although their populations differ. The religion
    // share below sits in region 2, which the national average does not see.
    EXPECT_EQ(ors->GetAvgEthnicPerc(3, 0), 30);
    EXPECT_EQ(ors->GetAvgReligionPerc(1, 1), 0);
    EXPECT_EQ(ors->GetAvgSocialPerc(0, 1), 100);
    EXPECT_EQ(ors->GetAvgSocialPerc(6, 1), 0);
}

TEST_F(FactionPopulation, WeightedAndRecruitablePopulations) {
    region(0, 1000, 6, true);
    region(1, 1000, 5, false);
    region(2, 1000, 2, false);
    ors->Regions.Fetch(1, false)->Control = 50;
    // Control scales each region: 1000 + 500 + 1000, region 1 being held at 50. The 500 of the
    // next call is region 1 alone.
    EXPECT_EQ(ors->GetWeightedPopulation(false, false, false, false, true), 2500);
    EXPECT_EQ(ors->GetWeightedPopulation(true, false, true, false, true), 500);
    std::array<int32_t, 6> classes{};
    EXPECT_EQ(ors->GetClassPopulations(classes, false, false, true, false, true), 1500);
    EXPECT_EQ(classes[0], 1500);
    // 1000 x 80 % + 500 x 20 % + 1000 x 15 %.
    EXPECT_EQ(ors->GetRecruitablePop(), 1050);
    // Loyalty 0 or control 0 leaves a region out.
    ors->Regions.Fetch(0, false)->Loyalty = 0;
    ors->Regions.Fetch(2, false)->Control = 0;
    // Only region 1 is left: 1000 serviles at control 50 make 500, of which 20 % can be recruited.
    EXPECT_EQ(ors->GetRecruitablePop(), 100);
}

TEST_F(FactionPopulation, ContentmentOfTheNationalRegions) {
    region(0, 10, 6, true).Contentment = 99;
    region(1, 10, 6, true).Contentment = 40;
    region(2, 10, 2, false).Contentment = 40;
    ors->ChangeContentment(5, false);
    // 99 + 5 stops at the ceiling of 100. Region 2 keeps its 40 because it is owned but not
    // national.
    EXPECT_EQ(world.common(0).Contentment, 100);
    EXPECT_EQ(world.common(1).Contentment, 45);
    EXPECT_EQ(world.common(2).Contentment, 40);
    EXPECT_EQ(world.common(1).ContentmentChange, 5);
    // 150 / 100: 1 or 2, drawn per region.
    rollAlways(30);
    // With true the amount is in hundredths: 1 for certain and a 50 % chance of another. The fixed
    // roll of 30 falls within that chance, so 45 becomes 47.
    ors->ChangeContentment(150, true);
    EXPECT_EQ(world.common(1).Contentment, 47);
}

TEST_F(FactionPopulation, PurchasesInStepsOfFive) {
    const struct {
        int32_t need, percentUse;
        std::vector<std::pair<int32_t, int32_t>> stocks;
        std::vector<int32_t> bought;
    } cases[] = {
        {12, 100, {{Grain, 25}}, {12}},  // 5, 5 and 2
        {30, 50, {{Grain, 100}, {Timber, 100}}, {15, 15}},
        {24, 50, {{Grain, 100}}, {15}},                  // a share of 12 ends at 15
        {30, 50, {{Grain, 5}, {Timber, 100}}, {4, 15}},  // 80 % of 5 offered
    };
    Settings().rulEconomyMode = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        for (int32_t m : {Grain, Timber}) merc(m).PercentUse = c.percentUse;
        ors->ResourceStock.Clear();
        ors->MarketReleasePercs.Clear();
        for (const auto& [m, amount] : c.stocks) {
            ors->ResourceStock.Add(m, amount);
            // The 100 is above what the market accepts: the purchase lowers it to 80, which the
            // last check of the loop reads back. That is why 5 grain offer only 4.
            ors->MarketReleasePercs.Add(m, 100);
        }
        ors->NationalNeeds = {c.need, 0, 0};
        ors->ColonialNeeds = {};
        ors->CalcPopBuyAllMarkets(0);
        for (size_t i = 0; i < c.stocks.size(); ++i)
            EXPECT_EQ(ors->NationalMarketUsage.GetValue(c.stocks[i].first), c.bought[i]) << i;
        EXPECT_EQ(ors->MarketReleasePercs.GetValue(Grain), 80);
    }
    // A missing release percentage offers 40 % and is stored.
    ors->MarketReleasePercs.Clear();
    ors->ResourceStock.Clear();
    ors->ResourceStock.Add(Grain, 10);
    ors->NationalNeeds = {100, 0, 0};
    ors->CalcPopBuyAllMarkets(0);
    // 40 % of the 10 in stock; the share of 50 is far from reached, so the offer is the limit.
    EXPECT_EQ(ors->NationalMarketUsage.GetValue(Grain), 4);
    EXPECT_EQ(ors->MarketReleasePercs.GetValue(Grain), 40);
    // Tribes, and other rules, buy nothing.
    ors->SetKind(3);
    ors->CalcPopBuyAllMarkets(0);
    // The earlier grain entry is gone too, so the call empties the usage even when nothing is
    // bought.
    EXPECT_EQ(ors->NationalMarketUsage.Count(), 0);
}

// The rounds as written, one step of one merchandise at a time.
void plainPass(std::vector<std::array<int32_t, 3>>& offer, std::array<int32_t, 3> needs,
               std::map<int32_t, int32_t>& usage, const std::array<int32_t, 3>& shareBase) {
    std::array<int32_t, 3> left = needs;
    for (bool bought = true; bought;) {
        bought = false;
        // Runs from the last merchandise to the first, and the order shows in the result when a
        // need runs out. With a need of 24, ample stocks and two merchandises of one kind capped
        // at 12, the later one buys 5, 5 and 4, the earlier one 5 and 5.
        for (size_t j = offer.size(); j-- > 0;) {
            auto& [m, k, amount] = offer[j];
            if (amount < 1) continue;
            const int32_t t = RoundHalfEven(50.0 * shareBase[k] / 100);
            // The cap is tested before the step, not after it, so usage can pass it by up to 4: at
            // 10 of 12 another 5 are still bought.
            if (usage[m] >= t || left[k] <= 0) continue;
            const int32_t step = std::min({5, amount, left[k], t});
            left[k] -= step;
            amount -= step;
            usage[m] += step;
            bought = true;
        }
    }
}

TEST_F(FactionPopulation, QuickRoundsBuyWhatTheRoundsAsWrittenBuy) {
    Settings().rulEconomyMode = 2;
    // Gives the second need a supplier of its own, while grain and horses still compete for the
    // first.
    merc(Timber).Kind = 1;
    uint32_t seed = 12345;
    auto next = [&](int32_t n) {
        // A fixed seed and wrapping unsigned arithmetic repeat the same trials on each run, so the
        // trial number in a failure is enough to reproduce it.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int32_t trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        const std::array<int32_t, 3> national{next(3000), next(50), 0};
        const std::array<int32_t, 3> colonial{next(500), next(2000), 0};
        std::vector<std::array<int32_t, 3>> offered;
        ors->ResourceStock.Clear();
        ors->MarketReleasePercs.Clear();
        for (int32_t m : {Grain, Timber, Horses}) {
            const int32_t stock = next(4000) + 1;
            ors->ResourceStock.Add(m, stock);
            ors->MarketReleasePercs.Add(m, 80);
            offered.push_back({m, merc(m).Kind, RoundHalfEven(stock * 0.8)});
        }
        ors->NationalNeeds = national;
        ors->ColonialNeeds = colonial;
        ors->CalcPopBuyAllMarkets(0);
        std::map<int32_t, int32_t> nat, col;
        // National buyers go first and colonial ones get the remainder of the same offer; swapping
        // the two calls would change the expected figures whenever stock is short.
        plainPass(offered, national, nat, national);
        plainPass(offered, colonial, col, colonial);
        for (int32_t m : {Grain, Timber, Horses}) {
            EXPECT_EQ(ors->GetMarketUsage(m, -1, true, false), nat[m]);
            EXPECT_EQ(ors->GetMarketUsage(m, -1, false, true), col[m]);
        }
    }
}

TEST_F(FactionPopulation, NeedsTariffsAndSatisfaction) {
    Settings().rulEconomyMode = 2;
    Settings().PopNeedsGoodsMatrix[0][0][5] = 1;  // each national servile needs one food
    Settings().PopNeedsGoodsMatrix[0][1][2] = 4;  // four colonial serviles one good
    region(0, 40, 6, true);
    region(1, 40, 2, false);
    // Tariff efficiency: VES's trade factor 100 - ORS's 100 / 2 + modifier.
    ors->FM_SetFacModValue(162, -1, -25);
    EXPECT_EQ(ors->GetTariffEfficiency(), 25);
    ors->CalcPopConsumption();
    // The 40 national serviles need 40 food, and the efficiency of 25 % moves 10 of it to the
    // tariff needs. The colonial need is 40 / 4 = 10 goods.
    EXPECT_EQ(ors->NationalNeeds[0], 30);
    EXPECT_EQ(ors->TariffNeeds[0], 10);
    EXPECT_EQ(ors->ColonialNeeds[1], 10);
    EXPECT_EQ(ors->ClassNeeds[0][0], 30);
    EXPECT_EQ(ors->GetFoodsSatisfaction(Grain), 4);
    // The contentment of a satisfied food, the value of what was bought.
    merc(Grain).Contentment = 120;
    ors->NationalMarketUsage.Clear();
    ors->NationalMarketUsage.Add(Grain, 4);
    ors->NationalMarketUsage.Add(Timber, 3);
    std::array<int32_t, 3> content{}, value{};
    ors->GetNationalMarketValues(content, value);
    EXPECT_EQ(content[0], 120 + 0);  // timber's 3 fall short of its 4
    // Value counts whatever was bought, so timber adds its 3 units here even though it adds no
    // contentment.
    EXPECT_EQ(value[0], 4 * world.game->EcoModule->GetWorldPrice(Grain) +
                            3 * world.game->EcoModule->GetWorldPrice(Timber));
    // The tariff can make the efficiency 0; never below.
    ors->SetTaxLevel(taxTariff, 100);
    EXPECT_EQ(ors->GetTariffEfficiency(), 0);
    // Without the social rules nobody needs anything.
    Settings().rulSocialMode = 1;
    ors->CalcPopConsumption();
    // The 30 from the earlier call is overwritten, not kept.
    EXPECT_EQ(ors->NationalNeeds[0], 0);
}

}  // namespace
