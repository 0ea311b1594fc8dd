// AI agents put on leaders by scripts and taken off again, on the demo
// game: the Keshan Khan (model 7) leads Keshan's first group; model 21 (a
// Keshan leader) and model 0 (a leader of no faction) stand nowhere.
#include <gtest/gtest.h>

#include "factions/UAIAgents.h"
#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// The accessors look their objects up anew on each call and hold no pointers, so a test can go on
// using them after load() has read a saved game back.
class AgentWorld : public ScriptWorld {
public:
    TFaction& ksh() { return *game->Factions->GetFactionByTag("KSH", false); }
    TAIAgents& agents() { return ksh().AIGuide.Agents; }
    // Needs the demo game: unitNamed gives nullptr when no unit has the name, so each test asserts
    // loaded before it calls this.
    TSubUnit* khan() { return unitNamed("1. Keshan Khan")->GetLeader(); }
    TSubUnit* rider() { return unitNamed("2. Keshan Horde Riders")->Get(0); }
    // Keshan selected, and the element of that name when one is given.
    RunResult act(const std::string& body, TSubUnit* element = nullptr) {
        // Without an element the actions make no selection of their own, which is how the "no
        // sub-unit" case gets a run where AI.RemAgent has nothing to work on.
        const std::string select =
            element ? "SelUnqSubUnit = " + element->GetName() + "\nSelectFaction = KSH\n" : "";
        return run(
            "SelectFaction = KSH\nStartEvent = EvtAgents|99|0|NULL|NULL|NULL|NULL\nActions\n" +
            select + body + "\nEndEvent\n");
    }
    // Each word brings its own leading blank, so the result goes straight after a keyword:
    // words(2, 5) is " 5 5", and "Regions" + words(2, 5) reads "Regions 5 5".
    static std::string words(int32_t count, int32_t value) {
        std::string out;
        for (int32_t i = 0; i < count; ++i) out += " " + std::to_string(value);
        return out;
    }
};

}  // namespace

// A word that names no region or area costs one error and is left out of its list, but the agent
// is still added; a list that is too long refuses the whole line.
TEST_F(AgentWorld, ObjectivesRestrictionsAndTheirWords) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(khan() && khan()->IsLeader());
    RunResult r =
        act("AI.AddLeaderAgent = 1;cusubunit;Regions 12 $RGN_KETTLE zz 9999 14;Areas 3 $NOAREA",
            khan());
    // Two region words (zz, 9999) and one area word ($NOAREA) fail, which makes 3 errors and
    // leaves 3 of the 5 regions and 1 of the 2 areas.
    EXPECT_EQ(r.errors, 3) << joined(r);
    EXPECT_TRUE(hasLine(r.lines, "=> AI.AddLeaderAgent zz is not a valid region alias"));
    EXPECT_TRUE(hasLine(r.lines, "=> AI.AddLeaderAgent 9999 is not a valid region alias"));
    EXPECT_TRUE(hasLine(r.lines, "=> AI.AddLeaderAgent $NOAREA is not a valid Area alias"));
    EXPECT_TRUE(hasLine(r.lines, "Added successfully Agent 1 Frontier Guard on leader"))
        << joined(r);
    EXPECT_TRUE(
        hasLine(r.lines, "with 3 regions in objectives list. 1 areas in restriction list."));
    ASSERT_EQ(agents().Count(), 1);
    const TAIAgent& a = *agents().At(0);
    // The order of the line is kept, with $RGN_KETTLE resolved to 3 between 12 and 14.
    EXPECT_EQ(a.ObjectiveRegions, (std::vector<int32_t>{12, 3, 14}));
    EXPECT_EQ(a.RestrictionAreas, (std::vector<int32_t>{3}));
    // The line names no priority, so 500 is what an agent gets without one.
    EXPECT_EQ(a.Priority, 500);
    EXPECT_EQ(a.HostUID, khan()->UID);
    EXPECT_EQ(a.StartTurn, game->Turn);

    // 127 words are kept, 128 refuse the line.
    r = act("AI.AddLeaderAgent = 2;7;Regions" + words(127, 5));
    EXPECT_EQ(r.errors, 0);
    // All 127 words name region 5, so the size also shows that repeated regions are not merged.
    EXPECT_EQ(agents().At(1)->ObjectiveRegions.size(), 127u);
    r = act("AI.AddLeaderAgent = 3;7;Regions" + words(128, 5));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> AI.AddLeaderAgent: Too many regions listed, max is 127"));
    r = act("AI.AddLeaderAgent = 3;7;Regions zz;Areas" + words(128, 3));
    // One error for zz and one for the areas: the region words are read, and their errors counted,
    // before the area list refuses the line.
    EXPECT_EQ(r.errors, 2);
    EXPECT_TRUE(hasLine(r.lines, "=> AI.AddLeaderAgent: Too many Areas listed, max is 127"));
    // Only the first line and the one with 127 words made an agent.
    EXPECT_EQ(agents().Count(), 2);
}

// A search that finds no leader is a warning and counts no error, while a parameter outside its
// range counts one; neither adds an agent.
TEST_F(AgentWorld, LeaderSearchAndRefusals) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        const char* line;
        int32_t added;  // agents after the line
    };
    // The Khan is the leader searched for by model 7: the SelRegion cases find him with region 8
    // selected and miss him with region 3.
    const std::vector<Case> cases = {
        {"by its model", "AI.AddLeaderAgent = 1;7", 0, "Search is by Model Definition 7", 1},
        {"in its region", "SelectRegion = 8\nAI.AddLeaderAgent = 1;7;SelRegion", 0,
         "Search restricted to 8", 1},
        {"not in another region", "SelectRegion = 3\nAI.AddLeaderAgent = 1;7;SelRegion", 0,
         "[WARNING] AI.AddLeaderAgent: Leader not found, searching 7", 0},
        {"a model the faction lacks", "AI.AddLeaderAgent = 1;12", 0, "Leader not found", 0},
        {"a model past the last", "AI.AddLeaderAgent = 1;9999", 1,
         "=> AI.AddLeaderAgent: Leader UID names no model, value 9999", 0},
        {"a unit definition past the last", "AI.AddLeaderAgent = 1;9999;UnitRef", 1,
         "=> AI.AddLeaderAgent: Leader UID names no unit definition", 0},
        {"an agent past the definitions", "AI.AddLeaderAgent = 5;7", 1,
         "=> AI.AddLeaderAgent: Agent UID is too high, value 5 Max Value 4", 0},
        {"an agent below 0", "AI.AddLeaderAgent = -1;7", 1,
         "=> AI.AddLeaderAgent: Agent UID is below 0, value -1", 0},
        {"a negative leader", "AI.AddLeaderAgent = 1;-3", 1,
         "=> AI.AddLeaderAgent: Leader UID is too low, value -3", 0},
        {"one parameter", "AI.AddLeaderAgent = 1", 1, "=> AI.AddLeaderAgent: Syntax is", 0},
        {"no sub-unit to take it from", "AI.RemAgent = 1", 0,
         "[Warning] AI.RemAgent: No Defined subunit.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, so `added` is the plain count and no case depends
        // on the one before. The list is also empty after the last case, which the index used at
        // the end of this test relies on.
        agents().Clear();
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors) << joined(r);
        EXPECT_TRUE(hasLine(r.lines, c.line)) << joined(r);
        EXPECT_EQ(agents().Count(), c.added);
    }
    // cusubunit on an element that leads nothing.
    RunResult r = act("AI.AddLeaderAgent = 1;cusubunit", rider());
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "cusubunit specified but this is not a valid leader."));
    r = act("AI.RemAgent = 7", khan());
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(
        hasLine(r.lines, "=> AI.RemAgent: Agent UID outside the agent definitions, value 7"));
    // An unresolved alias reads 0: refused while erroneous zeros are caught.
    Settings().sysErroneousZero = true;
    r = act("AI.AddLeaderAgent = 1;$NO_LEADER");
    EXPECT_TRUE(hasLine(r.lines, "Leader UID is too low, value 0"));
    // Must be off again before the upgrade chain below, where model 0 is passed as a real leader
    // UID and would be refused as an erroneous zero.
    Settings().sysErroneousZero = false;

    // The upgrade chain: one TechUpg level, then two.
    Models().At(21)->TechUpg = 7;
    // Keshan has no leader of model 21, so the search goes on to the model it upgrades to, 7, and
    // finds the Khan.
    r = act("AI.AddLeaderAgent = 2;21");
    EXPECT_TRUE(hasLine(r.lines, "Added successfully Agent 2")) << joined(r);
    Models().At(0)->TechUpg = 21;
    // Two steps this time: 0 upgrades to 21, and 21 to 7.
    r = act("AI.AddLeaderAgent = 3;0");
    EXPECT_TRUE(hasLine(r.lines, "Added successfully Agent 3")) << joined(r);
    // Index 0 holds Agent 2 from the step before, so index 1 is Agent 3; its host is the Khan's
    // element, not the model the line named.
    EXPECT_EQ(agents().At(1)->HostUID, khan()->UID);
}

// An agent is entered in the faction's list at once, but in its leader's HostedAgents only when
// hosts are computed, here by the load. Adding and removing both go by the leader's list, so the
// same lines give other results before and after it.
TEST_F(AgentWorld, AgentsReachTheirLeaderAtTheNextHostComputation) {
    ASSERT_TRUE(loaded);
    // Kept as a number and compared after the load, so the leader must also keep his UID through
    // saving and reading.
    const int32_t khanUID = khan()->UID;
    // Twice in one run: the first is not yet in the leader's list.
    RunResult r =
        act("AI.AddLeaderAgent = 1;7;Regions 3\nAI.AddLeaderAgent = 1;7\n"
            "AI.RemAgent = 1",
            khan());
    // The second add is not seen as a duplicate and the removal finds nothing, so both agents
    // stay.
    EXPECT_EQ(agents().Count(), 2);
    EXPECT_TRUE(hasLine(r.lines, "AI.RemAgent Failed to remove Agent 1 Frontier Guard on subunit"));

    // Saved and read back, the agents link to their leader.
    const std::string saved = save();
    plat::TStringList text;
    text.SetText(saved);
    ASSERT_TRUE(load(text));
    ASSERT_EQ(agents().Count(), 2);
    EXPECT_EQ(agents().At(0)->ObjectiveRegions, (std::vector<int32_t>{3}));
    EXPECT_EQ(khan()->HostedAgents.size(), 2u);
    EXPECT_TRUE(agents().At(0)->Hosted);
    EXPECT_EQ(save(), saved);

    // The same line that passed twice before the load is now refused, since the leader's list
    // holds Agent 1.
    r = act("AI.AddLeaderAgent = 1;7", khan());
    EXPECT_TRUE(
        hasLine(r.lines, "AI.AddLeaderAgent Failed to add Agent 1 Frontier Guard on leader " +
                             std::to_string(khanUID)));
    r = act("AI.RemAgent = 1", khan());
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "Removed successfully Agent 1"));
    // Of the two agents with UID 1 a single one goes, and it leaves the faction's list and the
    // leader's list together.
    EXPECT_EQ(agents().Count(), 1);
    EXPECT_EQ(khan()->HostedAgents.size(), 1u);
    // On an element that hosts none, nothing counts.
    r = act("AI.RemAgent = 2", khan());
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "Failed to remove Agent 2"));
}
