// The AI agents kept in a faction's guide: their saved text, what a
// player's order file may change of the guide, their hosts, the objectives
// they drop and the objective each rule picks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "factions/UAIAgents.h"
#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "forces/MoveWorld.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

TEST(AIAgents, TextOfAgents) {
    orbtest::LogCapture log;
    for (int32_t r = 0; r < 16; ++r) {
        auto region = std::make_unique<TRegionDef>();
        region->UID = r;
        RegionDefs().Add(std::move(region));
    }
    TAIAgents list;
    TAIAgent* a = list.Add(std::make_unique<TAIAgent>(1000022, 3));
    a->Priority = 500;
    a->StartTurn = 4;
    TAIAgent* b = list.Add(std::make_unique<TAIAgent>(1000062, 1));
    b->ObjectiveRegions = {12, 3};
    b->Reserved[10] = -7;
    b->Spare1 = "kept";
    const std::string text = list.Serialize();
    // An empty list and a one-character text are written "NULL".
    EXPECT_EQ(text,
              "#AiA#3&1000022&0&500&4&0&0&0&0&0&0&0&0&0&0&0&NULL&NULL&NULL&NULL&#AiA#"
              "1&1000062&0&0&0&0&0&0&0&0&0&0&0&0&0&-7&12|3|&NULL&kept&NULL&#AiA#");
    TAIAgents read;
    read.UnSerialize(text);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_TRUE(read.At(0)->ObjectiveRegions.empty());
    EXPECT_EQ(read.At(1)->ObjectiveRegions, (std::vector<int32_t>{12, 3}));
    EXPECT_EQ(read.Serialize(), text);

    // Integers are read up to the first that is not one.
    read.UnSerialize("#AiA#2&9&x&500&0&0&0&0&0&0&0&0&0&0&0&0&12|&NULL&NULL&NULL&#AiA#");
    EXPECT_EQ(read.At(0)->HostUID, 9);
    EXPECT_EQ(read.At(0)->Priority, 0);
    EXPECT_EQ(read.At(0)->ObjectiveRegions, (std::vector<int32_t>{12}));
    EXPECT_TRUE(log.problems().empty());
}

TEST(AIAgents, AnOrderFileGivesOnlyTheAllyRequestsOfTheGuide) {
    orbtest::LogCapture log;
    TFactions factions;
    auto def = std::make_unique<TFactionDef>();
    def->UID = FactionDefs().Count();
    def->FactionTag = "ORV";
    const int32_t defUID = def->UID;
    FactionDefs().Add(std::move(def));
    TFaction* f = factions.Add(TFaction::Create(&factions, defUID));
    f->AIGuide.SetAggro(1, 140);
    f->AIGuide.Agents.Add(std::make_unique<TAIAgent>(1000022, 2));

    // The player's copy: no agent, another aggressiveness, one request.
    TAIFactionGuide forged;
    forged.SetAggro(1, 20);
    forged.AddAllyRequest(4, 12, 60);
    auto orders = TFaction::CreateForLoad(&factions, -1);
    orders->SetText(ftAIGuide, forged.Serialize());
    f->MergeOrdersFrom(*orders);
    EXPECT_EQ(f->AIGuide.GetAggro(1), 140);
    EXPECT_EQ(f->AIGuide.Agents.Count(), 1);
    EXPECT_EQ(f->AIGuide.GetAllyRequest(4, 12), 60);
}

// The AI's answers an agent asks for, set by the test: the threat of each
// region and the regions no path reaches; every question is recorded.
class PlannerDouble : public TAIAgentPlanner {
public:
    std::map<int32_t, int32_t> Threat;
    std::set<int32_t> Unreachable;
    std::vector<int32_t> ThreatAsked;
    std::vector<std::pair<int32_t, bool>> CostAsked;

    int32_t GetPathCost(TGroup&, int32_t regionUID, bool anyPower) override {
        CostAsked.emplace_back(regionUID, anyPower);
        return Unreachable.count(regionUID) ? UnreachableCost : 2;
    }
    int32_t GetRegionThreat(const TFaction&, int32_t regionUID) override {
        ThreatAsked.push_back(regionUID);
        const auto it = Threat.find(regionUID);
        return it == Threat.end() ? 0 : it->second;
    }
};

// The Keshan khan's stack in region 0, which Keshan holds; Orvale, at war
// with everyone, holds 1 to 5; nobody holds 6; Keshan holds 7, where an
// Orvali army stands.
class AIAgentWorld : public forcestest::MoveWorld {
protected:
    AIAgentWorld() {
        Settings().rulDiplomacyMode = 0;
        GameDB().AIAgentDefs = std::make_unique<TAIAgentDefs>();
        game().Turn = 10;
        keshan = faction(forcestest::Keshan);
        orvali = faction(forcestest::Orvali);
        stack = group(forcestest::Keshan, 0, "Khan's Riders");
        TUnit* unit = unitOf(stack, {forcestest::FieldCommander, forcestest::LineInfantry});
        leader = unit->Get(0);
        TGroup* raiders = group(forcestest::Orvali, 7, "Raiders");
        addUnit(raiders, quick, 2);
        raiders->Update(3);
        EXPECT_GT(raiders->GetPower(), 0);
        // Owners set last: placing a stack works a region's owner out again.
        for (int32_t r = 0; r < RegionCount; ++r)
            game().RegionCmns->Get(r)->Owner = r == 0 || r == 7 ? keshan
                                               : r == 6         ? nullptr
                                                                : orvali;
    }

    // A definition of leader kind with the rule; its UID.
    TAIAgentDef& define(int32_t rule) {
        auto def = std::make_unique<TAIAgentDef>();
        def->UID = GameDB().AIAgentDefs->Count();
        def->Name = "Agent " + std::to_string(def->UID);
        def->HostKind = 0;
        def->ObjectiveRule = rule;
        TAIAgentDef& raw = *def;
        GameDB().AIAgentDefs->Add(std::move(def));
        return raw;
    }
    // An agent of the definition on the khan, hosted.
    TAIAgent* onKhan(const TAIAgentDef& def, std::vector<int32_t> objectives,
                     int32_t priority = 500) {
        TAIAgent* a = keshan->AIGuide.Agents.Add(std::make_unique<TAIAgent>(leader->UID, def.UID));
        a->ObjectiveRegions = std::move(objectives);
        a->Priority = priority;
        a->StartTurn = 1;
        EXPECT_TRUE(keshan->AIGuide.Agents.CalcAllHosts(*keshan));
        return a;
    }
    int32_t pick(TAIAgent* a, PlannerDouble& planner, TGroup* g, uint32_t seed = 1) {
        RandomState().RandSeed = seed;
        report.Clear();
        return a->PickNextObj(*keshan, planner, report, 100, g);
    }
    int32_t reportCount(const std::string& text) const {
        int32_t n = 0;
        for (int32_t i = 0; i < report.Count(); ++i)
            if (report[i].find(text) != std::string::npos) ++n;
        return n;
    }

    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
    TGroup* stack = nullptr;
    TSubUnit* leader = nullptr;
    plat::TStringList report;
};

TEST_F(AIAgentWorld, ALostHostMakesTheAgentDormant) {
    auto area = std::make_unique<TArea>();
    area->UID = 0;
    area->Add(1);
    area->Add(2);
    Areas().Add(std::move(area));
    TAIAgent* a = onKhan(define(1), {1, 2});
    a->RestrictionAreas = {0};
    TAIAgents& agents = keshan->AIGuide.Agents;
    // An agent whose definition is gone is deleted with the next hosts.
    agents.Add(std::make_unique<TAIAgent>(leader->UID, 99));
    ASSERT_TRUE(agents.CalcAllHosts(*keshan));
    ASSERT_EQ(agents.Count(), 1);

    ASSERT_TRUE(a->HasHost());
    EXPECT_EQ(a->LeaderHost(*keshan), leader);
    EXPECT_EQ(leader->HostedAgents, (std::vector<int32_t>{a->UID}));
    EXPECT_EQ(FindLeaderAgent(agents, *stack), a);
    EXPECT_TRUE(LeaderAgentAllowsRegion(agents, *stack, 2));
    EXPECT_FALSE(LeaderAgentAllowsRegion(agents, *stack, 4));
    TGroup* other = group(forcestest::Keshan, 0, "Without agent");
    unitOf(other, {forcestest::FieldCommander});
    EXPECT_FALSE(HasLeaderAgent(agents, *other));
    EXPECT_TRUE(LeaderAgentAllowsRegion(agents, *other, 4));

    // The khan falls: the agent sleeps and no stack carries it.
    stack->DeleteUnit(stack->Get(0), false);
    ASSERT_TRUE(agents.CalcAllHosts(*keshan));
    EXPECT_EQ(a->State, TAIAgent::asDormant);
    EXPECT_FALSE(a->HasHost());
    EXPECT_EQ(FindLeaderAgent(agents, *stack), nullptr);
    EXPECT_TRUE(LeaderAgentAllowsRegion(agents, *stack, 4));
    PlannerDouble planner;
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_TRUE(log.problems().empty());
}

// The stack stands in 0 (achieved); 6 is nobody's (achieved); 1 is
// Orvale's; 7 is Keshan's with Orvali raiders in it (not achieved, yet no
// enemy holds it).
TEST_F(AIAgentWorld, AchievedObjectivesAreDroppedAsTheDefinitionSays) {
    struct Case {
        bool remOnAchieve, remAllControl, dormantOnAllDone;
        std::vector<int32_t> objectives, left;
        int32_t state;
    };
    const int32_t active = TAIAgent::asActive, dormant = TAIAgent::asDormant;
    const std::vector<Case> cases = {
        {true, false, false, {0, 1}, {1}, active},
        {false, false, false, {0, 1}, {0, 1}, active},
        {false, true, false, {6, 1, 0}, {1}, active},
        // Dropping every objective does not put the agent to sleep unless
        // its definition asks for it.
        {false, true, false, {6, 0}, {}, active},
        {false, false, true, {6, 0}, {6, 0}, dormant},
        {false, false, true, {6, 1}, {6, 1}, active},
        {false, true, true, {7, 6}, {7}, dormant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remOnAchieve << c.remAllControl << c.dormantOnAllDone
                                        << " objectives " << c.objectives.size());
        keshan->AIGuide.Agents.Clear();
        TAIAgentDef& def = define(3);
        def.RemObjOnAchieve = c.remOnAchieve;
        def.RemAllControlObj = c.remAllControl;
        def.DormantOnAllDone = c.dormantOnAllDone;
        TAIAgent* a = onKhan(def, c.objectives);
        report.Clear();
        ASSERT_TRUE(keshan->AIGuide.Agents.CheckAchievedObjectives(*keshan, report));
        EXPECT_EQ(a->ObjectiveRegions, c.left);
        EXPECT_EQ(a->State, c.state);
        EXPECT_EQ(report.Count(), static_cast<int32_t>(c.objectives.size() - c.left.size()) +
                                      (c.state == dormant ? 1 : 0));
    }
    EXPECT_EQ(report[0], "Agent Agent 6 RemAllControlObj for region Region 6");
    EXPECT_EQ(report[1], "Agent Agent 6 No more (enemy) region in list, is now dormant.");
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(AIAgentWorld, FIFOPicksAmongTheFirstReachableObjectives) {
    TAIAgentDef& def = define(2);
    def.FIFODepth = 3;
    TAIAgent* a = onKhan(def, {6, 1, 2, 3, 4, 5}, 250);
    PlannerDouble planner;
    // 6 is achieved and passed over; the next three are picked, one of them
    // drawn from the game's generator.
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const int32_t r = pick(a, planner, stack, seed);
        seen.insert(r);
        EXPECT_EQ(reportCount("Adding region (FIFO)"), 3);
        EXPECT_EQ(reportCount("Picking region (FIFO) Region " + std::to_string(r)), 1);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
    for (const auto& [region, anyPower] : planner.CostAsked) EXPECT_FALSE(anyPower);

    // Two reachable, the last one among them: one of the two is drawn.
    planner.Unreachable = {2};
    seen.clear();
    a->ObjectiveRegions = {1, 2, 3};
    for (uint32_t seed = 1; seed <= 40; ++seed) seen.insert(pick(a, planner, stack, seed));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 3}));
    // Out of objectives before the depth: the last one found.
    planner.Unreachable = {3};
    EXPECT_EQ(pick(a, planner, stack), 2);
    EXPECT_EQ(reportCount("Picking region (FIFO)"), 0);

    // Priority 250 gives two tries: the third failure ends the walk.
    a->ObjectiveRegions = {1, 2, 3, 4, 5};
    planner.Threat = {{1, 500}, {3, 500}};
    planner.Unreachable = {2};
    planner.ThreatAsked.clear();
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_EQ(planner.ThreatAsked, (std::vector<int32_t>{1, 2, 3}));

    // In its reckless turns the agent ignores the threats and its paths
    // are costed whatever the enemies along them.
    def.RecklessDuration = 20;
    planner.Unreachable.clear();
    planner.CostAsked.clear();
    const int32_t r = pick(a, planner, stack);
    EXPECT_TRUE(r >= 1 && r <= 3) << r;
    ASSERT_EQ(planner.CostAsked.size(), 3u);
    for (const auto& [region, anyPower] : planner.CostAsked) EXPECT_TRUE(anyPower);
}

TEST_F(AIAgentWorld, FollowTrackMovesOnAlongTheObjectives) {
    TAIAgent* a = onKhan(define(3), {6, 0, 5});
    PlannerDouble planner;
    // Standing on the second objective, achieved: the third.
    EXPECT_EQ(pick(a, planner, stack), 5);
    EXPECT_EQ(report[0], "Agent Agent 0 Host: " + leader->GetName() +
                             " Follow Track Picked region (Follow Track) Region 5");
    // Without the stack given the list still says which comes next.
    EXPECT_EQ(pick(a, planner, nullptr), 5);
    // On the last, achieved: back to the first.
    a->ObjectiveRegions = {6, 5, 0};
    EXPECT_EQ(pick(a, planner, stack), 6);
    // Not on the track: its start; too strong, nothing.
    a->ObjectiveRegions = {1, 2, 3};
    EXPECT_EQ(pick(a, planner, stack), 1);
    planner.Threat = {{1, 500}};
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_EQ(reportCount("No candidate region found (can be lack of path / Too much defense)"), 1);
    // Unreachable, nothing either.
    planner.Threat.clear();
    planner.Unreachable = {1};
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(AIAgentWorld, RandomDrawsOnlyEnemyHeldObjectives) {
    TAIAgent* a = onKhan(define(1), {6, 0, 1, 2}, 250);
    PlannerDouble planner;
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) seen.insert(pick(a, planner, stack, seed));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));
    EXPECT_EQ(reportCount("Picked region (Random)"), 1);

    a->ObjectiveRegions = {6, 0, 7};
    EXPECT_EQ(pick(a, planner, stack), -1);
    // Two tries at priority 250: two regions drawn, both too strong.
    a->ObjectiveRegions = {1, 2, 3, 4};
    planner.Threat = {{1, 500}, {2, 500}, {3, 500}, {4, 500}};
    planner.ThreatAsked.clear();
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_EQ(planner.ThreatAsked.size(), 2u);
    // An unreachable one costs two tries.
    planner.Threat.clear();
    planner.Unreachable = {1, 2, 3, 4};
    planner.CostAsked.clear();
    EXPECT_EQ(pick(a, planner, stack), -1);
    EXPECT_EQ(planner.CostAsked.size(), 1u);
}

}  // namespace
