// Questions asked of a faction's groups in a region, and the group's small
// accessors.
#include "MoveWorld.h"

using namespace forcestest;

namespace {

class GroupQueries : public MoveWorld {
protected:
    TRegion* record(int32_t region) { return faction(Orvali)->Regions.Fetch(region, false); }
};

}  // namespace

TEST_F(GroupQueries, PosturesMovesAndEntrenchment) {
    TGroup* a = group(Orvali, 0, "A");
    addUnit(a, quick);
    TGroup* b = group(Orvali, 0, "B");
    addUnit(b, slow);
    TRegion* here = record(0);
    ASSERT_NE(here, nullptr);
    a->Posture = 0;
    b->Posture = 2;
    EXPECT_TRUE(here->HasOffensiveLandGroup());
    EXPECT_FALSE(here->HasDefensiveLandGroup());
    a->InStructure = 1;  // inside, it no longer counts
    EXPECT_FALSE(here->HasOffensiveLandGroup());
    a->InStructure = 0;

    EXPECT_EQ(here->GetMostEntrenchedGroup(false), nullptr);  // none above 0
    a->Trench = 2;
    b->Trench = 3;
    EXPECT_EQ(here->GetMostEntrenchedGroup(false), b);
    b->InStructure = 1;
    EXPECT_EQ(here->GetMostEntrenchedGroup(true), b);
    a->Trench = 3;
    EXPECT_EQ(here->GetMostEntrenchedGroup(false), a);  // the first on ties
    EXPECT_NE(here->GetLongestRangeGroup(false), nullptr);
    EXPECT_EQ(record(0)->GetLongestRangeGroup(true), b);

    // Moving on by land is not being put ashore.
    ASSERT_TRUE(order(a, 1));
    EXPECT_FALSE(here->HasGroupMovingTo(1));
    EXPECT_FALSE(here->HasAirUnits());
    EXPECT_FALSE(here->HasAirbase());
}

TEST_F(GroupQueries, LockKindTagPreviousRegionAndExtraction) {
    TGroup* g = group(Orvali, 0, "A");
    TUnit* u = addUnit(g, quick);
    addUnit(g, slow);
    EXPECT_FALSE(g->IsLocked());
    g->SetLocked(true);
    EXPECT_TRUE(g->IsLocked());
    EXPECT_EQ(g->Locked, 1);
    g->UpdateKindTag();
    EXPECT_EQ(g->KindTag, "#Kind#0#Kind#");
    EXPECT_EQ(g->GetPrevRegion(), nullptr);
    g->PrevSubSpace = 0;
    EXPECT_EQ(g->GetPrevRegion(), record(0));

    std::unique_ptr<TUnit> out = g->ExtractUnit(u);
    ASSERT_EQ(out.get(), u);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(u->Count(), 1);  // whole, not freed
    EXPECT_EQ(g->ExtractUnit(u), nullptr);
}

// A group taking another's move: posture, destination and a path searched
// from its own region; only the move orders it may use, and the reserved
// text.
TEST_F(GroupQueries, CopyingAnotherGroupsMove) {
    TGroup* lead = group(Orvali, 0, "Lead");
    addUnit(lead, quick);
    ASSERT_TRUE(order(lead, 3));
    lead->SetPosture(0);
    lead->SetSpecOrder(13, true, false);
    lead->SetSpecOrder(12, true, false);  // a bombardment it has no range for
    lead->SetSpecOrder(1, true, false);   // not a move order
    lead->ReservedText = "follow";
    lead->EndX = 321;
    TGroup* follower = group(Orvali, 1, "Follower");
    addUnit(follower, slow);
    follower->CopyMoveOrdersFrom(*lead);
    EXPECT_EQ(follower->Posture, 0);
    EXPECT_EQ(follower->EndSubSpace, 3);
    EXPECT_EQ(follower->EndX, 321);
    EXPECT_EQ(follower->ReservedText, "follow");
    EXPECT_TRUE(follower->HasSpecOrder(13));
    EXPECT_FALSE(follower->HasSpecOrder(12));
    EXPECT_FALSE(follower->HasSpecOrder(1));
    ASSERT_GT(follower->Path.Count(), 0);
    EXPECT_EQ(follower->Path.Items(follower->Path.Count() - 1), 3);
    EXPECT_EQ(follower->Path.IndexOf(0), -1);  // not the leader's path
    EXPECT_TRUE(follower->IsMoving());
}
