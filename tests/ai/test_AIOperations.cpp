// How well a group suits an attack or a defence of a region, and the
// operation check that hands the task to the fittest group, or to a pair.
#include <gtest/gtest.h>

#include <memory>

#include "ai/AIMoveWorld.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UGameDB.h"
#include "world/UArea.h"

using namespace aitest;

namespace {

class AIOperations : public AIMoveWorld {
protected:
    AIOperations() {
        // Every terrain neutral to fire: the need is the need.
        for (int32_t t = 0; t < TerrainDefs().Count(); ++t)
            for (auto& weather : TerrainDefs().Get(t)->ATKFire) weather.fill(100);
        for (int32_t t = 0; t < TerrainDefs().Count(); ++t)
            for (auto& weather : TerrainDefs().Get(t)->DefFire) weather.fill(100);
        // Strong enough foot for powers worth comparing.
        Models().Get(quick)->OffFire = 100;
        GameDB().AgendaDefs =
            std::make_unique<TAgendaDefs>(forcestest::demo("GameData/AI/Agendas"));
        for (int32_t r : {0, 1, 2, 3, 4}) theater.Add(r);
        log.clear();
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    int32_t fitness(int32_t type, TGroup* g, int32_t region, int32_t need, int32_t power) {
        record(region).AI().AINeed = need;
        const int32_t extra = power - g->GetPowerWithChildHQs(1);
        return ai().GetGroupFitness(*keshan(), theater, record(region), type, *g, extra);
    }
    TArea theater;
};

}  // namespace

// One foot unit (or two, for the size class) against a need of 100 in a
// region two days away, with neutral terrain: the fitness of its power.
TEST_F(AIOperations, Fitness) {
    Settings().ldrCommandMaximaRank1 = 0;
    Settings().ldrCommandMaximaRank2 = 0;
    TGroup* g = foot(0);
    ASSERT_GT(g->GetPower(), 0);
    ASSERT_EQ(g->GetAvgATKFireMod(2), 100);
    struct Case {
        const char* what;
        int32_t type, power, need, fitness;
    };
    const Case cases[] = {
        {"exactly the need", 1, 100, 100, 100},
        {"twice the need", 1, 200, 100, 59},
        {"an attack below the discard", 1, 54, 100, 0},
        {"an attack at the discard", 1, 55, 100, 55},
        {"a defence below the discard", 2, 29, 100, 0},
        {"a defence at the discard", 2, 30, 100, 30},
        {"a task of another type", 3, 100, 100, 0},
        {"no need, owner not hostile", 1, 100, 0, 0},
        {"no power", 1, 0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitness(c.type, g, 2, c.need, c.power), c.fitness) << c.what;
    // Out of reach.
    EXPECT_EQ(fitness(1, g, 7, 100, 100), 0);
    // A negative need is stored as none.
    EXPECT_EQ(fitness(1, g, 2, -5, 100), 0);
    EXPECT_EQ(record(2).AIValues().AINeed, 0);
}

// A group far stronger than the need (raw fitness 40) whose size class is
// 50: doubled, then capped (a defence, whose discard lies below 50).
TEST_F(AIOperations, SizeClassCapsTheFitness) {
    TGroup* g = foot(0, 2);
    ASSERT_EQ(g->GetCombatUnitCount(true), 2);
    EXPECT_EQ(fitness(2, g, 2, 10, 34), 50);
}

// No group near the hills of region 1 is fit alone to attack them; the
// fittest with the other's power added is, when the other may help: free,
// weaker and within half a turn of the first group or of the target.
TEST_F(AIOperations, APairTakesTheOperation) {
    struct Case {
        const char* what;
        int32_t turnsPerYear;  // half a turn: 15 days, or 3
        int32_t helperUnits;
        bool paired;
    };
    const Case cases[] = {
        {"a weak helper within reach", 12, 1, true},
        {"the helper beyond half a turn", 48, 1, false},
        {"a helper too strong to help", 12, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTurnsPerYear(c.turnsPerYear);
        TGroup* helper = foot(2, c.helperUnits, "Helper");
        TGroup* main = foot(0, 3, "Main");
        const int32_t pm = main->GetPower(), px = helper->GetPower();
        // Alone 52 or less, together 70.
        TRegion& hills = record(1);
        hills.AI().AINeed = (pm + px) * 100 / 70;
        hills.AI().AISelfVal = 700;
        ASSERT_LT(pm * 100 / hills.AI().AINeed, 55);
        ai().ClearPathCache();
        TGroup* chosen = ai().CheckRegionForOperation(*keshan(), theater, hills);
        if (!c.paired) {
            EXPECT_EQ(chosen, nullptr);
            EXPECT_TRUE(main->Agendas.Empty());
            EXPECT_TRUE(helper->Agendas.Empty());
        } else {
            ASSERT_EQ(chosen, main);
            ASSERT_EQ(main->Agendas.Count(), 1);
            ASSERT_EQ(helper->Agendas.Count(), 1);
            const TAIAgenda* op = main->Agendas.Items(0);
            const TAIAgenda* aux = helper->Agendas.Items(0);
            EXPECT_EQ(op->Goal, agAttack);
            EXPECT_EQ(op->TargetRegion, 1);
            EXPECT_EQ(op->BaseValue, 500);
            EXPECT_GE(op->Weight, 66);
            EXPECT_EQ(aux->Goal, agMerge);
            EXPECT_EQ(aux->Weight, op->Weight);
            EXPECT_EQ(aux->BaseValue, 700);
            EXPECT_EQ(aux->Lock, 200);
            EXPECT_EQ(aux->TargetRegion, 0);
            EXPECT_EQ(aux->LinkedGroupUID, helper->UID);
            EXPECT_EQ(aux->TargetFactionUID, keshan()->GetUID());
        }
        // Out of the next case's way.
        keshan()->KillGroup(helper, false);
        keshan()->KillGroup(main, false);
    }
    SetTurnsPerYear(12);
}

// A group fit on its own next to the region takes the operation alone.
TEST_F(AIOperations, TheFittestNeighbourTakesTheOperation) {
    TGroup* weak = foot(2, 1, "Weak");
    TGroup* fit = foot(0, 3, "Fit");
    TRegion& hills = record(1);
    hills.AI().AINeed = fit->GetPower();
    hills.AI().AISelfVal = 40;
    EXPECT_EQ(ai().CheckRegionForOperation(*keshan(), theater, hills), fit);
    ASSERT_EQ(fit->Agendas.Count(), 1);
    EXPECT_EQ(fit->Agendas.Items(0)->Weight, 100);
    EXPECT_EQ(fit->Agendas.Items(0)->BaseValue, 40);
    EXPECT_TRUE(weak->Agendas.Empty());
    EXPECT_TRUE(log.problems(MainChannel).empty());
}
