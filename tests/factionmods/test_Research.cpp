// A faction's research list in its saved form.
#include <gtest/gtest.h>

#include "factionmods/UResearch.h"
#include "support/TestSupport.h"

namespace {

TEST(ResearchList, ReadsWritesAndKeepsTheGoodItems) {
    orbtest::LogCapture log;
    TResearchList list(nullptr);
    // A mastered item's boost is cleared; a line of ten fields is left out
    // alone, and so is a second item of one UID.
    ASSERT_FALSE(
        list.UnSerialize("12|1|Steam engine|100|3|7|1|PH1|PH2|PH3|PH4&"
                         "13|0|Kiln|40|2|-1|1|PH1|PH2|PH3&"
                         "14|0|Loom|40|2|-1|1|PH1|PH2|PH3|PH4&"
                         "14|0|Loom again|0|2|-1|0|PH1|PH2|PH3|PH4&"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.IsMastered(12));
    EXPECT_FALSE(list.GetByUID(12)->ActiveBoost);
    EXPECT_TRUE(list.GetByUID(14)->ActiveBoost);
    EXPECT_FALSE(list.IsKnown(13));
    EXPECT_EQ(log.problems().size(), 2u);
    // A name's separators are changed where it is written.
    list.GetByUID(14)->Name = "Warp & weft|plain";
    EXPECT_EQ(list.Serialize(),
              "12|1|Steam engine|100|3|7|0|PH1|PH2|PH3|PH4&"
              "14|0|Warp _ weft_plain|40|2|-1|1|PH1|PH2|PH3|PH4&");
    EXPECT_TRUE(list.UnSerialize(""));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Get(0), nullptr);
}

}  // namespace
