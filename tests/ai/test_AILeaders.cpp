// Leaders of the computer player: the leaders a theater's stacks can spare
// go, each alone, to the stack that needs them (nearby, theater-wide, in an
// adjacent theater), else to the strongest friend where they stand or the
// capital; idle lone leaders gather at their theater's gathering point.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ai/AIMoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;

namespace {

constexpr int32_t LeadersCity = 2;

// Keshan holds the land road 0 - 4 under one theater (its core the plains
// 0 to 2); its stacks there are foot without a commander.
class AILeaders : public AIKeshanRoad {
protected:
    AILeaders() {
        auto t = std::make_unique<TArea>();
        t->UID = 0;
        t->Name = t->InternalName = "Road";
        for (int32_t r : {0, 1, 2}) {
            t->Add(r);
            t->CoreRegions.Add(r);
        }
        t->CoreFamily0Count = 4;
        t->OwnPowLandCoreNow = 100;
        t->HQRegion = 1;
        theater = t.get();
        keshan()->AITheaters.Add(std::move(t));
        for (int32_t r = 0; r < RegionCount; ++r) RegionDefs().Get(r)->GrandArea = 0;
        // Every percentile roll comes out at `roll`.
        dice(1);
        log.clear();
    }
    ~AILeaders() override { RandomState().PreRolledIndex = -1; }
    void dice(int32_t roll) {
        RandomState().PreRolledDice.assign(50, roll);
        RandomState().PreRolledIndex = 0;
    }
    // A group of one lone leader of the model.
    TGroup* leader(int32_t region, int32_t model, const std::string& name = "Captain") {
        TGroup* g = group(forcestest::Keshan, region, name);
        addUnit(g, model)->SetActivation(1);
        keshanize(*g);
        return g;
    }
    int32_t model(const std::string& name, int32_t rank, bool land, bool naval) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = name;
        m->Family = 0;
        TModel::FamilyClass(0, m->Kind, m->Domain, m->SubType);
        m->MoveType = 3;
        m->MoveRatio = 100;
        m->Hits = 1;
        m->Cohesion = 50;
        m->LeaderRank = rank;
        m->NationTag = UnitDefs().Get(15)->NationTag;
        m->LandLeader = land;
        m->NavalLeader = naval;
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
    void capital(int32_t region) {
        keshan()->Capitals.Add(region, 10);
        TRegion& r = *keshan()->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(LeadersCity, keshan()->GetUID());
        auto s = TStructure::Create(&r.Structures, rec);
        r.AddStructure(s);
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : aiText())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    TArea* theater = nullptr;
};

// A lone leader and the led foot beside him: the d100 roll against his
// affinity decides whether the find phase takes them (every roll 1) or not
// (every roll 100, an affinity below it; a later segment joins them).
// Either way his emptied group is gone.
TEST_F(AILeaders, AffinityAgainstTheRoll) {
    for (int32_t roll : {1, 100}) {
        SCOPED_TRACE(roll);
        dice(roll);
        TGroup* foot = this->foot(0, 2);
        addUnit(foot, scout)->SetActivation(1);
        keshanize(*foot);
        TGroup* l = leader(0, scout);
        const int32_t lUID = l->UID;
        const int32_t affinity = ai().GetLeaderAffinity(*l, *foot);
        ASSERT_GT(affinity, 1);
        ASSERT_LT(affinity, 100);
        log.clear();
        ASSERT_TRUE(ai().CheckLeaders(*keshan(), *theater));
        EXPECT_EQ(keshan()->GetGroupByUID(lUID), nullptr);
        EXPECT_EQ(foot->Count(), 4);
        EXPECT_EQ(logged("_CLD_ Find Phase, Max Dist =4"), roll == 1);
        keshan()->KillGroup(foot, false);
    }
}

// The affinity's terms: a leader who cannot lead the kind scores 0; a
// commanderless target triples it; distance costs 12 a movement unit.
TEST_F(AILeaders, AffinityTerms) {
    const int32_t admiral = model("Admiral", 1, false, true);
    TGroup* l = leader(0, scout);
    TGroup* here = foot(0, 3);
    TGroup* there = foot(2, 3);
    TGroup* sailor = leader(0, admiral, "Sailor");
    EXPECT_EQ(ai().GetLeaderAffinity(*sailor, *here), 0);
    const int32_t near = ai().GetLeaderAffinity(*l, *here);
    const int32_t far = ai().GetLeaderAffinity(*l, *there);
    EXPECT_EQ(near - far, 3 * (30 + 12 * RegionDefs().GetDistance(0, 2, true)));
    addUnit(here, scout);
    keshanize(*here);
    EXPECT_LT(ai().GetLeaderAffinity(*l, *here), near);
}

// A leader alone in his group is listed as he is, never split; with no
// group to join, no other theater and no capital he stays where he is.
TEST_F(AILeaders, LoneLeaderListedNotSplit) {
    TGroup* l = leader(0, scout);
    ASSERT_TRUE(ai().CheckLeaders(*keshan(), *theater));
    EXPECT_TRUE(logged("_CLD_ Leader Split Segment I: lone leader )"));
    EXPECT_EQ(l->Count(), 1);
    EXPECT_EQ(l->StartSubSpace, 0);
    EXPECT_EQ(keshan()->GroupCount(), 1);
    EXPECT_TRUE(ai().LeaderCandidates.empty());
}

// A stack of leaders alone sheds, one at a time, every leader but its
// commander into a group of his own.
TEST_F(AILeaders, LeaderStackShedsLeaders) {
    TGroup* staff = group(forcestest::Keshan, 3, "Staff");
    for (int i = 0; i < 3; ++i) addUnit(staff, scout)->SetActivation(1);
    keshanize(*staff);
    theater->CoreRegions.Add(3);
    ASSERT_TRUE(ai().CheckLeaders(*keshan(), *theater));
    int32_t detached = 0;
    for (const std::string& l : aiText())
        detached += l.find("_CLD_ Leader (Split Segment I)") != std::string::npos;
    EXPECT_EQ(detached, 2);
}

// An idle leader beside a friendly faction's stack and no stack of his
// own: the friend takes none of his units, so he goes to the capital (and
// says so); nothing is "merged into".
TEST_F(AILeaders, IdleLeaderBesideAFriendGoesToTheCapital) {
    Settings().rulSimpleLoyalty = true;
    TFaction* tamrik = faction(forcestest::Tamrik);
    tamrik->Side = keshan()->Side;
    TGroup* ally = group(forcestest::Tamrik, 3, "Ally");
    addUnit(ally, quick, 2);
    const int32_t allyUnits = ally->Count();
    theater->CoreRegions.Add(3);
    capital(4);
    TGroup* l = leader(3, scout);
    ASSERT_TRUE(ai().CheckLeaders(*keshan(), *theater));
    EXPECT_EQ(l->StartSubSpace, 4);
    EXPECT_EQ(l->Count(), 1);
    EXPECT_EQ(ally->Count(), allyUnits);
    EXPECT_FALSE(logged("merged into"));
    EXPECT_TRUE(logged("moved to capital"));
}

// The pan-theater segment: an adjacent theater of four land core regions
// without stacks takes leaders at its HQ region, two at most by the
// fall-back; the third stays. Without the redeployment rule the move
// does nothing, and nobody is said to be redeployed.
TEST_F(AILeaders, AdjacentTheaterTakesTwoLeadersAtItsHQ) {
    struct Case {
        int32_t mode, moved;
    };
    for (const Case c : {Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.mode);
        Settings().rulStratRedeploy = c.mode;
        keshan()->SetAILevel(1);
        while (keshan()->GroupCount() > 0) {
            TGroup* g = keshan()->GetGroup(0);
            keshan()->KillGroup(g, false);
        }
        keshan()->AITheaters.Clear();
        auto home = std::make_unique<TArea>();
        home->UID = 0;
        home->Add(0);
        home->CoreRegions.Add(0);
        home->CoreFamily0Count = 3;
        home->AdjTheaters.Add(1);
        auto east = std::make_unique<TArea>();
        east->UID = 1;
        east->InternalName = "East";
        for (int32_t r : {1, 2, 3, 4, 7}) {
            east->Add(r);
            east->CoreRegions.Add(r);
        }
        east->OwnPowLandCoreNow = 400;
        east->HQRegion = 4;
        TArea* h = home.get();
        keshan()->AITheaters.Add(std::move(home));
        keshan()->AITheaters.Add(std::move(east));
        // The leaders' units: a redeployed leader may join a stack there.
        std::set<int32_t> leaders;
        for (int i = 0; i < 3; ++i) leaders.insert(leader(0, scout)->Get(0)->UID);
        log.clear();
        ASSERT_TRUE(ai().CheckLeaders(*keshan(), *h));
        int32_t inHQ = 0;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            const TGroup* g = keshan()->GetGroup(i);
            for (int32_t u = 0; u < g->Count(); ++u)
                inHQ += g->StartSubSpace == 4 && leaders.count(g->Get(u)->UID);
        }
        EXPECT_EQ(inHQ, c.moved);
        EXPECT_EQ(logged("redeployed from"), c.moved > 0);
        EXPECT_EQ(keshan()->AITheaters.FindByUID(1)->LeaderRedeployCount, 2);
    }
}

// CollectLeaders: an idle lone land leader goes to his theater's HQ
// region; a naval one to the capital when his theater has no gathering
// region with a docked fleet; one already there, or one whose way leads
// to a missing capital, stays.
TEST_F(AILeaders, CollectionSendsIdleLeadersHome) {
    Settings().rulStratRedeploy = 2;
    const int32_t admiral = model("Admiral", 1, false, true);
    capital(4);
    // The HQ region 1 holds foot: room for a leader.
    foot(1, 2);
    TGroup* land = leader(0, scout, "Land");
    TGroup* sea = leader(0, admiral, "Sea");
    TGroup* home = leader(1, scout, "Home");
    ASSERT_TRUE(ai().CollectLeaders(*keshan()));
    EXPECT_EQ(land->StartSubSpace, 1);
    EXPECT_EQ(sea->StartSubSpace, 4);
    EXPECT_EQ(home->StartSubSpace, 1);
    EXPECT_TRUE(logged("Ended Collect Leaders"));

    // Leaders enough at the HQ region (as many as its combat units), and
    // no capital: the next one stays where it is.
    keshan()->Capitals.Clear();
    TGroup* late = leader(0, scout, "Late");
    ASSERT_TRUE(ai().CollectLeaders(*keshan()));
    EXPECT_EQ(late->StartSubSpace, 0);
}

// The find phase reads each leader's neighbourhood from kept region sets
// and keeps each (leader, group) affinity until a leader joins the group;
// the plain loops read both anew at every look. On a generated theater
// both place the same leaders in the same stacks, with the same rolls.
TEST_F(AILeaders, KeptSetsDecideAsThePlainLoops) {
    RandomState().PreRolledIndex = -1;
    theater->CoreRegions.Add(3);
    theater->CoreRegions.Add(4);
    const auto run = [&](bool plain) {
        while (keshan()->GroupCount() > 0) {
            TGroup* g = keshan()->GetGroup(0);
            keshan()->KillGroup(g, false);
        }
        ai().ClearPathCache();
        std::mt19937 draw(17);
        int32_t named = 0;
        const auto name = [&](TUnit* u) { u->SetName("U" + std::to_string(named++)); };
        for (int i = 0; i < 14; ++i) {
            TGroup* g = group(forcestest::Keshan, static_cast<int32_t>(draw() % 5), "Host");
            const uint32_t foot = 1 + draw() % 4;
            for (uint32_t n = 0; n < foot; ++n) name(addUnit(g, quick));
            if (draw() % 2) name(addUnit(g, scout));
            keshanize(*g);
        }
        for (int i = 0; i < 12; ++i) {
            TGroup* l = leader(static_cast<int32_t>(draw() % 5), scout);
            l->Get(0)->SetActivation(static_cast<int32_t>(draw() % 2));
            name(l->Get(0));
        }
        RandomState().RandSeed = 4242;
        ai().RescanLeaderTargets = plain;
        EXPECT_TRUE(ai().CheckLeaders(*keshan(), *theater));
        std::vector<std::string> state;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            TGroup* g = keshan()->GetGroup(i);
            std::vector<std::string> units;
            for (int32_t u = 0; u < g->Count(); ++u) units.push_back(g->Get(u)->GetName());
            std::sort(units.begin(), units.end());
            std::string line =
                std::to_string(g->StartSubSpace) + ":" + std::to_string(g->HasSpecOrder(20)) +
                std::to_string(g->HasSpecOrder(21)) + ":" + std::to_string(g->Agendas.Count());
            for (const std::string& u : units) line += " " + u;
            state.push_back(line);
        }
        std::sort(state.begin(), state.end());
        return state;
    };
    const std::vector<std::string> plain = run(true);
    const std::vector<std::string> kept = run(false);
    EXPECT_EQ(plain, kept);
    // The theater gave the leaders work: some joined a stack.
    EXPECT_LT(plain.size(), 26u);
}

}  // namespace
