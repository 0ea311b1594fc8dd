// What a faction's region yields: assets, structure supply, countryside
// supply and the drawing down of the supply caches.
#include "SeaWorld.h"

using namespace seatest;

namespace {

class RegionProduction : public SeaWorld {
protected:
    RegionProduction() {
        TRegionCmn& c = common(Saltreach);
        c.MoneyProd = 100;
        c.WSUProd = 40;
        c.ConsProd = 12;
        c.VP = 3;
        build(Keshan, Saltreach, StCity);
        rec = record(Keshan, Saltreach);
        rec->SetLoyalty(50);  // loyalty factor 100 %
    }
    TAssets produce(bool gated = false) {
        TAssets a;
        rec->GetAssetsProduction(gated, a);
        return a;
    }
    TRegion* rec = nullptr;
};

}  // namespace

TEST_F(RegionProduction, EachAssetWithTheAILevelFactor) {
    faction(Keshan)->SetObjective(Saltreach, 4);
    struct Case {
        int32_t ai, money, wsu, conscripts;
    };
    for (const Case c :
         {Case{0, 100, 40, 12}, {1, 75, 30, 9}, {3, 150, 60, 18}, {4, 200, 80, 24}}) {
        faction(Keshan)->SetAILevel(c.ai);
        const TAssets a = produce();
        EXPECT_EQ(a.Money, c.money) << c.ai;
        EXPECT_EQ(a.WarSupply, c.wsu) << c.ai;
        EXPECT_EQ(a.Conscript, c.conscripts) << c.ai;
        // The region's VP and the class of an objective worth 4, unscaled.
        EXPECT_EQ(a.VP, 3 + 2) << c.ai;
        EXPECT_EQ(a.Goods, 0);
        EXPECT_EQ(a.Diplomat, 0);
    }
    // Loyalty 0 halves what is positive; the cache holds the result.
    faction(Keshan)->SetAILevel(0);
    rec->SetLoyalty(0);
    EXPECT_EQ(produce().Money, 50);
    TAssets cached;
    rec->GetCachedProduction(cached);
    EXPECT_EQ(cached.Money, 50);
    rec->SetLoyalty(50);
    rec->GetCachedProduction(cached);
    EXPECT_EQ(cached.Money, 50);
}

TEST_F(RegionProduction, NothingWithoutStructuresOrForAnotherOwner) {
    TRegion* bare = record(Keshan, Kettle);
    common(Kettle).MoneyProd = 100;
    TAssets a;
    bare->GetAssetsProduction(false, a);
    EXPECT_TRUE(AssetsAreZero(a));
    // Orvali's fields in Keshan's city region yield nothing to Orvali.
    build(Orvali, Saltreach, StGrain);
    record(Orvali, Saltreach)->GetAssetsProduction(false, a);
    EXPECT_TRUE(AssetsAreZero(a));
    record(Orvali, Saltreach)->GetSupplyProduction(a);
    EXPECT_TRUE(AssetsAreZero(a));
}

// A blockaded harbour of an occupied region halves money and war supply
// twice, then the blockade percentage applies.
TEST_F(RegionProduction, BlockadedOccupiedHarbourCutsMoneyTwice) {
    build(Keshan, Saltreach, StHarbour);
    rec->HarborOperating = 0;
    rec->Occupied = 1;
    EXPECT_EQ(produce().Money, 25);
    faction(Keshan)->SetInt(fiBlockadePerc, 50);  // harbour factor 75 %
    const TAssets a = produce();
    EXPECT_EQ(a.Money, 19);     // 18.75
    EXPECT_EQ(a.WarSupply, 8);  // 7.5, half to even
    EXPECT_EQ(a.Conscript, 6);  // occupation only
}

TEST_F(RegionProduction, TurnFrequencyGatesProduction) {
    Settings().aseTurnFreqProd = 3;
    for (int32_t turn = 1; turn <= 8; ++turn) {
        game().Turn = turn;
        const bool produces = (turn - 1) % 3 == 0;
        EXPECT_EQ(produce(true).Money, produces ? 100 : 0) << turn;
        EXPECT_EQ(produce(false).Money, 100) << turn;
    }
}

TEST_F(RegionProduction, StructureSupplyAndForage) {
    build(Keshan, Saltreach, StDepot);
    TAssets a;
    rec->GetSupplyProduction(a);
    EXPECT_EQ(a.Supply, 4);
    EXPECT_EQ(a.Ammo, 2);
    common(Saltreach).Forage = 1;
    rec->GetSupplyProduction(a);
    EXPECT_EQ(a.Supply, 3);
    EXPECT_EQ(a.Ammo, 2);
    // City 3 and depot 4, plus nothing of the region's own.
    EXPECT_EQ(rec->GetStrucSupply(true), 7);
    EXPECT_TRUE(rec->IsSupplySource(false));
    EXPECT_FALSE(record(Keshan, Ashmere)->IsSupplySource(false));
    EXPECT_TRUE(record(Keshan, TarskFord)->IsNearSupplySource(false));
    // No stock against a want of 2: round(2 x 75 %) = 2 short.
    EXPECT_EQ(rec->GetStockExcess(0), -2);
}

TEST_F(RegionProduction, CountrysideSupplyLevel) {
    TRegion* r = record(Keshan, Kettle);
    r->SetControl(100);
    common(Kettle).Development = 0;
    common(Kettle).TransportLvl = 2;
    // Farmland gives 4 in fair weather, the road 1: 5 x 50 % = 2.5 -> 2.
    EXPECT_EQ(r->GetSupplyLevel(), 2);
    common(Kettle).Development = Settings().devLvlDeveloped;
    EXPECT_EQ(r->GetSupplyLevel(), 10);
    common(Kettle).Forage = 1;
    EXPECT_EQ(r->GetSupplyLevel(), 3);  // 3.3
    Settings().CountrySideSupply = false;
    EXPECT_EQ(r->GetSupplyLevel(), 0);
}

TEST_F(RegionProduction, ConsumingMoreThanBothCachesEmptiesTheLevel) {
    rec->StrucSupplyCache = 5;
    rec->SupplyLevelCache = 3;
    EXPECT_TRUE(rec->ConsumeSupply(4));
    EXPECT_EQ(rec->StrucSupplyCache, 1);
    EXPECT_FALSE(rec->ConsumeSupply(2));
    EXPECT_EQ(rec->SupplyLevelCache, 1);
    EXPECT_EQ(rec->StrucSupplyCache, 1);
    EXPECT_FALSE(rec->ConsumeSupply(10));
    EXPECT_EQ(rec->SupplyLevelCache, 0);
    EXPECT_EQ(rec->StrucSupplyCache, 0);
}

// A region's transport coefficient is its faction's for the region's
// transport level: the faction's modifier when above the option, 0 for a
// level outside the six.
TEST_F(RegionProduction, TransportCoefficientIsTheFactions) {
    TRegion* r = record(Keshan, Kettle);
    common(Kettle).TransportLvl = 1;
    EXPECT_EQ(r->GetTransportProdCoeff(), Settings().trsProdCoeffTrack);
    faction(Keshan)->FM_SetFacModValue(169, 199, Settings().trsProdCoeffTrack + 20);
    EXPECT_EQ(r->GetTransportProdCoeff(), Settings().trsProdCoeffTrack + 20);
    common(Kettle).TransportLvl = 131;
    EXPECT_EQ(r->GetTransportProdCoeff(), 0);
}
