// Transport fees shared by the merchant fleets of a trade area, and the
// population and maritime taxes with their effect on contentment.
#include <gtest/gtest.h>

#include <array>
#include <map>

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

// One parcel: seller, buyer, merchandise, amount and price.
using TParcel = std::array<int32_t, 5>;

// The market of one area as its rule reads, drawn parcel by parcel with
// both draws rebuilt from scratch for every parcel: the reference the
// phase's kept draws must match, parcel for parcel. Nothing of the factions
// changes: capitals and goods are followed here.
std::vector<TParcel> plainMarket(TFactions& factions, const TTradeAreaInfo& area) {
    std::vector<std::unique_ptr<TEcoResourceInfos>> offers, requests;
    std::map<const TFaction*, int64_t> capital;
    std::map<std::pair<const TFaction*, int32_t>, int32_t> goods;
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        if (f->GetKind() == 3 || f->CurrentCapital == -1) continue;
        capital[f] = f->GetCapital();
        for (int32_t i = 0; i < f->Production.Count(); ++i)
            goods[{f, f->Production.Get(i)->Merchandise}] += f->Production.Get(i)->Amount;
        for (int32_t i = 0; i < f->BuyRequests.Count(); ++i) {
            if (f->BuyRequests.Get(i)->AreaUID != area.AreaUID) continue;
            requests.push_back(std::make_unique<TEcoResourceInfos>());
            requests.back()->Assign(*f->BuyRequests.Get(i));
            requests.back()->Faction = f;
        }
        TEcoResources proposals;
        f->GetSellProposals(proposals, area.AreaUID, true, true);
        for (int32_t i = 0; i < proposals.Count(); ++i) {
            if (proposals.Get(i)->Amount == 0) continue;
            offers.push_back(std::make_unique<TEcoResourceInfos>());
            offers.back()->Assign(*proposals.Get(i));
            offers.back()->Faction = f;
        }
    }
    {
        // The phase's price coefficients see the orders first.
        TEcoResources r, o;
        for (const auto& e : requests) r.Add(std::make_unique<TEcoResourceInfos>(*e));
        for (const auto& e : offers) o.Add(std::make_unique<TEcoResourceInfos>(*e));
        GameSim()->EcoModule->AlterNewPricesCoeffs(r, o);
    }
    std::map<const TFaction*, int32_t> ships;
    std::vector<TParcel> out;
    while (!offers.empty() && !requests.empty()) {
        const int32_t merc = offers[0]->Merchandise;
        int32_t lowest = INT32_MAX;
        for (const auto& o : offers)
            if (o->Merchandise == merc) lowest = std::min(lowest, o->GetValue());
        TRandomBag bag;
        for (size_t i = 0; i < offers.size(); ++i) {
            const TEcoResourceInfos& o = *offers[i];
            if (o.Merchandise != merc) continue;
            const double ratio = static_cast<double>(lowest) / std::max(1, o.GetValue());
            const int64_t j = RoundHalfEven(ratio * ratio * 100);
            const int64_t k = std::min<int64_t>(RoundHalfEven(o.Amount * 20 / 100.0), j);
            const int64_t m = RoundHalfEven(o.Faction->GetModifierPerc80() / 100.0);
            bag.Add(static_cast<int32_t>(i), static_cast<double>(std::max<int64_t>(1, (j + k) * m)),
                    true);
        }
        const size_t oi = static_cast<size_t>(bag.Draw(false, false));
        TEcoResourceInfos& offer = *offers[oi];
        TFaction* seller = offer.Faction;
        int32_t parcel = std::min(offer.Amount, 25);
        TEcoResources live;  // the requests, lent to the priority rating
        for (auto& r : requests) live.Add(std::move(r));
        seller->CalcBuyerPriorities(live, area, ships);
        requests.clear();
        while (live.Count() > 0) {
            requests.push_back(std::make_unique<TEcoResourceInfos>());
            requests.back()->Assign(*live.Get(0));
            requests.back()->Faction = live.Get(0)->Faction;
            requests.back()->Priority = live.Get(0)->Priority;
            live.Delete(0);
        }
        bag.Clear();
        for (size_t i = 0; i < requests.size(); ++i) {
            const TEcoResourceInfos& r = *requests[i];
            if (r.Merchandise != merc || r.Faction == seller) continue;
            if (capital[r.Faction] < int64_t{std::min(parcel, r.Amount)} * r.GetValue()) continue;
            bag.Add(static_cast<int32_t>(i), static_cast<double>(std::max(1, r.Priority)), true);
        }
        if (bag.Count() == 0) {
            offers.erase(offers.begin());
            continue;
        }
        const size_t ri = static_cast<size_t>(bag.Draw(false, false));
        TEcoResourceInfos& request = *requests[ri];
        parcel = std::min(parcel, request.Amount);
        int32_t& held = goods[{seller, merc}];
        if (held <= 0) {
            offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(oi));
            continue;
        }
        const int32_t price = request.GetValue();
        capital[request.Faction] -= int64_t{price} * parcel;
        capital[seller] += int64_t{price} * parcel;
        out.push_back({seller->GetUID(), request.Faction->GetUID(), merc, parcel, price});
        offer.Amount -= parcel;
        request.Amount -= parcel;
        held -= parcel;
        if (offer.Amount < 1) offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(oi));
        if (request.Amount < 1) requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(ri));
    }
    return out;
}

// Several sellers and buyers of two merchandises, at several seeds: the
// phase sells the same parcels, in the same order, as the plain reading.
TEST_F(HostMarket, KeptDrawsSellWhatAPlainRebuildSells) {
    constexpr int32_t Coal = 3;
    TFaction* ksh = world.addFaction("KSH");
    TFaction* tam = world.addFaction("TAM");
    for (TFaction* f : {ksh, tam}) {
        f->CurrentCapital = 0;
        f->CapitalTradeAreaUID = 0;
        f->NationalTradeAreas.Add(0);
        f->TradeAreaStates.Add(0, 3);
        for (int32_t a = 0; a < 22; ++a) f->SetAssetStock(a, 0);
    }
    auto of = [](TFaction* f, int32_t merc, int32_t amount, int32_t price) {
        auto e = order(f, amount, price);
        e->Merchandise = merc;
        return e;
    };
    for (uint32_t seed : {1u, 77u, 4242u, 90001u}) {
        SCOPED_TRACE(seed);
        const int32_t capitals[] = {5000, 700, 3000, 260};
        TFaction* all[] = {ors, ves, ksh, tam};
        for (int32_t i = 0; i < 4; ++i) {
            TFaction* f = all[i];
            f->Events.Clear();
            f->Production.Clear();
            f->SellProposals.Clear();
            f->BuyRequests.Clear();
            for (int32_t a = 0; a < 22; ++a) f->SetAssetStock(a, 0);
            f->SetCapital(capitals[i]);
        }
        // Iron from three sellers at three prices, coal from two; the
        // sellers buy too, never their own.
        const struct {
            TFaction* f;
            int32_t merc, amount, price;
        } sells[] = {{ors, Iron, 80, 10},
                     {ksh, Iron, 45, 14},
                     {tam, Iron, 30, 12},
                     {ves, Coal, 90, 5},
                     {ors, Coal, 40, 7}};
        for (const auto& o : sells) {
            o.f->Production.Add(of(o.f, o.merc, o.amount, o.price));
            o.f->SellProposals.Add(of(o.f, o.merc, o.amount, o.price));
        }
        const struct {
            TFaction* f;
            int32_t merc, amount, price;
        } buys[] = {{ves, Iron, 70, 12}, {ksh, Iron, 40, 11}, {tam, Coal, 60, 6},
                    {ksh, Coal, 50, 7},  {ors, Iron, 30, 13}, {ves, Iron, 20, 15}};
        for (const auto& b : buys) b.f->BuyRequests.Add(of(b.f, b.merc, b.amount, b.price));
        // The steps of the phase before its sales, which may draw too.
        TEcoModule& eco = *world.game->EcoModule;
        RandomState().RandSeed = seed;
        eco.ResetPriceCoeffs();
        for (TFaction* f : all) f->DropInaccessibleBuyRequests();
        const std::vector<TParcel> expected = plainMarket(*world.game->Factions, *eco.Get(0));
        ASSERT_GT(expected.size(), 5u);
        RandomState().RandSeed = seed;
        ASSERT_TRUE(host->CheckResourcesTransactions());
        // The phase's parcels, from each buyer's messages in its order.
        for (TFaction* f : all) {
            std::vector<TParcel> bought, wanted;
            for (int32_t i = 0; i < f->Events.Count(); ++i) {
                const TGameEvent* e = f->Events.Get(i);
                if (e->Kind == 165)
                    bought.push_back({e->OtherFactionUID, f->GetUID(), e->Value3, e->Value2,
                                      e->Value4 / std::max(1, e->Value2)});
            }
            for (const TParcel& p : expected)
                if (p[1] == f->GetUID()) wanted.push_back(p);
            EXPECT_EQ(bought, wanted) << f->GetTag();
        }
    }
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
