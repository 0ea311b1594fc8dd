// Fixed and static units garrison where they stand: whole groups of them
// are locked at 1000 for the turn, mixed groups leave them behind in a
// group of their own (never emptying the group split), and the region's
// values book the garrison.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AIMoveWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"
#include "world/URegion.h"

using namespace forcestest;

namespace {

class AIFixedGroups : public aitest::AIMoveWorld {
protected:
    AIFixedGroups() { game().Turn = 5; }
    // The group's garrison agenda of this turn, or none.
    static const TAIAgenda* garrison(TGroup* g) {
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == agGarrison) return g->Agendas.Items(i);
        return nullptr;
    }
    TGroup* groupOf(const TUnit* u) {
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            TGroup* g = keshan()->GetGroup(i);
            for (int32_t k = 0; k < g->Count(); ++k)
                if (g->Get(k) == u) return g;
        }
        return nullptr;
    }
    bool logged(const std::string& text) const {
        const auto lines = aiText();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

}  // namespace

// A group of fixed units garrisons whole; a mixed one leaves its fixed
// units (from the last) in a new group that garrisons, and keeps the
// rest. Each garrison is locked at 1000 for this turn in its region, and
// the region's values book it.
TEST_F(AIFixedGroups, FixedUnitsGarrisonWhereTheyStand) {
    TGroup* whole = foot(0, 2, "Whole");
    for (int32_t i = 0; i < whole->Count(); ++i) whole->Get(i)->Fixing = 1;
    TGroup* mixed = foot(2, 3, "Mixed");
    TUnit* first = mixed->Get(0);
    TUnit* last = mixed->Get(2);
    first->Fixing = last->Fixing = 1;
    TGroup* free = foot(4, 1, "Free");
    TRegion& region0 = *keshan()->Regions.Fetch(0, true);
    region0.AI().AISelfVal = 1000;
    region0.AI().AINeed = 1;
    const int32_t power = whole->GetPower();
    ASSERT_GT(power, 1);

    ASSERT_TRUE(ai().LockFixedGroups(*keshan()));
    const TAIAgenda* a = garrison(whole);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Lock, 1000);
    EXPECT_EQ(a->TargetRegion, 0);
    EXPECT_EQ(a->BaseValue, 100);
    EXPECT_EQ(a->Weight, 100);
    EXPECT_EQ(a->StartTurn, 5);
    EXPECT_EQ(a->EndTurn, 5);
    EXPECT_EQ(region0.AI().AISelfVal, std::max(1000 * 100 / 150, 1000 - power));
    EXPECT_EQ(region0.AI().AINeed, 0);
    EXPECT_EQ(region0.AI().AIGarrisonVal, power);
    EXPECT_TRUE(logged("is fixed (garrisoning)"));

    TGroup* left = groupOf(first);
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left, mixed);
    EXPECT_EQ(groupOf(last), left);
    EXPECT_EQ(mixed->Count(), 1);
    EXPECT_EQ(left->StartSubSpace, 2);
    ASSERT_NE(garrison(left), nullptr);
    EXPECT_EQ(garrison(mixed), nullptr);
    EXPECT_TRUE(logged("created in region and fixed (garrisoning)"));
    EXPECT_EQ(garrison(free), nullptr);
}

// Static (move type 12) and slow units: a group of them alone garrisons
// only when its units are also fixed or being built; a mixed group leaves
// them behind, but never empties itself, whichever unit stays. Naval
// groups and groups already locked at 1000 are not looked at.
TEST_F(AIFixedGroups, StaticAndSlowUnitsAreLeftBehind) {
    Models().Get(slow)->MoveRatio = 10;
    struct Case {
        const char* what;
        std::vector<int32_t> models;
        bool locked;
        // Units the group keeps, and whether a garrison group was made.
        int32_t kept;
        bool split;
    };
    const Case cases[] = {
        {"slow and quick", {quick, slow, quick, slow}, false, 2, true},
        {"all slow: the first stays", {slow, slow}, false, 1, true},
        {"one slow unit alone", {slow}, false, 1, false},
        {"already locked at 1000", {quick, slow}, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = group(Keshan, 1, c.what);
        for (int32_t m : c.models) addUnit(g, m);
        if (c.locked) ai().AddRegionTargetAgenda(*g, 1, agGarrison, 100, 1000, 100);
        const int32_t groups = keshan()->GroupCount();
        ASSERT_TRUE(ai().SplitStaticUnits(*keshan()));
        EXPECT_EQ(g->Count(), c.kept);
        EXPECT_EQ(keshan()->GroupCount(), groups + (c.split ? 1 : 0));
        if (c.split) {
            TGroup* made = keshan()->GetGroup(keshan()->GroupCount() - 1);
            ASSERT_NE(garrison(made), nullptr);
            EXPECT_EQ(garrison(made)->Lock, 1000);
            for (int32_t i = 0; i < made->Count(); ++i)
                EXPECT_LE(made->Get(i)->GetMinMoveRatio(), 15);
        }
        if (!c.locked) {
            EXPECT_EQ(garrison(g), nullptr);
        }
    }
}

// A static unit (move type 12) alone, fixed, garrisons whole under
// SplitStaticUnits; a group being built with a fixed unit is garrisoned
// whole by LockFixedGroups.
TEST_F(AIFixedGroups, WholeGroupsOfImmobileUnits) {
    Models().Get(slow)->MoveType = 12;
    TGroup* gun = foot(1, 0, "Gun");
    addUnit(gun, slow)->Fixing = 1;
    ASSERT_TRUE(gun->HasMoveType12Unit());
    ASSERT_TRUE(ai().SplitStaticUnits(*keshan()));
    ASSERT_NE(garrison(gun), nullptr);
    EXPECT_TRUE(logged("is made entiredly of fixed units (garrisoning)"));
    TGroup* raw = foot(3, 2, "Raw");
    raw->Get(0)->Fixing = 1;
    raw->Get(1)->SetBuildFlag(true);
    ASSERT_TRUE(ai().LockFixedGroups(*keshan()));
    EXPECT_EQ(raw->Count(), 2);
    ASSERT_NE(garrison(raw), nullptr);
}
