// What an action leaves behind: captured support units, destroyed
// elements booked for both sides, and the retreats of a side that breaks
// off.
#include "battle/UBattleEngine.h"
#include "factionmods/UGameEvent.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UMerchandise.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleLosses : public SeaWorld {
protected:
    BattleLosses() {
        relate(Keshan, Tamrik, -60);
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        Settings().rulROE = false;
    }
    ~BattleLosses() override {
        RandomState().PreRolledDice.clear();
        RandomState().PreRolledIndex = -1;
        GameDB().Merchandises.reset();
    }
    // Every die gives the value.
    static void rolls(int32_t value) {
        RandomState().PreRolledDice.assign(200, value);
        RandomState().PreRolledIndex = 0;
    }
    void setControl(int32_t f, int32_t value) { record(f, Kettle)->SetControl(value); }
    int32_t control(int32_t f) { return record(f, Kettle)->Control; }
    static bool hasEvent(TFaction* f, int32_t kind) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) return true;
        return false;
    }
    // Keshan riders on the offensive and a Tamrik stack of one unit of the
    // type, aiming at each other on a ground where every fire counts in
    // full; the Tamrik stack.
    TGroup* engage(int32_t tamrikType) {
        riders = army(Keshan, Kettle, HordeRiders, 1, 0);
        TGroup* t = army(Tamrik, Kettle, tamrikType, 1, 1);
        aim(riders, t);
        aim(t, riders);
        TTerrainDef* ground = TerrainDefs().Get(5);
        for (auto* table : {&ground->ATKFire, &ground->DefFire})
            for (auto& row : *table) row.fill(100);
        return t;
    }
    TBattleEngine engine{nullptr};
    TGroup* riders = nullptr;
};

}  // namespace

TEST_F(BattleLosses, SupportUnitsAreCapturedOnTheirChance) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* b = army(Tamrik, Kettle, 8, 1, 1);  // guns 30 %, then the mule train
    TSubUnit* rider = k->Get(0)->Get(0);
    TUnit* guns = b->Get(0);
    const int32_t batteryUID = b->UID;
    const int32_t groups = faction(Keshan)->GroupCount();
    rolls(31);
    EXPECT_FALSE(engine.TryCapture(*rider, *guns, Kettle, 0));
    // A capturing model never captures; nor is a unit with a family-75
    // element ever taken.
    rolls(30);
    Models().Get(rider->ModelUID)->CapturePerc = 5;
    EXPECT_FALSE(engine.TryCapture(*rider, *guns, Kettle, 0));
    Models().Get(rider->ModelUID)->CapturePerc = 0;
    const int32_t trainFamily = Models().Get(3)->Family;
    Models().Get(3)->Family = 75;
    EXPECT_FALSE(engine.TryCapture(*rider, *guns, Kettle, 0));
    Models().Get(3)->Family = trainFamily;
    EXPECT_EQ(faction(Keshan)->GroupCount(), groups);
    // Taken: into a new stack of the captor; the emptied stack goes.
    guns->Get(0)->SetXP(40);
    const int32_t elements = guns->Count();
    EXPECT_TRUE(engine.TryCapture(*rider, *guns, Kettle, 0));
    EXPECT_EQ(faction(Keshan)->GroupCount(), groups + 1);
    EXPECT_EQ(guns->GetGroup()->FactionUID, Keshan);
    EXPECT_NE(guns->GetGroup(), k);
    EXPECT_EQ(guns->Get(0)->XP, 0);
    EXPECT_EQ(faction(Tamrik)->GetGroupByUID(batteryUID), nullptr);
    EXPECT_EQ(faction(Keshan)->BattleSummary.UnitsCaptured(), elements);
    EXPECT_TRUE(hasEvent(faction(Keshan), 7));
}

TEST_F(BattleLosses, ADestroyedElementIsBookedForBothSides) {
    Settings().aseWSUorSteelInDB = false;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TSubUnit* A = k->Get(0)->Get(0);
    TSubUnit* B = t->Get(0)->Get(0);
    TModel& bm = *Models().Get(B->ModelUID);
    TBattleAction a;
    a.Attacker = A;
    a.Receiver = B;
    a.Range = 1;
    TFaction* kf = faction(Keshan);
    TFaction* tf = faction(Tamrik);
    struct Case {
        int32_t money;
        int32_t booked;
    };
    // Without war supply in the data set a quarter of the money is booked,
    // truncated (an element's money cost never falls below 0).
    for (const Case c : {Case{10, 2}, Case{11, 2}, Case{3, 0}}) {
        bm.Cost = TAssets{};
        bm.Cost.Money = c.money;
        kf->BattleSummary.Reset();
        tf->BattleSummary.Reset();
        B->Hits = 0;
        engine.SettleDestruction(a);
        EXPECT_EQ(tf->BattleSummary.EquipmentLost(), c.booked) << c.money;
        EXPECT_EQ(kf->BattleSummary.EquipmentTaken(), c.booked) << c.money;
    }
    // A destroyed leader books nothing but the leaders' experience.
    TSubUnit* khan = lead(k, Khan);
    ASSERT_NE(khan, nullptr);
    kf->BattleSummary.Reset();
    tf->BattleSummary.Reset();
    B->Hits = 5;
    a.Attacker = khan;
    khan->Hits = 0;
    const int32_t vp = kf->GetVP();
    engine.SettleDestruction(a);
    EXPECT_EQ(kf->BattleSummary.Lists[4].size() + kf->BattleSummary.Lists[5].size(), 0u);
    EXPECT_EQ(tf->BattleSummary.VPWon(), 0);
    EXPECT_EQ(kf->GetVP(), vp);
}

TEST_F(BattleLosses, ConscriptsComeBackOnlyToTheRightLosers) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TSubUnit* A = k->Get(0)->Get(0);
    TSubUnit* B = t->Get(0)->Get(0);
    Models().Get(B->ModelUID)->Cost.Conscript = 30;
    Models().Get(A->ModelUID)->Cost.Conscript = 30;
    TBattleAction a;
    a.Attacker = A;
    a.Receiver = B;
    TFaction* tf = faction(Tamrik);
    TFaction* kf = faction(Keshan);
    // A destroyed receiver of a minor power gets nothing back.
    tf->Attributes.SetKind(1);
    const int32_t before = tf->GetConscripts();
    B->Hits = 0;
    engine.SettleDestruction(a);
    EXPECT_EQ(tf->GetConscripts(), before);
    // A destroyed attacker in a land stack does, whatever its power.
    B->Hits = 5;
    A->Hits = 0;
    kf->Attributes.SetKind(1);
    const int32_t kBefore = kf->GetConscripts();
    engine.SettleDestruction(a);
    EXPECT_EQ(kf->GetConscripts(), kBefore + 9);  // 30 x 33 div 100
}

TEST_F(BattleLosses, TheLastUnitLostTakesItsStack) {
    TGroup* t = engage(ClanBand);
    TSubUnit* A = riders->Get(0)->Get(0);
    TUnit* target = t->Get(0);
    for (int32_t e = 0; e < target->Count(); ++e) target->Get(e)->Hits = e == 0 ? 1 : 0;
    const int32_t stackUID = t->UID;
    std::vector<TSubUnit*> round{A};
    for (int32_t e = 0; e < target->Count(); ++e) round.push_back(target->Get(e));
    setControl(Keshan, 60);
    setControl(Tamrik, 40);
    rolls(1);  // every roll hits
    engine.MakeExchange(*A, target, Kettle, 1, 1, 0, 0, round);
    EXPECT_TRUE(engine.FightOccurred);
    EXPECT_EQ(faction(Tamrik)->GetGroupByUID(stackUID), nullptr);
    EXPECT_TRUE(log.contains("has been destroyed", BattleChannel));
    for (size_t i = 1; i < round.size(); ++i) EXPECT_EQ(round[i], nullptr);
    // The attacker's stack is offensive: the element destroyed and then its
    // unit lost each move one point of control.
    EXPECT_EQ(control(Keshan), 62);
    EXPECT_EQ(control(Tamrik), 38);
}

TEST_F(BattleLosses, BothDestroyedAreBookedForEachSide) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TSubUnit* A = k->Get(0)->Get(0);
    TSubUnit* B = t->Get(0)->Get(0);
    TBattleAction a;
    a.Attacker = B;  // the Tamrik element strikes and dies too
    a.Receiver = A;
    a.Range = 0;
    TModel& bm = *Models().Get(B->ModelUID);
    bm.VPValue = 2;
    A->Hits = 0;
    B->Hits = 0;
    engine.SettleDestruction(a);
    TBattleSummary& ks = faction(Keshan)->BattleSummary;
    TBattleSummary& ts = faction(Tamrik)->BattleSummary;
    // Each side lost one element in the assault and destroyed one.
    EXPECT_EQ(ks.Lists[5].size(), 1u);
    EXPECT_EQ(ts.Lists[5].size(), 1u);
    EXPECT_EQ(ks.Lists[3].size(), 1u);
    EXPECT_EQ(ts.Lists[3].size(), 1u);
    EXPECT_EQ(ks.VPWon(), 2);
    EXPECT_TRUE(log.contains("Attacker is destroyed", BattleChannel));
    EXPECT_TRUE(log.contains("Defender is destroyed", BattleChannel));
}

TEST_F(BattleLosses, ALeaderOfStackAndUnitGainsTwice) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TUnit* riders = k->Get(0);
    TSubUnitStruc record;
    record.ModelUID = 7;  // the khan rides with his riders
    record.FactionUID = Keshan;
    record.ParentUnitUID = riders->UID;
    riders->Add(TSubUnit::Create(riders, record));
    k->Update(2);
    k->CalcLeader();
    TSubUnit* khan = k->GetLeader();
    ASSERT_NE(khan, nullptr);
    ASSERT_EQ(riders->GetLeader(), khan);
    TBattleAction a;
    a.Attacker = riders->Get(0);
    a.Receiver = t->Get(0)->Get(0);
    // A whole share of the destroyed element's value: the same gain twice.
    Settings().expXpGainCoeffLeaderKill = 100;
    a.Receiver->Hits = 0;
    khan->LeaderMerit = 0;
    engine.SettleDestruction(a);
    EXPECT_GT(khan->LeaderMerit, 0);
    EXPECT_EQ(khan->LeaderMerit % 2, 0);
}

TEST_F(BattleLosses, ALeaderTakenPrisonerLeavesHisStackToTheExchange) {
    // The wounded lone leader of the last unit of his stack changes sides:
    // the stack he leaves stays until the exchange lets go of it.
    Settings().cbtLrdPrisonerFacChange = true;
    Settings().cbtLdrPrisonerPerc = 100;
    faction(Keshan)->SetInt(fiPrisonersRegion, Hollin);
    TGroup* t = engage(Khan);
    TSubUnit* A = riders->Get(0)->Get(0);
    TUnit* leaderUnit = t->Get(0);
    ASSERT_TRUE(leaderUnit->IsLoneLeader());
    leaderUnit->Get(0)->Hits = 1;
    const int32_t stackUID = t->UID, unitUID = leaderUnit->UID;
    std::vector<TSubUnit*> round{A, leaderUnit->Get(0)};
    rolls(1);  // every roll hits, the leader escapes death and is taken
    engine.MakeExchange(*A, leaderUnit, Kettle, 1, 1, 0, 0, round);
    EXPECT_EQ(faction(Tamrik)->GetGroupByUID(stackUID), nullptr);
    TUnit* taken = faction(Keshan)->GetUnitByUID(unitUID);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetGroup()->StartSubSpace, Hollin);
    EXPECT_EQ(taken->FactionUID, Keshan);
    EXPECT_EQ(faction(Keshan)->GetGroupByUID(riders->UID), riders);
}
