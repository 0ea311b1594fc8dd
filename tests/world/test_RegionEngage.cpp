// Who fights whom in a battle region: the commit chance, the round's
// hand-out of targets, evasion and the operational reserve.
#include "factionmods/UGameEvent.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class RegionEngage : public SeaWorld {
protected:
    RegionEngage() {
        relate(Keshan, Tamrik, -60);
        relate(Tamrik, Vessera, 60);
    }
    int32_t give(int32_t round, bool first = false) {
        return table().GiveGroupsTargets(Kettle, 0, 0, round, first);
    }
    static bool hasEvent(TFaction* f, int32_t kind) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) return true;
        return false;
    }
};

}  // namespace

TEST_F(RegionEngage, CommitChanceTable) {
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    TGroup* battery = army(Tamrik, Kettle, 8);  // support guns only
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    struct Case {
        int32_t delayed;
        bool tutorial;
        bool targetInFaction;
        int32_t round;
        int32_t expected;
    };
    const Case cases[] = {
        {0, false, false, 0, 100},  // no delay: always
        {1, true, false, 0, 100},   // a tutorial commits everything
        {1, false, false, 0, 30},   // 30 - 15 no target yet, held at the base
        {1, false, false, 2, 35},   // + 10 a round
        {1, false, true, 2, 50},    // a friend already fights
        {3, false, true, 3, 40},    // base 10
        {7, false, true, 3, 40},    // an unknown level counts as 3
    };
    for (const Case& c : cases) {
        Settings().DelayedCommit = c.delayed;
        game().IsTutorial = c.tutorial;
        if (c.targetInFaction)
            aim(t, k);
        else
            t->ClearTarget();
        EXPECT_EQ(table().GetCommitChance(*t, c.round), c.expected)
            << "delayed " << c.delayed << " round " << c.round;
    }
    game().IsTutorial = false;
    Settings().DelayedCommit = 1;
    // Support with guns (sub-type 4) may commit; support without never.
    EXPECT_EQ(table().GetCommitChance(*battery, 5), 80);
    Models().Get(14)->SubType = 5;
    TGroup* train = army(Tamrik, Kettle, 8);
    EXPECT_EQ(table().GetCommitChance(*train, 5), 0);
}

TEST_F(RegionEngage, KeptTargetCountsNothingAndTheAttackedStrikeBack) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 2);  // passive: in neither pass
    aim(k, t);
    // k keeps its live target without a count; t turns on it in the last
    // pass.
    EXPECT_EQ(give(1), 1);
    EXPECT_EQ(k->TargetGroupUID, t->UID);
    EXPECT_EQ(t->TargetGroupUID, k->UID);
    // Round 0: a group of leaders only is left out of the passes but still
    // strikes back at the end.
    t->ClearTarget();
    k->ClearTarget();
    TGroup* chief = army(Tamrik, Kettle, 10, 1, 1);
    aim(k, chief);
    EXPECT_EQ(give(0), 1);
    EXPECT_EQ(chief->TargetGroupUID, k->UID);
}

TEST_F(RegionEngage, DefendersCommitOnlyForTheirPlace) {
    Settings().DelayedCommit = 0;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* open = army(Tamrik, Kettle, ClanBand, 1, 1);
    TGroup* inside = army(Tamrik, Kettle, ClanBand, 1, 1);
    inside->InStructure = 1;
    // A friend attacked in the open does not bring out the garrison.
    aim(k, open);
    give(1);
    EXPECT_EQ(open->TargetGroupUID, k->UID);
    EXPECT_EQ(inside->TargetGroupUID, -1);
    // A friend attacked inside brings the group in the open into the fight.
    open->ClearTarget();
    aim(k, inside);
    give(1);
    EXPECT_EQ(inside->TargetGroupUID, k->UID);
    EXPECT_EQ(open->TargetGroupUID, k->UID);
    EXPECT_TRUE(open->JoinedAsSupport || hasEvent(faction(Keshan), 19));
}

TEST_F(RegionEngage, OnlyTheAssaultOrderReachesTheStructure) {
    Settings().DelayedCommit = 0;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* inside = army(Tamrik, Kettle, ClanBand, 1, 1);
    inside->InStructure = 1;
    give(1);
    EXPECT_EQ(k->TargetGroupUID, -1);  // nobody in the open, nothing to open
    EXPECT_EQ(table().GetTargetForGroup(*k, Kettle, Tamrik), nullptr);
    k->SetSpecOrder(6, true, false);
    ASSERT_TRUE(k->HasSpecOrder(6));
    EXPECT_EQ(table().GetTargetForGroup(*k, Kettle, Tamrik), inside);
    give(1);
    EXPECT_EQ(k->TargetGroupUID, inside->UID);
    EXPECT_EQ(inside->TargetGroupUID, k->UID);
    EXPECT_TRUE(hasEvent(faction(Tamrik), 19));
    // A withdrawn attacker gets no target (logged).
    k->Withdrew = true;
    EXPECT_EQ(table().GetTargetForGroup(*k, Kettle, Tamrik), nullptr);
    EXPECT_TRUE(log.contains("is not staying into battle"));
}

TEST_F(RegionEngage, AMovingPassiveStackEvadesOncePerRegion) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 2);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    EXPECT_GT(table().GetInterceptionStrength(Keshan, Kettle), 0);
    t->SetPosture(2);
    k->EndSubSpace = Ombrel;  // passing through
    // Nobody patrols: the interception chance is 0, any roll evades.
    EXPECT_EQ(table().GetInterceptionStrength(Keshan, Kettle), 0);
    give(0, true);
    EXPECT_EQ(k->GetBattleState(), 3);
    EXPECT_EQ(k->LastEvasionRegion, Kettle);
    EXPECT_TRUE(hasEvent(faction(Keshan), 87));
    EXPECT_TRUE(hasEvent(faction(Tamrik), 88));
    k->Withdrew = false;
    give(0, true);
    EXPECT_EQ(k->GetBattleState(), 2);
}

TEST_F(RegionEngage, AttackersWeighTheirCombatUnits) {
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    TGroup* a = army(Keshan, Kettle, HordeRiders, 3);
    TGroup* b = army(Keshan, Kettle, HordeRiders, 1);
    EXPECT_EQ(table().GetAttackersWeight(*t, Kettle), 0);
    aim(a, t);
    aim(b, t);
    // round(1.5 x 3) + round(1.5 x 1) = 4 + 2
    EXPECT_EQ(table().GetAttackersWeight(*t, Kettle), 6);
}

namespace {

// A Keshan stack in Kettle next to a battle in Ombrel, led by a khan like
// the stack that fights there.
class RegionReserve : public RegionEngage {
protected:
    RegionReserve() {
        Settings().rulOpReserve = 1;
        front = army(Keshan, Ombrel, HordeRiders, 1, 0);
        lead(front, Khan);
        enemy = army(Tamrik, Ombrel, ClanBand, 1, 1);
        aim(front, enemy);
        reserve = army(Keshan, Kettle, HordeRiders, 1, 0);
        lead(reserve, Khan);
    }
    ~RegionReserve() override {
        RandomState().PreRolledDice.clear();
        RandomState().PreRolledIndex = -1;
    }
    static void rolls(int32_t value) {
        RandomState().PreRolledDice.assign(100, value);
        RandomState().PreRolledIndex = 0;
    }
    TGroup* front = nullptr;
    TGroup* enemy = nullptr;
    TGroup* reserve = nullptr;
};

}  // namespace

TEST_F(RegionReserve, MarchesInForTheDayAndGoesHome) {
    rolls(100);  // no chance short of certain passes
    table().CheckOperationnalReserve(0, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    EXPECT_EQ(reserve->ReserveHome, -1);
    EXPECT_EQ(reserve->Path.Count(), 0);  // the path searched for the test is dropped
    EXPECT_TRUE(reserve->PathText.empty());
    // A tutorial commits whoever passes the tests.
    game().IsTutorial = true;
    table().CheckOperationnalReserve(0, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Ombrel);
    EXPECT_EQ(reserve->ReserveHome, Kettle);
    EXPECT_TRUE(game().CombatHighlights.ContainsKey(3));
    table().EndOperationnalReserve(Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    EXPECT_EQ(reserve->ReserveHome, -1);
    EXPECT_EQ(reserve->Posture, 0);
    // Once a day.
    table().CheckOperationnalReserve(0, 3, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    // The next day the same battle takes it without a roll.
    game().IsTutorial = false;
    table().CheckOperationnalReserve(1, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Ombrel);
    table().EndOperationnalReserve(Ombrel);
}

TEST_F(RegionReserve, OffOrUnwillingStacksStayAndAZeroBaseIsReportedOnce) {
    game().IsTutorial = true;
    Settings().rulOpReserve = 0;
    table().CheckOperationnalReserve(0, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    Settings().rulOpReserve = 1;
    reserve->ROE = 3;
    table().CheckOperationnalReserve(0, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    reserve->ROE = 1;
    reserve->SetPosture(2);
    table().CheckOperationnalReserve(0, 0, Ombrel);
    EXPECT_EQ(reserve->StartSubSpace, Kettle);
    reserve->SetPosture(0);
    Settings().resBaseChanceDef = 0;
    table().CheckOperationnalReserve(0, 0, Ombrel);
    table().EndOperationnalReserve(Ombrel);
    table().CheckOperationnalReserve(1, 0, Ombrel);
    int32_t reported = 0;
    for (const auto& l : log.lines())
        if (l.find("should be higher than 0") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Settings().resBaseChanceOff, 100);
    EXPECT_EQ(Settings().resBaseChanceDef, 100);
}

TEST_F(RegionEngage, TargetsAreSoughtAmongTheAttackersFirst) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* defending = army(Tamrik, Kettle, ClanBand, 1, 1);
    TGroup* attacking = army(Tamrik, Kettle, ClanBand, 1, 0);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(table().GetTargetForGroup(*k, Kettle, Tamrik), attacking);
    // Once it is attacked by more than it weighs, the defender is next.
    TGroup* a1 = army(Keshan, Kettle, HordeRiders, 1, 0);
    aim(a1, attacking);
    EXPECT_EQ(table().GetTargetForGroup(*k, Kettle, Tamrik), defending);
}
