// The orders a group gets from the one agenda chosen for it, on the forces'
// small linked map: the assault test, what a fixed group, a faction at
// peace and lone leaders get, the rules of engagement, and what becomes of
// saved values no order or posture has and of an agenda that is not the
// group's.
#include <gtest/gtest.h>

#include "ai/UAIEngine.h"
#include "forces/MoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

constexpr int32_t StockadeDef = 1, TownDef = 2;  // the demo's stockade and city
constexpr int32_t OrderAssault = 6;

class AIAgendaOrders : public MoveWorld {
protected:
    AIAgendaOrders() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        CreateStrucDefs(demo("GameData/Structures"));
        host = &CreateHost(game());
        keshan = faction(Keshan);
        orvali = faction(Orvali);
        keshan->SetAILevel(2);
        keshan->AlterRelationshipWithFaction(orvali, -50, false);
        orvali->AlterRelationshipWithFaction(keshan, -50, false);
        ai().IsAtPeace = false;
        // Outside any winter quarter, short of the last turn.
        game().Turn = 4;
        game().LastTurn = 50;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region, TFaction* f) { return *f->Regions.Fetch(region, true); }
    void structure(TFaction* f, int32_t region, int32_t def, int32_t level) {
        TStructureStruc rec = InitStructureStruc(def, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record(region, f).Structures, rec);
        record(region, f).AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
    }
    // Foot soldiers of a power in the hundreds, so that the ratios below
    // are not blurred by whole-number threats.
    TGroup* army(int32_t region) {
        TGroup* g = group(Keshan, region);
        for (int32_t u = 0; u < 8; ++u) addUnit(g, quick, 10);
        game().RegionCmns->Update(region, TRegionCmns::UpdGroups);
        return g;
    }
    TAIAgenda* agenda(TGroup* g, int32_t goal, int32_t target, int32_t posture = -1) {
        AgendaDesc d;
        d.OwnerUID = g->UID;
        d.Goal = goal;
        d.BaseValue = 100;
        d.Weight = d.Lock = 100;
        d.TargetRegion = target;
        d.Posture = posture;
        return g->Agendas.AddFromDesc(d);
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
};

}  // namespace

// An attack on Orvali's city in region 2 from the hills of region 1. The
// ratio needed is 1.40; an enemy fort of level 1 makes it 2.00, a harsh
// start region takes a fifth off (twice from harshness 2 on). The group's
// power against the threat is 150 % or 130 %.
TEST_F(AIAgendaOrders, TheAssaultTest) {
    struct Case {
        const char* what;
        int32_t percent, fort, harshness;
        bool assault;
    };
    const Case cases[] = {
        {"150 against 100", 150, 0, 0, true},
        {"130 against 100", 130, 0, 0, false},
        {"a fort asks 2.00", 150, 1, 0, false},
        {"harsh weather asks 1.12", 130, 0, 1, true},
        {"a fort in harsh weather asks 1.60", 150, 1, 1, false},
        {"a fort in harsher weather asks 1.28", 150, 1, 2, true},
    };
    structure(orvali, 2, TownDef, 3);
    record(2, keshan).SetAirRecoMod(1);  // Keshan sees into region 2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(2, orvali).Structures.Clear();
        structure(orvali, 2, TownDef, 3);
        if (c.fort) structure(orvali, 2, StockadeDef, c.fort);
        TerrainDefs().Get(5)->Harshness.fill(c.harshness);
        TGroup* g = army(1);
        const int32_t power = g->GetPower();
        ASSERT_GT(power, 200);
        record(2, keshan).AI().AIThreat = power * 100 / c.percent;
        TAIAgenda* a = agenda(g, agAttack, 2);
        ai().SetAgendaOrders(*keshan, *a, *g);
        EXPECT_EQ(g->HasSpecOrder(OrderAssault), c.assault);
        EXPECT_EQ(g->Posture, 0);
    }
    // Standing in the region, the group weighs the enemy there, not the
    // threat around it; on the scenario's last turn it assaults whatever
    // the odds.
    TerrainDefs().Get(0)->Harshness.fill(0);
    record(2, orvali).Structures.Clear();
    structure(orvali, 2, TownDef, 3);
    TGroup* inside = army(2);
    record(2, keshan).AI().AIThreat = 1000000;
    record(2, keshan).AI().AIOppPower = inside->GetPower() / 2;
    ai().SetAgendaOrders(*keshan, *agenda(inside, agAttack, 2), *inside);
    EXPECT_TRUE(inside->HasSpecOrder(OrderAssault));
    TGroup* last = army(1);
    record(2, keshan).AI().AIThreat = 1000000;
    game().Turn = game().LastTurn;
    ai().SetAgendaOrders(*keshan, *agenda(last, agAttack, 2), *last);
    EXPECT_TRUE(last->HasSpecOrder(OrderAssault));
}

// A fixed group gets no orders at all, but is settled and keeps the chosen
// agenda alone.
TEST_F(AIAgendaOrders, AFixedGroupIsOnlySettled) {
    TGroup* g = army(1);
    g->SetFixing(1);
    ASSERT_TRUE(g->IsFixed(true, 0));
    g->Posture = 2;
    g->ROE = 3;
    agenda(g, agKeepPosition, 1);
    TAIAgenda* chosen = agenda(g, agNavalSuperiority, 1, 0);
    agenda(g, agDefend, 3);
    ai().FinalizeGroupAgenda(*keshan, nullptr, *g, *chosen);
    EXPECT_EQ(g->Posture, 2);
    EXPECT_EQ(g->ROE, 3);
    EXPECT_FALSE(g->HasAnySpecOrder());
    EXPECT_TRUE(g->AgendaFinalized);
    ASSERT_EQ(g->Agendas.Count(), 1);
    EXPECT_EQ(g->Agendas.Items(0), chosen);
    EXPECT_TRUE(log.problems().empty());
}

// A faction at peace that no person can play, under diplomacy modes below
// 2, only has its stacks set passive; lone leaders end passive whatever
// the agenda imposes; "rulROE" sets the rules of engagement to 1.
TEST_F(AIAgendaOrders, PassiveStacksAndTheRulesOfEngagement) {
    struct Case {
        const char* what;
        bool peace, playable;
        int32_t diplomacy;
        bool leadersOnly, roeRule;
        int32_t posture, roe;
    };
    const Case cases[] = {
        {"at peace, not playable", true, false, 1, false, true, 2, 3},
        {"playable", true, true, 1, false, true, 0, 1},
        {"diplomacy mode 2", true, false, 2, false, true, 0, 1},
        {"at war", false, false, 1, false, true, 0, 1},
        {"lone leaders", false, true, 1, true, true, 2, 1},
        {"rules of engagement off", false, true, 1, false, false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai().IsAtPeace = c.peace;
        FactionDefs().Get(Keshan)->IsMajor = c.playable;
        Settings().rulDiplomacyMode = c.diplomacy;
        Settings().rulROE = true;
        TGroup* g = group(Keshan, 1);
        addUnit(g, c.leadersOnly ? scout : quick);
        g->ROE = 3;
        g->Posture = 1;
        Settings().rulROE = c.roeRule;
        // The agenda imposes the offensive posture.
        ai().SetAgendaOrders(*keshan, *agenda(g, agDefend, 1, 0), *g);
        EXPECT_EQ(g->Posture, c.posture);
        EXPECT_EQ(g->ROE, c.roe);
    }
}

// A saved agenda may carry a posture or an order no group has: each is
// left out with a line at severity 2, the rest of the orders given.
TEST_F(AIAgendaOrders, OutOfRangeSavedValuesAreIgnored) {
    TGroup* g = army(1);
    g->Posture = 1;
    TAIAgenda* a = agenda(g, agNavalSuperiority, 1, 7);
    a->SpecOrder1 = 99;
    a->SpecOrder2 = 29;
    ai().SetAgendaOrders(*keshan, *a, *g);
    EXPECT_EQ(g->Posture, 0);  // the goal's own posture
    EXPECT_TRUE(g->HasSpecOrder(29));
    EXPECT_FALSE(g->HasSpecOrder(99));
    const std::vector<std::string> problems = log.problems();
    ASSERT_EQ(problems.size(), 2u);
    for (const std::string& line : problems) {
        EXPECT_NE(line.find("[Error    ]"), std::string::npos) << line;
        EXPECT_NE(line.find("ignored"), std::string::npos) << line;
    }
}

// An agenda chosen from another group's list: the group keeps a copy of
// it, its own agendas go, and the fault is logged at severity 2.
TEST_F(AIAgendaOrders, AChosenAgendaOfAnotherGroupIsCopied) {
    TGroup* g = army(1);
    TGroup* other = army(1);
    agenda(g, agKeepPosition, 1);
    agenda(g, agGarrison, 1);
    TAIAgenda* foreign = agenda(other, agDefend, 3);
    ai().FinalizeGroupAgenda(*keshan, nullptr, *g, *foreign);
    ASSERT_EQ(g->Agendas.Count(), 1);
    const TAIAgenda* kept = g->Agendas.Items(0);
    EXPECT_NE(kept, foreign);
    EXPECT_EQ(kept->Goal, agDefend);
    EXPECT_EQ(kept->TargetRegion, 3);
    EXPECT_EQ(kept->OwnerUID, g->UID);
    EXPECT_EQ(other->Agendas.Count(), 1);
    EXPECT_TRUE(g->AgendaFinalized);
    EXPECT_TRUE(log.contains("Erroneous logic on"));
    EXPECT_FALSE(log.contains("[Critical ]"));
}

// Around region 1 (itself, 0 and 2): one point for each structure of the
// faction or an ally, one off for each region holding an enemy's; a region
// the faction holds (force ratio 1 or more) adds 1 from loyalty 40, 2 from
// 70.
TEST_F(AIAgendaOrders, TheStructureBalance) {
    struct Case {
        const char* what;
        bool enemyHere;
        double ratio;
        int32_t loyalty, balance;
    };
    // A structure of faction UID 0 belongs to the player's faction.
    game().PlayerFaction = keshan;
    const Case cases[] = {
        {"two own against one enemy region", false, 0.5, 90, 1},
        {"an enemy structure here too", true, 0.5, 90, 0},
        {"held, loyal", true, 1.0, 40, 1},
        {"held, very loyal", true, 1.0, 70, 2},
        {"held, disloyal", true, 1.0, 39, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t r = 0; r < RegionCount; ++r) {
            record(r, keshan).Structures.Clear();
            record(r, orvali).Structures.Clear();
            game().RegionCmns->Update(r, TRegionCmns::UpdOther);
        }
        structure(keshan, 0, TownDef, 2);
        structure(keshan, 1, StockadeDef, 1);
        structure(orvali, 2, TownDef, 2);
        structure(orvali, 2, StockadeDef, 1);
        structure(orvali, 4, TownDef, 2);  // beyond the neighbours
        if (c.enemyHere) structure(orvali, 1, TownDef, 1);
        TRegion& here = record(1, keshan);
        here.AI().LocalRatio = c.ratio;
        here.SetLoyalty(c.loyalty);
        EXPECT_EQ(ai().GetStructureBalance(*keshan, here), c.balance);
    }
}

// Harbour blockades are given no orders here.
TEST_F(AIAgendaOrders, HarbourBlockadesChangeNothing) {
    TGroup* g = army(1);
    agenda(g, agKeepPosition, 1);
    TArea sea;
    EXPECT_TRUE(ai().BlockadeHarbors(*keshan, sea));
    EXPECT_EQ(g->Agendas.Count(), 1);
    EXPECT_FALSE(g->HasAnySpecOrder());
    EXPECT_TRUE(log.lines(AIChannel).empty());
}
