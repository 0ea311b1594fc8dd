// The computer player's path costs: the group's own answers, the paths
// shared between groups of one faction's run (by kind, movement orders,
// strength and the strength mode, in either direction), the peace
// restriction, and what a question leaves on the group.
#include <gtest/gtest.h>

#include <vector>

#include "ai/AIMoveWorld.h"

using namespace aitest;

namespace {

class AIPathCost : public AIMoveWorld {
protected:
    int32_t cost(TGroup* g, int32_t region, bool shared = true, bool apply = false,
                 bool drop = false) {
        return ai().GetPathCost(*g, region, shared, apply, drop);
    }
    static std::vector<int32_t> path(const TGroup* g) { return {g->Path.begin(), g->Path.end()}; }
};

}  // namespace

TEST_F(AIPathCost, AnswersAlongTheRoad) {
    ASSERT_FALSE(keshan()->IsAtPeace());
    TGroup* g = foot(0);
    EXPECT_EQ(cost(g, 0), 0);
    EXPECT_EQ(cost(g, 1), 4);
    EXPECT_EQ(cost(g, 2), 6);
    EXPECT_EQ(cost(g, 4), 12);
    // Land foot cannot reach the headland: the sea lies between.
    EXPECT_EQ(cost(g, 7), TAIEngine::ImpassablePathCost);
    TGroup* empty = group(forcestest::Keshan, 0, "Empty");
    EXPECT_EQ(cost(empty, 0), TAIEngine::ImpassablePathCost);
    EXPECT_EQ(cost(empty, 2), TAIEngine::ImpassablePathCost);
}

// A path worked out for one group answers another of the faction's
// questions only when the asker is of the same kind, under the same
// movement orders, no stronger (or, ignoring strength, whatever its
// strength while the path is passable), asking in the same strength mode;
// from either end of the path.
TEST_F(AIPathCost, SharedPathsAnswerOnlyTheirKindOfQuestion) {
    struct Case {
        const char* what;
        bool madeIgnoring;  // the strength mode when the path was made
        int32_t units;      // the asker's strength (the maker has 3 units)
        int32_t from, to;   // the asker's question
        bool order20;       // the asker moves under order 20
        bool askIgnoring;   // the strength mode of the question
        bool hit;
    };
    const Case cases[] = {
        {"a weaker group, same question", false, 1, 0, 2, false, false, true},
        {"an equal group", false, 3, 0, 2, false, false, true},
        {"a weaker group from the other end", false, 1, 2, 0, false, false, true},
        {"a stronger group", false, 5, 0, 2, false, false, false},
        {"a weaker group under order 20", false, 1, 0, 2, true, false, false},
        {"a question ignoring strength, path made respecting it", false, 1, 0, 2, false, true,
         false},
        {"a stronger group, both ignoring strength", true, 5, 0, 2, false, true, true},
        {"a question respecting strength, path made ignoring it", true, 1, 0, 2, false, false,
         false},
        {"another road", false, 1, 0, 3, false, false, false},
    };
    TAIPathContext& context = AIPathContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai().ClearPathCache();
        context.IgnoreStrength = c.madeIgnoring;
        TGroup* maker = foot(0, 3, "Maker");
        ASSERT_EQ(ai().GetPathCost(*maker, 2), 6);
        ASSERT_EQ(ai().PathCache().size(), 1u);
        TGroup* asker = foot(c.from, c.units, "Asker");
        if (c.order20) asker->SpecOrders.Add(20);
        context.IgnoreStrength = c.askIgnoring;
        const int32_t answer = ai().GetPathCost(*asker, c.to);
        context.IgnoreStrength = false;
        EXPECT_EQ(ai().PathCache().size(), c.hit ? 1u : 2u);
        // A shared answer is not kept as the asker's own.
        EXPECT_EQ(asker->AIPathCosts.count(TAIEngine::PathAnswerKey(c.to, c.askIgnoring)),
                  c.hit ? 0u : 1u);
        if (c.hit) {
            EXPECT_EQ(answer, 6);
        }
        const TAIEngine::TPathCacheEntry& last = ai().PathCache().back();
        EXPECT_EQ(last.IgnoreStrength, c.hit ? c.madeIgnoring : c.askIgnoring);
    }
}

// Applied, a shared path found from its far end is given reversed; an
// impassable one is never applied, and keeps no path.
TEST_F(AIPathCost, AppliedSharedPaths) {
    TGroup* maker = foot(0, 3, "Maker");
    ASSERT_EQ(ai().GetPathCost(*maker, 2), 6);
    ASSERT_EQ(ai().GetPathCost(*maker, 7), TAIEngine::ImpassablePathCost);
    EXPECT_TRUE(ai().PathCache().back().Path.empty());
    EXPECT_EQ(ai().PathCache().front().Path, (std::vector<int32_t>{0, 1, 2}));

    TGroup* back = foot(2, 1, "Back");
    EXPECT_EQ(cost(back, 0, true, true), 6);
    EXPECT_EQ(path(back), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(back->EndSubSpace, 0);

    TGroup* stuck = foot(0, 1, "Stuck");
    ASSERT_TRUE(order(stuck, 1));
    EXPECT_EQ(cost(stuck, 7, true, true), TAIEngine::ImpassablePathCost);
    EXPECT_EQ(path(stuck), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(stuck->EndSubSpace, 1);
    EXPECT_EQ(ai().PathCache().size(), 2u);
}

// A question leaves the group's orders as they were, unless the path is to
// be applied; the group's own answers stand until dropped.
TEST_F(AIPathCost, WhatAQuestionLeavesOnTheGroup) {
    TGroup* g = foot(0);
    ASSERT_TRUE(order(g, 4));
    const std::vector<int32_t> road = path(g);
    EXPECT_EQ(cost(g, 2, false), 6);
    EXPECT_EQ(path(g), road);
    EXPECT_EQ(g->EndSubSpace, 4);
    EXPECT_EQ(AIPathContext().TargetRegion, -1);
    EXPECT_TRUE(log.lines(MainChannel).empty());

    // Region 2 becomes sea: the kept answer stands, a dropped one is
    // worked out again.
    RegionDefs().Get(2)->TerrainType = 1;
    EXPECT_EQ(cost(g, 2, false), 6);
    EXPECT_EQ(cost(g, 2, false, false, true), TAIEngine::ImpassablePathCost);
    EXPECT_EQ(path(g), road);
    EXPECT_EQ(g->EndSubSpace, 4);

    EXPECT_EQ(cost(g, 1, false, true, true), 4);
    EXPECT_EQ(path(g), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(g->EndSubSpace, 1);
    EXPECT_TRUE(log.lines(MainChannel).empty());
}

// The group's own answers are kept per strength mode: a way found while
// the enemy's strength was ignored (through a region whose threat the
// group cannot meet) does not answer a plain question later, nor the
// other way round; each mode keeps its own answer.
TEST_F(AIPathCost, OwnAnswersKeptPerStrengthMode) {
    TAIPathContext& context = AIPathContext();
    context.Running = true;
    TGroup* g = foot(0);
    keshan()->Regions.Fetch(1, true)->AI().AIThreat = 1000000;
    for (const bool ignoringFirst : {true, false}) {
        SCOPED_TRACE(ignoringFirst ? "ignoring first" : "plain first");
        g->AIPathCosts.clear();
        ai().ClearPathCache();
        context.IgnoreStrength = ignoringFirst;
        const int32_t first = cost(g, 2, false);
        context.IgnoreStrength = !ignoringFirst;
        const int32_t second = cost(g, 2, false);
        context.IgnoreStrength = false;
        const int32_t ignoring = ignoringFirst ? first : second;
        const int32_t plain = ignoringFirst ? second : first;
        EXPECT_EQ(ignoring, 6);
        EXPECT_EQ(plain, TAIEngine::ImpassablePathCost);
        EXPECT_EQ(g->AIPathCosts.size(), 2u);
    }
    context.Running = false;
}

// At peace, a land region neither national nor uncolonized is out of
// reach without a search, unless the path is to be applied.
TEST_F(AIPathCost, PeaceRestriction) {
    keshan()->AlterRelationshipWithFaction(faction(forcestest::Orvali), 100, false);
    faction(forcestest::Orvali)->AlterRelationshipWithFaction(keshan(), 100, false);
    ASSERT_TRUE(keshan()->IsAtPeace());
    keshan()->NationalRegions.Clear();
    keshan()->NationalRegions.Add(0);
    keshan()->NationalRegions.Add(1);
    TGroup* g = foot(0);
    EXPECT_EQ(cost(g, 1), 4);
    EXPECT_EQ(cost(g, 2), TAIEngine::ImpassablePathCost);
    EXPECT_EQ(ai().PathCache().size(), 1u);
    EXPECT_EQ(cost(g, 2, true, true), 6);
    EXPECT_EQ(g->EndSubSpace, 2);
    // A kept answer does not lift the restriction.
    EXPECT_EQ(cost(g, 2), TAIEngine::ImpassablePathCost);
}

// Two groups bound for their own destinations 10 and 12 days away arrive
// 20 % apart; a group that stays is comparable only with another that
// stays.
TEST_F(AIPathCost, ArrivalMismatch) {
    TGroup* a = foot(0, 1, "A");
    TGroup* b = foot(0, 1, "B");
    TGroup* still = foot(0, 1, "Still");
    TGroup* stays = foot(1, 1, "Stays");
    EXPECT_EQ(ai().GetArrivalMismatch(*still, *stays), 0);
    ASSERT_TRUE(order(a, 3));
    ASSERT_TRUE(order(b, 4));
    EXPECT_EQ(ai().GetPathCost(*a, 3), 10);
    EXPECT_EQ(ai().GetPathCost(*b, 4), 12);
    EXPECT_EQ(ai().GetArrivalMismatch(*a, *b), 20);
    EXPECT_EQ(ai().GetArrivalMismatch(*b, *a), 20);
    EXPECT_EQ(ai().GetArrivalMismatch(*a, *still), 2147483647);
}

// Within a reach scope, a question asked while enemy strength is ignored
// about a region the group cannot reach gets the failed search's answer
// without a search: the same costs, kept answers and shared entries as the
// plain questions, the finder left as the last real search left it. A
// plain-mode question, or one about another group, still searches.
TEST_F(AIPathCost, ReachScopeAnswersOutOfReachWithoutSearching) {
    TAIPathContext& context = AIPathContext();
    context.Running = true;
    const int32_t asked[] = {7, 2, 6, 4, 5, 1};
    struct Run {
        std::vector<int32_t> costs, kept, ends;
        std::vector<std::vector<int32_t>> shared;
        int32_t before = -1, plainEnd = -1, otherEnd = -1;
    };
    const auto lastEnd = [&] {
        const TPathNode* n = keshan()->GetPathFinder().EndNode;
        return n ? n->UID : -1;
    };
    Run runs[2];
    for (int plain = 0; plain < 2; ++plain) {
        SCOPED_TRACE(plain ? "plain" : "checked");
        ai().ClearPathCache();
        ai().PlainReachChecks = plain == 1;
        TGroup* g = foot(0);
        TGroup* other = foot(1, 1, "Other");
        Run& run = runs[plain];
        {
            const TAIEngine::TReachScope scope(ai(), *g);
            context.IgnoreStrength = true;
            run.before = lastEnd();
            for (int32_t r : asked) {
                run.costs.push_back(cost(g, r, false));
                run.ends.push_back(lastEnd());
            }
            EXPECT_EQ(cost(other, 7, false), TAIEngine::ImpassablePathCost);
            run.otherEnd = lastEnd();
            context.IgnoreStrength = false;
            EXPECT_EQ(cost(g, 5, false), TAIEngine::ImpassablePathCost);
            run.plainEnd = lastEnd();
        }
        for (int32_t r : asked)
            run.kept.push_back(g->AIPathCosts.at(TAIEngine::PathAnswerKey(r, true)));
        for (const TAIEngine::TPathCacheEntry& e : ai().PathCache())
            run.shared.push_back({e.StartRegion, e.DestRegion, e.Power, e.Cost,
                                  e.GroupUID == g->UID ? 1 : 0, e.IgnoreStrength ? 1 : 0,
                                  static_cast<int32_t>(e.Path.size())});
        EXPECT_EQ(g->EndSubSpace, 0);
        EXPECT_EQ(g->Path.Count(), 0);
        keshan()->KillGroup(g, false);
        keshan()->KillGroup(other, false);
    }
    const int32_t x = TAIEngine::ImpassablePathCost;
    EXPECT_EQ(runs[0].costs, (std::vector<int32_t>{x, 6, x, 12, x, 4}));
    EXPECT_EQ(runs[0].costs, runs[1].costs);
    EXPECT_EQ(runs[0].kept, runs[1].kept);
    EXPECT_EQ(runs[0].shared, runs[1].shared);
    // Plain, every question searched; checked, the seas were never searched.
    EXPECT_EQ(runs[1].ends, (std::vector<int32_t>{7, 2, 6, 4, 5, 1}));
    EXPECT_EQ(runs[0].ends, (std::vector<int32_t>{runs[0].before, 2, 2, 4, 4, 1}));
    EXPECT_EQ(runs[0].otherEnd, 7);
    EXPECT_EQ(runs[0].plainEnd, 5);
    context.Running = false;
    ai().PlainReachChecks = false;
}
