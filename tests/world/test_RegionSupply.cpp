// Regional stocks: capacity, decay, production over turns, excess decay,
// captured supply and harbours blockaded from a distance.
#include "SeaWorld.h"

using namespace seatest;

namespace {

class RegionSupply : public SeaWorld {
protected:
    RegionSupply() {
        // Capacities of plain land regions: the base and the development
        // term only.
        TSettings& st = Settings();
        st.supSSLNatSelf = 0;
        st.supSSLIfNatNotEnemy = 0;
        st.supSSLPerStrucWantH = 0;
        for (int32_t r = 0; r < RegionCount; ++r) common(r).Development = 0;
        relate(Keshan, Orvali, 50);
        relate(Keshan, Tamrik, -50);
    }
};

}  // namespace

TEST_F(RegionSupply, CapacityRoundsTheDevelopmentCoefficientFirst) {
    common(Kettle).Development = 10;
    EXPECT_EQ(table().GetSupplyCapacity(Hollin, 0, faction(Keshan)), 5);
    for (auto [perDev, expected] : {std::pair{250, 5 + 10 * 2}, {350, 5 + 10 * 4}, {300, 35}}) {
        Settings().supSSLPerDevH = perDev;
        EXPECT_EQ(table().GetSupplyCapacity(Kettle, 0, faction(Keshan)), expected) << perDev;
    }
    // Water: the naval base with the pillage term, never below the minimum.
    common(Greywater).Forage = 1;
    EXPECT_EQ(table().GetSupplyCapacity(Greywater, 0, faction(Keshan)), 5000 - 40);
    Settings().supSSLNavBase = 3;
    EXPECT_EQ(table().GetSupplyCapacity(Greywater, 1, faction(Keshan)), 5);
}

TEST_F(RegionSupply, DecayGrowsForHumansAndFollowsTheShare) {
    Settings().supSSLLandBase = 100;  // capacity 100 in Kettle
    build(Keshan, Kettle, StCity);
    record(Keshan, Kettle)->SetLoyalty(50);
    TFaction* k = faction(Keshan);
    struct Case {
        int32_t stock, ai, expected;
    };
    // 400: 300 > 100 once (then 300 - 2 x 100 = 100); 600: 500, 300, 0.
    for (const Case c : {Case{100, 0, 0}, {400, 0, 25}, {600, 0, 30}, {600, 2, 20}}) {
        k->SetAILevel(c.ai);
        common(Kettle).SetSupplyStock(c.stock);
        EXPECT_EQ(table().GetSupplyDecay(Kettle, 0, k), c.expected) << c.stock << " ai " << c.ai;
    }
    // A friendly group holding as much as the region: the owner's share is
    // half, and so is its rate.
    k->SetAILevel(0);
    common(Kettle).SetSupplyStock(200);
    TGroup* ally = army(Orvali, Kettle, MarineCompany);
    setSupply(*ally, 200);
    EXPECT_EQ(table().GetFriendlyStocks(Kettle, 0, k), 400);
    EXPECT_EQ(table().GetOwnStocks(Kettle, 0, k), 200);
    EXPECT_EQ(table().GetSupplyDecay(Kettle, 0, k), 12);  // 25 x 0.5, half to even
}

// A capacity of 0 or less keeps nothing and ends at once, whatever the
// stocks (the rate's growth would otherwise never end).
TEST_F(RegionSupply, ZeroOrNegativeCapacityGivesNoDecay) {
    TSettings& st = Settings();
    st.supSSLLandBase = 0;
    st.supSSLMinimum = 0;
    build(Keshan, Kettle, StCity);
    common(Kettle).SetSupplyStock(500);
    EXPECT_EQ(table().GetSupplyCapacity(Kettle, 0, faction(Keshan)), 0);
    EXPECT_EQ(table().GetSupplyDecay(Kettle, 0, faction(Keshan)), 0);
    // Negative capacity and no stocks at all: no share is divided out.
    st.supSSLMinimum = -50;
    common(Kettle).Forage = 1;
    common(Kettle).SetSupplyStock(0);
    EXPECT_LT(table().GetSupplyCapacity(Kettle, 0, faction(Keshan)), 0);
    EXPECT_EQ(table().GetSupplyDecay(Kettle, 0, faction(Keshan)), 0);
}

// Three turns of a depot: production, the decay of the excess over twelve
// times the want, then capture by an enemy without a group there.
TEST_F(RegionSupply, ThreeTurnsOfProductionDecayAndCapture) {
    build(Keshan, Saltreach, StCity);
    build(Keshan, Saltreach, StDepot);
    record(Keshan, Saltreach)->SetLoyalty(50);  // loyalty factor 100 %
    TRegionCmn& r = common(Saltreach);
    ASSERT_EQ(r.Owner, faction(Keshan));
    r.SetSupplyStock(60);
    EXPECT_EQ(table().GetStrucWant(Saltreach, 0), 2);

    std::vector<std::pair<int32_t, int32_t>> seen;
    for (int turn = 1; turn <= 2; ++turn) {
        table().AddSupplyProduction();
        table().DecayStockExcess(Saltreach);
        seen.emplace_back(r.SupplyStock, r.AmmoStock);
    }
    // 60 + 4 = 64, excess 40 loses 10; 54 + 4 = 58, excess 34 loses 8.5,
    // rounded to 8. Ammunition (2 a turn) wants nothing and decays by 10 %
    // of its excess: 0.2 and 0.4 round to nothing.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{54, 2}, {50, 4}}));

    relate(Tamrik, Keshan, -50);
    record(Tamrik, Saltreach);
    table().OnCaptureSupply(Tamrik, Saltreach);
    EXPECT_EQ(r.SupplyStock, 5);
    EXPECT_EQ(r.AmmoStock, 0);

    // Production waits for the rule: with "rulSupply" 1 nothing is added.
    Settings().rulSupply = 1;
    table().AddSupplyProduction();
    EXPECT_EQ(r.SupplyStock, 5);
}

TEST_F(RegionSupply, CaptureNeedsAnEnemyOwnerAndAGroupTakesItsShare) {
    build(Keshan, Saltreach, StCity);
    common(Saltreach).SetSupplyStock(80);
    record(Orvali, Saltreach);
    table().OnCaptureSupply(Orvali, Saltreach);
    EXPECT_EQ(common(Saltreach).SupplyStock, 80);
    EXPECT_TRUE(log.contains("No exclusive structure owner or owner is not an enemy in Region:"));
    // A hand-over from a faction that is no enemy is no error.
    EXPECT_FALSE(log.contains("[Error    ]"));

    // A group of the capturer plunders by its evasion: no evasion, nothing
    // left, and no scorched-earth die of no faces is rolled.
    relate(Tamrik, Keshan, -50);
    army(Tamrik, Saltreach, ClanBand, 1, 0);
    Settings().supEvaCoeffPlunder = 0;
    table().OnCaptureSupply(Tamrik, Saltreach);
    EXPECT_EQ(common(Saltreach).SupplyStock, 0);
}

TEST_F(RegionSupply, HarbourBlockadedFromADistance) {
    build(Keshan, Saltreach, StHarbour);
    table().AddPendingPair(Ombrel, Saltreach);
    table().AddPendingPair(Ombrel, Saltreach);
    EXPECT_EQ(game().DistantBlockades.size(), 1u);
    table().BlockadeUpdates();
    ASSERT_TRUE(table().HasBlockadeRegions(Saltreach));
    EXPECT_FALSE(table().IsHarborBlockaded(Saltreach));
    army(Tamrik, Ombrel, ClanBand);
    EXPECT_TRUE(table().IsHarborBlockaded(Saltreach));
}

// The scorched-earth loss keeps L div 2 plus a die of L div 2 faces from
// the capturer: with L = 1 that die has no face and is not rolled.
TEST_F(RegionSupply, ScorchedEarthCutsThePlunder) {
    build(Keshan, Saltreach, StCity);
    relate(Tamrik, Keshan, -50);
    army(Tamrik, Saltreach, ClanBand, 1, 0);
    Settings().supEvaCoeffPlunder = 1000;
    struct Case {
        int32_t loss, pillage, low, high;
    };
    for (const Case c : {Case{1, 0, 100, 100}, {40, 100, 60, 79}}) {
        faction(Keshan)->SetScorchEarthInfos(c.loss, c.pillage, 0, 0, 0);
        common(Saltreach).Forage = 0;
        common(Saltreach).SetSupplyStock(100);
        table().OnCaptureSupply(Tamrik, Saltreach);
        EXPECT_GE(common(Saltreach).SupplyStock, c.low) << c.loss;
        EXPECT_LE(common(Saltreach).SupplyStock, c.high) << c.loss;
        EXPECT_EQ(common(Saltreach).Forage, c.pillage == 100 ? 1 : 0);
    }
}

// The supply users of a faction in a region: its units whose elements use
// general supply; a unit whose models use none does not count, nor do other
// factions' units.
TEST_F(RegionSupply, SupplyUsersAreTheUnitsThatUseSupply) {
    army(Keshan, Kettle, HordeRiders, 2);
    TGroup* mixed = army(Keshan, Kettle, HordeRiders, 1);
    army(Tamrik, Kettle, ClanBand, 3);
    EXPECT_EQ(common(Kettle).GetSupplyUsers(Keshan), 3);
    for (int32_t i = 0; i < mixed->Get(0)->Count(); ++i)
        Models().Get(mixed->Get(0)->Get(i)->ModelUID)->SupplyUsage = 0;
    EXPECT_EQ(common(Kettle).GetSupplyUsers(Keshan), 0);  // the same models everywhere
    EXPECT_EQ(common(Kettle).GetSupplyUsers(Orvali), 0);
}
