// The phases after the days that settle the stocks: conscripts and
// officers, power consumption, conversion and wastage, and the world
// economic crisis.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHost.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Vessera;

class HostStocks : public forcestest::ForcesWorld {
protected:
    HostStocks() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
        for (int32_t i = 0; i < game().Factions->Count(); ++i)
            for (int32_t a = 0; a < 22; ++a) game().Factions->Get(i)->SetAssetStock(a, 0);
        Settings().rulDiplomacyMode = 1;  // at peace
    }
    ~HostStocks() override {
        host.reset();
        GameDB().Merchandises.reset();
    }
    // The faction owns the region, national, with that many serviles.
    TRegionCmn& owned(TFaction* f, int32_t region, int32_t serviles) {
        TRegionCmn& c = *game().RegionCmns->Get(region);
        c.Owner = f;
        c.PopServiles = serviles;
        TRegion* r = f->Regions.Fetch(region, true);
        r->ColStatus = 6;
        r->Control = 100;
        r->Loyalty = 100;
        f->NationalRegions.Add(region);
        return c;
    }
    static const TGameEvent* event(const TFaction* f, const std::string& title) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Title == title) return f->Events.Get(i);
        return nullptr;
    }
    static void rollAlways(int32_t value) {
        RandomState().PreRolledDice.assign(100, value);
        RandomState().PreRolledIndex = 0;
    }
    std::unique_ptr<THost> host;
};

TEST_F(HostStocks, ConscriptsDecayBeforeTheyGrow) {
    Settings().rulUnitMaintainance = 1;
    Settings().rulSocialMode = 2;
    TFaction* k = faction(Keshan);
    owned(k, 1, 100000);  // 80000 recruitable: 120 conscripts, 32 officers at morale 100
    const struct {
        int32_t morale, stock, decay, after;
    } cases[] = {
        {100, 100, 1, 219},        // 1 % of 100
        {100, 1000, 100, 1020},    // 10 %
        {100, 0, 0, 120},          // nothing to lose, production still comes
        {100, 20000, 20000, 120},  // 200 %: the stock goes, and no further
        {0, 100, 100, 1},          // morale 0 counts as 1: 100 % lost, 1.2 made
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        k->SetMorale(c.morale);
        k->SetConscripts(c.stock);
        log.clear();
        k->SetOfficers(0);
        ASSERT_TRUE(host->CheckConscriptsOfficersVariation());
        EXPECT_EQ(k->GetConscripts(), c.after);
        EXPECT_EQ(k->GetOfficers(), c.morale == 100 ? 32 : 0);
        const int32_t made = c.after - (c.stock - c.decay);
        EXPECT_TRUE(log.contains(k->GetName() +
                                     " - Conscripts production: " + std::to_string(made) +
                                     " - Conscripts decay: " + std::to_string(c.decay),
                                 HostChannel));
    }

    // Without the social rules nothing changes and nothing is logged.
    Settings().rulSocialMode = 0;
    log.clear();
    ASSERT_TRUE(host->CheckConscriptsOfficersVariation());
    EXPECT_EQ(k->GetConscripts(), 1);
    EXPECT_TRUE(log.lines(HostChannel).empty());
}

class HostPower : public HostStocks {
protected:
    HostPower() {
        Settings().rulEconomyMode = 2;
        Settings().rulPowerUsage = 1;
        auto plains = std::make_unique<TTerrainDef>();
        plains->UID = 0;
        plains->Kind = 0;
        TerrainDefs().Add(std::move(plains));
        k = faction(Keshan);
    }
    // One ship in port lacking that much power: a need of 2 x lack / 100.
    TSubUnit* shipLacking(int32_t lack) {
        Models().Get(forcestest::MerchantTransport)->PowerStore = lack;
        TGroup* g = group(Keshan, 1, "Colliers");
        TUnit* u = unitOf(g, {forcestest::MerchantTransport}, -1);
        g->Update(2);
        u->Get(0)->Power = 0;
        return u->Get(0);
    }
    TFaction* k = nullptr;
};

TEST_F(HostPower, ShortageCascadesThroughCapitalMoneyAndVictoryPoints) {
    TSubUnit* ship = shipLacking(50);  // a need of 1
    const struct {
        int32_t coal, capital, money, vp;
        int32_t coalAfter, capitalAfter, moneyAfter, vpAfter;
    } cases[] = {
        {3, 0, 0, 100, 2, 0, 0, 100},   // enough coal
        {0, 7, 0, 100, 0, 2, 0, 100},   // 5 capital a missing unit
        {0, 0, 30, 100, 0, 0, 5, 100},  // 25 money
        {0, 0, 0, 100, 0, 0, 0, 50},    // 50 VP
        {0, 3, 4, 10, 0, 0, 0, -2},     // 2 capital short: 10 money, 6 short: 12 VP
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capital * 1000 + c.money);
        ship->Power = 0;
        k->SetCoal(c.coal);
        k->SetCapital(c.capital);
        k->SetMoney(c.money);
        k->SetVP(c.vp);
        ASSERT_TRUE(host->CheckPowerConsumption());
        EXPECT_EQ(k->GetCoal(), c.coalAfter);
        EXPECT_EQ(k->GetCapital(), c.capitalAfter);
        EXPECT_EQ(k->GetMoney(), c.moneyAfter);
        EXPECT_EQ(k->GetVP(), c.vpAfter);
        EXPECT_EQ(ship->Power, 50);  // refuelled in port
    }
    // Both charges in VP of this turn are recorded.
    EXPECT_EQ(k->History.GetOverTurnsData(1065, game().Turn), -50 - 12);
    // Tribes pay nothing; a tutorial pays nothing.
    ship->Power = 0;
    k->SetKind(3);
    k->SetVP(100);
    ASSERT_TRUE(host->CheckPowerConsumption());
    EXPECT_EQ(k->GetVP(), 100);
    EXPECT_EQ(ship->Power, 0);
}

TEST_F(HostPower, TheHigherComputerLevelsUseLess) {
    TSubUnit* ship = shipLacking(2050);  // 41
    k->SetCoal(100);
    k->SetAILevel(3);
    ASSERT_TRUE(host->CheckPowerConsumption());
    EXPECT_EQ(k->PowerUsage, 20);
    EXPECT_EQ(k->GetCoal(), 80);
    const TGameEvent* e = event(k, "strEcoPowerCoalConsumption");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Marker1, "20");
    // A store fuller than its model's needs nothing and gives nothing back.
    TSubUnit* full = shipLacking(2050);
    full->Power = 5000;
    ship->Power = 0;
    EXPECT_EQ(k->GetAllPowerUsage(), 20);
}

class HostCrisis : public HostStocks {
protected:
    HostCrisis() {
        Settings().rulEconomyMode = 2;
        k = faction(Keshan);
        o = faction(Orvali);
        owned(k, 1, 1000);
        owned(o, 2, 1000);
        // Keshan alone may start it: rich and inflating.
        k->SetCapital(20000);
        k->SetInflation(200);
        game().Turn = 72;
        rollAlways(50);
    }
    TFaction* k = nullptr;
    TFaction* o = nullptr;
};

TEST_F(HostCrisis, BreaksOutInARichMajorAfterTheDelay) {
    game().Turn = 71;
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetInt(fiCrisisTurn), 0);
    EXPECT_TRUE(log.contains("No Eco Crisis ever went on.", HostChannel));

    game().Turn = 72;
    k->SetMorale(50);
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetInt(fiCrisisTurn), 72);
    EXPECT_EQ(o->GetInt(fiCrisisTurn), 0);  // it never spreads on its first turn
    EXPECT_EQ(k->GetInflation(), 220);
    EXPECT_EQ(k->GetCapital(), 19000);
    EXPECT_EQ(k->GetVP(), -100);
    EXPECT_EQ(k->GetMorale(), 45);
    EXPECT_EQ(k->History.GetOverTurnsData(1066, 72), -100);
    // No capital region: the message has none and nothing else breaks.
    const TGameEvent* e = event(o, "strEcoCrisisStart1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RegionUID, -1);

    // Without a major above the threshold nothing starts.
    k->SetInt(fiCrisisTurn, 0);
    k->SetCapital(2000);
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetInt(fiCrisisTurn), 0);
}

TEST_F(HostCrisis, SpreadsToLowTariffsContinuesAndEnds) {
    k->SetInflation(0);  // no new outbreak
    k->SetInt(fiCrisisTurn, 70);
    o->SetCapital(5000);  // above any roll + 500: exposed
    const struct { int32_t tariff, reached; } cases[] = {{0, 72}, {49, 72}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tariff);
        o->SetInt(fiCrisisTurn, 0);
        o->SetTaxLevel(taxTariff, c.tariff);
        o->SetCapital(5000);
        ASSERT_TRUE(host->CheckForInternalCrisis());
        EXPECT_EQ(o->GetInt(fiCrisisTurn), c.reached);
        EXPECT_EQ(o->GetCapital(), c.reached ? 4000 : 5000);
    }
    // Next turn the originator and Orvale suffer on (a roll of 50 is at most
    // 50 - tariff 0); Orvale's tariff of 50 spares it.
    game().Turn = 73;
    o->SetInt(fiCrisisTurn, 72);
    o->SetTaxLevel(taxTariff, 50);
    k->SetCapital(1000);
    o->SetCapital(1000);
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetCapital(), 900);
    EXPECT_EQ(o->GetCapital(), 1000);

    // From the 12th turn the originator recovers when the turns reach the
    // roll; the others then by the same count.
    game().Turn = 81;
    rollAlways(11);
    k->SetCapital(0);
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetInt(fiCrisisTurn), 70);  // 11 turns: too early, whatever the roll
    game().Turn = 82;
    rollAlways(12);
    ASSERT_TRUE(host->CheckForInternalCrisis());
    EXPECT_EQ(k->GetInt(fiCrisisTurn), -70);
    EXPECT_EQ(k->GetCapital(), 250);
    EXPECT_EQ(o->GetInt(fiCrisisTurn), 0);  // 12 + round(50 / 5) >= 11
    EXPECT_NE(event(k, "strEcoCrisisStop2"), nullptr);
}

}  // namespace
