// Armies and their HQ stacks under the command-chain rule: armies take in
// the stacks beside them, GHQ units without an army seek one, armies give
// and take HQ stacks within their slots, and stacks whose command is
// overrun are split without ever being emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIStacksWorld.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "world/UArea.h"
#include "world/URegion.h"

using namespace forcestest;

namespace {

class AIHeadquarters : public aitest::AIStacksWorld {};

}  // namespace

// Every phase is silent and changes nothing without the command chain or
// without own land power in the theater's core; each writes its frame
// otherwise.
TEST_F(AIHeadquarters, GatesOfThePhases) {
    TGroup* a = army(2, 6);
    stack(2, "Beside", 2, 2);
    using Phase = std::function<bool()>;
    const std::vector<std::pair<const char*, Phase>> phases = {
        {"PoolToGHQStack", [&] { return ai().PoolToGHQStack(*keshan(), theater); }},
        {"ManageGHQ", [&] { return ai().ManageGHQ(*keshan(), theater, false); }},
        {"ManageHQStacks", [&] { return ai().ManageHQStacks(*keshan(), theater); }},
        {"SynchHQStacks", [&] { return ai().SynchHQStacks(*keshan(), theater); }},
        {"DeclareNewHQStacks", [&] { return ai().DeclareNewHQStacks(*keshan(), theater); }},
        {"SplitLargeStacks", [&] { return ai().SplitLargeStacks(*keshan(), theater); }},
    };
    for (const auto& [name, run] : phases) {
        SCOPED_TRACE(name);
        for (const auto& [chain, power] : {std::pair{0, 1}, std::pair{1, 0}}) {
            Settings().rulCommandChain = chain;
            theater.OwnPowLandCore = power;
            log.clear();
            const int32_t groups = keshan()->GroupCount();
            EXPECT_TRUE(run());
            EXPECT_TRUE(aiText().empty());
            EXPECT_EQ(keshan()->GroupCount(), groups);
        }
        Settings().rulCommandChain = 1;
        theater.OwnPowLandCore = 1;
        log.clear();
        EXPECT_TRUE(run());
        EXPECT_TRUE(logged(std::string("Entering ") + name));
        EXPECT_TRUE(logged(std::string("Ended ") + name));
    }
    EXPECT_TRUE(noEmptyGroup());
    EXPECT_NE(keshan()->GetGroupByUID(a->UID), nullptr);
}

// An army free to move leads a synchronised move and takes in its HQ
// stack of the region and the plain stacks beside it, but never a stack
// led by a rank-3 leader; an army locked at 50 is left alone.
TEST_F(AIHeadquarters, ArmiesPoolTheStacksBesideThem) {
    TGroup* a = army(2, 3);
    TGroup* c = corps(a, 2, 2);
    TGroup* plain = stack(2, "Plain", 0, 2);
    TGroup* senior = stack(2, "Senior", 3, 2);
    const int32_t cUID = c->UID, plainUID = plain->UID;
    const int32_t units = unitsOfFaction();
    ASSERT_TRUE(ai().PoolToGHQStack(*keshan(), theater));
    EXPECT_TRUE(a->HasSpecOrder(13));
    EXPECT_EQ(keshan()->GetGroupByUID(cUID), nullptr);
    EXPECT_EQ(keshan()->GetGroupByUID(plainUID), nullptr);
    EXPECT_EQ(senior->Count(), 3);
    EXPECT_EQ(unitsOfFaction(), units);
    EXPECT_TRUE(logged("Gathered this stack"));
    EXPECT_TRUE(logged("Adding this stack"));

    TGroup* held = army(4, 2);
    held->Get(0)->GHQTag = "";
    held->Get(0)->GHQTag = aitest::Tent + std::string(" II");
    held->Update(3);
    ai().AddRegionTargetAgenda(*held, 4, agGarrison, 100, 50, 100);
    TGroup* beside = stack(4, "Beside", 0, 1);
    ASSERT_TRUE(ai().PoolToGHQStack(*keshan(), theater));
    EXPECT_FALSE(held->HasSpecOrder(13));
    EXPECT_EQ(beside->Count(), 1);
    EXPECT_NE(keshan()->GetGroupByUID(beside->UID), nullptr);
}

// A GHQ unit held by a larger group is split off into a seeker once (the
// new group is not walked again); without a stack led by a rank-3 leader
// to go to, the seeker fails to redeploy and stays.
TEST_F(AIHeadquarters, AGHQUnitWithoutAnArmySeeksOneOnce) {
    TGroup* holder = stack(1, "Holder", 0, 2);
    unit(holder, {ghqModel});
    const int32_t groups = keshan()->GroupCount();
    ASSERT_TRUE(ai().ManageGHQ(*keshan(), theater, true));
    EXPECT_EQ(keshan()->GroupCount(), groups + 1);
    EXPECT_EQ(holder->Count(), 2);
    TGroup* seeker = keshan()->GetGroup(keshan()->GroupCount() - 1);
    EXPECT_EQ(seeker->Count(), 1);
    EXPECT_TRUE(seeker->Get(0)->HasGHQSubUnit());
    const auto lines = aiText();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("_GHQ_ (Splitting GHQ)") != std::string::npos;
                            }),
              1);
    // No candidate: nothing is matched, nothing logged as failing.
    EXPECT_FALSE(logged("failed to redeploy"));

    // Without redeploy the seekers are not looked for.
    log.clear();
    ASSERT_TRUE(ai().ManageGHQ(*keshan(), theater, false));
    EXPECT_FALSE(logged("ready to seek another group"));
}

// An army takes the plain led stacks around it as HQ stacks up to its
// free slots and no further; stacks without a leader able to head one
// are passed over.
TEST_F(AIHeadquarters, NewHQStacksStopAtTheArmysFreeSlots) {
    Models().Get(StackKhan)->Strategic = 1;
    TGroup* a = army(2, 2);
    const int32_t slots = a->GetFreeChildHQSlots();
    ASSERT_GT(slots, 0);
    std::vector<TGroup*> around;
    for (int32_t i = 0; i < slots + 2; ++i) around.push_back(stack(i % 2 ? 1 : 3, "Led", 2, 1));
    TGroup* leaderless = stack(2, "Leaderless", 0, 3);
    ASSERT_TRUE(ai().DeclareNewHQStacks(*keshan(), theater));
    EXPECT_EQ(a->GetFreeChildHQSlots(), 0);
    EXPECT_EQ(static_cast<int32_t>(a->GetChildHQs().size()), slots);
    EXPECT_TRUE(leaderless->IsSimpleStack());
    int32_t attached = 0;
    for (TGroup* g : around) attached += g->IsHQStack() ? 1 : 0;
    EXPECT_EQ(attached, slots);
}

// A stack at the faction's highest command penalty gives a senior leader
// and a share of its units to a new stack, and never falls below one
// unit; a stack within its command is left as it is, and so is one whose
// commander hosts an agent wanting more hits than the stack holds.
TEST_F(AIHeadquarters, LargeStacksAreSplitWithoutBeingEmptied) {
    Settings().ldrCommandMaximaRank2 = 4;
    GameDB().AIAgentDefs = std::make_unique<TAIAgentDefs>();
    auto def = std::make_unique<TAIAgentDef>();
    def->UID = 0;
    def->Kind = def->HostKind = 0;
    TAIAgentDef& ambition = *def;
    GameDB().AIAgentDefs->Add(std::move(def));
    constexpr int32_t NoAgent = -1;
    struct Case {
        const char* what;
        int32_t troops;
        // The agent's "HighHits" above the stack's total hits, or NoAgent.
        int32_t hitsAbove;
        bool split;
    };
    const Case cases[] = {{"far over command", 40, NoAgent, true},
                          {"within command", 6, NoAgent, false},
                          {"an agent's stack below its hits", 40, 1, false},
                          {"an agent's stack at its hits", 40, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) keshan()->GetGroup(i)->SetFixing(1);
        keshan()->AIGuide.Agents.Clear();
        TGroup* big = stack(3, "Big", 2, c.troops);
        khan(big, 3);
        khan(big, 2);
        big->Update(3);
        if (c.hitsAbove != NoAgent) {
            ambition.HighHits = big->GetTotalHits(false) + c.hitsAbove;
            TAIAgent* agent = keshan()->AIGuide.Agents.Add(
                std::make_unique<TAIAgent>(big->GetLeader()->UID, ambition.UID));
            agent->Hosted = true;
        }
        const int32_t units = big->Count();
        const int32_t groups = keshan()->GroupCount();
        log.clear();
        ASSERT_TRUE(ai().SplitLargeStacks(*keshan(), theater));
        EXPECT_TRUE(noEmptyGroup());
        if (!c.split) {
            EXPECT_EQ(keshan()->GroupCount(), groups);
            EXPECT_EQ(big->Count(), units);
            EXPECT_FALSE(logged("_SLS_ (Split LargeStack)"));
            continue;
        }
        EXPECT_GT(keshan()->GroupCount(), groups);
        EXPECT_GE(big->Count(), 1);
        EXPECT_LT(big->Count(), units);
        EXPECT_TRUE(logged("_SLS_ (Split LargeStack)"));
        TGroup* made = keshan()->GetGroup(groups);
        EXPECT_GT(made->GetLeaderCount(), 0);
        EXPECT_FALSE(made->UpdateSuspended);
    }
}

// An HQ stack away from its army flocks back only when its path is longer
// than a turn's reach: a turn's days, or a quarter of the mean local ratio
// of the two regions times a turn's days when that is more. The army
// stands on the plain 0, 8 days of path from the plain 2, 11 from the hill
// 3 and 16 from the plain 4.
TEST_F(AIHeadquarters, HQStacksBeyondATurnsReachFlockToTheirArmy) {
    struct Case {
        const char* what;
        int32_t turnsPerYear, region;
        double ratio;
        bool flocks;
    };
    const Case cases[] = {{"a turn of 15 days reaches 11 days", 24, 3, 1.0, false},
                          {"a turn of 15 days falls short of 16", 24, 4, 1.0, true},
                          {"a ratio of 8 doubles the reach", 24, 4, 8.0, false},
                          {"a turn of 7 days falls short of 8", 48, 2, 1.0, true},
                          {"a ratio of 4.6 reaches 8 days, no more", 48, 2, 4.6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTurnsPerYear(c.turnsPerYear);
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) keshan()->GetGroup(i)->SetFixing(1);
        for (int32_t r : {0, c.region}) keshan()->Regions.Fetch(r, true)->AI().LocalRatio = c.ratio;
        TGroup* a = army(0, 2);
        TGroup* h = corps(a, c.region, 2);
        ASSERT_TRUE(h->IsHQStack());
        log.clear();
        ASSERT_TRUE(ai().ManageHQStacks(*keshan(), theater));
        EXPECT_EQ(logged("_MHS_ (Flocking)"), c.flocks);
        EXPECT_EQ(h->Agendas.HasGoalIn(TGoalSet{agConcentrate}), c.flocks);
    }
}

// A large army gives an HQ stack around its best leader; with a quota of
// one HQ stack left the faction forms one, not two.
TEST_F(AIHeadquarters, ArmiesReformHQStacksWithinTheQuota) {
    for (const int32_t quota : {1, 3}) {
        SCOPED_TRACE(quota);
        for (int32_t i = keshan()->GroupCount() - 1; i >= 0; --i)
            keshan()->GetGroup(i)->SetFixing(1);
        keshan()->SetText(47, std::to_string(quota) + "|9");
        TGroup* a = army(quota == 1 ? 1 : 3, 10);
        khan(a, 2);
        khan(a, 2);
        khan(a, 2);
        a->Update(3);
        const int32_t units = unitsOfFaction();
        log.clear();
        ASSERT_TRUE(ai().ManageHQStacks(*keshan(), theater));
        int32_t formed = 0;
        for (const std::string& l : aiText())
            if (l.find("_MHS_ (Reform HQStack)") != std::string::npos &&
                l.find("formed") != std::string::npos && l.find("will form") == std::string::npos)
                ++formed;
        if (quota == 1) {
            EXPECT_EQ(formed, 1);
        }
        EXPECT_GE(formed, 1);
        EXPECT_FALSE(logged("Erroneous Logic"));
        EXPECT_EQ(unitsOfFaction(), units);
        EXPECT_TRUE(noEmptyGroup());
        EXPECT_GE(a->Count(), 1);
    }
}

// Under every command-chain value and either combining rule, the phases
// that reshape stacks run in their order on one army and its neighbours:
// no group is left empty and no element is lost or made.
TEST_F(AIHeadquarters, NoPhaseEmptiesAGroupOrLosesAnElement) {
    struct Case {
        int32_t chain;
        bool combi;
    };
    const Case cases[] = {{0, true}, {1, true}, {1, false}, {2, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chain) + (c.combi ? " combi" : " no combi"));
        Settings().rulCommandChain = c.chain;
        Settings().rulCombi = c.combi;
        keshan()->SetText(26, "0|0|4");
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) keshan()->GetGroup(i)->SetFixing(1);
        TGroup* a = army(2, 12);
        unit(a, {ghqModel});
        khan(a, 2);
        corps(a, 2, 3);
        corps(a, 4, 20);
        stack(1, "Wanderer", 2, 2);
        stack(3, "Crowd", 2, 30);
        TGroup* lone = group(Keshan, 2, "Lone leader");
        unit(lone, {StackKhan});
        const auto elements = [&] {
            int32_t n = 0;
            for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
                n += keshan()->GetGroup(i)->GetSubUnitCount();
            return n;
        };
        const int32_t before = elements();
        TFaction& k = *keshan();
        EXPECT_TRUE(ai().PoolToGHQStack(k, theater));
        EXPECT_TRUE(ai().ManageGHQ(k, theater, true));
        EXPECT_TRUE(ai().CombineUnitsHQ(k, theater));
        EXPECT_TRUE(ai().PrivilegedCombine(k, theater));
        EXPECT_TRUE(ai().ManageHQStacks(k, theater));
        EXPECT_TRUE(ai().SynchHQStacks(k, theater));
        EXPECT_TRUE(ai().DeclareNewHQStacks(k, theater));
        EXPECT_TRUE(ai().SplitLargeStacks(k, theater));
        EXPECT_TRUE(noEmptyGroup());
        EXPECT_EQ(elements(), before);
        for (int32_t i = 0; i < k.GroupCount(); ++i) EXPECT_FALSE(k.GetGroup(i)->UpdateSuspended);
    }
}
