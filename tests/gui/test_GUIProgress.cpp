// The progress ring: its layout from the form, its step from the computer
// players' progress or the day of the turn.
#include <gtest/gtest.h>

#include "gui/GuiWorld.h"
#include "gui/UGUIProgress.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "widgets/UOrbMainForm.h"

namespace {

using guitest::GuiWorld;

TEST(GUIProgress, TheRingStepsWithTheProgressThenWithTheDays) {
    GuiWorld w;
    TGUIProgress ring;
    ring.StartLeft = 40;
    ring.StepWidth = 32;
    ring.StepCount = 12;
    struct Case {
        int32_t progress, day, left;
    } cases[] = {
        {0, 0, 40},   {50, 0, 232}, {100, 0, 424}, {250, 0, 424},  // past 100 % the ring stops
        {-1, 7, 264},  // no computer player computing: the days
        {-1, -1, 40},  // the pre-turn phases (day -1) hold the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " % day " << c.day);
        EXPECT_EQ(40 + ring.RingStep(c.progress, c.day) * 32, c.left);
    }
    // 1/24 of the 12 steps is half a step: halves go to the even step.
    EXPECT_EQ(ring.RingStep(4, 0), 0);
    EXPECT_EQ(ring.RingStep(13, 0), 2);
}

TEST(GUIProgress, TheFormGivesTheLayoutAndUpdateMovesTheRing) {
    GuiWorld w;
    TGUIProgress demo;
    ASSERT_NE(demo.Ring, nullptr);
    EXPECT_EQ(demo.StartLeft, 10);
    EXPECT_EQ(demo.RingTop, 4);
    EXPECT_EQ(demo.StepWidth, 32);
    EXPECT_EQ(demo.StepCount, 12);

    w.sim->Progress = -1;
    HostOf(*w.sim).Day = 7;
    demo.Update();
    EXPECT_TRUE(demo.Initialised);
    EXPECT_EQ(demo.Ring->Left, 10 + 7 * 32);
    EXPECT_EQ(demo.Ring->Top, 4);
    w.sim->Progress = 50;
    demo.Update();
    EXPECT_EQ(demo.Ring->Left, 10 + 6 * 32);

    // No step count, or none that reads: one step.
    for (const char* value : {"0", "many", ""}) {
        demo.Form->StorageVal[2] = value;
        EXPECT_EQ(TGUIProgress().StepCount, 1) << value;
    }
}

}  // namespace
