// The AI turn's agents on the forces' small linked map: the update that
// lists the active ones by priority and begins the turn's report, the
// reasons a host stack is passed over, the "Attack" agenda a stack able to
// act gets, and the stacks that come to strengthen a weak host.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factions/UAIAgents.h"
#include "forces/MoveWorld.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UGameDB.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"

using namespace forcestest;

namespace {

// The Keshan khan's stack of a leader and foot in region 0; Orvali, at war
// with Keshan, holds regions 1 to 4.
class AIAgentsPhase : public MoveWorld {
protected:
    AIAgentsPhase() {
        GlobVar().AILogsPath = tmp.path() + "AI/";
        GameDB().AIAgentDefs = std::make_unique<TAIAgentDefs>();
        game().Turn = 6;
        host = &CreateHost(game());
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        keshan->AlterRelationshipWithFaction(faction(Orvali), -50, false);
        faction(Orvali)->AlterRelationshipWithFaction(keshan, -50, false);
        Models().Get(quick)->IsSupport = false;
        stack = group(Keshan, 0, "Khan's Riders");
        khan = addUnit(stack, scout)->Get(0);
        addUnit(stack, quick, 2);
        for (int32_t r = 1; r <= 4; ++r) game().RegionCmns->Get(r)->Owner = faction(Orvali);
        log.clear();
    }

    // A definition of leader kind, first in first out, looking two deep.
    TAIAgentDef& define() {
        auto def = std::make_unique<TAIAgentDef>();
        def->UID = GameDB().AIAgentDefs->Count();
        def->Name = "Ambition " + std::to_string(def->UID);
        def->Kind = 0;
        def->HostKind = 0;
        def->ObjectiveRule = 2;
        def->FIFODepth = 2;
        def->Aggressivity = 100;
        TAIAgentDef& raw = *def;
        GameDB().AIAgentDefs->Add(std::move(def));
        return raw;
    }
    TAIAgent* agentOn(const TSubUnit* leader, const TAIAgentDef& def, int32_t priority,
                      std::vector<int32_t> objectives = {1}) {
        TAIAgent* a = keshan->AIGuide.Agents.Add(std::make_unique<TAIAgent>(leader->UID, def.UID));
        a->Priority = priority;
        a->ObjectiveRegions = std::move(objectives);
        return a;
    }
    TAIEngine& ai() const { return *host->AIEngine; }
    std::vector<std::string> report() const {
        plat::TStringList lines;
        lines.LoadFromFile(ai().AgentReportPath(*keshan));
        return lines.Lines();
    }
    bool reported(const std::string& line) const {
        const auto lines = report();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // A report line begins with the text.
    bool reportedStart(const std::string& text) const {
        for (const std::string& l : report())
            if (l.rfind(text, 0) == 0) return true;
        return false;
    }
    // The agents' run of a turn: the update, then the phase.
    bool play() {
        EXPECT_TRUE(ai().UpdateAgents(*keshan));
        return ai().ProcessAgents(*keshan);
    }
    int32_t attackAgendas(const TGroup& g) const {
        int32_t n = 0;
        for (int32_t i = 0; i < g.Agendas.Count(); ++i)
            n += g.Agendas.Items(i)->Goal == agAttack ? 1 : 0;
        return n;
    }

    orbtest::TempDir tmp;
    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TGroup* stack = nullptr;
    TSubUnit* khan = nullptr;
};

}  // namespace

// The active agents in priority order, the lowest first and equal ones as
// listed; the others only counted on the report's first line; the regions
// the hosted ones aim at listed once.
TEST_F(AIAgentsPhase, TheUpdateListsTheActiveAgentsByPriority) {
    const TAIAgentDef& def = define();
    TAIAgent* late = agentOn(khan, def, 300, {0});
    TAIAgent* first = agentOn(khan, def, 100, {0});
    TAIAgent* second = agentOn(khan, def, 100, {0, 2});
    agentOn(khan, def, 50)->State = TAIAgent::asDormant;
    agentOn(khan, def, 50)->State = TAIAgent::asDead;
    ASSERT_TRUE(ai().UpdateAgents(*keshan));
    EXPECT_EQ(ai().ActiveAgents, (std::vector<TAIAgent*>{first, second, late}));
    EXPECT_EQ(ai().AgentRegions, std::vector<int32_t>{0});
    ASSERT_FALSE(report().empty());
    EXPECT_EQ(report().front(), "Active: 3 Dormant: 1 Dead: 1");

    // None active: the report counts them and the phase does nothing.
    for (TAIAgent* a : {late, first, second}) a->State = TAIAgent::asDormant;
    log.clear();
    EXPECT_TRUE(play());
    EXPECT_TRUE(ai().ActiveAgents.empty());
    EXPECT_EQ(report(), std::vector<std::string>{"Active: 0 Dormant: 4 Dead: 1"});
    EXPECT_TRUE(AILogTexts(log).empty());
}

// Each reason a host stack is passed over leaves its line and no agenda;
// a stack that passes every test gets an "Attack" agenda toward the
// agent's objective.
TEST_F(AIAgentsPhase, WhenAHostStackIsPassedOver) {
    struct Case {
        const char* what;
        std::function<void(TAIAgentDef&, TAIAgent*&)> set;
        const char* line;  // nullptr: processed
    };
    TSubUnit* aide = nullptr;
    const Case cases[] = {
        {"an agent of another kind", [](TAIAgentDef& d, TAIAgent*&) { d.Kind = 1; },
         " Agent Kind not handled, skipped"},
        {"a host of another kind", [](TAIAgentDef& d, TAIAgent*&) { d.HostKind = 1; },
         " Agent Host Kind not handled, skipped"},
        {"a leader who does not command the stack",
         [&](TAIAgentDef& d, TAIAgent*& a) {
             a->HostUID = aide->UID;
             (void)d;
         },
         " Agent is not on stack leader, skipped for regions list."},
        {"a fixed stack", [&](TAIAgentDef&, TAIAgent*&) { stack->Get(1)->Fixing = 3; },
         " Agent is on a fixed leader (or too static stack), skipped"},
        {"an important mission",
         [&](TAIAgentDef&, TAIAgent*&) {
             ai().AddRegionTargetAgenda(*stack, 3, agDefend, 10, 101, 100);
         },
         " Agent is on a group with an important mission underway, skipped."},
        {"a mission of priority 100 is no obstacle",
         [&](TAIAgentDef&, TAIAgent*&) {
             ai().AddRegionTargetAgenda(*stack, 3, agDefend, 10, 100, 100);
         },
         nullptr},
        {"too little cohesion", [](TAIAgentDef& d, TAIAgent*&) { d.SkipCohesion = 100; },
         " Agent has too low cohesion, skipped this turn."},
        {"too little health", [](TAIAgentDef& d, TAIAgent*&) { d.SkipHealth = 100; },
         " Agent has too low health, skipped this turn."},
        {"no health test at 0, even at 1 % hits",
         [&](TAIAgentDef&, TAIAgent*&) {
             for (int32_t u = 1; u < stack->Count(); ++u)
                 for (int32_t e = 0; e < stack->Get(u)->Count(); ++e)
                     stack->Get(u)->Get(e)->SetHitsPercent(1);
         },
         nullptr},
        {"no objective left", [](TAIAgentDef&, TAIAgent*& a) { a->ObjectiveRegions.clear(); },
         " Agent has no objective, skipped, still active."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAIAgentDef& def = define();
        keshan->AIGuide.Agents.Clear();
        stack->Agendas.Clear();
        for (int32_t u = 0; u < stack->Count(); ++u) stack->Get(u)->Fixing = 0;
        // A second leader of lower rank, who does not command.
        if (!aide) {
            aide = addUnit(stack, FieldCommander)->Get(0);
            ASSERT_EQ(stack->GetLeader(), khan);
        }
        TAIAgent* agent = agentOn(khan, def, 100);
        c.set(def, agent);
        log.clear();
        ASSERT_TRUE(play());
        if (c.line) {
            EXPECT_TRUE(reportedStart(c.line)) << report().back();
            EXPECT_EQ(attackAgendas(*stack), 0);
        } else {
            ASSERT_EQ(attackAgendas(*stack), 1);
            const TAIAgenda* a = stack->Agendas.BestInGoals({agAttack});
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->TargetRegion, 1);
            EXPECT_EQ(a->BaseValue, 1000);
            EXPECT_EQ(a->Lock, 100);
            EXPECT_TRUE(reported(
                " " + khan->GetName() + " commander of " + std::to_string(stack->UID) + " " +
                stack->GetName() + " Pwr " + std::to_string(stack->GetPower()) + " Hits " +
                std::to_string(stack->GetTotalHits(false)) + " planning Attack Move 1 Region 1"));
        }
    }
    // A lone leader acts for no agent.
    TGroup* lone = group(Keshan, 0, "Lone Captain");
    TSubUnit* captain = addUnit(lone, scout)->Get(0);
    keshan->AIGuide.Agents.Clear();
    agentOn(captain, define(), 100);
    ASSERT_TRUE(play());
    EXPECT_TRUE(reported(" Agent has only supports or is a lone leader, skipped this turn."));
    EXPECT_EQ(attackAgendas(*lone), 0);
}

// An agent listed by the update whose host is gone by the time the phase
// runs: an element no stack holds, or one the update did not find as its
// host. Each is reported and passed over.
TEST_F(AIAgentsPhase, AnAgentWhoseHostIsGoneIsSkipped) {
    TAIAgent* agent = agentOn(khan, define(), 100);
    ASSERT_TRUE(ai().UpdateAgents(*keshan));
    ASSERT_EQ(ai().ActiveAgents.size(), 1u);
    agent->Hosted = false;
    ASSERT_TRUE(ai().ProcessAgents(*keshan));
    EXPECT_TRUE(reported(" Agent has no valid host, skipped " + std::to_string(agent->UID) + " " +
                         agent->Name + " Host: " + std::to_string(khan->UID)));
    EXPECT_EQ(attackAgendas(*stack), 0);

    agent->Hosted = true;
    keshan->KillGroup(stack, false);
    ASSERT_TRUE(ai().ProcessAgents(*keshan));
    EXPECT_TRUE(reported(" Agent has no group host, skipped."));
}

// An agent's description: its definition, its host, its state, its
// priority and age, its objectives and restrictions as last saved, and the
// objective its host's stack stands in.
TEST_F(AIAgentsPhase, AnAgentDescribesItself) {
    TAIAgent* agent = agentOn(khan, define(), 300, {0, 2});
    agent->StartTurn = 2;
    agent->Serialize();
    ASSERT_TRUE(keshan->AIGuide.Agents.CalcAllHosts(*keshan));
    const std::string head = "Agent: " + agent->Name + " on " + khan->GetName() + " ,Active.";
    const std::string tail =
        " Priority: 300 Added since: 4 turns. Objectives regions 0|2| Restriction areas: ";
    EXPECT_EQ(agent->Describe(*keshan), head + tail + " Current Obj.: Region 0");
    // Its stack away from its objectives, it names none (the objectives
    // shown stay those saved); a dormant agent names no host.
    agent->ObjectiveRegions = {2, 4};
    EXPECT_EQ(agent->Describe(*keshan), head + tail);
    agent->State = TAIAgent::asDormant;
    EXPECT_EQ(agent->Describe(*keshan), "Agent: " + agent->Name + " ,Dormant." + tail);
    agent->State = 7;
    EXPECT_EQ(agent->Describe(*keshan), "Agent: " + agent->Name + " ,Unknown." + tail);
    EXPECT_TRUE(log.problems().empty());
}

// A weak host stack draws strength: a stack standing in its region joins
// it at once; one farther off is given a "Merge (slave)" agenda toward it.
TEST_F(AIAgentsPhase, AWeakHostDrawsStacksToIt) {
    TAIAgentDef& def = define();
    def.LowHits = 1000;
    def.Priority = 500;
    // The hand-made stacks have no nation for the khan to command.
    def.AllowTOAllTags = true;
    agentOn(khan, def, 500);
    TGroup* distant = group(Keshan, 2, "Distant Foot");
    addUnit(distant, quick, 1);
    const int32_t distantUID = distant->UID;
    TGroup* near = group(Keshan, 0, "Near Foot");
    addUnit(near, quick, 1);
    const int32_t nearUID = near->UID;
    const int32_t units = stack->Count();
    ASSERT_TRUE(play());
    EXPECT_EQ(keshan->GetGroupByUID(nearUID), nullptr);
    EXPECT_EQ(stack->Count(), units + 1);
    EXPECT_TRUE(reportedStart(" _ALA_ " + std::to_string(nearUID) +
                              " Near Foot has been transferred into " +
                              std::to_string(stack->UID)));
    EXPECT_EQ(distant->Agendas.Count(), 0);

    // Next turn only the distant stack is near enough.
    stack->Agendas.Clear();
    ASSERT_TRUE(play());
    ASSERT_EQ(keshan->GetGroupByUID(distantUID), distant);
    const TAIAgenda* merge = distant->Agendas.BestInGoals({agMerge});
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->TargetRegion, 0);
    EXPECT_EQ(merge->BaseValue, 1000);
    EXPECT_EQ(merge->Lock, 100);
    EXPECT_EQ(merge->TargetFactionUID, keshan->GetUID());
    EXPECT_TRUE(reported(" _ALA_ (Call distant Stack) " + std::to_string(distantUID) +
                         " Distant Foot will reinforce " + std::to_string(stack->UID) + " " +
                         stack->GetName() + " 0 Region 0"));
}

// A report removed between the update and the phase is begun again: the
// agents still act.
TEST_F(AIAgentsPhase, AMissingReportIsBegunAgain) {
    agentOn(khan, define(), 100);
    ASSERT_TRUE(ai().UpdateAgents(*keshan));
    ASSERT_TRUE(plat::deleteFile(ai().AgentReportPath(*keshan)));
    EXPECT_TRUE(ai().ProcessAgents(*keshan));
    EXPECT_EQ(attackAgendas(*stack), 1);
    EXPECT_TRUE(reported(" --------------------------------------------------"));
    EXPECT_TRUE(log.problems().empty());
}
