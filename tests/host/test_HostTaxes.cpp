// Transport fees shared by the merchant fleets of a trade area, and the
// population and maritime taxes with their effect on contentment.
#include <gtest/gtest.h>

#include "factionmods/MarketWorld.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/ULocalize.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "host/UHost.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

constexpr int32_t MerchantModel = 4;

class HostFeesAndTaxes : public markettest::MarketTest {
protected:
    HostFeesAndTaxes() {
        // Read the definition files; write no cache into the module.
        Settings().sysCachedModels = false;
        CreateAbiDefs(regiontest::module("GameData/Abilities"));
        CreateModels(regiontest::module("GameData/Models"));
        Models().Get(MerchantModel)->Attributes = "*CommerceShip* 1";
        host = std::make_unique<THost>(world.game);
        for (TFaction* f : {ors, ves})
            for (int32_t a = 0; a < 22; ++a) f->SetAssetStock(a, 0);
    }
    ~HostFeesAndTaxes() override { host.reset(); }

    // A fleet of `ships` merchantmen of the faction in the region.
    void fleet(TFaction* f, int32_t region, int32_t ships) {
        TGroup* g = world.addGroup(f, region);
        auto unit = std::make_unique<TUnit>(MakeGameUID(-2, false), "Merchantmen");
        unit->UnitType = -1;
        unit->FactionUID = f->GetUID();
        for (int32_t i = 0; i < ships; ++i) {
            TSubUnit* e =
                unit->Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), MerchantModel));
            e->FactionUID = f->GetUID();
            e->Hits = Models().Get(MerchantModel)->Hits;
        }
        g->AddUnit(std::move(unit));
        g->Update(2);
    }
    // ORS produced `amount` in trade area 0, where its state is `state`.
    void produced(int32_t amount, int32_t state) {
        ors->ProductionCopies.Clear();
        ors->ProductionCopies.Add(entry(2, amount, 0));
        ors->TradeAreaStates.Clear();
        ors->TradeAreaStates.Add(0, state);
    }
    int32_t turnAt(int32_t place) {
        for (int32_t t = 1; t < 400; ++t)
            if (TurnOfYear(t) == place) return t;
        return 1;
    }
    static int32_t countTitled(const TFaction* f, const std::string& title) {
        int32_t n = 0;
        for (int32_t i = 0; i < f->Events.Count(); ++i) n += f->Events.Get(i)->Title == title;
        return n;
    }

    std::unique_ptr<THost> host;
};

TEST_F(HostFeesAndTaxes, FeesFollowTheCarriersShips) {
    load("0|4\r\n1|4\r\n");
    const struct {
        int32_t orsShips, vesShips, state, orsFee, vesFee;
    } cases[] = {
        {3, 1, 2, 75, 25},  // 3 : 1 of all the production
        {3, 1, 4, 38, 13},  // half of it where land export is open too
        {1, 0, 2, 100, 0},  // one carrier takes the whole, whatever its ships
        {0, 0, 2, 0, 0},    // no fleet: nobody is paid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        for (TFaction* f : {ors, ves}) {
            while (f->GroupCount() > 0) {
                TGroup* g = f->GetGroup(0);
                f->KillGroup(g, false);
            }
            f->SetCapital(0);
            f->Events.Clear();
        }
        if (c.orsShips) fleet(ors, 4, c.orsShips);
        if (c.vesShips) fleet(ves, 4, c.vesShips);
        produced(100, c.state);
        rollAlways(50);  // the halves of 37.5 and 12.5 go up
        ASSERT_TRUE(host->CheckTransportFees());
        EXPECT_EQ(ors->GetCapital(), c.orsFee);
        EXPECT_EQ(ves->GetCapital(), c.vesFee);
        EXPECT_EQ(countTitled(ors, "strTransportFees"), c.orsFee > 0 ? 1 : 0);
    }
    // Outside economy mode 2 nothing is paid.
    Settings().rulEconomyMode = 1;
    ors->SetCapital(0);
    ASSERT_TRUE(host->CheckTransportFees());
    EXPECT_EQ(ors->GetCapital(), 0);
}

class HostTaxes : public HostFeesAndTaxes {
protected:
    HostTaxes() {
        Settings().rulSocialMode = 2;
        Settings().rulDiplomacyMode = 0;
        common = world.game->RegionCmns->Get(0);
        common->Owner = ors;
        common->Population = 100000;
        common->PopServiles = 100000;
        record = ors->Regions.Fetch(0, true);
        record->Control = 100;
        record->ColStatus = 6;
        ors->NationalRegions.Clear();
        ors->NationalRegions.Add(0);
        ors->FM_SetFacModValue(186, -1, 30);  // the census tax may reach 30
        ors->SetTaxLevel(taxCensus, 10);
        ors->FM_SetFacModValue(174, -1, 2);  // national serviles weigh 2
        ors->FM_SetFacModValue(180, -1, 1);  // colonial serviles weigh 1
    }
    TRegionCmn* common = nullptr;
    TRegion* record = nullptr;
};

TEST_F(HostTaxes, CollectedOnTheTaxTurnsWithTheWeightsOfTheStatus) {
    Settings().popTaxesContFrequency = 4;
    // 100000 serviles x weight x rate 10, divided by 100000.
    const struct {
        int32_t place, status, money;
    } cases[] = {{0, 6, 20}, {1, 6, 0}, {4, 5, 20}, {8, 4, 10}, {8, 0, 10}, {3, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        world.game->Turn = turnAt(c.place);
        record->ColStatus = c.status;
        ors->SetMoney(0);
        ASSERT_TRUE(host->CheckOthersTaxes());
        EXPECT_EQ(ors->GetMoney(), c.money);
        const int32_t slot = c.status >= 5 ? 0 : 1;
        EXPECT_EQ(ors->TaxTotals[slot], c.money);
    }
    // A frequency below 1 gives no tax turn.
    Settings().popTaxesContFrequency = 0;
    world.game->Turn = turnAt(0);
    ors->SetMoney(0);
    ASSERT_TRUE(host->CheckOthersTaxes());
    EXPECT_EQ(ors->GetMoney(), 0);
    // Without the social rules nothing runs.
    Settings().popTaxesContFrequency = 4;
    Settings().rulSocialMode = 0;
    ASSERT_TRUE(host->CheckOthersTaxes());
    EXPECT_EQ(ors->GetMoney(), 0);
}

TEST_F(HostTaxes, HugeSumsSaturateInsteadOfWrapping) {
    Settings().popTaxesContFrequency = 1;
    common->PopServiles = 2000000000;
    common->Population = 2000000000;
    ors->FM_SetFacModValue(174, -1, 2000000000);
    ors->FM_SetFacModValue(186, -1, 300);
    ors->SetTaxLevel(taxCensus, 100);
    ASSERT_TRUE(host->CheckOthersTaxes());
    EXPECT_EQ(ors->TaxTotals[0], INT32_MAX);
    EXPECT_EQ(ors->GetMoney(), INT32_MAX);
}

TEST_F(HostTaxes, ContentmentMovesAndCrossingAThresholdIsReported) {
    Settings().popTaxesContFrequency = 1;
    ors->FM_SetFacModValue(174, -1, 0);  // no money: only the burden matters
    const struct {
        int32_t before, change, lose, gain;
    } cases[] = {{21, -2, 1, 0}, {19, -8, 0, 0}, {5, -1, 1, 0}, {9, 2, 0, 1}, {50, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The census rate 10 of 30 is at burden level 0; the serviles' row
        // costs them -change points there.
        Settings().PopContentTaxMatrix[0][0][0] = -100 * c.change;
        common->Contentment = c.before;
        ors->Events.Clear();
        log.clear();
        ASSERT_TRUE(host->CheckOthersTaxes());
        EXPECT_EQ(common->Contentment, c.before + c.change);
        EXPECT_EQ(countTitled(ors, "strPopulationContentTaxLose"), c.lose);
        EXPECT_EQ(countTitled(ors, "strPopulationContentTaxGain"), c.gain);
        EXPECT_TRUE(log.contains("Content Change from taxes - Serviles", 1));
    }
    // Another class's row moves nothing in a region of serviles only.
    Settings().PopContentTaxMatrix[0][0][0] = 0;
    Settings().PopContentTaxMatrix[5][0][0] = 500;
    common->Contentment = 40;
    ASSERT_TRUE(host->CheckOthersTaxes());
    EXPECT_EQ(common->Contentment, 40);
}

TEST_F(HostTaxes, BurdenLevelsAndTheMaritimeTax) {
    // A rate at a third of its maximum is level 0, just above it level 1.
    const struct { int32_t rate, level; } cases[] = {{10, 0}, {11, 1}, {20, 1}, {21, 2}, {0, 0}};
    for (const auto& c : cases) {
        ors->SetTaxLevel(taxCensus, c.rate);
        EXPECT_EQ(ors->GetTaxBurdenLevel(taxCensus), c.level) << c.rate;
    }
    // 10 ships: round(10^0.9) = 8; at 50 % 4; with both fee factors at 100 %, 4.
    fleet(ors, 4, 10);
    ors->FM_SetFacModValue(191, -1, 90);
    ors->SetTaxLevel(taxMaritime, 50);
    EXPECT_EQ(ors->GetMaritimeTax(), 4);
    ors->FM_SetFacModValue(80, -1, 100);  // 200 % + 100 %: half as much again
    EXPECT_EQ(ors->GetMaritimeTax(), 6);
}

}  // namespace

namespace {

// The market of one trade area (area 0): ORS sells iron, VES buys it.
class HostMarket : public HostFeesAndTaxes {
protected:
    static constexpr int32_t Iron = 2;
    HostMarket() {
        load("0|4\r\n1|4\r\n");
        for (TFaction* f : {ors, ves}) {
            f->CurrentCapital = 0;
            f->CapitalTradeAreaUID = 0;
            f->NationalTradeAreas.Add(0);
            f->TradeAreaStates.Add(0, 3);
            f->SetCapital(10000);
        }
    }
    static std::unique_ptr<TEcoResourceInfos> order(TFaction* f, int32_t amount, int32_t price) {
        auto e = entry(Iron, amount, 0);
        e->Value = price;
        e->Faction = f;
        e->FactionUID = f->GetUID();
        return e;
    }
    std::vector<int32_t> parcelsSold(const TFaction* f) const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == 164) out.push_back(f->Events.Get(i)->Value2);
        return out;
    }
};

TEST_F(HostMarket, ParcelsOfAtMost25AndNobodyBuysItsOwnOffer) {
    ors->Production.Add(order(ors, 60, 10));
    ors->SellProposals.Add(order(ors, 60, 10));
    ors->BuyRequests.Add(order(ors, 60, 12));  // its own offer is never drawn for it
    ves->BuyRequests.Add(order(ves, 70, 10));
    ASSERT_TRUE(host->CheckResourcesTransactions());
    std::vector<int32_t> parcels = parcelsSold(ors);
    std::sort(parcels.begin(), parcels.end());
    EXPECT_EQ(parcels, (std::vector<int32_t>{10, 25, 25}));
    EXPECT_EQ(ves->GetResource(Iron), 60);
    EXPECT_EQ(ves->GetCapital(), 10000 - 600);
    EXPECT_EQ(ors->GetCapital(), 10000 + 600);
    EXPECT_EQ(ors->GetResource(Iron), 0);
    EXPECT_EQ(ors->Production.Count(), 0);
    EXPECT_EQ(ors->History.GetOverTurnsData(1024, world.game->Turn), 60);
    EXPECT_EQ(ves->History.GetOverTurnsData(Iron + 150, world.game->Turn), 60);
    EXPECT_TRUE(log.contains("Ending CheckResourcesTransactions", 1));
}

TEST_F(HostMarket, ABuyerWhoCannotPayTheParcelIsNotDrawn) {
    ors->Production.Add(order(ors, 30, 10));
    ors->SellProposals.Add(order(ors, 30, 10));
    ves->BuyRequests.Add(order(ves, 30, 10));
    ves->SetCapital(249);  // 25 at 10 is 250
    ASSERT_TRUE(host->CheckResourcesTransactions());
    EXPECT_EQ(ves->GetCapital(), 249);
    EXPECT_EQ(ves->GetResource(Iron), 0);
    // The unsold production went home to ORS, whose area state is 3.
    EXPECT_EQ(ors->GetResource(Iron), 30);
}

TEST_F(HostMarket, AMissingProductionEntryCostsTheBuyerNothing) {
    // Outside a hosted turn the stock in the capital's area backs the offer,
    // but the production list holds no entry for it.
    ors->SetResource(Iron, 40);
    ors->SellProposals.Add(order(ors, 40, 10));
    ves->BuyRequests.Add(order(ves, 40, 10));
    ASSERT_TRUE(host->CheckResourcesTransactions());
    EXPECT_EQ(ves->GetCapital(), 10000);
    EXPECT_EQ(ors->GetCapital(), 10000);
    EXPECT_EQ(ves->GetResource(Iron), 0);
    EXPECT_TRUE(log.contains("Erroneous logic while fetching a resource in the production list"));
    // Dropped once, not drawn again and again.
    int32_t errors = 0;
    for (const std::string& l : log.lines())
        errors += l.find("in the production list") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(HostMarket, OffRulesNothingHappens) {
    Settings().rulCommerceMode = 1;
    ors->Production.Add(order(ors, 30, 10));
    ors->SellProposals.Add(order(ors, 30, 10));
    ves->BuyRequests.Add(order(ves, 30, 10));
    ASSERT_TRUE(host->CheckResourcesTransactions());
    EXPECT_EQ(ves->GetResource(Iron), 0);
    EXPECT_EQ(ors->Production.Count(), 1);
    EXPECT_FALSE(log.contains("CheckResourcesTransactions", 1));
}

}  // namespace

namespace {

// Grain fields in ORS's region 1 that take capital and yield iron.
class StructureProduction : public HostMarket {
protected:
    StructureProduction() {
        TStrucDef& def = *StrucDefs().At(regiontest::GrainFields);
        def.Inputs = TAssets{};
        def.Inputs.Capital = 50;
        def.Outputs = TAssets{};
        def.OutputGoods.Clear();
        def.OutputGoods.Add(Iron, 10);
        fields = world.addStructure(ors, 1, regiontest::GrainFields);
        TRegionCmn* common = world.game->RegionCmns->Get(1);
        common->Owner = ors;
        common->Population = common->PopPeasants = 1000;
        Settings().Verbosity_Econ = true;  // the reasons are economy lines
        fields->SetActive(true);
        ors->TradeAreaStates.Clear();
        ors->TradeAreaStates.Add(0, 3);
        ors->CollectionPoints.push_back({0, {}, {}});
        ors->CollectionPoints[0].Regions.Add(1);
        ors->SetCapital(0);
    }
    TStructure* fields = nullptr;
};

TEST_F(StructureProduction, RefusalsDeactivateAndAWorkingSiteDelivers) {
    // Refusals, each deactivating the fields with its event or message.
    const struct {
        const char* reason;
        std::function<void()> set;
    } refusals[] = {
        {"is now on strike.",
         [&] {
             ors->NationalRegions.Add(1);
             Settings().PopBhv_ProdNormal = 0;
         }},
        {"is isolated Trade area deactivated.", [&] { ors->TradeAreaStates.Clear(); }},
        {"not nearby a CP, deactivated.", [&] { ors->CollectionPoints.clear(); }},
        {"No population at all and some needed.",
         [&] { world.game->RegionCmns->Get(1)->PopPeasants = 0; }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reason);
        r.set();
        fields->SetActive(true);
        log.clear();
        TEcoResources list;
        ors->CheckStructureUpkeepAndProductions(list, 0, true);
        EXPECT_FALSE(fields->IsActive());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(log.contains(r.reason, 1));
        world.game->RegionCmns->Get(1)->PopPeasants = 1000;
        // Back to a working site.
        ors->NationalRegions.Clear();
        Settings().PopBhv_ProdNormal = 100;
        ors->TradeAreaStates.Clear();
        ors->TradeAreaStates.Add(0, 3);
        ors->CollectionPoints.assign(1, {0, {}, {}});
        ors->CollectionPoints[0].Regions.Add(1);
    }
    EXPECT_GE(ors->Events.Count(), 4);

    // A site that may work is paid for and delivers into the area's entry
    // (its efficiency in this bare world is 0, its input costs nothing).
    fields->SetActive(true);
    TEcoResources list;
    ors->CheckStructureUpkeepAndProductions(list, 0, true);
    EXPECT_TRUE(fields->IsActive());
    EXPECT_TRUE(fields->IsInputsPaid());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Merchandise, Iron);
    EXPECT_EQ(list.Get(0)->AreaUID, 0);
    EXPECT_EQ(list.Get(0)->FactionUID, ors->GetUID());

    // Tradable stock joins the capital's area, and what is left after the
    // market goes home where the faction exports.
    ors->Production.Clear();
    ors->Production.Merge(list, true);
    ors->SetResource(Iron, 7);
    GameDB().Merchandises->At(Iron)->CanTrade = true;
    ors->PutStocksOnMarket(true);
    EXPECT_EQ(ors->GetResource(Iron), 0);
    const int32_t offered = ors->GetProductionInArea(Iron, 0);
    ors->BringProductionHome();
    EXPECT_EQ(ors->GetResource(Iron), offered);
    EXPECT_EQ(ors->Production.Count(), 0);
}

}  // namespace

namespace {

TEST_F(HostMarket, ProductionPhaseWithoutACapitalOffersNoStock) {
    // Neither faction has a capital to find: nothing of the stock goes on
    // offer and the proposals stand as they are.
    ors->SetResource(Iron, 40);
    GameDB().Merchandises->At(Iron)->CanTrade = true;
    ors->SellProposals.Add(order(ors, 500, 10));
    ves->SetKind(3);  // tribal: skipped entirely
    ves->CurrentCapital = 0;
    ASSERT_TRUE(host->CheckStructureProductions());
    EXPECT_EQ(ors->CurrentCapital, -1);
    EXPECT_EQ(ors->GetResource(Iron), 40);
    EXPECT_EQ(ors->Production.Count(), 0);
    ASSERT_EQ(ors->SellProposals.Count(), 1);
    EXPECT_EQ(ors->SellProposals.Get(0)->Amount, 500);
    EXPECT_EQ(ves->CurrentCapital, 0);
    EXPECT_TRUE(log.contains("Ending CheckStructureProductions", 1));

    // Outside economy mode 2 the phase does nothing.
    Settings().rulEconomyMode = 1;
    log.clear();
    ASSERT_TRUE(host->CheckStructureProductions());
    EXPECT_FALSE(log.contains("CheckStructureProductions", 1));
}

}  // namespace

namespace {

TEST_F(HostMarket, ProductionPhaseOffersTheStockInTheCapitalsArea) {
    ors->SetResource(Iron, 40);
    GameDB().Merchandises->At(Iron)->CanTrade = true;
    ors->SellProposals.Add(order(ors, 500, 10));
    world.addStructure(ors, 0, regiontest::City);
    world.game->RegionCmns->Get(0)->Owner = ors;
    ors->Capitals.Add(0, 1);
    ors->NationalRegions.Clear();
    ors->NationalRegions.Add(0);
    ASSERT_TRUE(host->CheckStructureProductions());
    ASSERT_EQ(ors->CurrentCapital, 0);
    ASSERT_GE(ors->GetTradeAreaState(0), 3) << "the capital's area is not linked";
    EXPECT_EQ(ors->GetResource(Iron), 0);
    EXPECT_EQ(ors->GetProductionInArea(Iron, 0), 40);
    // The proposal is capped at what is on offer.
    ASSERT_EQ(ors->SellProposals.Count(), 1);
    EXPECT_EQ(ors->SellProposals.Get(0)->Amount, 40);
}

}  // namespace

namespace {

TEST_F(HostMarket, BuyersAreRatedByFactorShipsAndTheSellersMaritimeTax) {
    fleet(ves, 4, 9);  // 9 ships in the area's sea region: + 2 x 3
    ors->FM_SetFacModValue(191, -1, 30);
    ors->SetTaxLevel(taxMaritime, 10);
    TEcoResources requests;
    requests.Add(order(ves, 10, 10));
    requests.Add(order(ves, 10, 10));
    requests.Get(1)->PercentFlag = true;
    std::map<const TFaction*, int32_t> ships;
    ors->CalcBuyerPriorities(requests, *world.game->EcoModule->Get(0), ships);
    EXPECT_EQ(requests.Get(0)->Priority, 100 + 6 - 10);
    EXPECT_EQ(requests.Get(1)->Priority, 200 + 6 - 10);
    EXPECT_EQ(ships.at(ves), 9);           // counted once for the area
    ves->FM_SetFacModValue(81, -1, -150);  // the factor never goes below 0
    ships.clear();
    ors->CalcBuyerPriorities(requests, *world.game->EcoModule->Get(0), ships);
    EXPECT_EQ(requests.Get(0)->Priority, 6 - 10);
}

}  // namespace

namespace {

TEST_F(HostMarket, BuyRequestsFollowWhatTheAreaOffers) {
    ors->SellProposals.Add(order(ors, 25, 10));
    ves->BuyRequests.Add(order(ves, 40, 10));
    auto other = order(ves, 5, 10);
    other->Merchandise = 3;  // nobody offers it
    ves->BuyRequests.Add(std::move(other));
    ves->ValidateTrades(false, false, false);
    ASSERT_EQ(ves->BuyRequests.Count(), 1);
    EXPECT_EQ(ves->BuyRequests.Get(0)->Amount, 25);
    int32_t lower = 0, abort = 0;
    for (int32_t i = 0; i < ves->Events.Count(); ++i) {
        lower += ves->Events.Get(i)->Title == "strLowerBuyRequest";
        abort += ves->Events.Get(i)->Title == "strAbortBuyRequest";
    }
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(abort, 1);
    // Without a capital every order goes.
    ves->CurrentCapital = -1;
    ves->ValidateTrades(false, false, false);
    EXPECT_EQ(ves->BuyRequests.Count(), 0);
}

}  // namespace

namespace {

// The faction's own estimate: by class, weighted by control.
TEST_F(HostTaxes, PopulationTaxesOfTheFaction) {
    int32_t cn = 0, cc = 0, ic = 0, in = 0;
    ors->GetPopulationTaxes(cn, cc, ic, in);
    EXPECT_EQ(cn, 20);  // 2 x 10 % of 100 thousands
    EXPECT_EQ(cc, 0);
    record->ColStatus = 4;
    record->Control = 50;
    ors->GetPopulationTaxes(cn, cc, ic, in);
    EXPECT_EQ(cn, 0);
    EXPECT_EQ(cc, 5);
    EXPECT_EQ(ic + in, 0);  // no income tax outside total war
    record->Control = 0;
    ors->GetPopulationTaxes(cn, cc, ic, in);
    EXPECT_EQ(cc, 0);
}

}  // namespace
