// Picking a region of a list for a group, and a group near a region for a
// job: the refused criteria, the candidates each criterion draws and
// weighs, travel time, and the ties.
#include <gtest/gtest.h>

#include <unordered_set>

#include "ai/AIMoveWorld.h"

using namespace aitest;

namespace {

// Checks the region and group pickers of the AI engine by comparing what they return with tables
// of expected UIDs and names, and by comparing the logged text for refused criteria. Region cases
// go through a helper that builds the candidate list and turns a null result into -1, while group
// cases call the engine directly. The rows of a table share one world, so needs, agendas and
// groups set up before the loop hold for every row.
class AIPicking : public AIMoveWorld {
protected:
    // The UID of the region picked from the candidates; -1 for none.
    int32_t pick(std::initializer_list<int32_t> candidates, TGroup* g, uint32_t criteria,
                 std::unordered_set<int32_t>* exclusion = nullptr) {
        TIntList list;
        for (int32_t r : candidates) list.Add(r);
        TRegion* r = ai().PickRegion(*keshan(), list, g, criteria, exclusion);
        // Region 0 is a valid pick, so none has to be -1 rather than 0.
        return r ? r->UID : -1;
    }
    TGroup* fleet(int32_t region) {
        TGroup* g = group(forcestest::Keshan, region, "Fleet");
        addUnit(g, ship);
        return g;
    }
};

}  // namespace

TEST_F(AIPicking, RefusedCriteria) {
    struct Case {
        uint32_t criteria;
        const char* line;
    };
    // The first three rows join two criteria that exclude each other. The last two have no
    // rpcAddAll flag, and the flags they do carry are not enough to select by.
    const Case cases[] = {
        {rpcAddAllLand | rpcSupply, "Pick Region, can't combine rpcAddAllLand & rpcSupply"},
        {rpcAddAllWater | rpcOwnHarbor, "Pick Region, can't combine rpcAddAllWater & rpcOwnHarbor"},
        {rpcAddAllWater | rpcOppHarbor, "Pick Region, can't combine rpcAddAllWater & rpcOppHarbor"},
        {rpcThreat, "Pick Region, Need a selection criteria"},
        {rpcPathCost | rpcNeed | rpcAdjWater, "Pick Region, Need a selection criteria"},
    };
    TGroup* g = foot(0);
    for (const Case& c : cases) {
        // The text is compared as a whole, so a line left from the previous row would fail this
        // one.
        log.clear();
        EXPECT_EQ(pick({0, 1, 2, 5}, g, c.criteria), -1) << c.line;
        EXPECT_EQ(aiText(), std::vector<std::string>{c.line});
        EXPECT_EQ(log.problems(AIChannel).size(), 1u);
    }
}

TEST_F(AIPicking, Regions) {
    TGroup* g = foot(0);
    TGroup* ships = fleet(5);
    // Region 0 gets the greater need, 100 against 4, so the need row picks 0 where equal weights
    // pick 4.
    keshan()->Regions.Fetch(0, true)->AI().AINeed = 100;
    keshan()->Regions.Fetch(2, true)->AI().AINeed = 4;
    struct Case {
        const char* what;
        std::initializer_list<int32_t> candidates;
        TGroup* group;
        uint32_t criteria;
        int32_t picked;
    };
    // The group stands in region 0, so for {4, 2} path cost favours 2, though the tie rule alone
    // would give 4. The fleet row returns 5, which is not among its candidates: the water beside
    // them is picked instead. Region 7 yields -1 for the land group but is picked without a group,
    // as no path is then priced.
    const Case cases[] = {
        {"equal weights: the higher UID", {0, 2, 4}, g, rpcAddAllLand, 4},
        {"water left out of the land", {0, 5, 6}, g, rpcAddAllLand, 0},
        {"weighed by need", {0, 2, 4}, g, rpcAddAllLand | rpcNeed, 0},
        {"the nearer of two", {4, 2}, g, rpcAddAllLand | rpcPathCost, 2},
        {"only an unreachable region", {7}, g, rpcAddAllLand | rpcPathCost, -1},
        {"the water a fleet can enter beside a region",
         {0, 2},
         ships,
         rpcAddAllLand | rpcAdjWater,
         5},
        {"no water beside the region", {0, 1}, ships, rpcAddAllLand | rpcAdjWater, -1},
        {"water a land group cannot enter", {2}, g, rpcAddAllLand | rpcAdjWater, -1},
        {"without a group the group's steps are skipped",
         {0, 2, 7},
         nullptr,
         rpcAddAllLand | rpcAdjWater | rpcPathCost,
         7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pick(c.candidates, c.group, c.criteria), c.picked) << c.what;
    // With the former winner 4 excluded, 0 and 2 tie and the higher UID wins again.
    std::unordered_set<int32_t> excluded{4};
    EXPECT_EQ(pick({0, 2, 4}, g, rpcAddAllLand, &excluded), 2);
}

TEST_F(AIPicking, Groups) {
    TGroup* small = foot(0, 1, "Small");
    TGroup* large = foot(2, 2, "Large");
    TGroup* far = foot(4, 3, "Far");
    // The tie row expects Large, which holds only if its UID is the higher.
    ASSERT_LT(small->UID, large->UID);
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    // Only Small gets an attack agenda, so the agAttack row must return it although Large has more
    // units.
    desc.OwnerUID = small->UID;
    desc.Goal = agAttack;
    desc.TargetRegion = 2;
    small->Agendas.AddFromDesc(desc);
    const auto pickGroup = [&](TGroup* reference, const TGoalSet& goals, uint32_t criteria,
                               const std::unordered_set<int32_t>* exclusion = nullptr) {
        TGroup* g = ai().PickGroup(*keshan(), reference, 1, 1, 0, 100, goals, criteria, exclusion);
        // Returning a std::string makes the comparison with the table's char pointer one of text,
        // not of addresses.
        return g ? g->GetName() : std::string("none");
    };
    struct Case {
        const char* what;
        TGroup* reference;
        TGoalSet goals;
        uint32_t criteria;
        const char* picked;
    };
    // Far has the most units but stands in region 4, outside the one step around region 1, so no
    // row expects it.
    const Case cases[] = {
        {"equal weights: the higher UID", nullptr, {}, pgcAny, "Large"},
        {"by power", nullptr, {}, pgcPower, "Large"},
        {"only the groups of the goals", nullptr, {agAttack}, pgcPower, "Small"},
        {"a goal set of only All Goal filters nothing", nullptr, {agAllGoal}, pgcPower, "Large"},
        {"the reference is no candidate", large, {}, pgcPower, "Small"},
        {"travel from a missing reference is skipped",
         nullptr,
         {},
         pgcAny | pgcPathFromGroup,
         "Large"},
        {"no weighting criterion", nullptr, {}, pgcSimpleOnly, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickGroup(c.reference, c.goals, c.criteria), c.picked) << c.what;
    const std::unordered_set<int32_t> excluded{large->UID};
    EXPECT_EQ(pickGroup(nullptr, {}, pgcPower, &excluded), "Small");
    // Region 4 lies beyond one step of the centre.
    EXPECT_EQ(ai().PickGroup(*keshan(), nullptr, 1, 3, 0, 100, {}, pgcPower, nullptr), far);
}

// A fleet off the coast, and a group emptied of its units (counted a fleet)
// standing on land: the emptied one, weighing as much and of the higher
// UID, is picked, and then not returned.
TEST_F(AIPicking, AnEmptiedGroupIsNotReturned) {
    TGroup* ships = fleet(5);
    // The fleet alone is found from region 2, so the null result below comes from the emptied
    // group and not from the search range.
    EXPECT_EQ(ai().PickGroup(*keshan(), nullptr, 2, 1, 2, 100, {}, pgcAny, nullptr), ships);
    TGroup* empty = group(forcestest::Keshan, 1, "Empty");
    // Kind 2 is what the calls ask for; of another kind, the empty group would not compete with
    // the fleet.
    ASSERT_EQ(empty->GetKind(), 2);
    EXPECT_EQ(ai().PickGroup(*keshan(), nullptr, 2, 1, 2, 100, {}, pgcAny, nullptr), nullptr);
}
