// What a battle leaves behind: control moved by losses, the day's winner
// and its effects, the clean-up, the side's decision to stay or break off,
// the booking of a destroyed element and the plans a faction picks.
#include "battle/UBattleEngine.h"
#include "factionmods/UGameEvent.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UEventStates.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UMerchandise.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleOutcome : public SeaWorld {
protected:
    BattleOutcome() {
        relate(Keshan, Tamrik, -60);
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    }
    ~BattleOutcome() override { GameDB().Merchandises.reset(); }
    static bool hasEvent(TFaction* f, int32_t kind) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) return true;
        return false;
    }
    void setControl(int32_t f, int32_t value) { record(f, Kettle)->SetControl(value); }
    int32_t control(int32_t f) { return record(f, Kettle)->Control; }
    std::vector<TFaction*> both() { return {faction(Keshan), faction(Tamrik)}; }
    TBattleEngine engine{nullptr};
};

}  // namespace

TEST_F(BattleOutcome, ControlAfterALostUnit) {
    struct Case {
        int32_t winner, loser;
        bool structure;
        int32_t winnerAfter, loserAfter;
        bool logged;
    };
    // A winner below the foothold takes it silently; otherwise 1, or 3 at
    // a structure, passes with a line.
    const Case cases[] = {{3, 40, false, 5, 35, false},
                          {60, 40, true, 63, 37, true},
                          {60, 40, false, 61, 39, true},
                          {100, 2, false, 100, 1, true}};
    for (const Case& c : cases) {
        setControl(Keshan, c.winner);
        setControl(Tamrik, c.loser);
        log.clear();
        EXPECT_TRUE(engine.ChangeControl(Kettle, faction(Keshan), c.structure, faction(Tamrik)));
        EXPECT_EQ(control(Keshan), c.winnerAfter);
        EXPECT_EQ(control(Tamrik), c.loserAfter);
        EXPECT_EQ(log.contains("Control change in region", BattleChannel), c.logged);
    }
    // Nothing changes at sea.
    record(Keshan, Greywater)->SetControl(3);
    engine.ChangeControl(Greywater, faction(Keshan), false, faction(Tamrik));
    EXPECT_EQ(record(Keshan, Greywater)->Control, 3);
}

TEST_F(BattleOutcome, TheHolderOfTheFieldWinsAndTakesItsDue) {
    Settings().aseWSUorSteelInDB = false;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    t->ClearTarget();  // Tamrik's stack saw its enemy off and holds the field
    k->Surprise = 7;
    setControl(Tamrik, 40);
    setControl(Keshan, 50);
    TFaction* kf = faction(Keshan);
    TFaction* tf = faction(Tamrik);
    tf->BattleSummary.EquipmentTaken() = 47;
    const int32_t money = tf->GetMoney();
    kf->SetVP(20);
    kf->BattleSummary.VPWon() = 4;
    engine.FightOccurred = true;
    engine.EndBattleDay(Kettle, 2, 0, both());
    EXPECT_EQ(tf->BattleResult, 1);
    EXPECT_EQ(kf->BattleResult, -1);
    EXPECT_EQ(control(Tamrik), 65);  // 40 + 50 div 2
    EXPECT_EQ(control(Keshan), 25);  // Max(5, 50 div 2)
    EXPECT_EQ(tf->BattleSummary.EquipmentTaken(), 9);
    EXPECT_EQ(tf->GetMoney(), money + 9);  // booty as money with the option off
    EXPECT_EQ(kf->GetVP(), 16);            // the loser gives back what it won
    EXPECT_TRUE(hasEvent(tf, 23));
    EXPECT_TRUE(hasEvent(kf, 24));
    EXPECT_TRUE(hasEvent(tf, 106));
    EXPECT_EQ(tf->BattleEnemyTag, kf->GetTag());
    EXPECT_EQ(tf->BattleSummary.Rows[bsrResult], 1);
    EXPECT_EQ(kf->BattlesNMChgList.Count(), 1);
    EXPECT_EQ(k->Surprise, 0);  // the clean-up ran
}

TEST_F(BattleOutcome, ALoserAt7Keeps5AndEqualScoresDraw) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    t->ClearTarget();
    setControl(Tamrik, 40);
    setControl(Keshan, 7);
    engine.FightOccurred = true;
    engine.EndBattleDay(Kettle, 0, 0, both());
    EXPECT_EQ(control(Keshan), 5);
    // Both hold their targets: nobody scores, nobody is a friend: a draw.
    TFaction* kf = faction(Keshan);
    TFaction* tf = faction(Tamrik);
    kf->Events.Clear();
    tf->Events.Clear();
    k->ResetCombatState();
    t->ResetCombatState();
    aim(k, t);
    aim(t, k);
    // Strength adds 1 to the stronger side: both sides field the same.
    army(Keshan, Kettle, ClanBand, 1, 1);
    army(Tamrik, Kettle, HordeRiders, 1, 1);
    engine.EndBattleDay(Kettle, 0, 0, both());
    EXPECT_EQ(kf->BattleResult, 0);
    EXPECT_EQ(tf->BattleResult, 0);
    EXPECT_TRUE(hasEvent(kf, 25));
    EXPECT_TRUE(hasEvent(tf, 25));
}

TEST_F(BattleOutcome, NoFightOrOneSideHasNoOutcomeButIsTidied) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    k->Surprise = 9;
    TFaction* kf = faction(Keshan);
    engine.FightOccurred = false;
    engine.EndBattleDay(Kettle, 0, 0, both());
    EXPECT_EQ(kf->Events.Count(), 0);
    EXPECT_EQ(k->Surprise, 0);
    k->Surprise = 9;
    engine.FightOccurred = true;
    engine.EndBattleDay(Kettle, 0, 0, {kf});
    EXPECT_TRUE(log.contains("Erroneous logic while saving battle summary"));
    EXPECT_TRUE(log.contains("[Error    ]"));
    EXPECT_EQ(kf->Events.Count(), 0);
    EXPECT_EQ(k->Surprise, 0);
}

TEST_F(BattleOutcome, AStructureMarkedForRemovalGoesWithItsEvent) {
    TStructure* s = build(Tamrik, Kettle, StStockade);
    ASSERT_NE(s, nullptr);
    s->ToDestroy = 1;
    engine.EndBattleDay(Kettle, 3, 0, {});
    EXPECT_TRUE(record(Tamrik, Kettle)->Structures.Items().empty());
    EXPECT_TRUE(hasEvent(faction(Tamrik), 50) || faction(Tamrik)->Events.Count() == 1);
}

TEST_F(BattleOutcome, StanceEdges) {
    TFaction* kf = faction(Keshan);
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    // Round 99 or later: retreat without a roll or a record.
    EXPECT_EQ(kf->CheckCombatStance(Kettle, 99), 0);
    EXPECT_EQ(kf->BattleSummary.Rows[bsrOwnStanceRetreats], 0);
    // Nobody attacks it and its stack fights nobody: own power 0 (its
    // offensive stack counts) is not 0, the enemy's is: it stays.
    EXPECT_EQ(kf->CheckCombatStance(Kettle, 1), 2);
    EXPECT_TRUE(log.contains("enemy at 0 power", BattleChannel));
    // A side whose stacks count 3 routs at 2 routing (3 div 2 < 2).
    TGroup* t = army(Tamrik, Kettle, ClanBand, 3, 1);
    TFaction* tf = faction(Tamrik);
    aim(k, t);
    aim(t, k);
    for (int32_t u = 0; u < t->Count(); ++u)
        for (int32_t e = 0; e < t->Get(u)->Count(); ++e) t->Get(u)->Get(e)->Routing = true;
    EXPECT_EQ(tf->CheckCombatStance(Kettle, 1), 5);
    EXPECT_TRUE(tf->IsRouting);
    EXPECT_TRUE(t->RoutingStack);
    // The retreat is counted once per enemy.
    EXPECT_EQ(tf->BattleSummary.Rows[bsrOwnStanceRetreats], 1);
    EXPECT_EQ(kf->BattleSummary.Rows[bsrOppStanceRetreats], 1);
}

TEST_F(BattleOutcome, RulesOnAttackRaiseAndAddStates) {
    game().HostRunning = true;
    game().EventStates = std::make_unique<TEventStates>();
    auto held = std::make_unique<TEventState>();
    held->Name = "KettleHeld";
    held->MaxOccurs = 2;
    game().EventStates->Add(std::move(held));
    auto area = std::make_unique<TArea>();
    area->UID = 900;
    area->Add(Kettle);
    Areas().Add(std::move(area));
    TFaction* tf = faction(Tamrik);
    tf->SetText(ftRulesOnAttack, "|900|KettleHeld|900|KettleAlarm|901|Elsewhere");
    tf->TriggerRulesOnAttack(Kettle);
    EXPECT_EQ(game().EventStates->FindByName("KettleHeld")->MaxOccurs, 3);
    const TEventState* alarm = game().EventStates->FindByName("KettleAlarm");
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->MaxOccurs, 1);
    EXPECT_EQ(game().EventStates->FindByName("Elsewhere"), nullptr);
    // Outside a hosted turn nothing fires.
    game().HostRunning = false;
    tf->TriggerRulesOnAttack(Kettle);
    EXPECT_EQ(game().EventStates->FindByName("KettleHeld")->MaxOccurs, 3);
}

TEST_F(BattleOutcome, PlanChoice) {
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(demo("GameData/BattlePlans"));
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TSubUnit* khan = lead(k, Khan);
    TFaction* kf = faction(Keshan);
    ASSERT_NE(khan, nullptr);
    TBattlePlanDefs& defs = *GameDB().BattlePlanDefs;
    ASSERT_GE(defs.Count(), 3);
    for (int32_t i = 0; i < defs.Count(); ++i) {
        TBattlePlanDef& p = *defs.Get(i);
        p.AIModChanceInfChunk = p.AIModChanceCavChunk = p.AIModChanceArtChunk = 0;
        p.AIModChanceTankChunk = p.AIModChanceLdrStr = p.AIModChanceLdrOff = 0;
        p.AIModChanceLdrDef = p.AIModChancePostureOff = p.AIModChancePostureDef = 0;
        p.AIModChancePosturePas = p.AIModChanceHigherDifCbtPwr = 0;
        p.AIModChanceLowerDifCbtPwr = 0;
    }
    // Ties keep the earlier plan; an empty list gives plan 0.
    EXPECT_EQ(kf->SelectBattlePlan(Kettle, {2, 1}, khan), 2);
    EXPECT_EQ(kf->SelectBattlePlan(Kettle, {}, khan), 0);
    EXPECT_TRUE(log.contains("No valid Battle Plan", HostChannel));
    EXPECT_EQ(kf->SelectBattlePlan(Kettle, {1}, nullptr), 0);
    // The strength ratio is capped at 5.0: a lone enemy is far weaker.
    defs.Get(1)->AIModChanceHigherDifCbtPwr = 10;
    army(Tamrik, Kettle, ClanBand, 1, 1);
    for (int32_t i = 0; i < 40; ++i) join(k, HordeRiders);
    EXPECT_EQ(kf->CalcBattlePlanFitness(1, Kettle, khan), 50);
    GameDB().BattlePlanDefs.reset();
}

TEST_F(BattleOutcome, TheSideRecordsWhatItBringsAndFaces) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TSubUnit* khan = lead(k, Khan);
    ASSERT_NE(khan, nullptr);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    t->InStructure = 1;
    aim(k, t);
    aim(t, k);
    TFaction* kf = faction(Keshan);
    TFaction* tf = faction(Tamrik);
    kf->BattleSummary.Reset();
    tf->BattleSummary.Reset();
    kf->StoreInitialCombatInfos(Kettle);
    const TBattleSummary& ks = kf->BattleSummary;
    EXPECT_EQ(ks.Rows[bsrOwnPosture], 0);
    EXPECT_EQ(ks.Rows[bsrOwnPower], k->GetPower());
    EXPECT_EQ(tf->BattleSummary.Rows[bsrOppPosture], 0);  // the opponent's view
    EXPECT_EQ(tf->BattleSummary.Rows[bsrOppPower], k->GetPower());
    EXPECT_EQ(ks.Rows[bsrOwnCommander], khan->ModelUID);
    EXPECT_EQ(ks.OwnLeadersText.rfind(std::to_string(khan->ModelUID) + "|", 0), 0u);
    EXPECT_EQ(ks.Rows[bsrOppStructure], 100);  // every Tamrik element inside
    EXPECT_EQ(ks.Rows[bsrOwnStructure], 0);
    EXPECT_EQ(ks.Rows[bsrOwnCombatElements], k->GetSubUnitCount() - 1);  // the khan left out
    EXPECT_FALSE(ks.Lists[0].empty());
    EXPECT_FALSE(ks.Lists[1].empty());
    // Without its record of the region the faction records nothing.
    faction(Vessera)->StoreInitialCombatInfos(Kettle);
    EXPECT_TRUE(log.contains("Missing region data", BattleChannel));
}

TEST_F(BattleOutcome, AmbushersAndGarrisonsHoldTheirGround) {
    Settings().rulROE = false;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* t1 = army(Tamrik, Kettle, ClanBand, 2, 0);
    TGroup* t2 = army(Tamrik, Kettle, ClanBand, 2, 0);
    aim(k, t1);
    aim(t1, k);
    aim(t2, k);
    TFaction* kf = faction(Keshan);
    RandomState().PreRolledDice.assign(50, 50);
    RandomState().PreRolledIndex = 0;
    // Every engaged stack in ambush: never away in round 0, always after.
    k->SetSpecOrder(8, true, false);
    ASSERT_TRUE(k->HasSpecOrder(8));
    EXPECT_EQ(kf->CheckCombatStance(Kettle, 0), 2);
    EXPECT_EQ(kf->CheckCombatStance(Kettle, 1), 0);
    k->SetSpecOrder(8, false, false);
    // All inside the structure: heavy losses trigger no automatic retreat
    // and no will to leave.
    k->InStructure = 1;
    faction(Tamrik)->BattleSummary.Rows[bsrHitsInflictedFire] = 1000;
    EXPECT_EQ(kf->CheckCombatStance(Kettle, 1), 2);
    EXPECT_TRUE(log.contains("Auto retreat deactivated", BattleChannel));
    RandomState().PreRolledDice.clear();
    RandomState().PreRolledIndex = -1;
}

TEST_F(BattleOutcome, ANavalWinTakesNoBootyNorControl) {
    relate(Orvali, Tamrik, -60);
    TGroup* o = army(Orvali, Greywater, Galleys, 1, 0);
    TGroup* t = army(Tamrik, Greywater, 9, 1, 1);
    aim(o, t);
    aim(t, o);
    t->ClearTarget();  // the skiffs saw the galleys off
    TFaction* of = faction(Orvali);
    TFaction* tf = faction(Tamrik);
    tf->BattleSummary.EquipmentTaken() = 47;
    tf->BattleSummary.MoraleChange() = 3;
    record(Tamrik, Greywater)->SetControl(40);
    record(Orvali, Greywater)->SetControl(50);
    const int32_t money = tf->GetMoney(), morale = tf->GetMorale();
    engine.FightOccurred = true;
    engine.EndBattleDay(Greywater, 0, 0, {of, tf});
    ASSERT_EQ(tf->BattleResult, 1);
    EXPECT_EQ(tf->GetMoney(), money);
    EXPECT_EQ(tf->GetWSU(), 0);
    EXPECT_EQ(record(Tamrik, Greywater)->Control, 40);
    EXPECT_EQ(record(Orvali, Greywater)->Control, 50);
    EXPECT_EQ(tf->GetMorale(), morale + 3);  // morale still counts
    EXPECT_FALSE(hasEvent(tf, 106));
}

// Fleets whose ships store no ammunition cannot run short of it: their
// will to leave a naval battle is not multiplied by the empty store. A
// fleet that stores some and has run dry still is.
TEST_F(BattleOutcome, AFleetWithoutAmmunitionStoresKeepsItsRetreatWill) {
    Settings().rulROE = false;
    relate(Orvali, Tamrik, -60);
    TGroup* o = army(Orvali, Greywater, Galleys, 1, 0);
    TGroup* t = army(Tamrik, Greywater, Galleys, 3, 1);
    aim(o, t);
    aim(t, o);
    ASSERT_EQ(o->GetStorage(1), 0);
    EXPECT_EQ(o->GetBattleAmmoPercent(), 100);
    faction(Orvali)->CheckCombatStance(Greywater, 1);
    EXPECT_TRUE(log.contains("Ammo %: 100 New Retreat Will %: 100", BattleChannel));
    EXPECT_FALSE(log.contains("Ammo %: 1 ", BattleChannel));
    // Some storage, none left: 1 %, and the will a hundred times.
    log.clear();
    o->BuildSubUnitList();
    const_cast<TModel*>(o->SubUnitList().front()->GetModel())->AmmoStore = 10;
    for (TSubUnit* e : o->SubUnitList()) e->Ammo = 0;
    ASSERT_GT(o->GetStorage(1), 0);
    faction(Orvali)->CheckCombatStance(Greywater, 1);
    EXPECT_TRUE(log.contains("Ammo %: 1 New Retreat Will %: 10000", BattleChannel));
}
