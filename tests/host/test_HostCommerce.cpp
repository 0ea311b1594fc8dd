// The economic phases after production: the units' upkeep and its penalty,
// commerce raiding income, transport fees, and the population and maritime
// taxes with their effect on contentment.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "foundation/UGlobGameplay.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHost.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

constexpr int32_t CorsairModel = 18;

class HostCommerce : public forcestest::ForcesWorld {
protected:
    HostCommerce() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
        for (int32_t i = 0; i < game().Factions->Count(); ++i)
            for (int32_t a = 0; a < 22; ++a) game().Factions->Get(i)->SetAssetStock(a, 0);
    }
    ~HostCommerce() override {
        host.reset();
        GameDB().Merchandises.reset();
    }

    // Ten one-element units of line infantry, each costing 10 money a turn.
    std::vector<TUnit*> tenUnits(int32_t factionUID) {
        Settings().rulUnitMaintainance = 1;
        Settings().milPercUnitUpkeep = 100;
        Settings().milMilitaryUnitUpkeepGobalCoeffH = 100;
        Models().Get(forcestest::LineInfantry)->Cost = TAssets{};
        Models().Get(forcestest::LineInfantry)->Cost.Money = 10;
        TGroup* g = group(factionUID, 1);
        std::vector<TUnit*> units;
        for (int32_t i = 0; i < 10; ++i) units.push_back(unitOf(g, {forcestest::LineInfantry}));
        return units;
    }
    static int32_t lowered(const std::vector<TUnit*>& units, int32_t full) {
        int32_t n = 0;
        for (const TUnit* u : units) n += u->Get(0)->Cohesion < full;
        return n;
    }
    static const TGameEvent* event(const TFaction* f, const std::string& title) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Title == title) return f->Events.Get(i);
        return nullptr;
    }
    static const TGameEvent* eventOfKind(const TFaction* f, int32_t kind) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) return f->Events.Get(i);
        return nullptr;
    }
    // A turn whose place in the year is `place`.
    int32_t turnAt(int32_t place) {
        for (int32_t t = 1; t < 200; ++t)
            if (TurnOfYear(t) == place) return t;
        return 1;
    }

    std::unique_ptr<THost> host;
};

TEST(StepCount, CountsUnitsPaidAtRisingCosts) {
    const struct {
        int32_t amount, width, count;
    } cases[] = {{7, 3, 5}, {3, 3, 3}, {4, 3, 3},
                 {0, 3, 0}, {5, 0, 0}, {-2, 3, 0},
                 {1, 1, 1}, {6, 1, 3}, {2147483647, 1, 65535}};
    for (const auto& c : cases)
        EXPECT_EQ(StepCount(c.amount, c.width), c.count) << c.amount << " " << c.width;
}

TEST_F(HostCommerce, UnitUpkeepByEconomyModeAndEntrenchment) {
    Settings().rulUnitMaintainance = 1;
    Settings().milPercUnitUpkeep = 100;
    Settings().milMilitaryUnitUpkeepGobalCoeffH = 100;
    TAssets& cost = Models().Get(forcestest::LineInfantry)->Cost;
    cost = TAssets{};
    cost.Money = 10;
    cost.Steel = 5;
    cost.Conscript = 20;
    cost.Officer = 4;
    TGroup* g = group(forcestest::Keshan, 1);
    unitOf(g, {forcestest::LineInfantry});
    const struct {
        int32_t maintenance, economy, trench, money, goods, conscripts, officers;
    } cases[] = {
        {1, 2, 0, 10, 5, 20, 4}, {1, 1, 0, 15, 0, 20, 4},  // goods charged as money
        {1, 2, 9, 1, 0, 2, 0},   // never below a tenth: 0.5 and 0.4 round down
        {1, 2, 3, 7, 4, 14, 3},  // 70 %: 3.5 rounds to the even 4
        {0, 2, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Settings().rulUnitMaintainance = c.maintenance;
        Settings().rulEconomyMode = c.economy;
        g->Trench = c.trench;
        int32_t m = -1, gd = -1, cs = -1, o = -1;
        faction(forcestest::Keshan)->GetUnitUpkeep(m, gd, cs, o);
        EXPECT_EQ(std::vector<int32_t>({m, gd, cs, o}),
                  std::vector<int32_t>({c.money, c.goods, c.conscripts, c.officers}))
            << c.economy << " trench " << c.trench;
    }
}

TEST_F(HostCommerce, UpkeepShortfallsPenaliseTheStrongestUnits) {
    // Ten units cost 100 money; the stock decides the shortfall.
    const struct {
        int32_t money, penalised, loss;
    } cases[] = {
        {0, 9, 10},   // PMG 100: all but the last, 10 cohesion each
        {50, 4, 5},   // PMG 50: units 1 to 4, not 5
        {95, 0, 0},   // a shortfall of 5 gives magnitude 0
        {85, 1, 2},   // 15 gives 2 (PMG 15: unit 1)
        {75, 2, 2},   // 25 gives 2 as well (halves to even)
        {100, 0, 0},  // paid exactly: no penalty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        TFaction* k = faction(forcestest::Keshan);
        while (k->GroupCount() > 0) {
            TGroup* old = k->GetGroup(0);
            k->KillGroup(old, false);
        }
        k->Events.Clear();
        std::vector<TUnit*> units = tenUnits(forcestest::Keshan);
        const int32_t full = units[0]->Get(0)->Cohesion;
        k->SetMoney(c.money);
        ASSERT_TRUE(host->CalcUpkeepCosts());
        EXPECT_EQ(lowered(units, full), c.penalised);
        for (const TUnit* u : units)
            if (u->Get(0)->Cohesion < full) {
                EXPECT_EQ(u->Get(0)->Cohesion, full - c.loss);
            }
        EXPECT_EQ(k->GetMoney(), 0);
        const TGameEvent* shortfall = event(k, "strUnitsNotEnoughUpkeep");
        if (c.money < 100) {
            ASSERT_NE(shortfall, nullptr);
            EXPECT_EQ(shortfall->Marker1, std::to_string(c.penalised));
        } else {
            EXPECT_EQ(shortfall, nullptr);
        }
        const TGameEvent* paid = event(k, "strUnitsUpkeepCost");
        ASSERT_NE(paid, nullptr);
        EXPECT_EQ(paid->Marker1, std::to_string(c.money));  // what was actually paid
        EXPECT_EQ(k->History.GetOverTurnsData(1102, game().Turn), -100);
        k->History.SetOverTurnsData(1102, game().Turn, true, 0);
    }
}

TEST_F(HostCommerce, UpkeepTurnsRebelsAndTribesPayNothing) {
    tenUnits(forcestest::Rebels);
    tenUnits(forcestest::Tamrik);
    tenUnits(forcestest::Keshan);
    faction(forcestest::Tamrik)->SetKind(3);
    for (int32_t f : {forcestest::Rebels, forcestest::Tamrik, forcestest::Keshan})
        faction(f)->SetMoney(1000);
    ASSERT_TRUE(host->CalcUpkeepCosts());
    EXPECT_EQ(faction(forcestest::Rebels)->GetMoney(), 1000);
    EXPECT_EQ(faction(forcestest::Tamrik)->GetMoney(), 1000);
    EXPECT_EQ(faction(forcestest::Keshan)->GetMoney(), 900);

    // "aseTurnFreqProd" 3: only turns whose place in the year is a multiple.
    Settings().aseTurnFreqProd = 3;
    for (const auto& [place, charged] : {std::pair{1, false}, {3, true}, {4, false}, {6, true}}) {
        game().Turn = turnAt(place);
        faction(forcestest::Keshan)->SetMoney(1000);
        ASSERT_TRUE(host->CalcUpkeepCosts());
        EXPECT_EQ(faction(forcestest::Keshan)->GetMoney(), charged ? 900 : 1000) << place;
    }
}

// Commerce raiding: ORV merchants in their naval pool, VES corsairs raiding.
class CommerceRaiding : public HostCommerce {
protected:
    CommerceRaiding() {
        Settings().rulEconomyMode = 1;
        Models().Get(forcestest::MerchantTransport)->Attributes = "*CommerceShip* 1";
        Models().Get(forcestest::MerchantTransport)->Evasion = 5;
        Models().Get(CorsairModel)->Evasion = 5;
        Models().Get(CorsairModel)->Patrol = 1;
        orv = faction(forcestest::Orvali);
        ves = faction(forcestest::Vessera);
        orv->NavalPoolRegions.Add(Pool, 100);
        TGroup* fleet = group(forcestest::Orvali, Pool, "Merchantmen");
        for (int32_t i = 0; i < 4; ++i)
            unitOf(fleet, {forcestest::MerchantTransport, forcestest::MerchantTransport}, -1);
        fleet->Update(2);
        orv->SetMoney(100);
        orv->SetMfg(100);
    }
    void raiders(int32_t corsairs) {
        Settings().rulDiplomacyMode = 0;  // everyone at war
        TGroup* raid = group(forcestest::Vessera, Pool, "Raiders");
        for (int32_t i = 0; i < corsairs; ++i) unitOf(raid, {CorsairModel}, -1);
        raid->Update(2);
    }
    static constexpr int32_t Pool = 6;
    TFaction* orv = nullptr;
    TFaction* ves = nullptr;
};

TEST_F(CommerceRaiding, DefaultCoefficientsGiveOnlyEngagementPoints) {
    Settings().omwMerchantEngagementPtsCoeff = 50;
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetMoney(), 100);
    EXPECT_EQ(orv->GetWSU(), 0);
    EXPECT_EQ(orv->GetEP(), 4);  // 8 ships: income 8, half of it in points
    EXPECT_NE(eventOfKind(orv, 132), nullptr);
    EXPECT_EQ(eventOfKind(orv, 122), nullptr);

    // Under the advanced economy the phase does nothing.
    Settings().rulEconomyMode = 2;
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetEP(), 4);
}

TEST_F(CommerceRaiding, HandlingHalvesAndRaidersTakeTheirShare) {
    Settings().omwRunnerMoneyCoeff = 100;
    Settings().omwRunnerWSUCoeff = 100;
    Settings().OMBHandling = 3;
    Settings().rulEngagementPts = 0;
    // Without money the materials' share, all of it, goes to money.
    orv->SetMoney(0);
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetMoney(), 4);  // 8 ships at 50 %
    EXPECT_EQ(orv->GetWSU(), 0);

    // A corsair's patrol of 2 (with its experience) counts 300 %: it takes
    // 6 ships' worth, and its faction hears of the 6 taken.
    Settings().OMBHandling = 0;
    orv->SetMoney(0);
    orv->Events.Clear();
    raiders(1);
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetMoney(), 2);
    const TGameEvent* merchant = eventOfKind(orv, 122);
    ASSERT_NE(merchant, nullptr);
    const TGameEvent* feedback = eventOfKind(ves, 123);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->Value2, 6);
    EXPECT_EQ(merchant->Value4, 1);  // one raider

    // Raiders that cover every ship leave no income.
    raiders(1);
    orv->SetMoney(0);
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetMoney(), 0);
}

TEST_F(CommerceRaiding, BlockadeRunnersEarnBySteps) {
    Settings().omwRunnerMoneyCoeff = 100;
    Settings().omwRunnerWSUCoeff = 0;
    Settings().rulEngagementPts = 0;
    orv->NavalPoolRegions.Clear();
    orv->BlockadeRegions.Add(Pool, 3);
    orv->SetMoney(0);  // all the income goes to money
    ASSERT_TRUE(host->CheckOMBIncome());
    EXPECT_EQ(orv->GetMoney(), StepCount(8, 3));
    const TGameEvent* e = eventOfKind(orv, 121);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(orv->History.GetOverTurnsData(1100, game().Turn), StepCount(8, 3));
}

}  // namespace

namespace {

TEST_F(CommerceRaiding, PowerOfShipsRefuellingAndItsAIShare) {
    Settings().rulPowerUsage = 1;
    Settings().rulEconomyMode = 2;
    Models().Get(forcestest::MerchantTransport)->PowerStore = 1025;
    TGroup* fleet = orv->GetGroupByUID(orv->GetGroup(0)->UID);
    // Region 1 is land: its ships are in port.
    auto plains = std::make_unique<TTerrainDef>();
    plains->UID = 0;
    plains->Kind = 0;
    TerrainDefs().Add(std::move(plains));
    fleet->StartSubSpace = 1;
    for (int32_t u = 0; u < fleet->Count(); ++u)
        for (int32_t e = 0; e < fleet->Get(u)->Count(); ++e) fleet->Get(u)->Get(e)->Power = 0;
    // 8 ships lack 1025 each: round(2 x 8200 / 100) = 164.
    orv->SetAILevel(0);
    EXPECT_EQ(orv->GetAllPowerUsage(), 164);
    orv->SetAILevel(3);
    EXPECT_EQ(orv->GetAllPowerUsage(), 82);
    orv->SetKind(3);
    EXPECT_EQ(orv->GetAllPowerUsage(), 0);
    orv->SetKind(0);
    // Refuelling fills every counted ship, whatever list the windows built.
    orv->GroupList.clear();
    orv->RefuelShipsInPort();
    EXPECT_EQ(fleet->Get(0)->Get(0)->Power, 1025);
    EXPECT_EQ(orv->GetAllPowerUsage(), 0);
}

}  // namespace
