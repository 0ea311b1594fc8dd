// What a unit brings to an action: its mean protection where its group
// stands, and the weight of its assault.
#include "battle/UBattleEngine.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UBattlePlanDef.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

// The helpers here write into the shared terrain and model definitions, not into copies, so a test
// sees its changes through any pointer or reference it already holds. A test that needs different
// figures has to set them again.
class ActionValues : public SeaWorld {
protected:
    // Every weather and sub-type of the terrain's protection tables.
    static void groundProtection(TTerrainDef& t, int32_t atk, int32_t def) {
        for (auto& row : t.ATKProt) row.fill(atk);
        for (auto& row : t.DEFProt) row.fill(def);
    }
    // Every element of the unit on the model values and hits.
    static void elements(TUnit& u, int32_t signature, int32_t hits, int32_t subType = -1) {
        for (int32_t i = 0; i < u.Count(); ++i) {
            // Signature and sub-type sit on the model and hits on the element, so elements that
            // share a model also share the first two.
            TModel* m = Models().Get(u.Get(i)->ModelUID);
            m->CbtSignature = signature;
            if (subType >= 0) m->SubType = subType;
            u.Get(i)->Hits = hits;
        }
    }
};

}  // namespace

TEST_F(ActionValues, AverageProtectionByGroundPostureAndTrench) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    TUnit* u = g->Get(0);
    TTerrainDefs& terrains = TerrainDefs();
    // Taken by reference: the later fills must reach the same definition that the protection is
    // read from.
    TTerrainDef& open = *terrains.Get(RegionDefs().At(Kettle)->TerrainType);
    TTerrainDef& fortGround = *terrains.FortTerrain;
    groundProtection(open, 0, 0);
    groundProtection(fortGround, 0, 0);
    g->Trench = 0;
    g->Posture = 1;
    // With both grounds at zero and no trench, base holds what the unit brings by itself, and the
    // cases below check just the amount added to it.
    const int32_t base = u->GetAverageProtection();

    // Four different values, so that a sum shows which table it came from: -1 and 3 for the open
    // ground, 5 and 2 for the fort ground.
    groundProtection(open, -1, 3);
    groundProtection(fortGround, 5, 2);
    TStructure* fort = build(Keshan, Kettle, 1, 3);
    ASSERT_NE(fort, nullptr);
    ASSERT_TRUE(fort->IsFort());
    struct Case {
        int32_t posture, trench, subType, inStructure, breaches;
        int32_t added;
    } const cases[] = {
        {1, 0, 0, 0, 0, 3},                        // the ground's defence value
        {0, 0, 0, 0, 0, -1},                       // its attack value when offensive
        {1, 3, 0, 0, 0, 4},                        // a trench counts at most 1 but for artillery
        {1, 3, 4, 0, 0, 6},  {0, 3, 4, 0, 0, -1},  // no trench when offensive
        {1, 0, 0, 1, 0, 6},                        // fort ground times the fort's level
        {0, 0, 0, 1, 0, 15}, {1, 0, 0, 1, 3, 2},   // breached: level 1
    };
    // Worked through: on the defence, trench 3 gives 3 + 1 = 4, but with sub-type 4 it counts in
    // full, 3 + 3 = 6. In the level 3 fort the defence value gives 2 x 3 = 6 and the attack value
    // 5 x 3 = 15. Once breached the level counts as 1, so 2 x 1 = 2.
    for (const Case& c : cases) {
        g->Posture = c.posture;
        g->Trench = c.trench;
        g->InStructure = c.inStructure;
        fort->Breaches = c.breaches;
        elements(*u, 10, 10, c.subType);
        EXPECT_EQ(u->GetAverageProtection(), base + c.added)
            << c.posture << " " << c.trench << " " << c.subType << " " << c.inStructure << " "
            << c.breaches;
    }
    // An unfinished fort gives no ground: the region's own.
    fort->DaysLeft = 5;
    g->Posture = 1;
    g->Trench = 0;
    g->InStructure = 1;
    elements(*u, 10, 10, 0);
    // The breaches of the last case still stand, so a fort that counted would add 2. The 3 is the
    // open ground's defence value.
    EXPECT_EQ(u->GetAverageProtection(), base + 3);
}

TEST_F(ActionValues, AssaultSignatureWeighsHitsPlanAndGround) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    TUnit* u = g->Get(0);
    // With a single element, the filter test below could not tell the first element from the whole
    // unit.
    ASSERT_GE(u->Count(), 2);
    const int32_t n = u->Count();
    TBattlePlanDef plan;
    plan.ModSignature = 150;

    // The expected weights fit signature times hits over 100: 40 x 10 / 100 = 4. The plan's 150
    // then makes 6 of each 4.
    elements(*u, 40, 10);  // 4 each
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 4 * n);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, &plan), 6 * n);
    // A family list that leaves the elements out: unscaled.
    const int32_t family = u->Get(0)->GetFamily();
    // Picks a family number that differs from the elements' own, whichever that is. The list is
    // text, so MakeSets has to follow the change.
    plan.OwnAllowedFamilies = std::to_string(family == 200 ? 201 : 200);
    plan.MakeSets();
    EXPECT_EQ(u->GetAssaultSignature(nullptr, &plan), 4 * n);
    // The filter keeps only the first element.
    static const TSubUnit* first = nullptr;
    // A lambda without captures can still read a static local. It is assigned here and not in its
    // initialiser, which would run once per process and keep an old pointer if the test were
    // repeated.
    first = u->Get(0);
    EXPECT_EQ(u->GetAssaultSignature([](const TSubUnit& e) { return &e == first; }, nullptr), 4);

    // Clamped to 1..256.
    elements(*u, 9999, 10);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 256);
    // Without hits the sum is 0, which the lower bound lifts to 1.
    elements(*u, 40, 0);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 1);
    // Elements that may not assault on the battleground weigh nothing.
    elements(*u, 40, 10);
    // The signature and hits were restored first, so the 1 expected below comes from the skipped
    // elements and not from missing hits. The skip is set up from three parts: this attribute, the
    // setting and the city as battleground.
    for (int32_t i = 0; i < n; ++i) Models().Get(u->Get(i)->ModelUID)->Attributes = "*SkipAssault*";
    Settings().cbtSkipCavOnAssaultCity = true;
    g->BattleTerrain = TerrainDefs().CityTerrain->UID;
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 1);
    // Only the battleground changes. Attribute and setting stay on, yet the full weight is back.
    g->BattleTerrain = -1;
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 4 * n);
}

namespace {

// One prepared action: an element of k attacks an element of t on ground whose tables hold one
// value each. Tests change the groups, the ground or the action, run a step of the engine and read
// the results from the action.
class ActionSetUp : public ActionValues {
protected:
    ActionSetUp() : engine(nullptr) {
        k = army(Keshan, Kettle, HordeRiders, 1, 0);
        t = army(Tamrik, Kettle, ClanBand, 1, 1);
        a.Attacker = k->Get(0)->Get(0);
        a.Receiver = t->Get(0)->Get(0);
        // The action and ground share one definition, so a test that edits ground also changes
        // what the engine reads.
        a.Terrain = ground = TerrainDefs().Get(5);
        ground->ATKFire = flat(90);
        ground->DefFire = flat(90);
        ground->ATKProt = ground->DEFProt = flat(3);
        ground->ATKTQ = ground->DEFTQ = flat(-2);
    }
    static TTerrainDef::TModifiers flat(int32_t v) {
        TTerrainDef::TModifiers m;
        for (auto& row : m) row.fill(v);
        return m;
    }
    // Runs the sides before the terrain effects, since the effects depend on who attacks and whose
    // structure it is. The result is that of the terrain step alone: false when it ends the
    // action.
    bool setUp() {
        engine.SetUpSides(a);
        return engine.SetUpTerrainEffects(a);
    }

    TBattleEngine engine;
    // The same action goes through several set-ups in a test, so each set-up has to replace the
    // earlier values and not add to them.
    TBattleAction a;
    TGroup* k = nullptr;
    TGroup* t = nullptr;
    TTerrainDef* ground = nullptr;
};

}  // namespace

TEST_F(ActionSetUp, BreachedFortClampsTheGroundsEffects) {
    ground->ATKFire = flat(50);
    TStructure* fort = build(Tamrik, Kettle, StStockade, 2);
    ASSERT_NE(fort, nullptr);
    a.Structure = fort;
    ASSERT_TRUE(setUp());
    // Unbreached: the fort's level repeats all but the attacking fire.
    EXPECT_FALSE(a.StructureIsAttackers);
    EXPECT_TRUE(a.StructureIsReceivers);
    EXPECT_TRUE(a.AttackerAttacking);
    EXPECT_FALSE(a.ReceiverAttacking);
    EXPECT_EQ(a.FortLevel, 2);
    EXPECT_EQ(a.AttackerFireAtk, 50);
    // Level 2 applies the ground twice: 90 % of 90 % is 81, protection 3 becomes 6 and quality -2
    // becomes -4. The attacking fire stays at its single 50.
    EXPECT_EQ(a.AttackerFireDef, 81);
    EXPECT_EQ(a.ReceiverProtDef, 6);
    EXPECT_EQ(a.AttackerTerrainTQAtk, -4);
    EXPECT_FALSE(game().CombatHighlights.ContainsKey(14));
    fort->Breaches = 2;
    ASSERT_TRUE(setUp());
    // The breach lifts fire to at least 80, so 50 becomes 80. The 81 shows that the level still
    // repeats the ground before this floor applies. Protection falls from 6 to 1, and the quality
    // loss shrinks from -4 to -1.
    EXPECT_EQ(a.AttackerFireAtk, 80);
    EXPECT_EQ(a.AttackerFireDef, 81);
    EXPECT_EQ(a.ReceiverProtAtk, 1);
    EXPECT_EQ(a.ReceiverProtDef, 1);
    EXPECT_EQ(a.AttackerTerrainTQAtk, -1);
    EXPECT_EQ(a.ReceiverTerrainTQDef, -1);
    // The highlight is noted once.
    ASSERT_TRUE(setUp());
    EXPECT_EQ(game().CombatHighlights.Count(), 1);
    EXPECT_EQ(game().CombatHighlights.Keys.Items(0), 14);
}

TEST_F(ActionSetUp, RiverAndBeachScaleTheFire) {
    TTerrainDefs& terrains = TerrainDefs();
    TTerrainDef* river = terrains.Get(10);
    ASSERT_NE(river, nullptr);
    // Cleared so that the protection of 2 expected below can come from the river alone.
    ground->ATKProt = flat(0);
    river->ATKFire = flat(60);
    river->ATKProt = flat(2);
    k->CrossingTerrain = river->UID;
    a.AttackerBonus.CrossingPerc() = 50;
    ASSERT_TRUE(setUp());
    // A crossing scale of 50 halves the river's loss of 40, leaving 80 %, and 90 x 80 / 100 = 72.
    // The river's protection is not scaled and arrives as the full 2.
    EXPECT_EQ(a.AttackerFireAtk, 72);
    EXPECT_EQ(a.ReceiverProtAtk, 2);
    EXPECT_TRUE(game().CombatHighlights.ContainsKey(15));
    // Inside a structure the crossing is skipped.
    a.Structure = build(Keshan, Kettle, StStockade, 1);
    ASSERT_TRUE(setUp());
    EXPECT_EQ(a.AttackerFireAtk, 90);
    // A crossing the terrain list does not hold ends the action.
    a.Structure = nullptr;
    // The structure has to be gone first, or the crossing would be skipped and the unknown terrain
    // not looked up.
    k->CrossingTerrain = 999;
    EXPECT_FALSE(setUp());
    EXPECT_TRUE(log.contains("is supposed to cross a river, but no river found"));

    // A beach counts twice at the full landing scale: 70 becomes 49.
    k->CrossingTerrain = -1;
    a.Terrain = terrains.BeachTerrain;
    ASSERT_NE(a.Terrain, nullptr);
    terrains.BeachTerrain->ATKFire = flat(70);
    ASSERT_TRUE(setUp());
    EXPECT_EQ(a.AttackerFireAtk, 49);
    // At scale 0 the second pass of the beach has no effect, which leaves the plain 70.
    a.AttackerBonus.LandingPerc() = 0;
    ASSERT_TRUE(setUp());
    EXPECT_EQ(a.AttackerFireAtk, 70);
}

TEST_F(ActionSetUp, ReceiverTrenches) {
    Settings().bmbMinEntrenchLevel = 2;
    TBattlePlanDef plan;
    struct Case {
        int32_t posture, trench, ignore, level;
    } const cases[] = {
        {1, 0, 0, 0}, {1, 1, 0, 2}, {1, 4, 0, 2}, {0, 4, 0, 0}, {1, 4, 1, 1}, {1, 1, 5, 0},
    };
    // With the minimum at 2, trench 1 and trench 4 both give level 2 on the defence. What the plan
    // ignores comes off afterwards and may go below that minimum: 2 - 1 = 1, while 2 - 5 stops at
    // 0.
    for (const Case& c : cases) {
        t->Posture = c.posture;
        t->Trench = c.trench;
        plan.ModIgnoreTrench = c.ignore;
        a.AttackerPlan = c.ignore ? &plan : nullptr;
        ASSERT_TRUE(setUp());
        EXPECT_EQ(a.EntrenchLevel, c.level) << c.posture << " " << c.trench << " " << c.ignore;
        // The penalty stays at -2 even where the plan has brought the level down from 2 to 1.
        if (c.level > 0 && c.trench == 4) {
            EXPECT_EQ(a.EntrenchAssaultPenalty, -2);
        }
    }
}

TEST_F(ActionSetUp, WindGaugeNeedsAShipRollingHigher) {
    TGroup* fleet = army(Vessera, Greywater, Carracks, 1, 0);
    TGroup* other = army(Orvali, Greywater, Galleys, 1, 1);
    a.Attacker = fleet->Get(0)->Get(0);
    a.Receiver = other->Get(0)->Get(0);
    struct Case {
        int32_t own, opp;
        bool gauge;
        int32_t coeff;
    } const cases[] = {{5, 3, true, 115}, {3, 3, true, 100}, {5, 3, false, 100}};
    for (const Case& c : cases) {
        fleet->WindGaugeRoll = c.own;
        other->WindGaugeRoll = c.opp;
        Models().Get(a.Attacker->ModelUID)->WindGauge = c.gauge;
        engine.SetUpWindGauge(a);
        EXPECT_EQ(a.WindGaugeCoeff, c.coeff) << c.own << " " << c.opp << " " << c.gauge;
    }
    // A land element never has it.
    fleet->WindGaugeRoll = 5;
    a.Attacker = k->Get(0)->Get(0);
    // The receiver is still the ship with roll 3, so by the rolls alone this element would win.
    k->WindGaugeRoll = 9;
    engine.SetUpWindGauge(a);
    EXPECT_EQ(a.WindGaugeCoeff, 100);
}

TEST_F(ActionSetUp, AmmunitionIsPaidOncePerDayOnLandAndAtEveryShotAtSea) {
    a.Range = 1;
    TSubUnit* A = a.Attacker;
    Models().Get(A->ModelUID)->AmmoUsage = 4;
    const int32_t usage = A->GetRoundedUsage(1);
    ASSERT_GT(usage, 0);
    // Stock for three payments: the first call takes one, the second finds the day already paid,
    // and the artillery shot below takes another.
    A->Ammo = 3 * usage;
    A->AmmoPaid = false;
    ASSERT_TRUE(engine.SetUpAction(a));
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Ammo, 2 * usage);
    EXPECT_TRUE(A->AmmoPaid);
    EXPECT_EQ(engine.ActionCount, 2);
    EXPECT_TRUE(log.contains("*** Start of action #", BattleChannel));
    // Artillery under the option pays at every fire; short of stock, it
    // stays unpaid and keeps what it has.
    Settings().rulArtAmmoEachRound = true;
    Models().Get(A->ModelUID)->Family = 63;
    ASSERT_EQ(A->GetFamily(), 63);
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Ammo, usage);
    // One short of a payment: nothing is taken in part, and the paid mark from the earlier shot is
    // withdrawn.
    A->Ammo = usage - 1;
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_FALSE(A->AmmoPaid);
    EXPECT_EQ(A->Ammo, usage - 1);
    // An assault spends none.
    a.Range = 0;
    // The stock would now cover a payment and the element is marked unpaid, so it is the range of
    // 0 that spares the ammunition.
    A->Ammo = usage;
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Ammo, usage);
}

TEST_F(ActionSetUp, CohesionSpentFromTheStoredValue) {
    TSettings& s = Settings();
    s.cbtCohSpentFire = 200;
    s.cbtCohSpentATKAssault = 300;
    TSubUnit* A = a.Attacker;
    A->StoreCohesion(50);
    a.Range = 1;
    ASSERT_TRUE(engine.SetUpAction(a));
    // The settings count in hundredths of a point: 200 takes 2 from 50. The assault's 300 then
    // takes 3 from the remaining 48, which gives 45.
    EXPECT_EQ(A->Cohesion, 48);
    a.Range = 0;
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Cohesion, 45);
    // A cost of 3 against a store of 1 stops at 0 and does not go negative.
    A->StoreCohesion(1);
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Cohesion, 0);
    s.rulCohesion = false;
    A->StoreCohesion(50);
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(A->Cohesion, 50);
}

TEST_F(ActionSetUp, SmallerSideBranchReplacesThePlanBeforeTheReceiversTest) {
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(demo("GameData/BattlePlans"));
    TBattlePlanDefs& defs = *BattlePlanDefsOrNull();
    ASSERT_GE(defs.Count(), 4);
    // Neutralises the four plans, so that family lists, the other two branches and signature
    // scaling cannot disturb the comparison of sizes.
    for (int32_t i = 0; i < 4; ++i) {
        TBattlePlanDef& p = *defs.Get(i);
        p.OwnAllowedFamilies.clear();
        p.MakeSets();
        p.BranchToFailure = p.BranchToCountered = -1;
        p.ModSignature = 100;
    }
    defs.Get(0)->BranchSmaller = 2;
    defs.Get(1)->BranchSmaller = 3;
    // Makes the attacker's side the player's: the plans added as the player's serve the attacker,
    // the others the receiver.
    game().PlayerFaction = faction(Keshan);
    for (int r = 0; r < 3; ++r) {
        engine.Plans.AddPlayerPlan(defs.Get(0)->UID);
        engine.Plans.AddOtherPlan(defs.Get(1)->UID);
    }
    k->PlanResult = t->PlanResult = 1;
    elements(*k->Get(0), 10, 10);  // 1 per element
    elements(*t->Get(0), 30, 10);  // 3 per element
    // The attacker has to start as the smaller side, or its branch would not be taken.
    ASSERT_LT(k->Get(0)->Count() * 1, t->Get(0)->Count() * 3);
    struct Case {
        int32_t branchSignature, attackerPlan, receiverPlan;
    } const cases[] = {
        {100, 2, 1},  // the attacker switches; the receiver is still larger
        {400, 2, 3},  // the switched plan makes the attacker the larger
    };
    // The attacker's branch comes first and its new plan already counts when the receiver is
    // tested. At 100 it still weighs 1 per element against 3, so the receiver keeps plan 1. At 400
    // it weighs 4 per element, the receiver becomes the smaller side and moves to plan 3.
    for (const Case& c : cases) {
        defs.Get(2)->ModSignature = c.branchSignature;
        ASSERT_TRUE(engine.SetUpAction(a));
        ASSERT_NE(a.AttackerPlan, nullptr);
        ASSERT_NE(a.ReceiverPlan, nullptr);
        EXPECT_EQ(a.AttackerPlan, defs.Get(c.attackerPlan)) << c.branchSignature;
        EXPECT_EQ(a.ReceiverPlan, defs.Get(c.receiverPlan)) << c.branchSignature;
    }
    // Without success no switch.
    k->PlanResult = 0;
    t->PlanResult = 0;
    ASSERT_TRUE(engine.SetUpAction(a));
    EXPECT_EQ(a.AttackerPlan, defs.Get(0));
    // This destroys the definitions that defs and the action's plan pointers refer to, so it has
    // to stay behind the last check.
    GameDB().BattlePlanDefs.reset();
}

TEST_F(ActionSetUp, ChancesToHitAndToAssault) {
    Settings().rulROE = false;
    struct Fire {
        double fire, prot, chance;
    } const fires[] = {{10, 2, 16}, {10, 0, 20}, {10, -3, 20}, {0, 2, 10}, {100, 0, 200}};
    a.Range = 1;
    // Without protection the chance is twice the fire value, and protection 2 brings 20 down to
    // 16. Negative protection counts as none, 10 is the least chance, and nothing caps it at 100.
    for (const Fire& f : fires) {
        a.FireValue = f.fire;
        a.ProtValue = f.prot;
        // A leftover value, to show that fire clears the counter chance.
        a.CounterChance = 7;
        engine.ComputeChances(a);
        EXPECT_DOUBLE_EQ(a.HitChance, f.chance) << f.fire << " " << f.prot;
        EXPECT_EQ(a.CounterChance, 0);
    }

    a.Range = 0;
    struct Assault {
        double tq, value, receiverTQ, receiverAssault, chance, counter;
    } const assaults[] = {
        {10, 5, 10, 5, 20, 20},   // equal quality reduces neither side
        {10, 5, 12, 5, 16, 24},   // the lower quality keeps 80 %
        {10, 1, 12, 5, 10, 24},   // never below the minimum
        {10, 10, 12, 0, 32, 10},  // a receiver without assault still gets the minimum
    };
    // The figures fit 0.4 x quality x value: 10 x 5 gives 20 and 12 x 5 gives 24. The side of
    // lower quality then keeps 80 %, so 20 becomes 16 and 40 becomes 32. In the third case 4 x 80
    // % = 3.2 is raised to the minimum of 10.
    for (const Assault& c : assaults) {
        a.AssaultTQ = c.tq;
        a.AssaultValue = c.value;
        a.ReceiverTQ = c.receiverTQ;
        a.ReceiverAssault = c.receiverAssault;
        engine.ComputeChances(a);
        EXPECT_DOUBLE_EQ(a.HitChance, c.chance) << c.tq << " " << c.value << " " << c.receiverTQ;
        EXPECT_DOUBLE_EQ(a.CounterChance, c.counter) << c.receiverTQ << " " << c.receiverAssault;
    }
    // Quality below every die: the assault fails, counted on both sides,
    // and nobody strikes back.
    TFaction* fk = faction(Keshan);
    TFaction* ft = faction(Tamrik);
    // Read just before the failing assault, so the checks measure its effect alone.
    const int32_t own = fk->BattleSummary.Rows[bsrOwnFailedTQ];
    const int32_t opp = ft->BattleSummary.Rows[bsrOppFailedTQ];
    // The receiver keeps the values of the last case, which gave a counter chance of 10. A failed
    // quality test overrides the minimum on both sides.
    a.AssaultTQ = 0.5;
    engine.ComputeChances(a);
    EXPECT_EQ(a.HitChance, 0);
    EXPECT_EQ(a.CounterChance, 0);
    EXPECT_EQ(fk->BattleSummary.Rows[bsrOwnFailedTQ], own + 1);
    EXPECT_EQ(ft->BattleSummary.Rows[bsrOppFailedTQ], opp + 1);
}

TEST_F(ActionSetUp, ReceiverProtectionAndItsPenalties) {
    a.Range = 1;
    a.ReceiverAttacking = false;
    a.ReceiverProtAtk = -5;
    a.ReceiverProtDef = 2;
    a.EntrenchLevel = 2;
    engine.ComputeProtection(a);
    // A defending receiver takes the ground's defence value 2, not the -5, and the entrenchment
    // adds another 2. Without these 4, the element's own protection remains.
    const double base = a.ProtValue - 4;
    EXPECT_DOUBLE_EQ(base, a.Receiver->Protection());
    // Leaders' points, an ambush (+2, noted once) and both plans.
    a.ReceiverBonus.Prot() = 1;
    t->Surprise = 5;
    k->CounterSurprise = 4;
    // Surprise 5 already beats counter-surprise 4, but without order 8 there is no ambush. The
    // first sum therefore lacks its 2 points.
    t->SpecOrders.Clear();
    TBattlePlanDef own, opp;
    // Each plan acts on the receiver from its own side: the attacker's through the opponent
    // modifier, -3, and the receiver's through its own, +1.
    own.ModOppProtModifier = -3;
    opp.ModProtModifier = 1;
    a.AttackerPlan = &own;
    a.ReceiverPlan = &opp;
    engine.ComputeProtection(a);
    EXPECT_DOUBLE_EQ(a.ProtValue, base + 4 + 1 - 3 + 1);
    t->SpecOrders.Add(8);
    ASSERT_TRUE(t->HasSpecOrder(8));
    engine.ComputeProtection(a);
    EXPECT_DOUBLE_EQ(a.ProtValue, base + 4 + 1 - 3 + 1 + 2);
    EXPECT_TRUE(game().CombatHighlights.ContainsKey(22));

    // Penalties: a failed retreat 80 % (a negative value worsens), else a
    // passive stack outside the structure 90 %; never both.
    struct Case {
        bool withdrew;
        int32_t posture, inStructure;
        double prot, tq, protAfter, tqAfter;
    } const cases[] = {
        {true, 0, 1, 5, 5, 4, 4},        {true, 2, 0, -2, 5, -2.5, 4},
        {false, 2, 0, 5, 5, 4.5, 4.5},   {false, 2, 1, 5, 5, 5, 5},
        {false, 1, 0, 3.33, 7, 3.33, 7}, {false, 2, 0, 3.33, 7, 3.0, 6.3},
    };
    // At 80 % a protection of 5 becomes 4, while -2 is divided instead, -2 / 0.8 = -2.5. The
    // second case meets both conditions and still takes just the 80 %. The 90 % result is rounded,
    // 3.33 to 3.0, but a value without penalty keeps its 3.33.
    for (const Case& c : cases) {
        t->Withdrew = c.withdrew;
        t->EngagedFactionUID = c.withdrew ? Keshan : -1;
        t->Posture = c.posture;
        t->InStructure = c.inStructure;
        // The penalties change both values in place, so they are set anew for each case, or the
        // reductions would pile up.
        a.ProtValue = c.prot;
        a.ReceiverTQ = c.tq;
        engine.ApplyReceiverPenalties(a);
        EXPECT_DOUBLE_EQ(a.ProtValue, c.protAfter)
            << c.withdrew << " " << c.posture << " " << c.prot;
        EXPECT_DOUBLE_EQ(a.ReceiverTQ, c.tqAfter) << c.withdrew << " " << c.posture << " " << c.tq;
    }
}
