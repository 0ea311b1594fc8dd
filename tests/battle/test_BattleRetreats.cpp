// A side that breaks off: its stacks call off attacks, take the plan's
// rules of engagement, try to get away, and the sides hear of it once a
// round.
#include "battle/UBattleEngine.h"
#include "factionmods/UGameEvent.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UBattlePlanDef.h"
#include "host/UHostConsole.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleRetreats : public SeaWorld {
protected:
    BattleRetreats() { relate(Keshan, Tamrik, -60); }
    ~BattleRetreats() override {
        RandomState().PreRolledDice.clear();
        RandomState().PreRolledIndex = -1;
    }
    static void rolls(int32_t value) {
        RandomState().PreRolledDice.assign(400, value);
        RandomState().PreRolledIndex = 0;
    }
    static int32_t events(TFaction* f, int32_t kind) {
        int32_t n = 0;
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) ++n;
        return n;
    }
    TBattleEngine engine{nullptr};
};

}  // namespace

TEST_F(BattleRetreats, AStayingSideStillCallsOffAndTidies) {
    Settings().RetreatRule = false;  // stance 2 for everybody
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* p = army(Keshan, Kettle, HordeRiders, 1, 2);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    p->InStructure = 1;
    k->Routed = true;  // a routed attacker always calls off
    rolls(50);
    engine.CheckRetreats(Kettle, 0, 1, 0, 1);
    EXPECT_EQ(k->Posture, 1);
    EXPECT_EQ(p->Posture, 1);
    EXPECT_EQ(events(faction(Keshan), 192), 1);  // the text message, category 1
    EXPECT_EQ(k->GetBattleState(), 2);
    EXPECT_EQ(t->GetBattleState(), 2);
}

TEST_F(BattleRetreats, RoundZeroIsFreeAndReportedOnce) {
    Settings().sysDebugAlwaysWantRetreat = 0;  // every side wants out
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TGroup* fort = army(Tamrik, Kettle, ClanBand, 1, 1);
    fort->InStructure = 1;
    aim(k, t);
    aim(t, k);
    engine.CheckRetreats(Kettle, 0, 0, 2, 7);
    // Nobody is on the offensive: the retreats are automatic and free.
    EXPECT_EQ(t->GetBattleState(), 3);
    EXPECT_EQ(fort->GetBattleState(), 2);  // inside and not attacked: stays
    EXPECT_EQ(events(faction(Tamrik), 68), 1);
    EXPECT_EQ(events(faction(Keshan), 70), 1);
    EXPECT_EQ(faction(Tamrik)->BattleSummary.LastReportedRound(), 0);
}

TEST_F(BattleRetreats, TheConsolesNoRetreatRoundHoldsEveryStackUpToIt) {
    Settings().sysDebugAlwaysWantRetreat = 0;  // every side wants out
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    Console().NoRetreatRound = 3;
    for (int32_t round : {0, 3}) {
        engine.CheckRetreats(Kettle, 0, round, 2, 7);
        EXPECT_EQ(t->GetBattleState(), 2) << round;
        EXPECT_EQ(k->GetBattleState(), 2) << round;
        EXPECT_EQ(events(faction(Tamrik), 68), 0) << round;
    }
    // The round after it the retreat is free again.
    engine.CheckRetreats(Kettle, 0, 4, 2, 7);
    EXPECT_EQ(t->GetBattleState(), 3);
    Console().Reset();
}

TEST_F(BattleRetreats, TwoFailuresGiveOneReport) {
    Settings().sysDebugAlwaysWantRetreat = 0;
    Settings().cbtRetreatMax = 0;  // no retreat gets away on a roll
    // Keshan is asked first, while the Tamrik stack is still attacking.
    TGroup* k1 = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* k2 = army(Keshan, Kettle, HordeRiders, 1, 1);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 0);
    aim(t, k1);
    aim(k1, t);
    aim(k2, t);
    rolls(60);
    engine.CheckRetreats(Kettle, 0, 2, 1, 1);
    EXPECT_EQ(k1->GetBattleState(), 4);
    EXPECT_EQ(k2->GetBattleState(), 4);
    EXPECT_EQ(events(faction(Keshan), 30), 1);
    EXPECT_EQ(events(faction(Tamrik), 32), 1);
    EXPECT_EQ(events(faction(Keshan), 29), 0);
}

TEST_F(BattleRetreats, ThePlanSwitchesRulesOfEngagement) {
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(demo("GameData/BattlePlans"));
    Settings().rulROE = true;
    Settings().RetreatRule = false;
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* passive = army(Keshan, Kettle, HordeRiders, 1, 2);
    TGroup* inside = army(Keshan, Kettle, HordeRiders, 1, 1);
    inside->InStructure = 1;
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    passive->ROE = 1;
    BattlePlanDefsOrNull()->Get(1)->SwitchROE = 3;
    engine.Plans.AddOtherPlan(1);
    engine.Plans.AddPlayerPlan(1);
    engine.CheckRetreats(Kettle, 0, 0, 0, 7);
    EXPECT_EQ(k->GetROE(), 3);
    EXPECT_EQ(passive->GetROE(), 1);
    EXPECT_EQ(inside->GetROE(), 0);  // inside the structure: back to 0
    GameDB().BattlePlanDefs.reset();
}
