// What an action does once its values are known: the hit quality of a
// naval hit, the morale moved, the charge, the hits and cohesion a strike
// removes, the rout, the counter-assault; and the damage a group takes
// outside a battle.
#include <functional>

#include "battle/UBattleEngine.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

// Fixture with two stacks of hostile factions in one region. A is the first element of the Keshan
// stack and strikes, B is the first element of the Tamrik stack and receives. The terrain tables
// are flattened, so an expected number follows from the model fields, settings and dice a test
// sets itself.
class ActionDamage : public SeaWorld {
protected:
    ActionDamage() : engine(nullptr) {
        Settings().rulROE = false;
        k = army(Keshan, Kettle, HordeRiders, 1, 0);
        t = army(Tamrik, Kettle, ClanBand, 1, 1);
        A = k->Get(0)->Get(0);
        B = t->Get(0)->Get(0);
        // This points into the shared terrain table, not at a copy: the fire tables go to 100
        // percent and the protection and TQ tables to 0, so the ground neither helps nor hinders
        // either side.
        ground = TerrainDefs().Get(5);
        for (auto* table : {&ground->ATKFire, &ground->DefFire})
            for (auto& row : *table) row.fill(100);
        for (auto* table : {&ground->ATKProt, &ground->DEFProt, &ground->ATKTQ, &ground->DEFTQ})
            for (auto& row : *table) row.fill(0);
        // With the index at -1 the dice come from the generator, which seedWhere relies on;
        // percentile() switches to the prepared list by setting it to 0.
        RandomState().PreRolledIndex = -1;
    }
    // The random state is global, so prepared dice left behind would leak into the next test.
    ~ActionDamage() override {
        RandomState().PreRolledDice.clear();
        RandomState().PreRolledIndex = -1;
    }
    // Every percentile roll gives the value.
    static void percentile(int32_t value) {
        // Fills a hundred entries and rewinds to the first, so a test that calls it again starts
        // from a full list.
        RandomState().PreRolledDice.assign(100, value);
        RandomState().PreRolledIndex = 0;
    }
    // Seeds the generator so that its next percentile rolls pass the test.
    static void seedWhere(int32_t n, const std::function<bool(const std::vector<int32_t>&)>& ok) {
        // Tries seeds from 1 upward, draws n percentile dice from each and shows them to the
        // predicate. The first seed accepted is kept; if none is found the test is marked failed.
        // No prepared dice may be active, or each seed would yield the same rolls.
        for (uint32_t seed = 1; seed < 500000; ++seed) {
            RandomState().RandSeed = seed;
            std::vector<int32_t> rolls;
            for (int32_t i = 0; i < n; ++i) rolls.push_back(Dice(100));
            if (ok(rolls)) {
                // The trial draws have moved the generator on, so the seed is put back and the
                // code under test sees the same rolls the predicate accepted.
                RandomState().RandSeed = seed;
                return;
            }
        }
        ADD_FAILURE() << "no seed";
    }
    // Returns the shared model record, so a change made through it reaches every element of that
    // model, not just the one passed in.
    static TModel& model(const TSubUnit* e) { return *Models().Get(e->ModelUID); }
    // Runs one action of A against B on the flattened ground. The tests use range 0 for an assault
    // and range 1 for fire.
    bool act(int32_t range, int32_t round = 0) {
        return engine.MakeDamage(A, B, range, round, ground, 0, nullptr, 0);
    }

    TBattleEngine engine;
    TGroup* k = nullptr;
    TGroup* t = nullptr;
    TSubUnit* A = nullptr;
    TSubUnit* B = nullptr;
    TTerrainDef* ground = nullptr;
};

}  // namespace

// The first die decides on a dumb hit (10 or less). The second die then means dumb within dumb
// after a dumb hit, or a critical after a normal one, and a third die can double the critical.
// From 3 damage and 5 cohesion, a dumb hit halves to 1.5 and 2.5, both rounded to 2; a critical
// gives 6 and 10, a double one 12 and 20.
TEST_F(ActionDamage, NavalHitQuality) {
    TGroup* fleet = army(Vessera, Greywater, Galleys);
    TSubUnit* ship = fleet->Get(0)->Get(0);
    ASSERT_EQ(ship->GetModelType(), 2);
    struct Case {
        const char* what;
        std::function<bool(const std::vector<int32_t>&)> rolls;
        int32_t damage, coh;
        bool critical;
        int32_t code;
    } const cases[] = {
        {"dumb: 1.5 and 2.5 to even", [](auto& r) { return r[0] <= 10 && r[1] > 10; }, 2, 2, false,
         26},
        {"dumb within dumb", [](auto& r) { return r[0] <= 10 && r[1] <= 10; }, 1, 1, false, 24},
        {"critical", [](auto& r) { return r[0] > 10 && r[1] <= 10 && r[2] > 10; }, 6, 10, true, 25},
        {"double critical", [](auto& r) { return r[0] > 10 && r[1] <= 10 && r[2] <= 10; }, 12, 20,
         true, 27},
        {"plain", [](auto& r) { return r[0] > 10 && r[1] > 10; }, 3, 5, false, 0},
    };
    for (const Case& c : cases) {
        // The highlights are checked by presence of a key, so one left from the previous case
        // would give a false match.
        game().CombatHighlights.Clear();
        // Three dice are examined in every case, even where the predicate reads two; this costs
        // nothing because the seed is restored afterwards.
        seedWhere(3, c.rolls);
        int32_t damage = 3, coh = 5;
        // The call takes cohesion before damage and changes both in place; its result tells
        // whether the hit was critical, and a dumb hit returns false.
        EXPECT_EQ(engine.RollNavalHitQuality(2, faction(Vessera), coh, damage, *ship), c.critical)
            << c.what;
        EXPECT_EQ(damage, c.damage) << c.what;
        EXPECT_EQ(coh, c.coh) << c.what;
        EXPECT_EQ(game().CombatHighlights.ContainsKey(c.code), c.code != 0) << c.what;
    }
    // Even from nothing a dumb hit within a dumb hit does 1 and 1.
    seedWhere(2, [](auto& r) { return r[0] <= 10 && r[1] <= 10; });
    int32_t damage = 0, coh = 0;
    engine.RollNavalHitQuality(0, faction(Vessera), coh, damage, *ship);
    EXPECT_EQ(damage, 1);
    EXPECT_EQ(coh, 1);
    // A land target draws no die.
    RandomState().RandSeed = 77;
    EXPECT_FALSE(engine.RollNavalHitQuality(0, faction(Tamrik), coh, damage, *B));
    // An unchanged seed proves that no die was drawn; an extra draw would shift every later result
    // of a seeded sequence.
    EXPECT_EQ(RandomState().RandSeed, 77u);
}

// The loser gives up at most a tenth of its morale in a battle and the winner gains the same
// amount. Thirty transfers of 60 offer 1800 points, yet from a morale of 50 just 5 move; from 0
// the cap is 0 and nothing moves.
TEST_F(ActionDamage, MoraleMovesUntilTheLoserLostATenth) {
    // National morale is a stock of the merchandise list.
    GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    struct Case {
        int32_t morale, balance;
    } const cases[] = {{50, -5}, {0, 0}};
    Settings().rulNationalMorale = 1;
    for (const Case& c : cases) {
        TFaction* w = faction(Keshan);
        TFaction* l = faction(Tamrik);
        // Both summaries and the leftover points are cleared, since the cap is measured against
        // what the battle has already moved.
        w->BattleSummary.Reset();
        l->BattleSummary.Reset();
        w->MoraleDamagePoints = l->MoraleDamagePoints = 0;
        l->SetMorale(c.morale);
        ASSERT_EQ(l->GetMorale(), c.morale);
        for (int32_t i = 0; i < 30; ++i) TBattleEngine::TransferMorale(w, l, 60);
        EXPECT_EQ(l->BattleSummary.Rows[bsrOwnMoraleChange], c.balance) << c.morale;
        EXPECT_EQ(w->BattleSummary.Rows[bsrOwnMoraleChange], -c.balance) << c.morale;
        EXPECT_EQ(l->BattleSummary.MoraleLost, -c.balance) << c.morale;
        // Points given past the cap are not kept.
        EXPECT_LT(l->MoraleDamagePoints, 100) << c.morale;
    }
    // With the national morale rule off, even 500 points at once leave the balance at 0.
    Settings().rulNationalMorale = 0;
    faction(Tamrik)->BattleSummary.Reset();
    faction(Tamrik)->SetMorale(50);
    TBattleEngine::TransferMorale(faction(Keshan), faction(Tamrik), 500);
    EXPECT_EQ(faction(Tamrik)->BattleSummary.Rows[bsrOwnMoraleChange], 0);
    // The list sits in the shared game database, so it is taken out again for the tests that
    // follow.
    GameDB().Merchandises.reset();
}

TEST_F(ActionDamage, ChargeCostsAPointPerCohesionChunk) {
    TUnit& target = *t->Get(0);
    // Adds the cohesion cost back to get the charge value without it. This counts on the chunk
    // setting being 25 when the test begins; at 100 percent the amount added is 4.
    const int32_t base =
        TBattleEngine::GetChargeValue(*A, target, true) + (target.GetCohesionPercent() / 25);
    struct Case {
        int32_t cohesionPercent, chunk, cost;
    } const cases[] = {{100, 25, 4}, {50, 25, 2}, {100, 0, 100}, {50, -3, 50}};
    // The cost is the unit's cohesion percentage divided by the chunk: 100 / 25 = 4 and 50 / 25 =
    // 2. A chunk of 0 or below counts as 1, which avoids a division by zero and gives 100 / 1 =
    // 100 and 50 / 1 = 50.
    for (const Case& c : cases) {
        Settings().cbtChargePenCohChunk = c.chunk;
        for (int32_t i = 0; i < target.Count(); ++i)
            target.Get(i)->SetCohesionPercent(c.cohesionPercent);
        ASSERT_EQ(target.GetCohesionPercent(), c.cohesionPercent);
        EXPECT_EQ(TBattleEngine::GetChargeValue(*A, target, true), base - c.cost)
            << c.cohesionPercent << " " << c.chunk;
    }
    // Just below full cohesion the cost falls to 3 (division toward 0).
    Settings().cbtChargePenCohChunk = 25;
    for (int32_t i = 0; i < target.Count(); ++i) target.Get(i)->SetCohesionPercent(99);
    ASSERT_GT(target.GetCohesionPercent(), 75);
    ASSERT_LT(target.GetCohesionPercent(), 100);
    EXPECT_EQ(TBattleEngine::GetChargeValue(*A, target, true), base - 3);
    for (int32_t i = 0; i < target.Count(); ++i) target.Get(i)->SetCohesionPercent(100);
    // Each trench level of the target stack counts too.
    Settings().cbtChargePenCohChunk = 25;
    // At full cohesion the first 4 is the cohesion cost and the second comes from the trenches, 2
    // for each of the two levels.
    t->Trench = 2;
    EXPECT_EQ(TBattleEngine::GetChargeValue(*A, target, true), base - 4 - 4);
}

TEST_F(ActionDamage, ChargeTiersSeeOnlyDamagedElements) {
    model(A).Attributes = "*charge*";
    // A chunk this large makes the cohesion cost 100 / 1000 = 0, so the trench modifier of 40
    // alone settles that the charge happens.
    Settings().cbtChargePenCohChunk = 1000;
    Settings().cbtChargeTQModTrench = 40;  // a sure charge
    t->Trench = 1;
    TUnit* target = t->Get(0);
    for (int32_t i = 0; i < target->Count(); ++i) target->Get(i)->SetCohesionPercent(100);
    TSubUnit* hurt = target->Get(1);
    // Three points below the maximum are enough to count as damaged; the other elements stay at
    // full cohesion, so a charge must pick this one each time.
    hurt->SetCohesion(hurt->MaxCohesion() - 3);
    for (int32_t i = 0; i < 20; ++i) {
        // The call gets a variable of its own on each pass, so target still names the original
        // unit whatever happens to the argument.
        TUnit* unit = target;
        TSubUnit* picked = engine.MakeAttack(*A, unit, 0, 0);
        ASSERT_TRUE(A->Charging);
        EXPECT_EQ(picked, hurt);
    }
    // At range nobody charges, and every element may be drawn.
    TUnit* unit = target;
    ASSERT_NE(engine.MakeAttack(*A, unit, 1, 0), nullptr);
    // The flag was still set from the charges above, so the attack at range has to clear it and
    // not merely leave it alone.
    EXPECT_FALSE(A->Charging);
    // All at full cohesion: the size tier decides.
    hurt->SetCohesionPercent(100);
    EXPECT_NE(engine.MakeAttack(*A, unit, 0, 0), nullptr);
    // No target unit: logged, none.
    TUnit* none = nullptr;
    EXPECT_EQ(engine.MakeAttack(*A, none, 0, 0), nullptr);
}

TEST_F(ActionDamage, AFireHitTakesCohesionFromTheStoredValue) {
    // A minimum chance of 100 percent makes the shot a sure hit at a roll of 50, and a coefficient
    // of 1 keeps the damage unscaled: 10 - 2 = 8 hits and 40 - 7 = 33 cohesion.
    Settings().cbtMinToHit = 100;
    Settings().cbtHitCoef = 1;
    model(A).DmgDone = 2;
    model(A).CohDone = 7;
    percentile(50);
    B->Hits = 10;
    B->StoreCohesion(40);
    const int32_t hitsBefore = faction(Keshan)->BattleSummary.Rows[bsrHitsInflictedFire];
    ASSERT_TRUE(act(1));
    EXPECT_EQ(B->Hits, 8);
    EXPECT_EQ(B->Cohesion, 33);
    EXPECT_EQ(faction(Keshan)->BattleSummary.Rows[bsrHitsInflictedFire], hitsBefore + 2);
    EXPECT_EQ(faction(Tamrik)->BattleSummary.Rows[bsrHitsSufferedFire], 2);
    EXPECT_GT(faction(Tamrik)->MenLostInBattle, 0);
    EXPECT_TRUE(log.contains("*** End of action ***", BattleChannel));
}

// The faction's battle modifier (the guard committed, +10; broken, below
// 0) lifts or lowers the cohesion the rules read: the hit is bounded by it,
// and the stored value loses the hit without taking the modifier in.
TEST_F(ActionDamage, TheGuardsModifierMovesTheCohesionAHitMeets) {
    Settings().cbtMinToHit = 100;
    Settings().cbtHitCoef = 1;
    model(A).DmgDone = 2;
    model(A).CohDone = 7;
    B->StoreCohesion(40);
    // Taken before a modifier is set, as the reference for the cases that also store 40.
    const int32_t plainPercent = B->GetCohesionPercent();
    struct Case {
        const char* what;
        int32_t mod, stored, before, storedAfter, after;
    } const cases[] = {
        {"no guard", 0, 40, 40, 33, 33},
        {"guard committed", 10, 40, 50, 33, 43},
        {"guard broken", -20, 40, 20, 33, 13},
        {"broken to nothing: the hit takes none", -40, 5, 0, 5, 0},
    };
    // Reading adds the modifier and stops at 0, while the hit is subtracted from the stored value.
    // With the guard broken, 40 reads as 20, the hit of 7 leaves 33 stored, and that reads as 13.
    // In the last case 5 - 40 reads as 0, so there is nothing to take and the stored 5 stays.
    for (const Case& c : cases) {
        faction(Tamrik)->BattleCohesionMod = c.mod;
        // Hits are refilled for each case so that damage from earlier cases does not add up.
        B->Hits = 10;
        B->StoreCohesion(c.stored);
        EXPECT_EQ(B->GetCohesion(), c.before) << c.what;
        if (c.stored == 40 && c.mod != 0) {
            EXPECT_EQ(B->GetCohesionPercent() > plainPercent, c.mod > 0) << c.what;
        }
        percentile(50);
        ASSERT_TRUE(act(1)) << c.what;
        EXPECT_EQ(B->Cohesion, c.storedAfter) << c.what;
        EXPECT_EQ(B->GetCohesion(), c.after) << c.what;
    }
}

TEST_F(ActionDamage, RoutTestAtHalfHitsAndOutrightDestruction) {
    Settings().cbtMinToHit = 100;
    Settings().cbtHitCoef = 1;
    model(A).DmgDone = 1;
    // No cohesion damage, so the result of the rout test depends on the hits left.
    model(A).CohDone = 0;
    model(B).Hits = 19;
    model(B).TQ = 1;
    percentile(100);  // every rout test fails, every cut-down succeeds
    struct Case {
        int32_t hitsBefore;
        bool routs;
    } const cases[] = {{10, true}, {11, false}};
    // The test looks at the hits left after the shot: 10 - 1 = 9 is below half of 19 and the
    // element routs, while 11 - 1 = 10 is above half and it stands.
    for (const Case& c : cases) {
        B->Routing = false;
        B->Hits = c.hitsBefore;
        ASSERT_TRUE(act(1));
        EXPECT_EQ(B->Routing, c.routs) << c.hitsBefore;
    }
    // A guard element that routs breaks its faction's committed guard.
    model(B).Attributes = "*guard*";
    faction(Tamrik)->GuardState = 1;
    B->Routing = false;
    // The shot leaves 4 hits, well below half, so the element routs and the guard state goes from
    // 1 (committed) to 2 (broken).
    B->Hits = 5;
    ASSERT_TRUE(act(1));
    EXPECT_TRUE(B->Routing);
    EXPECT_EQ(faction(Tamrik)->GuardState, 2);

    // Routing element, routing unit and stack: 3 hits left go at a roll
    // above 15; 20 never.
    t->RoutingStack = true;
    for (int32_t i = 0; i < t->Get(0)->Count(); ++i) t->Get(0)->Get(i)->Routing = true;
    // The limits fit five points per remaining hit: 4 - 1 = 3 hits give 15, which a roll of 100
    // exceeds, while 21 - 1 = 20 give 100, which no percentile roll can exceed.
    model(B).Hits = 40;
    B->Hits = 4;
    ASSERT_TRUE(act(1));
    EXPECT_EQ(B->Hits, 0);
    B->Hits = 21;
    ASSERT_TRUE(act(1));
    EXPECT_EQ(B->Hits, 20);
}

TEST_F(ActionDamage, AssaultFirstShockAndCounterAssault) {
    Settings().cbtMinToHit = 100;
    Settings().cbtAsltCoef = 0;
    // The receiver pays nothing for striking back here, so the cohesion it loses is the assault's
    // effect alone.
    Settings().cbtCohSpentDEFAssault = 0;
    model(A).TQ = 10;
    model(B).TQ = 10;
    model(A).AsltDmgDone = 0;
    model(A).AsltCohDone = 2;
    model(A).FirstShockCoeff = 300;
    percentile(1);
    struct Case {
        bool skipFirst;
        int32_t round, cohDamage;
    } const cases[] = {{false, 0, 6}, {false, 1, 2}, {true, 0, 2}, {true, 1, 6}};
    // The first shock triples the cohesion damage (300 percent of 2 is 6) and falls in round 0, or
    // in round 1 when the first assault round is skipped. In the other rounds the plain 2 applies.
    for (const Case& c : cases) {
        engine.SkipFirstAssaultRound = c.skipFirst;
        B->StoreCohesion(40);
        B->Routing = false;
        // The attacker is restored for each case because every assault here costs it hits.
        A->Hits = model(A).Hits;
        const int32_t attackerHits = A->Hits;
        ASSERT_TRUE(act(0, c.round));
        EXPECT_EQ(B->Cohesion, 40 - c.cohDamage) << c.skipFirst << " " << c.round;
        // The receiver struck back.
        EXPECT_LT(A->Hits, attackerHits) << c.skipFirst << " " << c.round;
    }
    // A hit that leaves the receiver with nothing does not stop its blow.
    model(A).AsltDmgDone = 50;
    B->Hits = 1;
    A->Hits = model(A).Hits;
    // Round 2 lies past the first shock under either setting, so the ordinary damage applies.
    ASSERT_TRUE(act(0, 2));
    EXPECT_EQ(B->Hits, 0);
    EXPECT_LT(A->Hits, model(A).Hits);
    // After a miss the receiver still strikes back, paying its cohesion.
    Settings().cbtMinToHit = 10;
    Settings().cbtCohSpentDEFAssault = 300;
    percentile(100);
    B->StoreCohesion(40);
    const int32_t counted = faction(Tamrik)->BattleSummary.Rows[bsrOwnRandomCount];
    ASSERT_TRUE(act(0, 3));
    EXPECT_EQ(B->Cohesion, 37);
    EXPECT_EQ(faction(Tamrik)->BattleSummary.Rows[bsrOwnRandomCount], counted + 1);
}

// In a damage request Hits holds what is still to be dealt and HitsDone what was really taken. A
// group without anything to damage must end the loop instead of searching for ever.
TEST_F(ActionDamage, GroupDamageEndsOnCadreAndLoneLeaders) {
    // Cadre units weigh nothing: the loop ends and the hits stay.
    TGroup* g = army(Tamrik, Ombrel, ClanBand, 2);
    for (int32_t u = 0; u < g->Count(); ++u)
        for (int32_t i = 0; i < g->Get(u)->Count(); ++i) g->Get(u)->Get(i)->Hits = 0;
    TDamageRequest d;
    InitDamageInfo(d);
    d.Hits = 7;
    EXPECT_FALSE(g->MakeDamage(d));
    EXPECT_EQ(d.Hits, 7);
    EXPECT_EQ(d.HitsDone, 0);
    // Lone leaders with StopAtLeaders: true at once, Hits untouched.
    TGroup* leaders = army(Keshan, Ombrel, Khan);
    ASSERT_TRUE(leaders->Get(0)->IsLoneLeader());
    // The request also carries the results, so it is initialised again before each reuse.
    InitDamageInfo(d);
    d.Hits = 4;
    d.StopAtLeaders = true;
    EXPECT_TRUE(leaders->MakeDamage(d));
    EXPECT_EQ(d.Hits, 4);
    EXPECT_EQ(leaders->Count(), 1);
}

TEST_F(ActionDamage, GroupDamageUnderFireMeetsProtection) {
    TGroup* g = army(Tamrik, Ombrel, ClanBand, 2);
    const int32_t before = g->GetTotalHits(false);
    for (int32_t u = 0; u < g->Count(); ++u)
        for (int32_t i = 0; i < g->Get(u)->Count(); ++i) model(g->Get(u)->Get(i)).Protection = 300;
    TDamageRequest d;
    InitDamageInfo(d);
    d.Hits = 6;
    d.FireDamage = true;
    EXPECT_FALSE(g->MakeDamage(d));
    // The hits are used up although none got through: protection swallowed all six, so Hits is 0,
    // HitsDone is 0 and the group's total is unchanged.
    EXPECT_EQ(d.Hits, 0);
    EXPECT_EQ(d.HitsDone, 0);
    EXPECT_EQ(g->GetTotalHits(false), before);
    EXPECT_EQ(faction(Tamrik)->LossCause, 6);
    // The plain form ignores protection.
    InitDamageInfo(d);
    d.Hits = 6;
    EXPECT_FALSE(g->MakeDamage(d));
    EXPECT_EQ(d.HitsDone, 6);
}

// Each level above the first adds a tenth to the fire bonus, while protection gains a point and
// the crossing scale loses one per two levels. At level 3 that is 120 + 24 = 144, 1 + 1 = 2 and 60
// - 1 = 59. The charge points do not grow.
TEST_F(ActionDamage, BattleAbilitiesGrowWithLevelAndApplyOnce) {
    TAbiDef& cry = *AbiDefs().Get(7);
    ASSERT_EQ(cry.Appliance, apLeader);
    cry.Params[0] = 120;  // fire attacking
    cry.Params[4] = 1;    // protection
    cry.Params[7] = 60;   // crossing scale
    cry.Params[9] = 2;    // charge points
    TSubUnit* khan = lead(k, Khan);
    ASSERT_NE(khan, nullptr);
    std::vector<TAbiSubU*> abilities;
    khan->GetAbilities(0, apLeader, true, abilities);
    if (abilities.empty()) GTEST_SKIP() << "the demo's khan carries no battle ability";
    const int32_t level = abilities.front()->EffectiveLevel;
    k->CalcBattleAbilities(2);
    ASSERT_FALSE(k->BattleAbilities().empty());
    const TBattleBonusAbiDesc& b = k->GetBattleBonuses(-1, A, nullptr);
    EXPECT_EQ(b.Off(), 120 + 120 * (level - 1) * 10 / 100);
    EXPECT_EQ(b.Prot(), 1 + (level - 1) / 2);
    EXPECT_EQ(b.CrossingPerc(), 60 - (level - 1) / 2);
    EXPECT_EQ(b.ChargerMod(), 2);
    // Only the attacking percentage was set, so the defensive one keeps its neutral 100.
    EXPECT_EQ(b.Def(), 100);
    // Entrenched only: nothing while the stack has no trench.
    cry.Params[11] = 1;
    k->Trench = 0;
    EXPECT_EQ(k->GetBattleBonuses(-1, A, nullptr).Off(), 100);
    k->Trench = 1;
    EXPECT_EQ(k->GetBattleBonuses(-1, A, nullptr).Off(), 120 + 120 * (level - 1) * 10 / 100);
    // Without an element: the neutral record.
    EXPECT_EQ(k->GetBattleBonuses(-1, nullptr, nullptr).Off(), 100);
}

TEST_F(ActionDamage, FireValueWorkedExamples) {
    // A plain ground, a supplied firer with its ammunition, no leaders.
    Settings().rulCohesion = false;
    TBattleAction a;
    a.Attacker = A;
    a.Receiver = B;
    a.Range = 1;
    a.Terrain = ground;
    // Fills in the sides first; the fixed values below come after it so that they are the ones the
    // calculation uses.
    engine.SetUpSides(a);
    a.AttackerFireAtk = a.AttackerFireDef = 100;
    k->Posture = 1;
    // The attacker's stack is not the attacking side here, so its defensive fire of 3 is the
    // starting value in all cases.
    a.AttackerAttacking = false;
    A->AmmoPaid = true;
    A->GetUnit()->Supplied = 1;
    model(A).DefFire = 3;
    ASSERT_EQ(A->DefFire(1), 3);
    // Each percentage rounds to two decimals; the trench levels multiply
    // once and round once (3.15 behind 3 levels: 4.19, not 4.20).
    struct Case {
        const char* what;
        int32_t tq, tqEffect, subType, trench, receiverPosture, planToHit, toHitCoeff;
        double value;
        bool event21;
    } const cases[] = {
        {"TQ 3 and a -1 effect", 3, -1, 0, 0, 1, 0, 100, 2.55, false},
        {"artillery behind 3 trench levels", 5, 0, 4, 3, 1, 0, 100, 3.99, true},
        {"TQ 6 artillery behind 3 levels", 6, 0, 4, 3, 1, 0, 100, 4.19, true},
        {"artillery behind 2 levels: no event", 5, 0, 4, 2, 1, 0, 100, 3.63, false},
        {"trenches do not help other fire", 5, 0, 0, 3, 1, 0, 100, 3, false},
        {"a passive target", 5, 0, 0, 0, 2, 0, 100, 3.45, false},
        {"plan -20 then a regional 50 %", 5, 0, 0, 0, 1, -20, 50, 1.2, false},
    };
    TBattlePlanDef plan;
    // All cases start from 3. TQ counts 5 percent per point around 5: TQ 3 with -1 is 2, so 3 x
    // 0.85 = 2.55. Each trench level gives artillery a tenth, compounded: 3 x 1.331 rounds to
    // 3.99. A passive target adds 15 percent, 3.45. Plan and region multiply in turn: 3 x 0.8 x
    // 0.5 = 1.2.
    for (const Case& c : cases) {
        game().CombatHighlights.Clear();
        model(A).TQ = c.tq;
        model(A).SubType = c.subType;
        a.AttackerTerrainTQDef = c.tqEffect;
        k->Trench = c.trench;
        t->Posture = c.receiverPosture;
        plan.ModRangedToHit = c.planToHit;
        // Without a plan modifier the pointer is null, so the calculation also has to work with no
        // battle plan.
        a.AttackerPlan = c.planToHit ? &plan : nullptr;
        k->ToHitCoeff = c.toHitCoeff;
        engine.ComputeFireValue(a);
        EXPECT_DOUBLE_EQ(a.FireValue, c.value) << c.what;
        EXPECT_EQ(game().CombatHighlights.ContainsKey(21), c.event21) << c.what;
    }
}

// The value is the element's TQ plus the counter-charge bonus, reduced when cohesion is low and
// never below 0: a bonus of -20 gives 0, not a negative number.
TEST_F(ActionDamage, SquareValueFromQualityLeadersAndCohesion) {
    TBattleBonusAbiDesc bonus;
    for (int32_t i = 0; i < B->GetUnit()->Count(); ++i)
        B->GetUnit()->Get(i)->SetCohesionPercent(100);
    const int32_t tq = B->TQ();
    EXPECT_EQ(TBattleEngine::GetSquareValue(*B, bonus), tq);
    bonus.CChargeMod() = 4;
    EXPECT_EQ(TBattleEngine::GetSquareValue(*B, bonus), tq + 4);
    // A shaken element forms a square only as far as its cohesion holds.
    B->SetCohesionPercent(50);
    const int32_t shaken = TBattleEngine::GetSquareValue(*B, bonus);
    EXPECT_GT(shaken, 0);
    EXPECT_LT(shaken, tq + 4);
    bonus.CChargeMod() = -20;
    EXPECT_EQ(TBattleEngine::GetSquareValue(*B, bonus), 0);
}

TEST_F(ActionDamage, RetreatTakesTheBestRegionTheEarlierOnATie) {
    relate(Keshan, Tamrik, -60);
    Settings().ctlRetreatLandLink = 0;
    Settings().rulDirectionalLinkON = false;  // the small coast has no link marks
    struct Case {
        int32_t saltreach, kettle, picked;
    } const cases[] = {{50, 50, Saltreach}, {50, 51, Kettle}, {3, 3, -1}};
    // At 50 to 50 the tie goes to Saltreach, and a single point more sends the group to Kettle.
    // Control of 3 in both is too little to retreat to, and the result is -1.
    for (const Case& c : cases) {
        TGroup* enemy = army(Keshan, Ombrel, ClanBand, 1, 0);
        TGroup* g = army(Tamrik, Ombrel, ClanBand, 1, 1);
        record(Tamrik, Saltreach)->SetControl(c.saltreach);
        record(Tamrik, Kettle)->SetControl(c.kettle);
        // The table keeps values derived from the region records, so it is updated after the
        // control is set and before the retreat reads it.
        for (int32_t r : {Saltreach, Kettle}) table().Update(r, TRegionCmns::UpdOther);
        const int32_t retreated = faction(Tamrik)->BattleSummary.Rows[bsrOwnRetreated];
        EXPECT_EQ(g->MakeRetreat(0), c.picked) << c.saltreach << " " << c.kettle;
        // A failed retreat leaves the group in posture 1 but is still counted in the battle
        // summary; a successful one sets posture 2 and the destination.
        if (c.picked == -1) {
            EXPECT_EQ(g->Posture, 1);
            EXPECT_EQ(faction(Tamrik)->BattleSummary.Rows[bsrOwnRetreated], retreated + 1);
        } else {
            EXPECT_EQ(g->Posture, 2);
            EXPECT_EQ(g->EndSubSpace, c.picked);
            // A stack with no carrier or landing has no link to clear.
            EXPECT_FALSE(log.contains("is not linked to any group"));
        }
        TGroup* gone = g;
        // Both stacks are removed so that the next case finds the same map, with no leftovers from
        // this one.
        faction(Tamrik)->KillGroup(gone, false);
        faction(Keshan)->KillGroup(enemy, false);
    }
}

TEST_F(ActionDamage, RetreatFromACrossingGoesBackWhereTheGroupCameFrom) {
    relate(Keshan, Tamrik, -60);
    Settings().ctlRetreatLandLink = 0;
    Settings().rulDirectionalLinkON = false;
    army(Keshan, Ombrel, ClanBand, 1, 0);
    record(Tamrik, Saltreach)->SetControl(90);
    record(Tamrik, Kettle)->SetControl(15);  // x 5 as the region it came from: 75
    record(Tamrik, Ombrel)->SetControl(30);
    for (int32_t r : {Saltreach, Kettle, Ombrel}) table().Update(r, TRegionCmns::UpdOther);
    struct Case {
        bool crossing;
        int32_t picked;
    } const cases[] = {{false, Saltreach}, {true, Kettle}};
    // Weight alone would choose Saltreach, 90 against 75. The previous region is the same in both
    // cases, so the crossing terrain is what turns the group back to Kettle; -1 means no crossing.
    for (const Case& c : cases) {
        TGroup* g = army(Tamrik, Ombrel, ClanBand, 1, 1);
        g->PrevSubSpace = Kettle;
        g->CrossingTerrain = c.crossing ? 5 : -1;
        EXPECT_EQ(g->MakeRetreat(0), c.picked) << c.crossing;
        faction(Tamrik)->KillGroup(g, false);
    }
}

TEST_F(ActionDamage, LeadersDieUnlessTheyAreTheWholeGroup) {
    TUnit* khanUnit = join(k, Khan);
    ASSERT_NE(khanUnit, nullptr);
    TSubUnit* khan = khanUnit->GetLeader();
    ASSERT_NE(khan, nullptr);
    // The identifiers are copied now because the element must not be read once the casualty check
    // may have removed him.
    const int32_t khanUID = khan->UID;
    const int32_t khanModel = khan->ModelUID;
    // The chance is set so high that the death does not hang on the dice. It belongs to the shared
    // model, so the lone khan further down faces it too and survives by the rule, not by luck.
    model(khan).DeathChance = 10000;
    const int32_t events = faction(Keshan)->Events.Count();
    std::vector<int32_t> dead;
    EXPECT_TRUE(k->CheckLeaderCasualties(dead));
    // The list receives model numbers, not the identifiers of the single elements.
    EXPECT_EQ(dead, std::vector<int32_t>{khanModel});
    // The flat element list is built again first, since the casualty check changed the group's
    // contents.
    k->BuildSubUnitList();
    for (const TSubUnit* e : k->SubUnitList()) EXPECT_NE(e->UID, khanUID);
    EXPECT_EQ(faction(Keshan)->Events.Count(), events + 1);
    // A group that is one leader alone keeps him.
    TGroup* alone = army(Keshan, Ombrel, Khan);
    if (alone->Count() == 1 && alone->Get(0)->Count() == 1) {
        dead.clear();
        EXPECT_FALSE(alone->CheckLeaderCasualties(dead));
        EXPECT_TRUE(dead.empty());
        EXPECT_EQ(alone->Count(), 1);
    }
}

// Elements of class 5 pay for hits with supply when the request allows it, 5 supply for each hit:
// 3 hits cost 15. The hits are used up, but none counts as done and the group keeps its strength.
TEST_F(ActionDamage, SupplyPaysForHitsInTheAttritionForm) {
    TGroup* g = army(Tamrik, Ombrel, ClanBand);
    TUnit* u = g->Get(0);
    for (int32_t i = 0; i < u->Count(); ++i) model(u->Get(i)).SubType = 5;
    ASSERT_EQ(u->GetSubType(), 5);
    setSupply(*g, 200);
    const int32_t supply = u->GetSupExcess(0, false);
    const int32_t hits = g->GetTotalHits(false);
    TDamageRequest d;
    InitDamageInfo(d);
    d.Hits = 3;
    d.SupplyAbsorbs = true;
    EXPECT_FALSE(g->MakeDamage(d));
    EXPECT_EQ(d.Hits, 0);
    EXPECT_EQ(d.HitsDone, 0);
    EXPECT_EQ(g->GetTotalHits(false), hits);
    EXPECT_EQ(u->GetSupExcess(0, false), supply - 15);
}

TEST_F(ActionDamage, BombardmentValueNeedsTrenchesAndStaysCapped) {
    TGroup* g = army(Tamrik, Ombrel, ClanBand, 3);
    for (int32_t u = 0; u < g->Count(); ++u)
        for (int32_t i = 0; i < g->Get(u)->Count(); ++i) {
            TModel& m = model(g->Get(u)->Get(i));
            // Fire values this high push the raw result far above the cap of 12, so a nonzero
            // answer in this test is the land maximum.
            m.DefFire = m.OffFire = 500;
            m.Range = 5;
        }
    for (auto* table : {&TerrainDefs().Get(5)->ATKFire, &TerrainDefs().Get(5)->DefFire})
        for (auto& row : *table) row.fill(100);
    Settings().bmbMinEntrenchLevel = 2;
    Settings().bmbMaxHitsDoneByLand = 12;
    g->Posture = 1;
    g->Trench = 1;
    // In the open with shallow trenches a land group cannot bombard.
    EXPECT_EQ(g->GetDamageCapabilityAtRange(1), 0);
    // Dug in (or told to ignore it) it can, never above the land maximum.
    g->Trench = 2;
    // Trench level 2 just meets the required minimum, where level 1 above gave 0. The third
    // argument set to true drops that requirement.
    EXPECT_EQ(g->GetDamageCapabilityAtRange(1), 12);
    g->Trench = 0;
    EXPECT_EQ(g->GetDamageCapabilityAtRange(1, 1, true), 12);
    // Out of reach, or left out by the model mode: nothing.
    EXPECT_EQ(g->GetDamageCapabilityAtRange(6, 1, true), 0);
    for (int32_t u = 0; u < g->Count(); ++u)
        for (int32_t i = 0; i < g->Get(u)->Count(); ++i)
            model(g->Get(u)->Get(i)).Attributes = "*BombardClass* 2";
    // The second argument selects by the class in the model's attribute: mode 0 leaves class 2
    // models out, mode 2 takes them in.
    EXPECT_EQ(g->GetDamageCapabilityAtRange(1, 0, true), 0);
    EXPECT_EQ(g->GetDamageCapabilityAtRange(1, 2, true), 12);
}

TEST_F(ActionDamage, FireAveragesOfTheGroundLeaveOutClassFive) {
    // This local name hides the fixture's Tamrik stack. The tables belong to the region's own
    // terrain type, which the averages look up, and the different values 80 and 120 would expose a
    // swap of the two.
    TTerrainDef& t = *TerrainDefs().Get(RegionDefs().At(Ombrel)->TerrainType);
    for (auto& row : t.ATKFire) row.fill(80);
    for (auto& row : t.DefFire) row.fill(120);
    TGroup* g = army(Tamrik, Ombrel, ClanBand);
    EXPECT_EQ(g->GetAvgATKFireMod(Ombrel), 80);
    EXPECT_EQ(g->GetAvgDEFFireMod(Ombrel), 120);
    // Class 5 elements count for nothing: a group of them has no average.
    for (int32_t i = 0; i < g->Get(0)->Count(); ++i) model(g->Get(0)->Get(i)).SubType = 5;
    // With no element counted the average is 0, so there is no division by an empty total.
    EXPECT_EQ(g->GetAvgATKFireMod(Ombrel), 0);
}

TEST_F(ActionDamage, SureHitsScaleAndArmourTurnsHitsIntoCohesion) {
    Settings().cbtMinToHit = 250;
    Settings().cbtHitCoef = 1;
    model(A).DmgDone = 2;
    model(A).CohDone = 3;
    model(A).Penetration = 0;
    model(B).Hits = 40;
    percentile(99);
    // A chance of 250 % multiplies both by 2.5: 5 hits, 7.5 cohesion to 8.
    B->Hits = 20;
    B->StoreCohesion(40);
    // The hits go from 20 to 15 (2 x 2.5 = 5) and the cohesion from 40 to 32 (3 x 2.5 = 7.5,
    // rounded to 8).
    ASSERT_TRUE(act(1));
    EXPECT_EQ(B->Hits, 15);
    EXPECT_EQ(B->Cohesion, 32);
    // Armour the shot cannot pierce: the hits become cohesion damage.
    model(B).Attributes = "*ArmoredShip*";
    // Protection 50 stands against a penetration of 0. The 5 hits join the 8 points of cohesion
    // damage, 13 in all, so 40 falls to 27 and the hits stay at 20.
    model(B).Protection = 50;
    B->Hits = 20;
    B->StoreCohesion(40);
    ASSERT_TRUE(act(1));
    EXPECT_EQ(B->Hits, 20);
    EXPECT_EQ(B->Cohesion, 27);
}
