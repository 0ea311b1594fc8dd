// A side's commander in a battle region: the plans it rolls, its guard, the
// frontage its abilities widen, and the elements' round tests.
#include "battle/UBattleEngine.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UBattlePlanDef.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleSides : public SeaWorld {
protected:
    BattleSides() {
        relate(Keshan, Tamrik, -60);
        GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(demo("GameData/BattlePlans"));
    }
    ~BattleSides() override { GameDB().BattlePlanDefs.reset(); }

    // Every percentile roll answers `roll`.
    static void fixRolls(int32_t roll) {
        RandomState().PreRolledDice.assign(40, roll);
        RandomState().PreRolledIndex = 0;
    }
    static TBattlePlanDef& plan(int32_t uid) { return *BattlePlanDefsOrNull()->Get(uid); }
    // The plan succeeds on its base alone.
    static void plainPlan(int32_t uid, int32_t base) {
        TBattlePlanDef& p = plan(uid);
        p.SuccessBase = base;
        p.SuccessLdrLowLevel = -1;
        p.SuccessLdrHighLevel = 99;
        p.SuccessCohLowLevel = -1;
        p.SuccessCohHighLevel = 999;
        p.OwnCohSuccess = p.OwnCohFail = p.OwnCohCountered = 0;
    }
};

}  // namespace

TEST_F(BattleSides, PlanRollsUnderFixedDice) {
    game().PlayerFaction = faction(Keshan);
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    TSubUnit* khan = lead(k, Khan);
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    ASSERT_NE(lead(t, 10), nullptr);
    plainPlan(1, 100);
    plan(2).CounterValue = -30;  // plan 1 names plan 2 among its counters
    TBattlePlans plans;
    for (int r = 0; r < 5; ++r) {
        plans.AddPlayerPlan(1);
        plans.AddOtherPlan(2);
    }
    fixRolls(80);
    // The opposing plan counts only after its side's success: 100 - 30 is
    // below 80, 100 is not: countered, the side's later plans dropped.
    t->PlanResult = 0;
    EXPECT_EQ(plans.ResolvePlan(0, bpsPlayer, *k, khan), 1);
    t->PlanResult = 1;
    EXPECT_EQ(plans.ResolvePlan(0, bpsPlayer, *k, khan), -1);
    EXPECT_EQ(plans.PlayerPlans, (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(plans.GetPlanInfo(0, bpsPlayer).Counters, 1);
    EXPECT_EQ(plans.GetPlanInfo(0, bpsPlayer).Successes, 1);
    fixRolls(70);
    plans.PlayerPlans = {1, 1, 1, 1, 1};
    EXPECT_EQ(plans.ResolvePlan(0, bpsPlayer, *k, khan), 1);
    // A failure in round 2 drops rounds 3 on.
    plainPlan(1, 50);
    fixRolls(80);
    EXPECT_EQ(plans.ResolvePlan(2, bpsPlayer, *k, khan), 0);
    EXPECT_EQ(plans.PlayerPlans, (std::vector<int32_t>{1, 1, 1, 0, 0}));
}

TEST_F(BattleSides, PlansNamingCountersAreRolledFirst) {
    game().PlayerFaction = faction(Keshan);
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    lead(k, Khan);
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    lead(t, 10);
    plainPlan(3, 100);  // names plans 1 and 2: rolled in the second pass
    plainPlan(1, 100);  // names plan 2: rolled in the first pass
    plan(1).CounterValue = -30;
    TBattlePlans plans;
    plans.AddPlayerPlan(3);
    plans.AddOtherPlan(1);
    fixRolls(80);
    table().ApplyBattlePlans(0, plans, Kettle);
    EXPECT_EQ(t->PlanResult, 1);
    EXPECT_EQ(k->PlanResult, -1);  // the Tamrik success counts against it
    // Without a commander a group rolls nothing.
    TGroup* idle = army(Keshan, Ombrel, HordeRiders);
    idle->PlanResult = 7;
    table().ApplyBattlePlans(0, plans, Ombrel);
    EXPECT_EQ(idle->PlanResult, 7);
}

TEST_F(BattleSides, PlanAvailabilityForALeader) {
    TGroup* k = army(Keshan, Kettle, HordeRiders);  // Farmland (5)
    TSubUnit* khan = lead(k, Khan);
    ASSERT_NE(khan, nullptr);
    TBattlePlanDef& feint = plan(1);  // deployments 0|5, terrains 0|5|14, strategic 2+
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, nullptr));
    EXPECT_TRUE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 3, khan));
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, -1, khan));
    EXPECT_TRUE(table().IsPlanAvailable(plan(0), Kettle, -1, khan));
    feint.MinStrat = khan->Strategic() + 1;
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    feint.MinStrat = 0;
    feint.MinTrenchOwn = 1;
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    k->Trench = 1;
    EXPECT_TRUE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    // An opposing attribute needs an enemy leader.
    feint.NeedThisAttribOpp = "*guard*";
    feint.NumThisAttribOpp = 0;
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    lead(t, 10);
    EXPECT_TRUE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    feint.NumThisAttribOpp = 1;
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, khan));
    feint.Kind = -1;
    feint.NeedThisAttribOpp.clear();
    EXPECT_FALSE(table().IsPlanAvailable(feint, Kettle, 5, khan));
}

TEST_F(BattleSides, GuardCommitsOnRoutingAndEndsAfterItsRounds) {
    // The khan's guard: commits when the enemy side routs half or more
    // (or his own 30 %), doubles the guards' weight, +10 cohesion, ends
    // after two rounds with -5; at most 12 guards.
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    ASSERT_NE(lead(k, Khan), nullptr);
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    aim(k, t);
    aim(t, k);
    TFaction& f = *faction(Keshan);
    EXPECT_FALSE(f.CheckCommitGuard(Kettle));
    t->RoutingStack = true;
    ASSERT_TRUE(f.CheckCommitGuard(Kettle));
    EXPECT_EQ(f.GuardPercent, 200);
    EXPECT_EQ(f.BattleCohesionMod, 10);
    EXPECT_EQ(f.GuardRounds, 0);
    f.GuardState = 1;
    EXPECT_FALSE(f.CheckCommitGuard(Kettle));
    EXPECT_TRUE(log.contains("Unexpected value to Faction commit"));
    for (int32_t round = 1; round <= 2; ++round) {
        f.TickCommitGuard(Kettle, 1, false);
        EXPECT_EQ(f.GuardState, 1) << round;
    }
    f.TickCommitGuard(Kettle, 1, false);
    EXPECT_EQ(f.GuardState, 2);
    EXPECT_EQ(f.BattleCohesionMod, -5);
    f.TickCommitGuard(Kettle, 1, false);  // over: nothing changes
    EXPECT_EQ(f.GuardRounds, 3);
    // Forced to end.
    f.GuardState = 1;
    f.GuardRounds = 0;
    f.TickCommitGuard(Kettle, 0, true);
    EXPECT_EQ(f.GuardState, 2);
    // Without its commander the guard turns: -2 x the modifier.
    TGroup* far = army(Keshan, Ombrel, HordeRiders);
    (void)far;
    f.GuardState = 1;
    f.BattleCohesionMod = 10;
    f.TickCommitGuard(Ombrel, 1, false);
    EXPECT_EQ(f.GuardState, 2);
    EXPECT_EQ(f.BattleCohesionMod, -20);
    // Too many guards engaged: no commitment.
    f.GuardState = 0;
    for (const auto* e : k->SubUnitList()) Models().Get(e->ModelUID)->Attributes = "*guard*";
    lead(k, HordeRiders);
    lead(k, HordeRiders);  // 18 guards, 3 leaders
    EXPECT_FALSE(f.CheckCommitGuard(Kettle));
}

TEST_F(BattleSides, LeaderAbilitiesOfTheRegionAndTheStack) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    EXPECT_EQ(record(Keshan, Kettle)->GetLeaderByAbi(0), nullptr);
    TSubUnit* khan = lead(k, Khan);
    EXPECT_EQ(record(Keshan, Kettle)->GetLeaderByAbi(0), khan);
    EXPECT_EQ(record(Keshan, Kettle)->GetLeaderByAbi(2), nullptr);
    const TAbiSubU* guard = record(Keshan, Kettle)->GetLeaderAbility(0, 22);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->Definition->UID, 9);
    EXPECT_EQ(record(Keshan, Kettle)->GetLeaderAbility(0, 21), nullptr);
    // The ambush ability (level 2) is the stack's base surprise.
    EXPECT_EQ(k->GetBaseSurprise(), 20);
    EXPECT_EQ(t->GetBaseSurprise(), 0);
    table().ResetGroupsBattleVals(Kettle, 0);
    EXPECT_EQ(k->Surprise, 20);
    // The battle cry (level 2) widens the frontage: Param15 offensive,
    // Param16 otherwise, +5 per level above the first; 100 without.
    TBattleEngine engine(nullptr);
    std::vector<TSubUnit*> selected;
    std::vector<TSUBattleInfos> infos;
    k->BuildSubUnitList();
    engine.GetRoundSubList({faction(Keshan)}, k->SubUnitList(), selected, infos,
                           TerrainDefs().Get(5), Kettle, 1, 0, 1, true);
    EXPECT_EQ(k->QuotaPercent, 125);
    EXPECT_EQ(t->QuotaPercent, 100);
    k->Posture = 1;
    engine.GetRoundSubList({faction(Keshan)}, k->SubUnitList(), selected, infos,
                           TerrainDefs().Get(5), Kettle, 1, 0, 1, true);
    EXPECT_EQ(k->QuotaPercent, 115);
}

TEST_F(BattleSides, ElementRoundTests) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->BuildSubUnitList();
    TSubUnit* e = g->SubUnitList().front();
    TModel* m = Models().Get(e->ModelUID);
    const TTerrainDefs& terrains = TerrainDefs();
    const int32_t city = terrains.CityTerrain->UID, fort = terrains.FortTerrain->UID;
    TSettings& s = Settings();
    struct Case {
        const char* attributes;
        bool cityOption, fortB, fortNB;
        int32_t terrain;
        bool takesPart;
    } const cases[] = {
        {"*SkipAssault*", true, false, false, city, false},
        {"*SkipAssault*", true, false, false, fort, true},
        {"*SkipAssault*", false, true, false, fort, false},
        {"*SkipAssault*", false, false, true, fort, false},  // no fort: not breached
        {"*SkipAssault*", true, true, true, 5, true},
        {"", true, true, true, city, true},
    };
    for (const auto& c : cases) {
        m->Attributes = c.attributes;
        s.cbtSkipCavOnAssaultCity = c.cityOption;
        s.cbtSkipCavOnAssaultFortB = c.fortB;
        s.cbtSkipCavOnAssaultFortNB = c.fortNB;
        EXPECT_EQ(e->CanTakePartInRound(c.terrain), c.takesPart)
            << c.attributes << c.cityOption << c.fortB << c.fortNB << " " << c.terrain;
    }
    // The quality test: a d10 not above the troop quality.
    m->TQ = 10;
    ASSERT_GE(e->TQ(), 10);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(e->CheckBattleTQ());
    m->TQ = 1;
    s.FullDebug = true;
    int32_t failed = 0;
    for (int i = 0; i < 30; ++i) failed += e->CheckBattleTQ() ? 0 : 1;
    EXPECT_GT(failed, 10);
    EXPECT_TRUE(log.contains("Failed TQ in battle", BattleChannel));
}

TEST_F(BattleSides, CallOffChance) {
    TGroup* g = army(Keshan, Kettle, HordeRiders, 1, 1);
    EXPECT_EQ(g->GetCallOffChance(), 0);
    g->Posture = 0;
    g->Routed = true;
    EXPECT_EQ(g->GetCallOffChance(), 100);
    g->Routed = false;
    TSubUnit* khan = lead(g, Khan);
    khan->OffensiveBonus += 4 - khan->Offensive();
    g->BuildSubUnitList();
    for (TSubUnit* e : g->SubUnitList()) e->SetCohesionPercent(30);
    const int32_t cohesion = g->GetCohesionPercent();
    EXPECT_EQ(g->GetCallOffChance(), 100 - 40 - cohesion);
}

TEST_F(BattleSides, RetreatChanceSteps) {
    Settings().rulROE = false;
    Settings().cbtRetreatMax = 1000;  // no cap while the steps are compared
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->BuildSubUnitList();
    EXPECT_EQ(g->GetRetreatChance(-1, 0), 0);
    const int32_t r1 = g->GetRetreatChance(1, 0);
    EXPECT_EQ(g->GetRetreatChance(2, 0), r1 + 20);
    // Round 0: 10 less for the round, 15 more without a commander.
    EXPECT_EQ(g->GetRetreatChance(0, 0), r1 - 20 + 15);
    // A friend of the faction already gone: +15, once.
    TGroup* gone = army(Keshan, Kettle, HordeRiders);
    TGroup* gone2 = army(Keshan, Kettle, HordeRiders);
    gone->Withdrew = gone2->Withdrew = true;
    EXPECT_EQ(g->GetRetreatChance(1, 0), r1 + 15);
    gone->Withdrew = gone2->Withdrew = false;
    // The retreat coefficient scales the whole.
    g->RetreatCoeff = 50;
    EXPECT_EQ(g->GetRetreatChance(2, 0), RoundHalfEven((r1 + 20) * 0.5));
    g->RetreatCoeff = 100;
    // The cap, and the ambush order's higher one.
    Settings().cbtRetreatMax = 85;
    EXPECT_EQ(g->GetRetreatChance(5, 0), 85);
    ASSERT_TRUE(g->SetSpecOrder(8, true, false) || g->HasSpecOrder(8));
    EXPECT_EQ(g->GetRetreatChance(5, 0), 100);
    // The ambush order itself adds 50 (halved here to stay below 100).
    g->RetreatCoeff = 50;
    EXPECT_EQ(g->GetRetreatChance(1, 0), RoundHalfEven((r1 + 50) * 0.5));
}

TEST_F(BattleSides, RetreatHits) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);  // six elements
    // No pursuer: only the round's part, scaled by size: 6 elements
    // against a base of 75 is 100 - 69 = 31 %.
    EXPECT_EQ(g->GetRetreatHits(0, 0), 0);
    EXPECT_EQ(g->GetRetreatHits(0, 2), 6);  // 20 x 31 %
    Settings().cbtRetreatLessSizeChunk = 3;
    EXPECT_EQ(g->GetRetreatHits(0, 2), 15);  // 20 x 77 %
    // Chunks below 1 count as 1 and stay as read.
    Settings().cbtRetreatLessSizeChunk = 0;
    EXPECT_EQ(g->GetRetreatHits(0, 2), 6);
    EXPECT_EQ(Settings().cbtRetreatLessSizeChunk, 0);
    Settings().cbtRetreatCoeffBaseSize = 6;
    // A pursuer adds hits; a routed group takes 250 % of the pursuit.
    TGroup* t = army(Tamrik, Kettle, ClanBand, 4);
    aim(t, g);
    const int32_t pursued = g->GetRetreatHits(0, 0);
    EXPECT_GT(pursued, 0);
    g->Routed = true;
    const int32_t routed = g->GetRetreatHits(0, 0);
    EXPECT_NEAR(routed, pursued * 2.5, 1.5);
    EXPECT_TRUE(log.contains("hits while retreating", BattleChannel));
}

TEST_F(BattleSides, RetreatAttempts) {
    TGroup* g = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(g, t);
    aim(t, g);
    // Inside the structure: stays.
    g->InStructure = 1;
    g->CheckRetreat(0, 1, 0, 0);
    EXPECT_EQ(g->GetBattleState(), 2);
    EXPECT_FALSE(g->RetreatChecked);
    EXPECT_TRUE(log.contains("is inside CityScape, can't retreat.", BattleChannel));
    g->InStructure = 0;
    // No enemy on the offensive: automatic; the attackers lose their target.
    g->CheckRetreat(0, 1, 0, 0);
    EXPECT_EQ(g->GetBattleState(), 3);
    EXPECT_EQ(g->TargetGroupUID, -1);
    EXPECT_EQ(t->TargetGroupUID, -1);
    EXPECT_TRUE(
        log.contains("There is no enemy on offensive, retreat is automatic.", BattleChannel));

    // The enemy attacks: a roll above the chance fails, the group engaged
    // with its target's faction and defensive.
    g->Withdrew = false;
    g->RetreatChecked = false;
    t->Posture = 0;
    aim(g, t);
    aim(t, g);
    fixRolls(100);
    g->CheckRetreat(0, 1, 0, 0);
    EXPECT_EQ(g->GetBattleState(), 4);
    EXPECT_EQ(g->EngagedFactionUID, Tamrik);
    EXPECT_EQ(g->Posture, 1);
    EXPECT_EQ(t->TargetGroupUID, g->UID);
    // Routed: automatic, whatever the dice.
    g->Withdrew = false;
    aim(g, t);
    g->Routed = true;
    g->CheckRetreat(0, 1, 0, 0);
    EXPECT_EQ(g->GetBattleState(), 3);
    // Engaged but never tested: corrected, with an error line.
    g->RetreatChecked = false;
    g->EngagedFactionUID = Tamrik;
    g->InStructure = 1;
    g->CheckRetreat(0, 1, 0, 0);
    EXPECT_EQ(g->EngagedFactionUID, -1);
    EXPECT_TRUE(log.contains("Erroneous logic: Disengaging"));
}
