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
