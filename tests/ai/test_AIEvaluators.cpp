// The computer player's evaluators: agendas aimed at a group or a region,
// weighed by distance, and the asset levels, which grade a faction's
// stocks against what its cities make the AI expect; the faction's
// replacement buying reads those levels once they are installed.
#include <gtest/gtest.h>

#include "ai/UAIEngine.h"
#include "factions/UAIEconomyService.h"
#include "forces/MoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

constexpr int32_t CityDef = 2;  // the demo's city

class AIEvaluators : public MoveWorld {
protected:
    AIEvaluators() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        CreateStrucDefs(demo("GameData/Structures"));
        host = &CreateHost(game());
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        game().Turn = 7;
    }
    TAIEngine& ai() { return *host->AIEngine; }
    void city(int32_t region, int32_t level) {
        TRegion& record = *keshan->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(CityDef, keshan->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record.Structures, rec);
        record.AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
    }
    void stocks(int32_t money, int32_t warSupply, int32_t conscripts) {
        keshan->SetMoney(money);
        keshan->SetWSU(warSupply);
        keshan->SetConscripts(conscripts);
    }
    // Land regions `units` movement units apart along the x axis.
    static void place(int32_t region, int32_t units) { RegionDefs().Get(region)->XC = 192 * units; }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
};

}  // namespace

// City levels 10 with the default settings: 12 money (12 at peace too),
// 10 conscripts (5 at peace) and 3 war supplies (round(1.5) = 2 at peace)
// expected. A stock equal to the expectation is level 3, none is 0; a
// faction without cities expects nothing and is at 6 however poor.
TEST_F(AIEvaluators, TheLevelTable) {
    struct Case {
        const char* what;
        int32_t cities;
        bool peace;
        int32_t money, warSupply, conscripts;
        int32_t levelMoney, levelWarSupply, levelConscripts;
    };
    const Case cases[] = {
        {"no cities", 0, false, 0, 0, 0, 6, 6, 6},
        {"stocks equal to the expectations", 10, false, 12, 3, 10, 3, 3, 3},
        {"the same at peace", 10, true, 12, 3, 10, 3, 3, 4},  // 3/2 = 1.5, 10/5 = 2
        {"nothing in stock", 10, false, 0, 0, 0, 0, 0, 0},
        {"twice (4) and five times (6)", 10, false, 24, 15, 50, 4, 6, 6},
        {"small stocks at peace", 10, true, 3, 1, 1, 1, 2, 1},  // .25, .5, .2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keshan->Regions.Fetch(0, true)->Structures.Clear();
        keshan->Regions.Fetch(2, true)->Structures.Clear();
        game().RegionCmns->Update(0, TRegionCmns::UpdOther);
        game().RegionCmns->Update(2, TRegionCmns::UpdOther);
        if (c.cities > 0) {
            city(0, 4);
            city(2, c.cities - 4);
        }
        ai().IsAtPeace = c.peace;
        stocks(c.money, c.warSupply, c.conscripts);
        EXPECT_EQ(ai().GetMoneyLevel(*keshan), c.levelMoney);
        EXPECT_EQ(ai().GetSteelLevel(*keshan), c.levelWarSupply);
        EXPECT_EQ(ai().GetConscriptsLevel(*keshan), c.levelConscripts);
        const TAIEngine::TAssetLevels levels = ai().GetAssetLevels(*keshan);
        EXPECT_EQ(levels.Money, c.levelMoney);
        EXPECT_EQ(levels.WarSupply, c.levelWarSupply);
        EXPECT_EQ(levels.Conscripts, c.levelConscripts);
    }
}

// A setting of 0 switches its level off (6); under an economy mode above
// 1 steel is graded in place of war supplies, by the war-supply switch.
TEST_F(AIEvaluators, SwitchesAndSteel) {
    city(0, 10);
    stocks(0, 0, 0);
    keshan->SetSteel(10);
    ai().IsAtPeace = false;
    Settings().aiASE_MoneyExpect = 0;
    Settings().aiASE_CscExpect = 0;
    EXPECT_EQ(ai().GetMoneyLevel(*keshan), 6);
    EXPECT_EQ(ai().GetConscriptsLevel(*keshan), 6);
    EXPECT_EQ(ai().GetSteelLevel(*keshan), 0);
    Settings().rulEconomyMode = 2;
    EXPECT_EQ(ai().GetSteelLevel(*keshan), 3);  // 10 against 10
    Settings().aiASE_WSUExpect = 0;
    EXPECT_EQ(ai().GetSteelLevel(*keshan), 6);
}

// The asset levels count this turn's new recruits against the stocks.
TEST_F(AIEvaluators, NewRecruitsAreSpentFromTheStocks) {
    city(0, 10);
    TGroup* g = group(Keshan, 0);
    TUnit* recruit = g->CreateUnit(0, -2, 1, "Riders");
    ASSERT_TRUE(recruit && recruit->CreateSubUnitsFromDef(-1, -1, 0, -1));
    TAssets cost;
    keshan->GetUnitDefCost(*recruit->GetUnitDef(), cost);
    ASSERT_GT(cost.Money, 0);
    stocks(cost.Money + 12, 3, 10);
    ai().IsAtPeace = false;
    recruit->NewRecruit = 0;
    const int32_t before = ai().GetAssetLevels(*keshan).Money;
    recruit->NewRecruit = 1;
    EXPECT_EQ(ai().GetAssetLevels(*keshan).Money, 3);  // 12 left of the stock
    EXPECT_GT(before, 3);
}

// Weights of -1: 100 in the same region, 10 less per movement unit, 10 at
// least. The agenda aimed at a group takes that group's region, faction
// and one of its units.
TEST_F(AIEvaluators, AgendasAndTheirDistanceWeights) {
    place(0, 0);
    place(2, 3);
    place(4, 9);
    TGroup* g = group(Keshan, 0);
    addUnit(g, quick);
    struct Case {
        int32_t region, weight, expected;
    };
    for (const Case& c : {Case{0, -1, 100}, Case{2, -1, 70}, Case{4, -1, 10}, Case{4, 55, 55}}) {
        TAIAgenda* a = ai().AddRegionTargetAgenda(*g, c.region, agDefend, 80, 3, c.weight);
        ASSERT_EQ(a, g->Agendas.Items(g->Agendas.Count() - 1));
        EXPECT_EQ(a->Weight, c.expected) << c.region;
        EXPECT_EQ(a->TargetRegion, c.region);
        EXPECT_EQ(a->OwnerUID, g->UID);
        EXPECT_EQ(a->StartTurn, 7);
        EXPECT_EQ(a->EndTurn, 7);
        EXPECT_EQ(a->TargetFactionUID, -1);
        EXPECT_EQ(a->TargetUnitUID, -1);
    }
    TGroup* enemy = group(Orvali, 2);
    TUnit* only = addUnit(enemy, quick);
    TAIAgenda* a = ai().AddGroupTargetAgenda(*g, *enemy, agAttack, 120, 5, -1);
    EXPECT_EQ(a->Goal, agAttack);
    EXPECT_EQ(a->BaseValue, 120);
    EXPECT_EQ(a->Lock, 5);
    EXPECT_EQ(a->Weight, 70);
    EXPECT_EQ(a->TargetRegion, 2);
    EXPECT_EQ(a->TargetFactionUID, Orvali);
    EXPECT_EQ(a->TargetUnitUID, only->UID);
}

// The replacement buying asks the installed levels: money expected at
// 1,000,000 % per city level makes a stock of 20,000 level 1, too poor to
// buy, though it pays the replacements; the uninstalled service's 6 buys.
TEST_F(AIEvaluators, ReplacementsAreBoughtByTheRealLevels) {
    struct Case {
        const char* what;
        bool installed;
        int32_t money;
        bool buys;
    };
    const Case cases[] = {
        {"every level 6 until the AI fills the service", false, 20000, true},
        {"money level 1", true, 20000, false},
        {"money level 3", true, 100000, true},
    };
    city(0, 10);
    Settings().aiASE_MoneyExpect = 1000000;
    TGroup* g = group(Keshan, 0);
    for (int32_t i = 0; i < 13; ++i) {
        TUnit* unit = g->CreateUnit(0, -2, 1, "Riders");
        ASSERT_TRUE(unit && unit->CreateSubUnitsFromDef(-1, -1, 0, -1));
    }
    g->Update(4);
    game().Turn = game().FirstTurn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIEconomyService().GetEconomyLevels = nullptr;
        if (c.installed) InstallAIEconomyService();
        for (int32_t field = 0; field <= 14; ++field) keshan->SetAssetStock(field, 100000);
        keshan->SetMoney(c.money);
        keshan->ActorList.Clear();
        ASSERT_TRUE(keshan->BuildReplacements(nullptr));
        EXPECT_EQ(keshan->GetRemplRequest("KSH", 34) > 0, c.buys);
    }
}
