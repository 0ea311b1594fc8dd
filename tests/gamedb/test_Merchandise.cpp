/*
 * Loads merchandise definitions and checks their fields, defaults and log lines, along with the
 * asset indexes that the load derives from attribute markers. Those indexes sit in AssetMercs(),
 * which is shared between lists rather than owned by one, so a new load must replace what an
 * earlier one left. The tests cover a list numbered in sequence, where the indexes are set, and
 * one with a gap, where they stay at -1.
 */
#include "GameDbTest.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UMerchandise.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

class MerchandiseTest : public gamedbtest::GameDbTest {
protected:
};

TEST_F(MerchandiseTest, LoadsKeysDefaultsAndAssetMarkers) {
    // Set before the load, so that bad values are logged at level 2 as expected below.
    Settings().FullDebug = true;
    const std::string folder = fixtureDir("merchandises");
    TMerchandises list(folder);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Title, "Merchandises Definitions");

    const TMerchandise* coin = list.Get(0);
    EXPECT_EQ(coin->Name, "Coin");
    EXPECT_EQ(coin->RawName, "Coin");
    EXPECT_EQ(coin->Text, "Struck silver.");
    EXPECT_EQ(coin->Price, 1);
    EXPECT_TRUE(coin->CanTrade);  // "1" before a comment
    EXPECT_TRUE(coin->Immaterial);
    EXPECT_EQ(coin->AIStockpileCoeff, 100);
    EXPECT_EQ(coin->AIMaintainCoeff, 50);
    EXPECT_EQ(coin->ConvertToMerc, -1);

    const TMerchandise* grain = list.Get(1);
    EXPECT_EQ(grain->Kind, 0);   // "grain": logged, 0
    EXPECT_EQ(grain->Price, 0);  // absent: logged, 0
    EXPECT_FALSE(grain->CanTrade);
    EXPECT_EQ(grain->AIStockpileCoeff, 7);
    EXPECT_EQ(grain->AIMaintainCoeff, 3);
    EXPECT_EQ(grain->ConvertToMerc, -1);  // 9 names no merchandise
    EXPECT_EQ(grain->MaxConversionPerc, 20);
    EXPECT_FALSE(grain->HasAttribute("*MoneyAsset*"));
    EXPECT_TRUE(grain->IsAsset());

    const TMerchandise* salt = list.Get(2);
    EXPECT_EQ(salt->AIMaintainCoeff, -3);
    EXPECT_EQ(salt->PercentUse, 10);
    EXPECT_EQ(salt->Contentment, 0);
    EXPECT_EQ(salt->IntrinsicProdCoeff, 5);
    EXPECT_EQ(salt->DisplayTab, 2);
    EXPECT_EQ(salt->MilitaryUsage, 30);
    EXPECT_EQ(salt->ConvertToMerc, 1);
    EXPECT_EQ(salt->ImageMedium, "Salt_M.png");

    // The later of two money markers wins; one merchandise may carry two.
    EXPECT_EQ(AssetMercs().MoneyAsset, 2);
    // Coin has position 0 and keeps the capital index, although the money index went to salt at
    // position 2.
    EXPECT_EQ(AssetMercs().CapitalAsset, 0);
    EXPECT_EQ(AssetMercOfField(afMoney), 2);
    EXPECT_EQ(AssetMercOfField(afCapital), 0);
    // A field whose marker no merchandise carries stays at -1, which is no valid position.
    EXPECT_EQ(AssetMercOfField(afPower), -1);
    EXPECT_EQ(AssetMercOfField(afSteel), -1);
    EXPECT_EQ(list.GetMoneyMerc(), salt);
    EXPECT_EQ(list.GetByAttribute("*CapitalAsset*"), coin);
    EXPECT_EQ(list.GetByAttribute("*OilAsset*"), nullptr);
    EXPECT_EQ(list.GetByDisplayID(4), grain);
    EXPECT_EQ(list.GetByDisplayID(5), nullptr);

    const std::string bad = "Incorrect Value for database object in file";
    // The ConvertToMerc line comes after the summary because a target can be judged only when the
    // number of merchandises is known: 9 is beyond the last index, 2.
    std::vector<std::string> expected = {
        logLine(2, {"TMerchandises.LoadFromFile", bad, folder + "\\01_Grain.mer", "Kind"}),
        logLine(2, {"TMerchandises.LoadFromFile", bad, folder + "\\01_Grain.mer", "Price"}),
        logLine(2, {"TMerchandises.LoadFromFile", bad, folder + "\\02_Salt.mer", "Contentment"}),
        logLine(0, {"TMerchandises.LoadFromFile ", "3", " Merchandises loaded, from ", "3",
                    " Merchandises files."}),
        logLine(2, {"TMerchandises.LoadFromFile", "ConvertToMerc out of range, set to -1 for UID",
                    "1", "9"})};
    // Rows without a message are not reported when missing, and the money and capital markers are
    // present, so neither kind adds a line.
    for (const TAssetMarkerRow& row : AssetMarkerRows) {
        if (!row.MissingMessage || row.Index == &TAssetMercs::MoneyAsset ||
            row.Index == &TAssetMercs::CapitalAsset)
            continue;
        expected.push_back(logLine(3, {"TMerchandises.LoadFromFile", row.MissingMessage}));
    }
    EXPECT_EQ(log.lines(), expected);
    // The expected lines are built from AssetMarkerRows itself, so this fixed count is what
    // notices a row that was added or has lost its message.
    EXPECT_EQ(expected.size(), 5u + 19u);

    // No officer marker is not reported, but its getter falls back.
    log.clear();
    // The unset index -1 goes through Get, which logs it and answers with the first merchandise.
    EXPECT_EQ(list.GetOfficerMerc(), coin);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TMerchandises.Get",
                              "Merchandises Index out of range (Index/MaxIndex):", "-1", "2"})}));
}

TEST_F(MerchandiseTest, GapLeavesTheAssetIndexesUnset) {
    // A stale value, planted to show that the load resets the index even when it sets no new one.
    AssetMercs().MoneyAsset = 7;  // from an earlier list
    tmp.write("m/a.mer", "UID = 0\r\nKind = 0\r\nPrice = 1\r\nAttributes = *MoneyAsset*\r\n");
    tmp.write("m/b.mer", "UID = 2\r\nKind = 0\r\nPrice = 1\r\nAttributes = *CoalAsset*\r\n");
    TMerchandises list(tmp / "m");
    EXPECT_EQ(list.Count(), 2);
    // The first file does carry the money marker, but with UIDs 0 and 2 a position no longer
    // equals a UID, and no index is taken from such a list.
    EXPECT_EQ(AssetMercs().MoneyAsset, -1);
    EXPECT_EQ(AssetMercs().CoalAsset, -1);
    EXPECT_EQ(problems(),
              (std::vector<std::string>{logLine(
                  3, {"TMerchandises.LoadFromFile", "Index:", "1",
                      "Merchandises definitions structure has some discrepancies, make sure that 1 "
                      "- the UID are numbered in sequence, 2 - Start from zero"})}));
}
