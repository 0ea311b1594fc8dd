// The computer player's economy as the faction carries it out: the tax
// rates it sets, the buy requests it places and trims, the surplus it
// sells from home, and the production structures it ranks.
#include "factionmods/MarketWorld.h"
#include "factions/ProductionWorld.h"
#include "forces/ForcesWorld.h"
#include "foundation/UAssetRecords.h"
#include "gamedb/UStrucDef.h"
#include "world/UArea.h"

namespace {

class EconomicPlanning : public markettest::MarketTest {
protected:
    EconomicPlanning() {
        load("0|4\r\n1|4\r\n");
        ors->NationalRegions.Add(0);
        world.addStructure(ors, 0, regiontest::Depot);
        ors->CalcTradeAreas();
    }
    // The rates of corporate, excise, tariff, census and maritime taxes
    // (income stays 0 outside a total war), each of maximum 30.
    std::vector<int32_t> taxesAfter(int32_t contentment, int32_t moneyLevel, bool crisis) {
        for (int32_t modifier = 186; modifier <= 191; ++modifier)
            ors->FM_SetFacModValue(modifier, -1, 30);
        world.common(0).Population = 1000;
        world.common(0).Contentment = contentment;
        ors->ResourceLevels.SetValue(AssetMercs().MoneyAsset, moneyLevel, false, false);
        ors->SetInt(fiCrisisTurn, crisis ? 3 : 0);
        ors->Helper_AlterTaxes(true);
        return {ors->GetTaxLevel(taxCorporate), ors->GetTaxLevel(taxExcise),
                ors->GetTaxLevel(taxTariff), ors->GetTaxLevel(taxCensus),
                ors->GetTaxLevel(taxMaritime)};
    }
    // Vessera offers the merchandise in the Heartlands.
    void offer(int32_t merchandise, int32_t amount) {
        ves->ChangeResourceSold(0, merchandise, amount, -1, false);
        world.game->EcoModule->CalcTradeAreaTotals();
    }
};

constexpr int32_t Iron = 2, Coal = 3;

}  // namespace

// Each rate is a third of its maximum per level (0 to 3): peace, middling
// contentment and money keep level 1; content people and an empty
// treasury raise every level to 3 (99 %); discontent and plenty lower them
// (the maritime tax follows neither); a crisis sets the tariff to 3.
TEST_F(EconomicPlanning, TaxLevelsFollowContentmentMoneyAndCrisis) {
    struct Case {
        const char* what;
        int32_t contentment, money;
        bool crisis;
        std::vector<int32_t> rates;
    };
    const Case cases[] = {
        {"at peace, middling", 50, 3, false, {10, 10, 10, 10, 10}},
        {"content, no money", 80, 1, false, {30, 30, 30, 30, 30}},
        {"discontent, plenty", 20, 6, false, {0, 0, 0, 0, 10}},
        {"a crisis", 50, 3, true, {10, 10, 30, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(taxesAfter(c.contentment, c.money, c.crisis), c.rates) << c.what;
    EXPECT_TRUE(log.contains("Helper_AlterTaxes (_HAF_)", AIChannel));
}

// A quantity larger than all orders deletes them all and gives back the
// rest; a smaller one cuts one order and leaves the others.
TEST_F(EconomicPlanning, ReducingOrdersAbsorbsTheQuantity) {
    ors->ChangeResourceSold(0, Iron, 10, 5, false);
    ors->ChangeResourceSold(1, Iron, 7, 5, false);
    ors->ChangeResourceSold(0, Coal, 4, 5, false);
    EXPECT_EQ(ors->ReduceSellTrades(Iron, 3), 0);
    EXPECT_EQ(ors->GetTotalSellProposals(Iron), 14);
    EXPECT_EQ(ors->SellProposals.Count(), 3);
    EXPECT_EQ(ors->ReduceSellTrades(Iron, 20), 6);
    EXPECT_EQ(ors->GetTotalSellProposals(Iron), 0);
    EXPECT_EQ(ors->GetTotalSellProposals(Coal), 4);
    EXPECT_TRUE(log.contains("_HAC_ Delete Trade", AIChannel));
    EXPECT_TRUE(log.contains("_HAC_ Reduce Trade", AIChannel));

    ors->ChangeResourceBought(0, Coal, 8, 5, true);
    EXPECT_EQ(ors->ReduceBuyTrades(Coal, 5), 0);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 3);
    EXPECT_EQ(ors->ReduceBuyTrades(Iron, 5), 5);
}

// Purchases go where the merchandise is offered and the faction reaches,
// at most 5 units a draw and 50 draws a call, never where the faction
// itself sells it.
TEST_F(EconomicPlanning, NewTradesAreSmallAndBounded) {
    offer(Coal, 100000);
    EXPECT_EQ(ors->AddNewTrades(Coal, 1000, true), 250);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 250);
    EXPECT_EQ(ors->FindBuyRequest(0, Coal)->Amount, 250);
    EXPECT_TRUE(log.contains("AddNewTrades", AIChannel));
    EXPECT_EQ(ors->AddNewTrades(Coal, 3, false), 3);
    EXPECT_EQ(ors->GetTotalBuyRequests(Coal), 253);
    // Offered where the faction sells it too, or nowhere it reaches.
    offer(Iron, 100);
    ors->ChangeResourceSold(0, Iron, 1, -1, false);
    EXPECT_EQ(ors->AddNewTrades(Iron, 10, false), 0);
    ves->ChangeResourceSold(1, Iron, 100, -1, false);
    EXPECT_EQ(ors->AddNewTrades(Iron, 10, false), 0);
}

// A surplus goes on sale in the capital's trade area only: without a
// capital nothing is offered.
TEST_F(EconomicPlanning, SurplusIsSoldFromTheCapitalOnly) {
    ors->ChangeResource(Iron, 50);
    ors->SellSurplus(Iron, 20, true);
    EXPECT_EQ(ors->SellProposals.Count(), 0);
    world.addStructure(ors, 0, regiontest::City);
    ors->Capitals.Add(0, 1);
    EXPECT_EQ(ors->GetHomeTradeArea(), 0);
    ors->SellSurplus(Iron, 20, true);
    ASSERT_NE(ors->FindSellProposal(0, Iron), nullptr);
    EXPECT_EQ(ors->FindSellProposal(0, Iron)->Amount, 20);
    EXPECT_EQ(world.game->EcoModule->Get(0)->OfferedTotals.GetValue(Iron), 20);
    // Never more than the stock and production can deliver.
    ors->SellSurplus(Iron, 1000, false);
    EXPECT_EQ(ors->FindSellProposal(0, Iron)->Amount, 50);
}

// The stock scaled by a percentage covers a cost, field by field (build
// days are no spending); the cost is taken only when the stock holds all
// of it.
TEST_F(EconomicPlanning, BudgetsCoverAndPayCosts) {
    TAssets cost;
    ClearAssets(cost);
    cost[0] = 100;  // money
    cost[1] = 40;   // capital
    cost[20] = 30;  // build days: no stock pays them
    TDoubleList stock;
    stock.Add(AssetMercs().MoneyAsset, 210);
    stock.Add(AssetMercs().CapitalAsset, 40);
    EXPECT_FALSE(StockCoversAssets(stock, cost, 50));  // 20 of capital against 40
    stock.SetValue(AssetMercs().CapitalAsset, 80, false, false);
    EXPECT_TRUE(StockCoversAssets(stock, cost, 50));
    stock.SetValue(AssetMercs().MoneyAsset, 60, false, false);
    EXPECT_FALSE(StockCoversAssets(stock, cost, 100));
    EXPECT_FALSE(StockDeductAssets(stock, cost));
    EXPECT_EQ(stock.GetValue(AssetMercs().MoneyAsset), 60);
    stock.SetValue(AssetMercs().MoneyAsset, 130, false, false);
    stock.SetValue(AssetMercs().CapitalAsset, 40, false, false);
    EXPECT_TRUE(StockDeductAssets(stock, cost));
    EXPECT_EQ(stock.GetValue(AssetMercs().MoneyAsset), 30);
    EXPECT_FALSE(stock.ContainsKey(AssetMercs().CapitalAsset));
}

namespace {

class ProductionChoice : public productiontest::ProductionWorld {};

}  // namespace

// Only production sites the pool allows are ranked, best first, at most
// the count asked; the first must be half covered by the stocks, the
// others wholly by the budget, and each needs a building site.
TEST_F(ProductionChoice, RankedByWorthWithinMeansAndSites) {
    f->ChangeStrucPool(regiontest::GrainFields, 5);
    f->ChangeStrucPool(regiontest::Depot, 5);  // not a production site
    TDoubleList out;
    f->IdentifyProductionStrucsBuild(6, out, true, false, nullptr);
    EXPECT_EQ(out.Count(), 0) << "nothing in stock to pay half the first";

    stock(10000);
    f->IdentifyProductionStrucsBuild(6, out, true, false, nullptr);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Keys.Items(0), regiontest::GrainFields);
    EXPECT_GT(out.Values.Items(0), 0);
    EXPECT_TRUE(log.contains("IdentifyProductionStrucsBuild", AIChannel));

    // A second site held to the budget: an empty one drops it.
    f->ChangeStrucPool(5, 5);  // timber camp
    f->IdentifyProductionStrucsBuild(6, out, false, false, nullptr);
    const int32_t both = out.Count();
    ASSERT_EQ(both, 2);
    TDoubleList budget;
    f->IdentifyProductionStrucsBuild(6, out, false, false, &budget);
    EXPECT_EQ(out.Count(), 1);
    f->IdentifyProductionStrucsBuild(1, out, false, false, nullptr);
    EXPECT_EQ(out.Count(), 1);

    // No building site: nothing.
    for (int32_t r = 0; r < RegionCount; ++r) common(r).Development = 101;
    f->IdentifyProductionStrucsBuild(6, out, false, false, nullptr);
    EXPECT_EQ(out.Count(), 0);
}

namespace {

// The demo's forces over the forces tests' eight regions, with a world
// market: region 6 is the maritime trade box of the trade areas 0 (the
// faction's own) and 1 (out of its reach, where nothing is offered).
class CommerceFleets : public forcestest::ForcesWorld {
protected:
    CommerceFleets() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        ResetAreas();
        for (int32_t a = 0; a < 2; ++a) {
            auto area = std::make_unique<TArea>();
            area->UID = a;
            area->Name = a == 0 ? "Home Coast" : "Far Coast";
            area->Add(a == 0 ? 0 : 3);
            Areas().Add(std::move(area));
        }
        tmp.write("GameData/TradeAreas.ini", "0|6\r\n1|6\r\n");
        game().EcoModule = std::make_unique<TEcoModule>(&game(), tmp / "GameData");
        Settings().rulEconomyMode = 2;
        Settings().rulCommerceMode = 2;
        f = faction(forcestest::Orvali);
        f->NationalRegions.Add(0);
        f->CalcTradeAreas();
        log.clear();
    }
    ~CommerceFleets() override {
        game().EcoModule.reset();
        ResetAreas();
        GameDB().Merchandises.reset();
    }
    orbtest::TempDir tmp;
    TFaction* f = nullptr;
};

}  // namespace

// Three merchant hulls crowd one roadstead: one of them is sent to the
// trade box whose unreached area offers nothing. Half of no trade is no
// die at all (a die of no sides would be an error): the box's interest
// stays at its reset value of 1.
TEST_F(CommerceFleets, ShipsGoWhereTradeOpensAndNoDieOfNoSides) {
    constexpr int32_t MerchantHull = 4, Box = 6;
    TGroup* fleet = group(forcestest::Orvali, 2, "Merchant Fleet");
    unitOf(fleet, {MerchantHull, MerchantHull, MerchantHull}, -1);
    ASSERT_EQ(fleet->GetKind(), 2);
    f->NavalPoolRegions.Add(Box, 7);
    EXPECT_EQ(f->RedeployCommerceFleets(true), 1);
    EXPECT_EQ(f->NavalPoolRegions.GetValue(Box), 1);
    EXPECT_TRUE(log.contains("will be relocated", AIChannel));
    EXPECT_TRUE(log.contains("Redeploying Commerce Fleet for", AIChannel));
    EXPECT_FALSE(log.contains("Invalid range of the dice", 2));
}
