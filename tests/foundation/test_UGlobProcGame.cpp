/*
 * Pins the small helpers of the game code: recognising and parsing draw commands, sort comparers,
 * integer arithmetic, points on a segment, text arrays, number lists and a few look-ups on the
 * platform. Nearly all of them are called directly with literal input, and the tables record the
 * rounding and the edge cases. Where a helper fills an output argument, the tests also fix whether
 * old content is kept or replaced. A log capture and a temporary folder serve the two tests that
 * need them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "support/TestSupport.h"

namespace {

TEST(GlobProcGame, DrawCommandTests) {
    // A slave command is recognised at the start of the text, while a text command is found
    // anywhere in it.
    EXPECT_TRUE(IsSlaveCommand("&Text&|a"));
    EXPECT_FALSE(IsSlaveCommand("x&Text&"));
    EXPECT_FALSE(IsSlaveCommand(""));
    EXPECT_TRUE(IsTextCommand("x&Text&"));
    EXPECT_FALSE(IsTextCommand("&text&"));  // case-sensitive
    // The closing "&" is part of the mark, so "&Texture&" does not pass for "&Text&" although it
    // begins with the same letters.
    EXPECT_FALSE(IsTextCommand("&Texture&"));
    EXPECT_TRUE(IsTextureCommand("&Texture&|img"));
    EXPECT_TRUE(IsRectangleCommand("&Rectangle&"));
    EXPECT_TRUE(IsSlavesBatchCommand("&SlavesBatch&"));
    EXPECT_TRUE(IsCooListCommand("&CooList&"));
    EXPECT_TRUE(IsSegmentListCommand("&SegmentList&"));
    EXPECT_FALSE(IsSegmentListCommand("&CooList&"));

    const std::string cmd = MapViewCommand(10, 20, -300, 400);
    EXPECT_EQ(cmd, "&CmdMapView&|10|20|-300|400");
    EXPECT_TRUE(IsMapViewCommand(cmd));
    int32_t a, b, c, d;
    ParseMapViewCommand(cmd, a, b, c, d);
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{10, 20, -300, 400}));
    ParseMapViewCommand("&CmdMapView&||7|x", a, b, c, d);  // runs merged, bad or missing -> 0
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{7, 0, 0, 0}));
}

TEST(GlobProcGame, ComparersOrderPairsAndObjects) {
    std::vector<TIntObject> v = {{2, 1}, {1, 5}, {2, 0}, {1, 3}};
    auto sorted = [&](int (*cmp)(const TIntObject&, const TIntObject&)) {
        auto w = v;
        // The comparers return a signed number, while std::sort wants a yes or no for "comes
        // before".
        std::sort(w.begin(), w.end(), [&](auto& x, auto& y) { return cmp(x, y) < 0; });
        std::vector<int32_t> out;
        for (auto& p : w) out.insert(out.end(), {p.First, p.Second});
        return out;
    };
    // Equal first numbers are ordered by the second in the same direction. The comparer has to
    // settle this itself, as std::sort gives no order to equal elements.
    EXPECT_EQ(sorted(CompareIntObjFirstAsc), (std::vector<int32_t>{1, 3, 1, 5, 2, 0, 2, 1}));
    EXPECT_EQ(sorted(CompareIntObjFirstDesc), (std::vector<int32_t>{2, 1, 2, 0, 1, 5, 1, 3}));
    EXPECT_EQ(sorted(CompareIntObjSecondAsc), (std::vector<int32_t>{2, 0, 2, 1, 1, 3, 1, 5}));
    EXPECT_EQ(sorted(CompareIntObjSecondDesc), (std::vector<int32_t>{1, 5, 1, 3, 2, 1, 2, 0}));
    EXPECT_EQ(CompareIntObjFirstAsc({1, 1}, {1, 1}), 0);
    EXPECT_LT(CompareIntObjFirstAsc({INT32_MIN, 0}, {INT32_MAX, 0}), 0);  // no overflow

    TUIDObject x, y;
    x.UID = -1;
    y.UID = 7;
    EXPECT_LT(CompareUIDs(x, y), 0);
    EXPECT_GT(CompareUIDs(y, x), 0);
    // A local type with just this one field is enough, so the comparer asks nothing else of an
    // agent.
    struct Agent {
        int32_t SortValue;
    };
    EXPECT_LT(CompareAgentsBySortValue(Agent{1}, Agent{2}), 0);
    EXPECT_EQ(CompareAgentsBySortValue(Agent{2}, Agent{2}), 0);
}

TEST(GlobProcGame, SmallArithmetic) {
    // The results fit a price that rises by one after each block of step units. For 10 with step
    // 2, two units cost 1 each and two cost 2 each, which leaves 4, enough for one at 3: five in
    // all. A zero step or an amount of zero or less gives 0.
    struct Dim {
        int32_t amount, step, result;
    } dims[] = {{10, 2, 5},
                {1, 1, 1},
                {3, 1, 2},
                {0, 5, 0},
                {5, 0, 0},
                {-3, 1, 0},
                {6, 1, 3},
                {2, 5, 2},
                {INT32_MAX, 1, 65535},
                {INT32_MAX, INT32_MAX, INT32_MAX}};
    for (const auto& d : dims)
        EXPECT_EQ(DiminishingCount(d.amount, d.step), d.result) << d.amount << "/" << d.step;

    TIntList l;
    EXPECT_EQ(FirstFreeNumber(l), 1);
    for (int32_t v : {1, 2, 4}) l.Add(v);
    EXPECT_EQ(FirstFreeNumber(l), 3);
    // Put replaces the entry at an index counted from 0: the 4 becomes 3, the list reads 1, 2, 3,
    // and 4 is the first number missing.
    l.Put(2, 3);
    EXPECT_EQ(FirstFreeNumber(l), 4);
    l.Put(0, -1);
    EXPECT_EQ(FirstFreeNumber(l), 1);

    // The second number is the share of the gap to 100 that remains: from 80 the gap is 20, half
    // of it is 10, and the result is 90.
    EXPECT_EQ(ReducePercentGap(80, 50), 90);
    EXPECT_EQ(ReducePercentGap(100, 37), 100);
    EXPECT_EQ(ReducePercentGap(0, 100), 0);
    EXPECT_EQ(ReducePercentGap(50, 33), 84);  // 33 x 50 div 100 = 16
    EXPECT_EQ(ChooseInt(true, 1, 2), 1);
    EXPECT_EQ(ChooseInt(false, 1, 2), 2);
    EXPECT_DOUBLE_EQ(MaxReal(-1.5, -2), -1.5);
    EXPECT_TRUE(IsFixedThingUID(87));
    EXPECT_FALSE(IsFixedThingUID(88));
    // Each value is preceded by a space, the first one included, and a boolean is written as a
    // word.
    EXPECT_EQ(JoinValues({"a", 12, true}), " a 12 True");
    EXPECT_EQ(JoinValues({}), "");
}

TEST(GlobProcGame, InterpolateOnSegment) {
    struct Case {
        int32_t x1, y1, x2, y2, step, steps, x, y;
    } cases[] = {
        {0, 0, 10, 10, 1, 2, 5, 5}, {3, 0, 3, 9, 1, 3, 3, 3},  // vertical
        {3, 4, 3, 4, 1, 3, 3, 4},                              // a point
        {0, 0, 10, 5, 1, 2, 4, 2},                             // y = 2.5 -> 2, x = 2 / 0.5 = 4
        {0, 0, 3, 3, 1, 2, 2, 2},                              // 1.5 -> 2 both ways
        {0, 7, 10, 7, 1, 4, 2, 7},  // horizontal: measured along x (2.5 -> 2)
        {0, 7, 10, 7, 3, 4, 8, 7},  // 7.5 -> 8
        {5, 5, 9, 9, 0, 4, 5, 5},   {5, 5, 9, 9, 4, 4, 9, 9},
        {1, 2, 9, 9, 1, 0, 1, 2},  // no steps: the start
    };
    for (const auto& c : cases) {
        // Starts from values no case expects, so an output left unwritten is noticed.
        int32_t x = -99, y = -99;
        InterpolateOnSegment(c.x1, c.y1, c.x2, c.y2, c.step, c.steps, x, y);
        EXPECT_EQ(x, c.x) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.step;
        EXPECT_EQ(y, c.y) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.step;
    }
}

TEST(GlobProcGame, PointsOfCooList) {
    TListCoo coords;
    coords.AddXYZ(0, 0, 0);
    coords.AddXYZ(10, 10, 0);
    coords.AddXYZ(5, 20, 0);
    std::vector<TPoint> p;
    PointsOfCooList(coords, 100, 200, 5, 10, 0, 100, p);
    EXPECT_EQ(p, (std::vector<TPoint>{{100, 200}, {110, 210}, {105, 220}}));
    // The offset is added before scaling and the fraction is dropped: (10 + 1) x 50 / 100 = 5.5
    // gives 5, and (5 + 1) x 50 / 100 gives 3. The points of the earlier call are replaced, not
    // added to.
    PointsOfCooList(coords, 1, 1, 5, 10, 0, 50, p);
    EXPECT_EQ(p, (std::vector<TPoint>{{0, 0}, {5, 5}, {3, 10}}));
    // Drawn in by 2 toward (5, 10); the centre's own axis stays.
    PointsOfCooList(coords, 0, 0, 5, 10, 2, 100, p);
    EXPECT_EQ(p, (std::vector<TPoint>{{2, 2}, {8, 10}, {5, 18}}));
}

TEST(GlobProcGame, TextArrays) {
    orbtest::LogCapture log;
    TStrArray a;
    // An empty array has no last entry, so the text is dropped and reported instead of making the
    // array grow.
    UGlobProc::WriteLast(a, "lost", false);
    EXPECT_TRUE(a.empty());
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.contains("Not enough memory allocated while trying to write lost"));
    GrowStrArray(a, 2);
    GrowStrArray(a, -1);
    EXPECT_EQ(a, (TStrArray{"", ""}));
    UGlobProc::WriteLast(a, "x", false);
    // With the flag set the text is added to the last entry, turning "x" into "xy".
    UGlobProc::WriteLast(a, "y", true);
    AppendToStrArray(a, "z");
    EXPECT_EQ(a, (TStrArray{"", "xy", "z"}));
}

TEST(GlobProcGame, TextToByteSetAndIntList) {
    TByteSet set;
    // Bit 1 is set beforehand and has to survive, since the numbers are added to the set. Values
    // outside 0 to 255 and fields that are not numbers are skipped, which leaves 1, 3, 7 and 255.
    set.set(1);
    TextToByteSet("3|300|-1|7||x|255|256", set);
    EXPECT_EQ(set.count(), 4u);
    EXPECT_TRUE(set.test(1) && set.test(3) && set.test(7) && set.test(255));

    TIntList l;
    EXPECT_TRUE(TextToIntList("4|-2|", l, NoValue, '|'));
    EXPECT_EQ(std::vector<int32_t>(l.begin(), l.end()), (std::vector<int32_t>{4, -2}));
    l.Clear();
    // A bad field does not stop the parsing: NoValue holds its place, and the false result reports
    // it.
    EXPECT_FALSE(TextToIntList("4|x|5", l, NoValue, '|'));
    EXPECT_EQ(std::vector<int32_t>(l.begin(), l.end()), (std::vector<int32_t>{4, NoValue, 5}));
    l.Clear();
    // With a default every field converts; runs merge, so "1;;2" gives 1, 2
    // and a third field that reads as the default.
    EXPECT_TRUE(TextToIntList("1;;2", l, 9, ';'));
    EXPECT_EQ(std::vector<int32_t>(l.begin(), l.end()), (std::vector<int32_t>{1, 2, 9}));
}

TEST(GlobProcGame, PlatformLookUps) {
    orbtest::TempDir dir;
    std::string f = dir.write("game.hst", "x");
    std::string text = FileDateText(f);
    // Nineteen characters fit a date and a time to the second; the length is asserted first
    // because the next lines index into the text.
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[4], '/');
    EXPECT_EQ(text[13], ':');
    EXPECT_EQ(FileDateText(dir / "missing.hst"), "");
    EXPECT_FALSE(GetSpecialFolderPath(CSIDL_PERSONAL).empty());
    EXPECT_NE(GetSpecialFolderPath(CSIDL_PERSONAL).back(), '/');
    EXPECT_EQ(GetSpecialFolderPath(12345), "");
    EXPECT_FALSE(RunningUnderDebugger());
}

}  // namespace
