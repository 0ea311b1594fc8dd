/*
 * Checks the point, segment and triangle lists and the angle helpers against fixed numbers worked
 * out by hand. Text becomes points, points become segments or plain 2D points, and the results are
 * read back as text or coordinates. Removing duplicate segments needs a string list that the
 * caller owns and passes to successive Assign calls, so what the first call records decides what
 * the second one skips. The trigonometry tests share no state and work in degrees, with 0 pointing
 * towards smaller x and 90 towards larger y.
 */
#include <gtest/gtest.h>

#include "foundation/UGeometry.h"
#include "foundation/UTrigo.h"
#include "support/TestSupport.h"

namespace {

// Puts "&" after each point, the same separator that ListFromText reads, so one string comparison
// covers count, order and coordinates.
std::string listText(const TListCoo& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += list.Get(i)->ToText() + "&";
    return out;
}

TEST(Coo, TextFormRoundTripsAndReadsLeniently) {
    EXPECT_EQ(TCoo(12, -5, 0).ToText(), "12|-5|0|");
    struct Case {
        const char* text;
        int32_t x, y, z;
    } cases[] = {
        {"4|5", 4, 5, 0},    {"", 0, 0, 0},         {"7||8|9|", 7, 8, 9},
        {"x|2|3|", 0, 2, 3}, {"1|2|3|4|", 1, 2, 3}, {"-2147483648|0|1|", INT32_MIN, 0, 1},
    };
    // Reading never fails: missing fields and non-numbers give 0, a run of bars counts as one, and
    // fields after the third are dropped. "7||8|9|" therefore gives 7, 8, 9 and not 7, 0, 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TCoo coo(std::string(c.text));
        EXPECT_EQ(coo.X, c.x);
        EXPECT_EQ(coo.Y, c.y);
        EXPECT_EQ(coo.Z, c.z);
        TCoo back(coo.ToText());
        EXPECT_EQ(back.ToText(), coo.ToText());
    }
}

TEST(Coo, ListFromTextScalesWithHalvesToEven) {
    TListCoo list;
    TCoo::ListFromText("3|4|5|", &list, 150, true);
    ASSERT_EQ(list.Count(), 1);
    // The scale is a percentage. Plain rounding up of halves would give 5 for the first value; 7.5
    // goes to 8 under both rules, so 4.5 is the case that tells them apart.
    EXPECT_EQ(list.Get(0)->ToText(), "4|6|8|");  // 4.5 -> 4, 6, 7.5 -> 8

    // Items are appended unless clear; runs of "&" count as one.
    TCoo::ListFromText("1|2|3|&&-1|x|2|", &list, 100, false);
    EXPECT_EQ(listText(list), "4|6|8|&1|2|3|&-1|0|2|&");
    TCoo::ListFromText("9|9|9|", &list, 100, true);
    EXPECT_EQ(listText(list), "9|9|9|&");
    TCoo::ListFromText("-3|-5|1|", &list, 50, true);  // -1.5 -> -2, -2.5 -> -2
    // The last value is 0.5, which goes to the even 0.
    EXPECT_EQ(listText(list), "-2|-2|0|&");
    TCoo::ListFromText("1|1|1|", nullptr, 100, true);  // no list: nothing read, no crash
}

TEST(Coo, FromTriplesStopsAtTheIncompleteTriple) {
    TListCoo list;
    list.FromTriples("1|2|3|4|5", 100);
    // Five numbers hold one whole triple, so 4 and 5 are dropped rather than padded with a zero.
    EXPECT_EQ(listText(list), "1|2|3|&");
    list.FromTriples("10||20|30|a|b|c|", 50);  // runs merged; non-numbers give 0
    // The earlier 1|2|3 is gone: FromTriples replaces the contents, and does so for empty text
    // too, as the next check shows.
    EXPECT_EQ(listText(list), "5|10|15|&0|0|0|&");
    TListCoo empty;
    empty.AddXYZ(1, 1, 1);
    empty.FromTriples("", 100);
    EXPECT_EQ(empty.Count(), 0);

    TListCoo copy;
    copy.AddXYZ(0, 0, 0);
    copy.CopyFrom(list, false);
    EXPECT_EQ(copy.Count(), 3);
    // Clearing the target first would also empty the source here, so a self-copy has to be caught
    // before the clear.
    copy.CopyFrom(copy, true);  // onto itself: kept as it was
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Get(3), nullptr);
    EXPECT_EQ(copy.Get(-1), nullptr);
}

TEST(Coo, SegmentsAndPointsOfAList) {
    TListCoo list;
    TSegments segments;
    list.AddXYZ(1, 2, 3);
    // A single point has no partner, yet the call still reports success with an empty result.
    ASSERT_TRUE(list.ToSegments(segments, true));
    EXPECT_EQ(segments.Count(), 0);
    list.AddXYZ(4, 5, 6);
    ASSERT_TRUE(list.ToSegments(segments, true));
    // The flag closes the outline: the second segment runs from the last point (4, 5, 6) back to
    // the first (1, 2, 3).
    ASSERT_EQ(segments.Count(), 2);
    EXPECT_FLOAT_EQ(segments.Get(0)->X1, 1);
    EXPECT_FLOAT_EQ(segments.Get(0)->Z2, 6);
    EXPECT_FLOAT_EQ(segments.Get(1)->X1, 4);
    EXPECT_FLOAT_EQ(segments.Get(1)->Y2, 2);
    EXPECT_EQ(segments.Get(1)->Color, 0xFFFFFFFFu);
    EXPECT_TRUE(segments.Get(1)->Image.empty());
    list.AddXYZ(7, 8, 9);
    list.ToSegments(segments, false);
    // Left open, three points give two segments. The two from the call before were replaced,
    // otherwise the count would be 4.
    EXPECT_EQ(segments.Count(), 2);

    std::vector<TPoint> points;
    ASSERT_TRUE(list.ToPointArray(points));
    EXPECT_EQ(points, (std::vector<TPoint>{{1, 2}, {4, 5}, {7, 8}}));
}

TEST(Segments, AssignDropsSegmentsSeenInEitherDirection) {
    TSegments a, b, out;
    a.Add(std::make_unique<TSegment>(TPoint3F{0, 0, 0}, TPoint3F{10, 0, 0}));
    a.Add(std::make_unique<TSegment>(TPoint3F{10, 0, 0}, TPoint3F{10, 10, 0}));
    b.Add(std::make_unique<TSegment>(TPoint3F{10, 10, 0}, TPoint3F{10, 0, 0}));  // a[1] reversed
    b.Add(std::make_unique<TSegment>(TPoint3F{0.5f, 2, 0}, TPoint3F{3, 4, 0}));
    b.Get(1)->Image = "Border.png";
    b.Get(1)->Color = 0x80112233u;

    plat::TStringList seen;
    out.Assign(a, &seen, true, true);
    // The same seen list goes in again, so b's first segment is recognised as a[1] although its
    // ends are swapped. Two from a plus one from b make three.
    out.Assign(b, &seen, false, true);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_FLOAT_EQ(out.Get(2)->X1, 0.5f);
    EXPECT_EQ(out.Get(2)->Image, "Border.png");
    EXPECT_EQ(out.Get(2)->Color, 0x80112233u);

    // Without removal every segment is copied.
    out.Assign(b, nullptr, false, false);
    // Three were held and both of b's are appended, the reversed duplicate included.
    EXPECT_EQ(out.Count(), 5);
}

TEST(Segments, AssignKeepsSegmentsWhoseJoinedDigitsCoincide) {
    // (1, 23, 0) and (12, 3, 0) both read "1230" when the coordinates are
    // written side by side; they are different borders.
    TSegments src, out;
    src.Add(std::make_unique<TSegment>(TPoint3F{1, 23, 0}, TPoint3F{5, 5, 0}));
    src.Add(std::make_unique<TSegment>(TPoint3F{12, 3, 0}, TPoint3F{5, 5, 0}));
    plat::TStringList seen;
    out.Assign(src, &seen, true, true);
    EXPECT_EQ(out.Count(), 2);
}

TEST(Segments, AssignWithoutListWhileRemovingLogsAndCopiesNothing) {
    orbtest::LogCapture log;
    TSegments src, out;
    src.Add(std::make_unique<TSegment>(TPoint3F{1, 2, 0}, TPoint3F{3, 4, 0}));
    // An item is put in beforehand to show that the target is still cleared when the copy itself
    // is refused.
    out.Add(std::make_unique<TSegment>());
    out.Assign(src, nullptr, true, true);
    EXPECT_EQ(out.Count(), 0);
    EXPECT_TRUE(log.contains("[Critical ]"));
    EXPECT_TRUE(log.contains("An external stringlist must be provided when removing duplicates"));
}

TEST(Segments, MoveAndScaleTouchesXAndYOnly) {
    TSegments segs;
    segs.Add(std::make_unique<TSegment>(TPoint3F{10, 20, 5}, TPoint3F{-10, 0, 7}));
    // The offset is added before the percentage is applied: x is (10 + 5) * 100%, then in the next
    // call (15 + 5) * 50% = 10. Scaling first would give 12.5 there.
    segs.MoveAndScale(5, -5, 100);
    EXPECT_FLOAT_EQ(segs.Get(0)->X1, 15);
    EXPECT_FLOAT_EQ(segs.Get(0)->Y1, 15);
    EXPECT_FLOAT_EQ(segs.Get(0)->Z1, 5);
    segs.MoveAndScale(5, 5, 50);
    EXPECT_FLOAT_EQ(segs.Get(0)->X1, 10);
    EXPECT_FLOAT_EQ(segs.Get(0)->Y1, 10);
    EXPECT_FLOAT_EQ(segs.Get(0)->X2, 0);  // (-10 + 5 + 5) / 2
    EXPECT_FLOAT_EQ(segs.Get(0)->Z2, 7);

    TTriangles tris, copy;
    auto t = std::make_unique<TTriangle>();
    *t = TTriangle{1, 2, 3, 4, 5, 6, 7, 8, 9};
    tris.Add(std::move(t));
    copy.CopyFrom(tris, true);
    copy.CopyFrom(tris, false);
    ASSERT_EQ(copy.Count(), 2);
    copy.MoveAndScale(1, 1, 200);
    EXPECT_FLOAT_EQ(copy.Get(1)->X1, 4);
    // (8 + 1) * 200% = 18, while Z3 stays at 9.
    EXPECT_FLOAT_EQ(copy.Get(1)->Y3, 18);
    EXPECT_FLOAT_EQ(copy.Get(1)->Z3, 9);
    EXPECT_FLOAT_EQ(tris.Get(0)->X1, 1);  // the source is untouched
}

TEST(Trigo, AnglesBetweenPoints) {
    struct Case {
        int32_t x1, y1, x2, y2;
        float angle;
    } cases[] = {
        {0, 0, 1, 1, 135},
        {0, 0, -1, 1, 45},
        {0, 0, 1, -1, 225},
        {0, 0, -1, -1, 315},
        {5, 5, 5, 5, 0},
        {0, 0, 0, 7, 90},
        {0, 0, 0, -7, 270},
        {0, 0, 7, 0, 180},
        {0, 0, -7, 0, 0},
        {0, 0, 2, 2000, 90.057296f},
        {INT32_MIN, 0, INT32_MAX, 1, 180},  // far apart: no wrapped differences
    };
    // Equal points have no direction and give 0. In the last case the x difference is 4294967295,
    // which would wrap to -1 in 32 bits and turn the answer from 180 into 45.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
        EXPECT_NEAR(AngleBetween(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-4);
    }
    // The angle is 180 and half a turn more makes 360, which has to come back as 0.
    EXPECT_FLOAT_EQ(OppositeAngle(0, 0, 1, 0), 0);
    EXPECT_FLOAT_EQ(OppositeAngle(0, 0, -1, 1), 225);
}

TEST(Trigo, NormalizeDirectionsAndMoves) {
    // The range includes 0 but not 360, so a full turn in either direction ends at 0.
    struct Norm {
        float in, out;
    } norms[] = {{720, 0}, {-90, 270}, {359.5f, 359.5f}, {359, 359}, {360, 0}, {-720, 0}};
    for (const auto& n : norms) {
        float a = n.in;
        NormalizeAngle(a);
        EXPECT_FLOAT_EQ(a, n.out) << n.in;
    }
    float huge = 3.0e30f;  // would never leave the loop one turn at a time
    NormalizeAngle(huge);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);

    struct Dir {
        int32_t angle, code;
    } dirs[] = {{22, 0},  {23, 1},  {67, 1},  {68, 2}, {180, 4},
                {337, 7}, {338, 0}, {359, 0}, {-5, 0}, {400, 0}};
    // Sectors are 45 degrees wide and centred on multiples of 45, so code 0 covers 338 to 22
    // across the wrap. Angles outside 0 to 359 are not normalised: 400 gives 0, although 40 would
    // give 1.
    for (const auto& d : dirs) EXPECT_EQ(AngleToDirection(d.angle), d.code) << d.angle;
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(DirectionToAngle(code), code * 45);
        EXPECT_EQ(AngleToDirection(DirectionToAngle(code)), code);
    }
    EXPECT_EQ(DirectionToAngle(8), 0);
    EXPECT_EQ(DirectionToAngle(-1), 0);
    // 129 keeps its low seven bits, 1, hence 45. By the same reading -1 becomes 127, which is no
    // direction and gives 0.
    EXPECT_EQ(DirectionToAngle(129), 45);  // read as a 7-bit value

    float x = 10, y = 10;
    MovePoint(x, y, 5, 90);  // 90 points down the map in angles, but sin moves y up
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, 5, 1e-5);
    EXPECT_NEAR(DegToRad(180), 3.14159265f, 1e-6);
    EXPECT_NEAR(RadToDeg(3.14159265f), 180, 1e-4);
    EXPECT_DOUBLE_EQ(Distance(0, 0, 3, -4), 5);
}

TEST(Trigo, PointInPolygonByCrossings) {
    std::vector<TPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInPolygon(square, {5, 5}));
    // Left and bottom edges count as inside, right and top ones do not, so a point on the border
    // shared by two neighbouring squares belongs to one of them.
    EXPECT_FALSE(PointInPolygon(square, {10, 5}));
    EXPECT_TRUE(PointInPolygon(square, {0, 5}));
    EXPECT_TRUE(PointInPolygon(square, {5, 0}));    // bottom edge belongs in
    EXPECT_FALSE(PointInPolygon(square, {5, 10}));  // top edge does not
    EXPECT_FALSE(PointInPolygon(square, {-1, 5}));
    // Fewer than three points enclose nothing, even for a point lying on the line between them.
    EXPECT_FALSE(PointInPolygon({{0, 0}, {10, 10}}, {5, 5}));
    EXPECT_FALSE(PointInPolygon({}, {0, 0}));
    // A concave outline: the notch is outside.
    std::vector<TPoint> u = {{0, 0},   {30, 0},  {30, 30}, {20, 30},
                             {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    EXPECT_TRUE(PointInPolygon(u, {5, 20}));
    // A ray to the right crosses the outline at x = 20 and x = 30, an even number, so the point is
    // outside. From (5, 20) it crosses three times and from (25, 20) once.
    EXPECT_FALSE(PointInPolygon(u, {15, 20}));
    EXPECT_TRUE(PointInPolygon(u, {25, 20}));
}

}  // namespace
