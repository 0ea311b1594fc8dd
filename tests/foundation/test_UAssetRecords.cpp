// The conversions between the asset record and merchandise-keyed pair lists.
#include <gtest/gtest.h>

#include "foundation/UAssetRecords.h"
#include "support/TestSupport.h"

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        // Merchandise index of each asset field: field number + 100.
        for (const TAssetMarkerRow& row : AssetMarkerRows)
            AssetMercs().*(row.Index) = row.AssetField + 100;
    }
    orbtest::LogCapture log;
};

TEST_F(EconomyTest, AssetsToDoubleListCarriesTwentyFields) {
    TAssets a;
    for (int32_t f = 0; f < AssetCount; ++f) a[f] = f + 1;
    TDoubleList list;
    list.Add(5, 5);
    AssetsToDoubleList(a, list, true);
    ASSERT_EQ(list.Count(), CarriedAssetFieldCount);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const int32_t field = CarriedAssetFields[i];
        EXPECT_EQ(list.Keys.Items(i), field + 100);
        EXPECT_EQ(list.Values.Items(i), field + 1);
    }
    // Supply, Ammo, Power and the placeholders never travel.
    for (int32_t f : {afSupply, afAmmo, afPower, afPHAsset1, afPHAsset4})
        EXPECT_FALSE(list.ContainsKey(f + 100)) << f;

    // Without clearing, values add up; a sum below 1 drops the pair, and a
    // negative value adds no pair of its own.
    TAssets more;
    more.Money = -1;
    more.Steel = -10;
    more.Coal = 2;
    TDoubleList sum;
    sum.Add(100, 1);
    sum.Add(102, 4);
    AssetsToDoubleList(more, sum, false);
    EXPECT_EQ(sum.Count(), 1);
    EXPECT_EQ(sum.Keys.Items(0), 103);
    EXPECT_EQ(sum.Values.Items(0), 2);
}

TEST_F(EconomyTest, AFieldWithoutAMerchandiseIsLeftOut) {
    AssetMercs().OilAsset = -1;
    AssetMercs().RareAsset = -1;
    TAssets a;
    a.Oil = 3;
    a.Rare = 4;
    a.Money = 7;
    TDoubleList list;
    AssetsToDoubleList(a, list, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Keys.Items(0), 100);
    TAssets back;
    back.Oil = 9;
    DoubleListToAssets(list, back);
    EXPECT_EQ(back.Money, 7);
    EXPECT_EQ(back.Oil, 0);
}

TEST_F(EconomyTest, DoubleListToAssetsSetsTheKnownMerchandisesOnly) {
    TDoubleList list;
    list.Add(100, 5);   // Money
    list.Add(115, 9);   // Supply: not carried
    list.Add(-1, 3);    // no merchandise
    list.Add(120, 30);  // Day
    list.Add(100, 6);   // Money again: the later pair wins
    TAssets a;
    a.Steel = 4;
    DoubleListToAssets(list, a);
    TAssets expected;
    expected.Money = 6;
    expected.Day = 30;
    EXPECT_EQ(a, expected);

    // Round trip of every carried field.
    TAssets all;
    for (int32_t f : CarriedAssetFields) all[f] = 10 + f;
    TDoubleList carried;
    AssetsToDoubleList(all, carried, true);
    TAssets again;
    DoubleListToAssets(carried, again);
    EXPECT_EQ(again, all);
}
