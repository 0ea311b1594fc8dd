// Stacks split to cover more regions, and their surplus artillery and
// supply units made into reserves.
#include <gtest/gtest.h>

#include "ai/AIStackWorld.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

using namespace aitest;
using forcestest::Orvali;

namespace {

class AISplitSupports : public AIStackWorld {
protected:
    // The reserve groups the phase made (not the stacks given).
    std::vector<TGroup*> reserves(std::initializer_list<const TGroup*> given) {
        std::vector<TGroup*> out;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            TGroup* g = keshan()->GetGroup(i);
            if (std::find(given.begin(), given.end(), g) == given.end()) out.push_back(g);
        }
        return out;
    }
    static int32_t goalOf(const TGroup* g) {
        return g->Agendas.Count() == 1 ? g->Agendas.Items(0)->Goal : -1;
    }
};

// Supply units a stack keeps: one from 2 units, then one more every 4
// (halves to even); artillery by combat units. Any other type is logged.
TEST_F(AISplitSupports, NeededSupportBySize) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {3, 1}, {4, 1}, {6, 2}, {8, 3}, {12, 3}};
    for (const auto& [n, needed] : cases) {
        SCOPED_TRACE(n);
        TGroup* g = stack(0, n);
        EXPECT_EQ(ai().GetNeededSupport(*g, 5), needed);
        EXPECT_EQ(ai().GetNeededSupport(*g, 4), needed);
    }
    log.clear();
    EXPECT_EQ(ai().GetNeededSupport(*stack(0, 6), 3), 0);
    const auto errors = log.lines(MainChannel);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TAIEngine.GetNeededSupport"), std::string::npos);
    EXPECT_NE(errors[0].find("Unsupported (!) support type"), std::string::npos);
}

// Three bombards where two are needed: two reserves of one bombard each,
// one per attempt, with a reserve agenda of this turn; the stack keeps the
// rest. Where the faction is not stronger, or at peace, nothing is split.
TEST_F(AISplitSupports, SurplusArtilleryIntoReserves) {
    struct Case {
        const char* what;
        double ratio;
        bool peace;
        size_t made;
    };
    for (const Case& c : {Case{"stronger", 3.0, false, 2}, Case{"even", 1.0, false, 0},
                          Case{"at peace", 3.0, true, 0}}) {
        SCOPED_TRACE(c.what);
        TGroup* g = stack(1, 2, 3);
        record(1).AI().LocalRatio = c.ratio;
        ai().IsAtPeace = c.peace;
        ASSERT_TRUE(ai().SplitSupports(*keshan(), theater));
        const auto made = reserves({g});
        ASSERT_EQ(made.size(), c.made);
        for (TGroup* r : made) {
            EXPECT_EQ(r->Count(), 1);
            EXPECT_EQ(r->Get(0)->GetSubType(), 4);
            EXPECT_EQ(goalOf(r), agReserveArty);
            EXPECT_EQ(r->Agendas.Items(0)->EndTurn, 10);
            EXPECT_EQ(r->StartSubSpace, 1);
            r->GetFaction()->KillGroup(r, false);
        }
        EXPECT_EQ(g->Count(), 5 - static_cast<int32_t>(c.made));
        EXPECT_TRUE(g->Agendas.Empty());
        keshan()->KillGroup(g, false);
    }
}

// A small plain stack made mostly of supports becomes a reserve whole: of
// artillery when it has too many bombards, of supply when it has too many
// baggage trains, even when it also holds a bombard (the artillery phase
// must not hand out its supplies).
TEST_F(AISplitSupports, SmallStacksBecomeReservesWhole) {
    struct Case {
        const char* what;
        int32_t foot, bombards, trains, goal;
    };
    for (const Case& c : {Case{"artillery", 1, 2, 0, agReserveArty},
                          Case{"supply with a bombard", 1, 1, 2, agReserveSupply}}) {
        SCOPED_TRACE(c.what);
        TGroup* g = stack(1, c.foot, c.bombards, c.trains);
        record(1).AI().LocalRatio = 3.0;
        ASSERT_TRUE(ai().SplitSupports(*keshan(), theater));
        EXPECT_TRUE(reserves({g}).empty());
        EXPECT_EQ(goalOf(g), c.goal);
        keshan()->KillGroup(g, false);
    }
}

// The escort of a reserve: a rider, else a foot where the faction is
// stronger than 1.5; none where it is stronger than 2.5.
TEST_F(AISplitSupports, EscortByLocalRatio) {
    struct Case {
        double ratio;
        int32_t riders, reserveUnits, escortSubType;
    };
    for (const Case& c :
         {Case{2.0, 0, 2, 0}, Case{1.2, 0, 1, -1}, Case{1.2, 1, 2, 2}, Case{3.0, 1, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.ratio << " riders " << c.riders);
        TGroup* g = stack(1, 2, 3, 0, c.riders);
        record(1).AI().LocalRatio = c.ratio;
        ASSERT_TRUE(ai().SplitSupports(*keshan(), theater));
        auto made = reserves({g});
        ASSERT_FALSE(made.empty());
        TGroup* first = made[0];
        EXPECT_EQ(first->Count(), c.reserveUnits);
        if (c.escortSubType >= 0) {
            EXPECT_EQ(first->Get(1)->GetSubType(), c.escortSubType);
        }
        for (TGroup* r : made) keshan()->KillGroup(r, false);
        keshan()->KillGroup(g, false);
    }
}

}  // namespace

namespace {

class AISplitGroups : public AIStackWorld {
protected:
    AISplitGroups() {
        // Orvali foot in five regions around: each asks for a stack.
        for (int32_t r : {1, 2, 3, 4, 7}) addUnit(group(Orvali, r, "Raiders"), quick);
        game().RegionCmns->Update(-1, TRegionCmns::UpdGroups);
    }
};

// A stack of one unit, or of bombards alone, has nothing to give; a stack
// of foot gives one where the regions around need it. A stack discarded
// leaves the bag with its own copies only: the other stack is split
// whatever the draws.
TEST_F(AISplitGroups, SmallSegmentsAndDiscards) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        RandomState().RandSeed = seed;
        TGroup* single = stack(0, 1, 0, 0, 0, "Single");
        TGroup* guns = stack(0, 0, 2, 0, 0, "Guns");
        TGroup* host = stack(0, 2, 0, 0, 0, "Host");
        log.clear();
        ASSERT_TRUE(ai().SplitGroups(*keshan(), theater));
        EXPECT_EQ(lines("Small Force Segment I "), 1);
        EXPECT_EQ(single->Count(), 1);
        EXPECT_EQ(guns->Count(), 2);
        EXPECT_EQ(host->Count(), 1);
        clearGroups();
    }
}

}  // namespace

namespace {

// The survey's kept region sets and stack counts decide as the plain walk
// over every region around each drawn stack does: the same splits, the
// same draws.
TEST_F(AISplitGroups, KeptSurveyDecidesAsThePlainWalk) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::string outcome[2];
        uint32_t after[2] = {0, 0};
        for (int32_t plain = 0; plain < 2; ++plain) {
            RandomState().RandSeed = seed;
            for (int32_t i = 0; i < 6; ++i) {
                const int32_t region = RandomInt(5);
                stack(region, 1 + RandomInt(4), RandomInt(2), RandomInt(2), RandomInt(2));
            }
            ai().SplitPlainSurvey = plain == 1;
            log.clear();
            ASSERT_TRUE(ai().SplitGroups(*keshan(), theater));
            outcome[plain] = layout();
            outcome[plain] += std::to_string(lines("Segment"));
            after[plain] = RandomState().RandSeed;
            clearGroups();
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        EXPECT_EQ(after[0], after[1]);
    }
    ai().SplitPlainSurvey = false;
}

}  // namespace
