// The world market: "TradeAreas.ini" and the links it sets in the map, the
// price coefficients of a trade area, the price update with its floor,
// ceiling, drift and messages, the trade-area totals and the resource
// table.
#include <gtest/gtest.h>

#include "MarketWorld.h"
#include "factionmods/UGameEvent.h"
#include "platform/Files.h"

namespace {

using markettest::MarketTest;

TEST_F(MarketTest, ReadsTradeAreasAndLinksTheMap) {
    TFileParser::AddAlias("NORTHSEA", "4");
    TEcoModule& m = load("0|$NORTHSEA\r\n\r\n   \r\n1|0|$NOWHERE|99\r\n2|4\r\n");
    ASSERT_EQ(m.Count(), 3);
    EXPECT_EQ(m.TradeAreaUIDs.ToText(), "0|1|2|");
    EXPECT_EQ(m.Get(0)->Name, "Heartlands");
    EXPECT_EQ(m.Get(0)->MTBRegions.ToText(), "4|");
    // A written 0 is region 0; an unresolved alias and a region off the map
    // are left out, each with its line.
    EXPECT_EQ(m.Get(1)->MTBRegions.ToText(), "0|");
    EXPECT_EQ(log.problems().size(), 3u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Wrong alias for a MTB in string"));
    EXPECT_TRUE(log.contains("MTB region"));
    // Adjacency: areas of one level sharing a region link.
    ASSERT_EQ(m.Get(0)->AdjacentTradeAreas.size(), 1u);
    EXPECT_EQ(m.Get(0)->AdjacentTradeAreas[0], m.Get(1));
    EXPECT_TRUE(m.Get(2)->AdjacentTradeAreas.empty());
    // Links into the region definitions.
    EXPECT_EQ(RegionDefs().At(1)->TradeArea, m.Get(0));
    EXPECT_EQ(RegionDefs().At(3)->TradeArea, m.Get(1));
    EXPECT_EQ(RegionDefs().At(4)->TradeArea, nullptr);
    EXPECT_TRUE(RegionDefs().At(4)->IsMarket);
    ASSERT_EQ(RegionDefs().At(4)->TradeAreaInfos.size(), 2u);
    EXPECT_EQ(RegionDefs().At(4)->TradeAreaInfos[1], m.Get(2));
    EXPECT_EQ(m.GetTradeAreaOfRegion(5), m.Get(2));
    EXPECT_EQ(m.GetTradeAreaByUID(1), m.Get(1));
    EXPECT_EQ(m.GetTradeAreaByUID(7), nullptr);
    // A market that goes takes its links with it.
    world.game->EcoModule.reset();
    EXPECT_EQ(RegionDefs().At(1)->TradeArea, nullptr);
    EXPECT_FALSE(RegionDefs().At(4)->IsMarket);
    EXPECT_TRUE(RegionDefs().At(4)->TradeAreaInfos.empty());
    EXPECT_EQ(RegionDefs().MarketRegions.Count(), 0);
}

TEST_F(MarketTest, TheLandTradeBoxAsksTheMarketForTheSelectedRegion) {
    TGameSim& g = *world.game;
    g.SetSelRegion(&world.common(1));
    EXPECT_FALSE(g.SelRegionInLandTradeArea());  // no market yet
    load("0|4\r\n");
    EXPECT_TRUE(g.SelRegionInLandTradeArea());
    g.SetSelRegion(&world.common(2));  // outside every trade area
    EXPECT_FALSE(g.SelRegionInLandTradeArea());
    g.SetSelRegion(nullptr);
    EXPECT_FALSE(g.SelRegionInLandTradeArea());
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

TEST_F(MarketTest, LinesNamingNoAreaAreLeftOut) {
    TEcoModule& m = load("7|4\r\n$NOAREA|4\r\n-1|4\r\n1|5\r\n");
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Get(0)->AreaUID, 1);
    EXPECT_TRUE(log.contains("This trade area 7 is not defined as an area"));
    EXPECT_TRUE(log.contains("Unable to find the UID for Trade Area of alias NOAREA|4"));
    EXPECT_FALSE(RegionDefs().At(4)->IsMarket);
    // An index outside the list: logged at severity 2, none.
    log.clear();
    EXPECT_EQ(m.Get(1), nullptr);
    EXPECT_EQ(m.Get(-1), nullptr);
    EXPECT_EQ(log.problems().size(), 2u);
    EXPECT_TRUE(log.contains("[Error    ]  TEcoModule.Get"));
}

TEST_F(MarketTest, MissingAndEmptyFiles) {
    TEcoModule none(world.game, tmp / "Nowhere");
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(log.lines().empty());
    load("");
    EXPECT_TRUE(log.contains("Trade areas definition file exists, but is empty."));
}

TEST_F(MarketTest, CoefficientsFollowDemandAgainstSupply) {
    // Price at base (factor 1): the steps are exact.
    struct Case {
        int32_t demand, supply, start, expected;
    } cases[] = {
        {9, 10, 100, 110},  // r = 0.9
        {0, 10, 100, 94},   // demand 0 counts as 1: r = 0.1
        {8, 10, 100, 106}, {7, 10, 100, 103}, {5, 10, 100, 102},
        {3, 10, 100, 98},  {2, 10, 100, 97},  {0, 20, 100, 90},  // r = 0.05
        {2, 2, 100, 102},                                        // a supply of 2 limits the step
        {0, 1, 100, 101},  {9, 10, 120, 125},                    // the ceiling
        {0, 20, 30, 25},                                         // the floor
        {9, 10, 25, 25},  // a coefficient at the floor stays there
    };
    TEcoModule& m = load("0|4\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.demand << " of " << c.supply << " at " << c.start);
        m.ResetPriceCoeffs();
        m.PriceCoeffs.SetValue(2, c.start, false, false);
        TEcoResources buy, sell;
        if (c.demand > 0) buy.Add(entry(2, c.demand));
        sell.Add(entry(2, c.supply));
        sell.Add(entry(2, 1000));  // only the first entry of a merchandise counts
        m.AlterNewPricesCoeffs(buy, sell);
        EXPECT_EQ(m.PriceCoeffs.GetValue(2), c.expected);
        EXPECT_EQ(m.PriceCoeffs.GetValue(3), 100);
    }
    // A price twice its base halves a rise and doubles a fall.
    m.SetWorldPrice(2, 2 * merc(2).Price);
    m.ResetPriceCoeffs();
    TEcoResources buy, sell;
    buy.Add(entry(2, 10));
    sell.Add(entry(2, 10));
    m.AlterNewPricesCoeffs(buy, sell);
    EXPECT_EQ(m.PriceCoeffs.GetValue(2), 105);
    m.ResetPriceCoeffs();
    sell.Clear();
    sell.Add(entry(2, 20));
    buy.Clear();
    m.AlterNewPricesCoeffs(buy, sell);
    EXPECT_EQ(m.PriceCoeffs.GetValue(2), 80);
}

TEST_F(MarketTest, PricesMoveWithinFloorAndCeilingAndAreReported) {
    TEcoModule& m = load("0|4\r\n");
    merc(2).Price = 10;
    merc(3).Price = 10;
    merc(4).Price = 10;
    merc(5).Price = 10;
    rollAlways(5);
    m.ResetPriceCoeffs();
    m.SetWorldPrice(2, 19);
    m.PriceCoeffs.SetValue(2, 125, false, false);  // 23.75 -> the ceiling 20
    m.SetWorldPrice(3, 6);
    m.PriceCoeffs.SetValue(3, 50, false, false);  // 3 -> the floor 6, unchanged
    m.SetWorldPrice(4, 9);                        // drifts back to its base
    m.SetWorldPrice(5, 10);                       // at its base: never moves
    m.UpdateWorldPrices();
    EXPECT_EQ(m.GetWorldPrice(2), 20);
    EXPECT_EQ(m.GetWorldPrice(3), 6);
    EXPECT_EQ(m.GetWorldPrice(4), 10);
    EXPECT_EQ(m.GetWorldPrice(5), 10);
    for (TFaction* f : {ors, ves}) {
        ASSERT_EQ(f->Events.Count(), 2);
        EXPECT_EQ(f->Events.Get(0)->Detail, "strMerchPriceUp");
        EXPECT_EQ(f->Events.Get(0)->Marker1, merc(2).Name);
        EXPECT_EQ(f->Events.Get(0)->Marker2, "20");
        EXPECT_EQ(f->Events.Get(1)->Detail, "strMerchPriceNominal");
    }
    // Without the drift roll a price off its base stays.
    rollAlways(11);
    m.SetWorldPrice(4, 12);
    m.UpdateWorldPrices();
    EXPECT_EQ(m.GetWorldPrice(4), 12);
    rollAlways(10);
    m.UpdateWorldPrices();
    EXPECT_EQ(m.GetWorldPrice(4), 11);
    EXPECT_EQ(ors->Events.Get(ors->Events.Count() - 1)->Detail, "strMerchPriceDown");
}

TEST_F(MarketTest, TotalsAddEveryFactionsEntriesPerTradeArea) {
    TEcoModule& m = load("0|4\r\n1|4\r\n");
    ors->SellProposals.Add(entry(2, 30, 0));
    ves->SellProposals.Add(entry(2, 12, 0));
    ves->SellProposals.Add(entry(3, 5, 1));
    ors->BuyRequests.Add(entry(3, 7, 1));
    ors->BuyRequests.Add(entry(3, 7, 9));  // no such trade area
    m.CalcTradeAreaTotals();
    EXPECT_EQ(m.Get(0)->OfferedTotals.Serialize(), "2|42|");
    EXPECT_EQ(m.Get(1)->OfferedTotals.Serialize(), "3|5|");
    EXPECT_EQ(m.Get(1)->RequestedTotals.Serialize(), "3|7|");
    // Below economy mode 2 the totals are left as they are.
    Settings().rulEconomyMode = 1;
    ors->SellProposals.Clear();
    m.CalcTradeAreaTotals();
    EXPECT_EQ(m.Get(0)->OfferedTotals.Serialize(), "2|42|");
}

TEST_F(MarketTest, ResourceTableAndConversions) {
    TEcoModule& m = load("0|4\r\n");
    TDoubleList stocks;
    stocks.Add(2, 40);
    stocks.Add(3, 0);
    const std::string file = tmp / "T3-Resources.csv";
    m.WriteResourceTable("ORS (after turn processing)", stocks, file, true, false);
    m.WriteResourceTable("VES (after turn processing)", stocks, file, true, true);
    std::string text;
    plat::readFile(file, text);
    const std::string one = "ORS (after turn processing)\r\n" + merc(2).Name + ";40\r\n";
    EXPECT_EQ(text, one + "VES" + one.substr(3));
    m.WriteResourceTable("all", stocks, file, false, false);
    plat::readFile(file, text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), GameDB().Merchandises->Count() + 1);

    for (int32_t i = 0; i < GameDB().Merchandises->Count(); ++i) merc(i).MaxConversionPerc = 0;
    merc(5).ConvertToMerc = 2;
    merc(5).MaxConversionPerc = 50;
    merc(6).ConvertToMerc = 2;  // no conversion allowed
    TIntList list;
    list.Add(99);
    m.GetConvertibleMerchandises(2, list);
    EXPECT_EQ(list.ToText(), "5|");
    EXPECT_EQ(m.GetListValue(stocks), 40 * m.GetWorldPrice(2));
}

}  // namespace
