// Shared game records.
#include <gtest/gtest.h>

#include "foundation/UGlobClasses.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

TEST(BattleBonus, ModifiedByFactorsAndAddendsOnly) {
    TBattleBonusAbiDesc b;
    EXPECT_FALSE(b.IsModified());
    b.SourceIndex = 3;
    // Any non-null pointer would do. Neither the source index nor the source pointer makes a bonus
    // count as modified.
    b.Source = &b;
    EXPECT_FALSE(b.IsModified());
    b.Add3 = 1;
    EXPECT_TRUE(b.IsModified());
    // Reset clears the addend and also puts the source index back to -1.
    b.Reset();
    EXPECT_FALSE(b.IsModified());
    EXPECT_EQ(b.SourceIndex, -1);
    b.Factor5 = 99;
    EXPECT_TRUE(b.IsModified());
}

TEST(SupplyInfos, FindCreatesOnRequest) {
    TSupplyInfos infos;
    // Without the create flag a failed search leaves the list empty.
    EXPECT_EQ(infos.Find(5, false), nullptr);
    EXPECT_EQ(infos.Count(), 0);
    TSupplyInfo* i = infos.Find(5, true);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->UID, 5);
    EXPECT_EQ(i->Extra, -1);
    EXPECT_EQ(i->Members.Count(), 0);
    // Asking again gives the existing record, not a second one with the same UID.
    EXPECT_EQ(infos.Find(5, true), i);
    EXPECT_EQ(infos.Count(), 1);
    EXPECT_THROW(infos.Get(1), std::out_of_range);
}

TEST(RegionLinks, FindAnswersTheFirstLink) {
    TRegionLinks links;
    TRegionLink* first = links.AddLink(12);
    // AddLink does not look for an existing link, so there are now two for 12. `first` is used
    // again afterwards, so records must keep their address while the list grows.
    links.AddLink(12)->CrossingTerrain = 4;
    EXPECT_EQ(links.Find(12), first);
    EXPECT_EQ(first->CrossingTerrain, -1);
    EXPECT_EQ(links.Find(13), nullptr);
    EXPECT_EQ(links.Get(1)->CrossingTerrain, 4);
}

TEST(RenderInfos, ViewRectangleAndScrolling) {
    orbtest::LogCapture log;
    TRenderInfos r;
    r.Width = 800;
    r.Height = 600;
    EXPECT_EQ(r.GetViewRect(), (TViewRect{1000, 1000, 1800, 1600}));
    r.Zoom = 200;
    EXPECT_EQ(r.GetViewRect(), (TViewRect{1000, 1000, 1400, 1300}));
    r.Zoom = 300;
    // The view is the window size times 100 / Zoom, rounded down: 80000 / 300 = 266 and 60000 /
    // 300 = 200, both added to the origin at 1000.
    EXPECT_EQ(r.GetViewRect(), (TViewRect{1000, 1000, 1266, 1200}));

    EXPECT_FALSE(r.IsPointOutside(1266, 1200));  // edges count as inside
    EXPECT_TRUE(r.IsPointOutside(1267, 1100));
    EXPECT_TRUE(r.IsPointOutside(999, 1100));
    EXPECT_FALSE(r.IsRectOutside(1200, 1100, 1300, 1250));
    // Unlike a point, a rectangle that only shares the edge at 1266 counts as outside.
    EXPECT_TRUE(r.IsRectOutside(1266, 1100, 1300, 1150));  // only touches
    EXPECT_TRUE(r.IsRectOutside(900, 900, 1000, 1000));
    EXPECT_TRUE(r.IsRectOutside(1100, 1100, 1100, 1150));  // empty rectangle

    r.Zoom = 100;
    r.ScrollSpeed = 3;
    // The step is raised to ScrollSpeed when it is smaller. Passing false adds ScrollIncrease to
    // that minimum, and a larger step such as 50 is kept.
    EXPECT_EQ(r.ScrollStep(1, true), 3);
    EXPECT_EQ(r.ScrollStep(1, false), 3 + Settings().ScrollIncrease);
    EXPECT_EQ(r.ScrollStep(50, false), 50);
    r.Zoom = 200;
    // A step of 0 gives a distance that shrinks with the zoom: 50 * 100 / 200 = 25.
    EXPECT_EQ(r.ScrollStep(0, true), 25);
    r.Zoom = 0;  // never divides by zero
    EXPECT_EQ(r.ScrollStep(0, true), 50);
    // A zoom of 0 is treated like 100, so the right edge is 1000 + 800 again.
    EXPECT_EQ(r.GetViewRect().Right, 1800);

    r.HoverThingUID = 4;
    r.ZoomChanged = 1;
    r.WheelDelta = 9;
    r.NewFrame();
    EXPECT_EQ(r.HoverThingUID, -1);
    EXPECT_EQ(r.HoverSlaveUID, -1);
    EXPECT_EQ(r.ZoomChanged, 0);
    EXPECT_EQ(r.WheelDelta, 0);
}

TEST(LossList, OutOfRangeGivesTheFirstRecord) {
    orbtest::LogCapture log;
    TLossList losses;
    // With no records there is nothing to fall back on, so the answer is null, and the logged
    // highest index is -1.
    EXPECT_EQ(losses.Get(0), nullptr);
    EXPECT_TRUE(log.contains("TLossList.Get TLossList Index out of range (Index/MaxIndex): 0 -1"));
    losses.Add(std::make_unique<TLoss>(1000005, "First Army", 17, 3, 4));
    losses.Add(std::make_unique<TLoss>(1000006, "Second Army", 18, 3, 0));
    EXPECT_EQ(losses.Get(1)->GroupName, "Second Army");
    // Cleared so that the critical line checked below can only come from the next call.
    log.clear();
    // Two records make 1 the last index. The call logs the problem and hands back record 0, so a
    // caller gets a usable but different record.
    TLoss* l = losses.Get(2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GroupUID, 1000005);
    EXPECT_TRUE(log.contains("[Critical ]"));
    EXPECT_TRUE(l->IsCause4());
    EXPECT_FALSE(l->IsCause0());
    EXPECT_EQ(l->LostCount, 0);
    EXPECT_TRUE(losses.Get(1)->IsCause0());
}

TEST(GenericRecords, SizesAndCounters) {
    TListGen list;
    // The sizes are for Strs, Ints, Int64s and Ptrs in that order. The result is the index of the
    // new record.
    EXPECT_EQ(list.AddNew(3, 1, 0, 2), 0);
    TClassGen* g = list.Get(0);
    EXPECT_EQ(g->Strs.size(), 3u);
    EXPECT_EQ(g->Ints.size(), 1u);
    EXPECT_EQ(g->Int64s.size(), 0u);
    EXPECT_EQ(g->Ptrs.size(), 2u);
    EXPECT_EQ(g->Ptrs[1], nullptr);
    // Negative sizes must count as zero; converted directly to size_t they would become huge.
    TClassGen negative(-1, -5, 0, 0);
    EXPECT_TRUE(negative.Strs.empty());
    EXPECT_THROW(list.Get(1), std::out_of_range);

    TRempls r;
    EXPECT_TRUE(r.IsEmpty());
    // Sets only the last counter, so IsEmpty has to look through the whole array.
    r.Counts[199] = 1;
    EXPECT_FALSE(r.IsEmpty());

    TCICAbiMods m;
    EXPECT_EQ(m.TheaterUID, -1);
    EXPECT_EQ(m.Mods[39], 0);
}

}  // namespace
