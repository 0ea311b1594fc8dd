// Region stocks and productions, faction stocks and pools, engagement
// points, market transactions and per-resource coefficients.
#include <gtest/gtest.h>

#include <climits>

#include "factionmods/UEconomy.h"
#include "foundation/UGlobProc.h"
#include "scripts/StocksWorld.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionMapFacts.h"

using stockstest::StocksWorld;

namespace {

// These ids are the ones the script lines below write out as bare numbers, so ChangeResStock = 2
// is checked through Iron, 11 through Renown and 22 through Grain. Changing a value here means
// changing those lines too.
constexpr int32_t Iron = 2, Inflation = 8, Morale = 10, Renown = 11, Grain = 22;

// Scans the map upwards and returns the lowest region that is not land, or -1 on a map without
// one.
int32_t firstWater() {
    for (int32_t r = 0; r < TMap::RegionCount(); ++r)
        if (!mapfacts::IsLand(r)) return r;
    return -1;
}

// A land region whose record holds a structure; -1 when none.
int32_t landWithStructure(StocksWorld& w, TGameSim& game) {
    // The land test comes first, so a water region that holds a structure is passed over;
    // ChangeAssetsProd turns down water regions as well as regions without a structure.
    for (int32_t r = 0; r < game.RegionCmns->Count(); ++r)
        if (mapfacts::IsLand(r) && game.RegionCmns->HasStructures(r)) return r;
    (void)w;
    return -1;
}

}  // namespace

TEST_F(StocksWorld, RegionStocksAndProductions) {
    ASSERT_TRUE(loaded);
    // ChangeSupply needs this rule value: a case below lowers it to 1 and expects the refusal "not
    // in advanced supply".
    Settings().rulSupply = 2;
    const int32_t water = firstWater();
    const int32_t built = landWithStructure(*this, *game);
    // Both ids are pasted into script text, so a -1 from either search must stop the test here and
    // not become a region number in a script line.
    ASSERT_GE(water, 0);
    ASSERT_GE(built, 0);
    const std::string in3 = "SelectFaction = KSH\nSelectRegion = 3\n";
    const std::string inBuilt =
        "SelectFaction = KSH\nSelectRegion = " + std::to_string(built) + "\n";
    // Known, unequal start values, so that a refused line can be told from an applied one. When
    // only the second or third amount is bad, SupplyStock must still be 3, which shows that the
    // valid first amount was not added before the others were checked.
    auto stocks = [](StocksWorld& w) {
        w.state(3)->SupplyStock = 3;
        w.state(3)->AmmoStock = 2;
        w.state(3)->PowerStock = 7;
    };
    // Each row holds a name, a setup, the script, the number of errors expected, a piece of a
    // report line and a final check; nullptr stands where a row has no setup, line or check.
    const std::vector<stockstest::Case> cases = {
        {"supply up, ammunition floored at 0, power untouched", stocks,
         in3 + "ChangeSupply = 10; -5; 0", 0, "SupplyStock in ",
         [](StocksWorld& w) {
             // 3 + 10 = 13, 2 - 5 = -3 is raised to 0, and a change of 0 leaves the 7 alone.
             return w.state(3)->SupplyStock == 13 && w.state(3)->AmmoStock == 0 &&
                    w.state(3)->PowerStock == 7;
         }},
        {"a non-integer in the second place", stocks, in3 + "ChangeSupply = 10; x; 0", 1,
         "One or more amount is not an integer",
         [](StocksWorld& w) { return w.state(3)->SupplyStock == 3; }},
        {"a non-integer in the third place", stocks, in3 + "ChangeSupply = 10; 0; x", 1,
         "One or more amount is not an integer",
         [](StocksWorld& w) { return w.state(3)->SupplyStock == 3; }},
        {"a sea region is ignored without an error", nullptr,
         "SelectFaction = KSH\nSelectRegion = " + std::to_string(water) + "\nChangeSupply = 1;1;1",
         0, "is a non land region", nullptr},
        {"simple supply, no region and a wrong count count three",
         [](StocksWorld&) { Settings().rulSupply = 1; }, "ChangeSupply = 1;2", 3,
         "not in advanced supply", nullptr},
        {"productions: a plain field goes negative, money stops at 0",
         [built](StocksWorld& w) {
             // The case before this one set the rule to 1, so it is put back here for the rows
             // that follow.
             Settings().rulSupply = 2;
             // Both fields start at 2 and lose 5, so the two outcomes differ only by the rule of
             // each field: supply keeps -3, money is held at 0.
             w.state(built)->SupplyProd = 2;
             w.state(built)->MoneyProd = 2;
         },
         inBuilt + "ChangeAssetsProd = -5; 0; 0; -5; 0; 0", 0, "(External) Money Generation in ",
         [built](StocksWorld& w) {
             return w.state(built)->SupplyProd == -3 && w.state(built)->MoneyProd == 0;
         }},
        {"productions need a structure", nullptr,
         "SelectFaction = KSH\nSelectRegion = " + std::to_string(water) +
             "\nChangeAssetsProd = 1;1;1;1;1;1",
         0, "has no structure or is a water region", nullptr},
        {"a huge production gain saturates",
         [built](StocksWorld& w) { w.state(built)->WSUProd = 5; },
         inBuilt + "ChangeAssetsProd = 0;0;0;0;2147483647;0", 0, nullptr,
         [built](StocksWorld& w) { return w.state(built)->WSUProd == INT_MAX; }},
    };
    // In the last row 5 + 2147483647 does not fit in 32 bits; expecting INT_MAX shows that the sum
    // is clamped and does not wrap to a negative number.
    stockstest::runCases(*this, cases);
}

// ChangeResStock is tried in its three forms, told apart by the number of parameters: two act on
// the selected faction, a third is read as a faction kind, and a longer line such as
// 2;10;KSH;NOPE;VES is a list of tags.
TEST_F(StocksWorld, ResourceStocksAndPools) {
    ASSERT_TRUE(loaded);
    Settings().rulEconomyMode = 1;
    // The expected results count from a stock of 4: 4 - 10 = -6 and 4 + 10 = 14. Without this
    // reset the gain by kind would carry over into the tag list case, and KSH would end at 24.
    auto reset = [](StocksWorld& w) {
        for (const char* tag : {"KSH", "ORV", "VES"}) {
            w.fac(tag)->SetResource(Iron, 4);
            w.fac(tag)->SetResource(Renown, 4);
        }
    };
    const std::vector<stockstest::Case> cases = {
        {"single faction: the stock drops out below 1", nullptr,
         "SelectFaction = KSH\nChangeResStock = 2; -10", 0, "(Single Faction), Resource Bar Iron",
         [](StocksWorld& w) { return w.ksh()->GetResource(Iron) == 0; }},
        {"victory points go negative", nullptr, "SelectFaction = KSH\nChangeResStock = 11; -10", 0,
         "changed to -6", [](StocksWorld& w) { return w.ksh()->GetResource(Renown) == -6; }},
        {"no faction selected: refused, counted", nullptr, "ChangeResStock = 2; 10", 1,
         "=> ChangeResStock command, no faction selected",
         [](StocksWorld& w) { return w.ksh()->GetResource(Iron) == 4; }},
        {"by kind: every faction of kind 0, whatever is selected", nullptr,
         "SelectFaction = VES\nChangeResStock = 2; 10; 0", 0, "Keshan Horde Resource Bar Iron",
         [](StocksWorld& w) {
             // VES is the selected faction and still keeps its 4, so the kind parameter overrides
             // the selection.
             return w.ksh()->GetResource(Iron) == 14 && w.fac("ORV")->GetResource(Iron) == 14 &&
                    w.fac("VES")->GetResource(Iron) == 4;
         }},
        {"one tag is read as a kind", nullptr, "ChangeResStock = 2;10;ABC", 1,
         "Erroneous faction kind ABC", nullptr},
        {"a tag list: an unknown tag warns and counts nothing", nullptr,
         "ChangeResStock = 2;10;KSH;NOPE;VES", 0,
         "=> [Warning] ChangeResStock command, Faction "
         "not found NOPE",
         [](StocksWorld& w) {
             // NOPE stands between two valid tags, so VES reaching 14 shows that an unknown tag
             // does not end the list. ORV is not named and stays at 4.
             return w.ksh()->GetResource(Iron) == 14 && w.fac("VES")->GetResource(Iron) == 14 &&
                    w.fac("ORV")->GetResource(Iron) == 4;
         }},
        {"a resource outside the list", nullptr, "SelectFaction = KSH\nChangeResStock = 999; 1", 1,
         "invalid resource UID, found: 999", nullptr},
        {"the price index stops at -90", nullptr, "SelectFaction = KSH\nChangePriceInc = -200", 0,
         "New Price Increase index is -90",
         [](StocksWorld& w) { return w.ksh()->GetInflation() == -90; }},
        {"morale stops at 0", nullptr, "SelectFaction = KSH\nChangeFacMorale = -500", 0,
         "ChangeMorale Keshan Horde New National Morale is 0",
         [](StocksWorld& w) { return w.ksh()->GetMorale() == 0; }},
        {"money below 1 is no money", [](StocksWorld& w) { w.ksh()->SetMoney(100); },
         "SelectFaction = KSH\nChangeMoneyPool = -500", 0, "New money reserve is 0",
         [](StocksWorld& w) { return w.ksh()->GetMoney() == 0; }},
        {"a huge gain saturates instead of wrapping to 0",
         [](StocksWorld& w) { w.ksh()->SetWSU(5); },
         "SelectFaction = KSH\nChangeWSUPool = 2147483647", 0, nullptr,
         [](StocksWorld& w) { return w.ksh()->GetWSU() == INT_MAX; }},
        {"a second parameter is the count error", [](StocksWorld& w) { w.ksh()->SetRailPool(3); },
         "SelectFaction = KSH\nChangeRailPool = 5; 5", 1, "need to have exactly one parameter",
         [](StocksWorld& w) { return w.ksh()->GetRailPool() == 3; }},
        {"no faction", nullptr, "ChangeConscriptPool = 5", 1,
         "=> ChangeConscriptPool command, no faction selected", nullptr},
        {"river pool", [](StocksWorld& w) { w.ksh()->SetTransportPool(3); },
         "SelectFaction = KSH\nChangeRiverPool = -1", 0, "New river pool is 2", nullptr},
    };
    // The reset covers Iron and Renown only. Money and the pools get their start values in their
    // own setups, while the price index and morale cases use losses large enough to reach the
    // lower limit.
    stockstest::runCases(*this, cases, reset);
    (void)Inflation;
    (void)Morale;
}

TEST_F(StocksWorld, ComputedRailAndRiverPools) {
    ASSERT_TRUE(loaded);
    // Under this mode the pool getters give a computed value, whereas the previous test, in mode
    // 1, reads back the pool it has set.
    Settings().rulEconomyMode = 2;
    TFaction& k = *ksh();
    // Both pools are read before the script runs, as the expected stocks are these values plus the
    // amounts in the script.
    const int32_t computed = k.GetRailPool();
    const int32_t computedRiver = k.GetTransportPool();
    const auto r = act("SelectFaction = KSH\nChangeRailPool = 4\nChangeRiverPool = 6");
    EXPECT_EQ(r.errors, 0);
    // The stock is written from the computed pool; the report shows the
    // computed pool again.
    EXPECT_EQ(k.GetAssetStock(18), computed + 4);
    EXPECT_EQ(k.GetAssetStock(19), computedRiver + 6);
    // The line must show the old figure without the 4: the command changed the asset stock, not
    // the computed pool. With a computed pool of 12, the stock would be 16 and the report would
    // still say 12.
    EXPECT_TRUE(scripttest::hasLine(r.lines, "New rail pool is " + std::to_string(computed)));
}

TEST_F(StocksWorld, EngagementPoints) {
    ASSERT_TRUE(loaded);
    Settings().rulEngagementPts = 1;
    TFaction& k = *ksh();
    k.SetEP(10);
    // The script names this variable as its first parameter, and the second is a percentage of it:
    // 150 % of 4 is 6, so 10 points become 16.
    eng().SetExposedVar("esvIntVar(2)", 4);
    auto r = act("SelectFaction = KSH\nChgFacEngagementPts = esvIntVar(2); 150");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(k.GetEP(), 16);
    // 50 % of 3 is 1 or 2 as the game's dice fall: the same seed, the same.
    eng().SetExposedVar("esvIntVar(2)", 3);
    // Counts how often the gain was 1 (first slot) and 2 (second slot).
    int32_t seen[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The command adds to the points held, so starting from 0 makes GetEP return the gain
        // itself.
        k.SetEP(0);
        RandomState().RandSeed = seed;
        act("SelectFaction = KSH\nChgFacEngagementPts = esvIntVar(2); 50");
        const int32_t first = k.GetEP();
        // This has to stop the test before the next line, where a gain outside 1 and 2 would index
        // beyond the array.
        ASSERT_TRUE(first == 1 || first == 2);
        ++seen[first - 1];
        k.SetEP(0);
        // The first run may have moved the random state on, so the seed is set again; only then
        // must the second run give the same gain.
        RandomState().RandSeed = seed;
        act("SelectFaction = KSH\nChgFacEngagementPts = esvIntVar(2); 50");
        EXPECT_EQ(k.GetEP(), first);
    }
    // Both outcomes must turn up within the 40 seeds; a fixed rounding up or down would leave one
    // slot at 0.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    r = act("SelectFaction = KSH\nChgFacEngagementPts = Foo; 50");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(scripttest::hasLine(r.lines, "not recognized as an exposed var Foo"));
    k.SetEP(0);
    // This script selects no faction, which is its single error.
    r = act("ChgFacEngagementPts = -5");
    EXPECT_EQ(r.errors, 1);
    Settings().rulEngagementPts = 0;
    r = act("ChgFacEngagementPts = 5");
    // With the rule off as well, the missing faction and the inactive rule are both counted, so
    // the first failed check does not hide the second.
    EXPECT_EQ(r.errors, 2);
}

TEST_F(StocksWorld, MarketTransactions) {
    ASSERT_TRUE(loaded);
    Settings().rulEconomyMode = 1;
    TFaction& k = *ksh();
    // Read before any case runs and captured by value, as the price expected wherever a new order
    // gives -1.
    const int32_t world = game->EcoModule->GetWorldPrice(Grain);
    const std::string sel = "SelectFaction = KSH\n";
    // These rows build on each other and must keep their order. The sale goes from 10 to 15 and is
    // then removed by the loss of 40, and the purchase of 6 in area 0 is what the later refused
    // lines must leave untouched.
    const std::vector<stockstest::Case> cases = {
        {"a sale made at the world price", nullptr, sel + "ChangeSellTransaction = 1; 22; 10; -1",
         0, "is sold by Keshan Horde in 1",
         [world](StocksWorld& w) {
             const TEcoResourceInfos* e = w.ksh()->FindSellProposal(1, Grain);
             return e && e->Amount == 10 && e->GetValue() == world;
         }},
        {"a gain keeps the price", nullptr, sel + "ChangeSellTransaction = 1; 22; 5; 77", 0,
         "with this amount: 15",
         [world](StocksWorld& w) {
             // The order from the row before already has a price, so the 77 in this line is
             // ignored and only the amount grows, 10 + 5 = 15.
             return w.ksh()->FindSellProposal(1, Grain)->GetValue() == world;
         }},
        {"a larger loss removes the sale", nullptr, sel + "ChangeSellTransaction = 1; 22; -40; -1",
         0, "is not sold anymore by Keshan Horde",
         [](StocksWorld& w) { return !w.ksh()->FindSellProposal(1, Grain); }},
        {"a loss on no sale makes none", nullptr, sel + "ChangeSellTransaction = 1; 22; -4; -1", 0,
         "is not sold anymore",
         [](StocksWorld& w) { return !w.ksh()->FindSellProposal(1, Grain); }},
        {"a purchase in a trade area, at the price given", nullptr,
         sel + "ChangeBuyTransaction = 0; 22; 6; 12", 0, "is bought by Keshan Horde in 0",
         [](StocksWorld& w) {
             // Here the price is given, so 12 is stored instead of the world price.
             const TEcoResourceInfos* e = w.ksh()->FindBuyRequest(0, Grain);
             return e && e->Amount == 6 && e->GetValue() == 12;
         }},
        // An area of the map the market does not trade in: the merge of
        // the next turn would refuse the order.
        {"an area that is no trade area is refused", nullptr,
         sel + "ChangeBuyTransaction = 9; 22; 6; 12", 1, "is no trade area of the market",
         [](StocksWorld& w) { return !w.ksh()->FindBuyRequest(9, Grain); }},
        {"unresolved aliases: area, resource and amount all refused", nullptr,
         sel + "ChangeBuyTransaction = $NOAREA; $NORES; $NOAMOUNT; -1", 3,
         "Area alias is not an integer",
         [](StocksWorld& w) { return w.ksh()->FindBuyRequest(0, Grain)->Amount == 6; }},
        {"an amount that did not resolve removes nothing", nullptr,
         sel + "ChangeBuyTransaction = 0; 22; $NOAMOUNT; -1", 1, "Amount is not an integer",
         [](StocksWorld& w) { return w.ksh()->FindBuyRequest(0, Grain)->Amount == 6; }},
        {"a price below -1 is refused", nullptr, sel + "ChangeSellTransaction = 1; 22; 5; -5", 1,
         "Price must be -1", [](StocksWorld& w) { return !w.ksh()->FindSellProposal(1, Grain); }},
        {"count and faction", nullptr, "ChangeSellTransaction = 1; 22; 5", 2,
         "erroneous number of params (need 4)", nullptr},
    };
    // No reset is passed, unlike in the stock test, because the rows need the orders left by
    // earlier ones.
    stockstest::runCases(*this, cases);
    (void)k;
}

TEST_F(StocksWorld, ResourceCoefficients) {
    ASSERT_TRUE(loaded);
    Settings().rulEconomyMode = 2;
    // Order matters here too. The second row takes 15 - 20 below 1 and so clears the coefficient,
    // which lets the last row expect 0. That row also switches the economy rule off, so a row
    // needing the rule cannot follow it without setting mode 2 again.
    const std::vector<stockstest::Case> cases = {
        {"single faction", nullptr, "SelectFaction = KSH\nChangeIntrProd = 22; 15", 0,
         "ChangeIntrProd command (Single Faction), Resource Grain  coefficient changed to  15",
         [](StocksWorld& w) { return w.ksh()->GetIntrinsicProdCoeff(Grain) == 15; }},
        {"below 1 the entry goes", nullptr, "SelectFaction = KSH\nChangeIntrProd = 22; -20", 0,
         "changed to  0",
         [](StocksWorld& w) { return w.ksh()->GetIntrinsicProdCoeff(Grain) == 0; }},
        {"a tag list without a selection; an unknown tag only warns", nullptr,
         "ChangeResDiscovery = 22;30;ORV;NOPE;TAM", 0, "Faction not found NOPE",
         [](StocksWorld& w) {
             // ORV and TAM both get 30 with NOPE between them, and KSH, which is not listed, stays
             // at 0.
             return w.fac("ORV")->GetResDiscoveryPerc(Grain) == 30 &&
                    w.fac("TAM")->GetResDiscoveryPerc(Grain) == 30 &&
                    w.ksh()->GetResDiscoveryPerc(Grain) == 0;
         }},
        {"an invalid resource", nullptr, "SelectFaction = KSH\nChangeResDiscovery = 99; 5", 1,
         "invalid resource UID, found: 99", nullptr},
        {"the rule off counts and changes nothing",
         [](StocksWorld&) { Settings().rulEconomyMode = 1; },
         "SelectFaction = KSH\nChangeIntrProd = 22; 15", 1, "Rule Advanced Economy is not active",
         [](StocksWorld& w) { return w.ksh()->GetIntrinsicProdCoeff(Grain) == 0; }},
    };
    stockstest::runCases(*this, cases);
}
