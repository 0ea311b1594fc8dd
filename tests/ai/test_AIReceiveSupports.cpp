// Support reserves handed to the stacks that need them, and sent back
// when nobody takes them: no reserve agenda outlives the phase.
#include <gtest/gtest.h>

#include "ai/AIStackWorld.h"
#include "forces/UUnit.h"
#include "settings/USettings.h"

using namespace aitest;

namespace {

class AIReceiveSupports : public AIStackWorld {
protected:
    AIReceiveSupports() {
        Settings().rulStratRedeploy = 2;
        theater.LandRatio = 1.0;
    }
    // A reserve of one bombard (or baggage train) in the region.
    TGroup* reserve(int32_t region, bool supply = false) {
        TGroup* g = supply ? stack(region, 0, 0, 1, 0, "Train") : stack(region, 0, 1, 0, 0, "Guns");
        ai().AddReserveAgenda(*g, supply);
        return g;
    }
    // A stack of foot attacking the region next door.
    TGroup* attacker(int32_t region, int32_t target) {
        TGroup* g = stack(region, 3, 0, 0, 0, "Vanguard");
        g->Agendas.AddFromDesc(agenda(g, agAttack, target, game().Turn));
        return g;
    }
};

// With no reserve the phases write their frame and the count alone.
TEST_F(AIReceiveSupports, NoReserve) {
    attacker(2, 3);
    ASSERT_TRUE(ai().ReceiveArties(*keshan(), theater));
    ASSERT_TRUE(ai().ReceiveSupplies(*keshan(), theater));
    const auto text = aiText();
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text[1], "Evaluating Receive Arties (_RCA_)");
    EXPECT_NE(text[2].find("_RCA_ Artilleries found:"), std::string::npos);
    EXPECT_NE(text[2].find(" 0 "), std::string::npos);
    EXPECT_EQ(text[3], "Ended Receive Arties");
    EXPECT_NE(text[6].find("_RCS_ Supplies found:"), std::string::npos);
    EXPECT_EQ(text[7], "Ended Receive Supplies");
}

// A reserve merges into the stack that attacks ("AIFullLib" on), or is
// given a merge agenda toward it ending two turns on (off); either way no
// group of the theater keeps a reserve agenda.
TEST_F(AIReceiveSupports, ReservesGoToTheirReceivers) {
    for (bool fullLib : {true, false}) {
        for (bool supply : {false, true}) {
            SCOPED_TRACE(testing::Message() << "fullLib " << fullLib << " supply " << supply);
            Settings().AIFullLib = fullLib;
            TGroup* receiver = attacker(2, 3);
            TGroup* r = reserve(1, supply);
            const int32_t reserveUID = r->UID;
            log.clear();
            ASSERT_TRUE(supply ? ai().ReceiveSupplies(*keshan(), theater)
                               : ai().ReceiveArties(*keshan(), theater));
            EXPECT_EQ(holding(agReserveArty) + holding(agReserveSupply), 0);
            if (fullLib) {
                EXPECT_EQ(receiver->Count(), 4);
                EXPECT_EQ(keshan()->GetGroupByUID(reserveUID), nullptr);
                EXPECT_EQ(lines("relocating toward"), 1);
            } else {
                ASSERT_EQ(r->Agendas.Count(), 1);
                const TAIAgenda* a = r->Agendas.Items(0);
                EXPECT_EQ(a->Goal, agMerge);
                EXPECT_EQ(a->TargetRegion, 2);
                EXPECT_EQ(a->EndTurn, 12);
                EXPECT_EQ(a->Lock, supply ? 100 : 50);
                EXPECT_EQ(lines("moving toward"), 1);
            }
            clearGroups();
        }
    }
}

// A reserve that cannot be moved (its units moved once this turn) is not
// served: no line says it relocates toward the receiver, and it keeps its
// agenda until the finalize step takes it.
TEST_F(AIReceiveSupports, AReserveThatCannotMoveIsNotServed) {
    Settings().rulStratRedeploy = 1;
    TGroup* receiver = attacker(2, 3);
    TGroup* r = reserve(1);
    r->Get(0)->AIMark = 1;
    theater.HQRegion = -1;
    ASSERT_TRUE(ai().ReceiveArties(*keshan(), theater));
    EXPECT_EQ(receiver->Count(), 3);
    EXPECT_EQ(r->Count(), 1);
    EXPECT_EQ(lines("relocating toward"), 0);
    EXPECT_EQ(lines("had one RCA agenda removed."), 1);
    EXPECT_EQ(holding(agReserveArty), 0);
}

// Nobody takes the reserve: it goes to the HQ region while the artillery
// there is below a third of its units, else it stays; its agenda goes.
TEST_F(AIReceiveSupports, LeftOverArtilleryToTheHQRegion) {
    for (int32_t hqBombards : {0, 1}) {
        SCOPED_TRACE(hqBombards);
        theater.HQRegion = 4;
        TGroup* hq = stack(4, 1, hqBombards, 0, 0, "Headquarters");
        TGroup* r = reserve(1);
        ASSERT_TRUE(ai().ReceiveArties(*keshan(), theater));
        EXPECT_EQ(r->StartSubSpace, hqBombards == 0 ? 4 : 1);
        EXPECT_EQ(lines("relocating toward"), hqBombards == 0 ? 1 : 0);
        EXPECT_EQ(holding(agReserveArty), 0);
        keshan()->KillGroup(r, false);
        keshan()->KillGroup(hq, false);
        log.clear();
    }
}

}  // namespace

namespace {

// Once no group holds a reserve goal the searches stop, while the passes
// still draw: the same reserves go to the same receivers, and the dice
// end where the plain passes leave them.
TEST_F(AIReceiveSupports, SkippedSearchesDecideAsThePlainPasses) {
    Settings().AIFullLib = true;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::string outcome[2];
        uint32_t after[2] = {0, 0};
        for (int32_t plain = 0; plain < 2; ++plain) {
            RandomState().RandSeed = seed;
            for (int32_t i = 0; i < 4; ++i) attacker(RandomInt(5), 3);
            for (int32_t i = 0; i < 2; ++i) reserve(RandomInt(5));
            // A reserve counted in the theater that no search can take.
            reserve(0)->Get(0)->AIMark = 1;
            ai().ReceivePlainSearch = plain == 1;
            log.clear();
            ASSERT_TRUE(ai().ReceiveArties(*keshan(), theater));
            outcome[plain] = layout();
            outcome[plain] += std::to_string(lines("relocating toward"));
            after[plain] = RandomState().RandSeed;
            clearGroups();
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        EXPECT_EQ(after[0], after[1]);
    }
    ai().ReceivePlainSearch = false;
}

}  // namespace
