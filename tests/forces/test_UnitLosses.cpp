// Losses of units: the spread of hits with its floor, the purge and its
// result codes, the leader's escape chance, the hostile-region losses by
// AI level, and the damage request of a group.
#include "ForcesWorld.h"

using namespace forcestest;

namespace {

class UnitLosses : public ForcesWorld {};

}  // namespace

TEST_F(UnitLosses, HitsStopAtTheFloor) {
    TUnit* u = unitOf(group(Keshan, 1), {LineInfantry});
    TUnitHits h;
    h.Hits = 20;
    h.FloorPercent = 50;
    EXPECT_EQ(u->ApplyHits(h), 0);
    EXPECT_EQ(u->Get(0)->Hits, 5);
    h.Hits = 0;
    EXPECT_EQ(u->ApplyHits(h), 0);
    EXPECT_EQ(u->Get(0)->Hits, 5);
}

TEST_F(UnitLosses, PurgeResultsAndTheOneLeaderHitBack) {
    TGroup* g = group(Keshan, 1);
    // A leader whose regiment is gone stays; once he falls too, result 2
    // (his fate is decided by the caller) and he is still not removed.
    TUnit* a = unitOf(g, {FieldCommander, LineInfantry});
    a->Get(1)->Hits = 0;
    EXPECT_EQ(a->PurgeDestroyedSubUnits(true), 0);
    ASSERT_EQ(a->Count(), 1);
    a->Get(0)->Hits = 0;
    EXPECT_EQ(a->PurgeDestroyedSubUnits(true), 2);
    ASSERT_EQ(a->Count(), 1);
    EXPECT_TRUE(a->Get(0)->IsLeader());
    // Two regiments and a fallen leader: the leader gets 1 hit back.
    TUnit* b = unitOf(g, {FieldCommander, LineInfantry, LineInfantry});
    b->Get(0)->Hits = 0;
    EXPECT_EQ(b->PurgeDestroyedSubUnits(true), 0);
    EXPECT_EQ(b->Get(0)->Hits, 1);
    // Nothing left: result 1.
    TUnit* c = unitOf(g, {LineInfantry});
    c->Get(0)->Hits = 0;
    EXPECT_EQ(c->PurgeDestroyedSubUnits(true), 1);
    EXPECT_EQ(c->Count(), 0);
}

TEST_F(UnitLosses, LostElementsAreRecordedOnceExceptUnderCause6) {
    TGroup* g = group(Keshan, 1);
    TFaction* k = faction(Keshan);
    k->LossCause = 5;
    k->Game->HostDay = 12;  // the record keeps the day the host resolves
    TUnit* u = unitOf(g, {LineInfantry, LineInfantry, LineInfantry});
    u->Get(0)->Hits = 0;
    u->Get(2)->Hits = 0;
    u->PurgeDestroyedSubUnits(true);
    ASSERT_EQ(k->Losses.Count(), 1);
    EXPECT_EQ(k->Losses.Get(0)->LostCount, 2);
    EXPECT_EQ(k->Losses.Get(0)->Stamp, 12);
    k->LossCause = 6;
    u->Get(0)->Hits = 0;
    u->PurgeDestroyedSubUnits(true);
    EXPECT_EQ(k->Losses.Count(), 1);
    EXPECT_EQ(k->Losses.Get(0)->LostCount, 2);
}

TEST_F(UnitLosses, EscapeChanceByRankAndSeniority) {
    TModel* m = Models().Get(FieldCommander);
    TUnit* u = unitOf(group(Keshan, 1), {FieldCommander});
    m->CombatDeathChance = 0;
    EXPECT_EQ(u->GetEscapeChance(), 100);
    m->CombatDeathChance = 5;
    struct Case {
        int32_t rank, seniority, chance;
    };
    for (const Case c : {Case{1, 4, 90}, Case{2, 4, 95}, Case{3, 2, 100}, Case{3, 1, 100}}) {
        m->LeaderRank = c.rank;
        m->Seniority = c.seniority;
        EXPECT_EQ(u->GetEscapeChance(), c.chance) << c.rank << " " << c.seniority;
    }
    Settings().cbtLdrRecovMaximalPerc = 101;
    EXPECT_EQ(u->GetEscapeChance(), 101);  // 102 capped
    TUnit* troops = unitOf(group(Keshan, 1), {LineInfantry, FieldCommander});
    EXPECT_EQ(troops->GetEscapeChance(), 0);
}

TEST_F(UnitLosses, HardAttritionSparesComputerFactionsByRule) {
    struct Case {
        int32_t rule, aiLevel;
        bool losses;
    };
    Settings().atrLoyaltyMod = 0;
    Settings().cohLoyaltyMod = 0;
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 2, false}, Case{2, 2, true},
                         Case{2, 4, false}}) {
        SCOPED_TRACE(testing::Message() << c.rule << " " << c.aiLevel);
        Settings().HardAttrition = c.rule;
        faction(Keshan)->SetAILevel(c.aiLevel);
        TUnit* u = unitOf(group(Keshan, 1), {LineInfantry, LineInfantry});
        EXPECT_EQ(u->ApplyRegionLosses(1) > 0, c.losses);
    }
}

TEST_F(UnitLosses, DamageRequestDestroysAndTheFactionRemovesTheGroup) {
    TGroup* g = group(Keshan, 1);
    unitOf(g, {LineInfantry});
    unitOf(g, {LineInfantry});
    TDamageRequest d;
    InitDamageInfo(d);
    d.Hits = 5;
    d.HitsPerPick = 2;
    EXPECT_FALSE(g->MakeDamage(d));
    EXPECT_EQ(d.Hits, 0);
    EXPECT_EQ(d.HitsDone, 5);
    int32_t left = 0;
    for (int32_t i = 0; i < g->Count(); ++i) left += g->Get(i)->GetTotalHits(false);
    EXPECT_EQ(left, 15);
    InitDamageInfo(d);
    d.Hits = 100;
    TFaction* k = faction(Keshan);
    const int32_t groups = k->GroupCount();
    EXPECT_TRUE(k->DamageGroup(g, d));
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(k->GroupCount(), groups - 1);
    EXPECT_EQ(d.Hits, 85);
}

TEST_F(UnitLosses, ALeaderTakenPrisonerLeavesTheEmptiedStackToTheDamage) {
    // Bombardment and raids reach the stack through the faction's damage:
    // the leader of its last unit, wounded and alone, changes sides; the
    // damage still reads the stack and the faction removes it after.
    Settings().cbtLrdPrisonerFacChange = true;
    Settings().cbtLdrPrisonerPerc = 100;
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    k->AlterRelationshipWithFaction(o, -60, false);
    o->SetInt(fiPrisonersRegion, 5);
    TGroup* g = group(Keshan, 1);
    const int32_t unitUID = unitOf(g, {FieldCommander, LineInfantry})->UID;
    unitOf(group(Orvali, 1), {LineInfantry});
    game().RegionCmns->Update(1, TRegionCmns::UpdGroups);
    RandomState().PreRolledDice.assign(400, 1);  // the leader lives and is taken
    RandomState().PreRolledIndex = 0;
    const int32_t groups = k->GroupCount();
    TDamageRequest d;
    InitDamageInfo(d);
    d.Hits = 100;
    EXPECT_TRUE(k->DamageGroup(g, d));
    RandomState().PreRolledDice.clear();
    RandomState().PreRolledIndex = -1;
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(k->GroupCount(), groups - 1);
    TUnit* taken = o->GetUnitByUID(unitUID);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetGroup()->StartSubSpace, 5);
}
