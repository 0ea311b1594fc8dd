/*
 * Pins the exact results of the colour, text tag, percentage and font width helpers. A colour goes
 * from text to a packed number and back, and the same text form then turns up inside the tags.
 * Most helpers are driven by tables of cases, while the tooltip tags and the text widths also
 * depend on shared settings and a shared font metrics service. The tooltip test therefore resets
 * the settings before it reads defaults, and FakeFonts installs a small font table for one test
 * and removes it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/UGlobProcColours.h"
#include "platform/Global.h"
#include "settings/USettings.h"

namespace {

TEST(Colours, TextFormsRoundTrip) {
    const uint32_t parchment = MakeColor(244, 226, 171, 255);
    // Red sits in the lowest byte and alpha in the highest, so 244, 226, 171, 255 pack to
    // 0xFFABE2F4, which is 4289454836.
    EXPECT_EQ(parchment, 4289454836u);
    EXPECT_EQ(ColorToText(parchment), "244|226|171|255");
    EXPECT_EQ(ParseColor("255|255|255|255"), 0xFFFFFFFFu);
    EXPECT_EQ(ColorToText(ParseColor("255|255|255|255")), "255|255|255|255");

    uint8_t r, g, b, a;
    SplitColor(ParseColor("114|172|086|255"), r, g, b, a);
    EXPECT_EQ(r, 114);
    EXPECT_EQ(g, 172);
    EXPECT_EQ(b, 86);
    EXPECT_EQ(a, 255);
    // Leading zeros do not survive the packed value: 086 comes back as 86, so two different texts
    // can stand for one colour.
    EXPECT_EQ(ColorToText(ParseColor("114|172|086|255")), "114|172|86|255");

    // The result is compared as text so that a failure shows the four channels. A value of -1 ends
    // as 255 for the same reason that 256 ends as 0: the low eight bits are kept.
    const struct {
        const char* text;
        const char* parsed;
    } cases[] = {
        {"256|1|2|3", "0|1|2|3"},        // lowest 8 bits
        {"255||0|255", "255|0|255|0"},   // runs merged: three fields
        {"10|20", "10|20|0|0"},          // missing fields
        {"x|20|y|30", "0|20|0|30"},      // not numbers
        {" 1 | 2 | 3 | 4 ", "1|2|3|4"},  // trimmed
        {"-1|0|0|0", "255|0|0|0"},      {"", "0|0|0|0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorToText(ParseColor(c.text)), c.parsed) << c.text;
    EXPECT_TRUE(SameColor(ParseColor("1|2|3|4"), MakeColor(1, 2, 3, 4)));
    EXPECT_FALSE(SameColor(ParseColor("1|2|3|4"), MakeColor(1, 2, 3, 5)));
}

TEST(Colours, AlphaCapAndDeviceOrder) {
    // The cap can lower alpha but not raise it: 255 drops to 128, 100 stays, and a negative cap
    // acts as 0.
    EXPECT_EQ(ColorToText(CapAlpha(MakeColor(1, 2, 3, 255), 128)), "1|2|3|128");
    EXPECT_EQ(ColorToText(CapAlpha(MakeColor(1, 2, 3, 100), 128)), "1|2|3|100");
    EXPECT_EQ(ColorToText(CapAlpha(MakeColor(1, 2, 3, 100), -5)), "1|2|3|0");
    // Device order runs alpha, red, green, blue from the highest byte down, so red and blue trade
    // places compared with MakeColor.
    EXPECT_EQ(MakeDeviceColor(0x11, 0x22, 0x33, 0x44), 0x44112233u);
    EXPECT_EQ(MakeDeviceColor(255, 0, 0, 255), 0xFFFF0000u);
}

TEST(TextTags, AreBuiltExactly) {
    const uint32_t red = MakeColor(255, 0, 0, 255), black = MakeColor(0, 0, 0, 255);
    EXPECT_EQ(ColorTag(MakeColor(114, 172, 86, 255)), "@color=114|172|86|255@");
    // The given text goes into the tag unchanged, so 086 keeps its zero here, unlike a tag built
    // from a packed colour.
    EXPECT_EQ(ColorTextTag("114|172|086|255"), "@color=114|172|086|255@");
    EXPECT_EQ(ColorizeText("Zyv", red, black), "@color=255|0|0|255@Zyv@color=0|0|0|255@");
    // The first match alone is wrapped, and the search is case-sensitive. An empty search text
    // matches at the very start, which leaves an empty pair of tags before "abc".
    EXPECT_EQ(HighlightText("the river Zyv and Zyv", "Zyv", red, black),
              "the river @color=255|0|0|255@Zyv@color=0|0|0|255@ and Zyv");
    EXPECT_EQ(HighlightText("the river", "zyv", red, black), "the river");
    EXPECT_EQ(HighlightText("abc", "", red, black), "@color=255|0|0|255@@color=0|0|0|255@abc");
    EXPECT_EQ(ShadowText("one two", "two"), "one @shadow=on@two@shadow=off@");
    EXPECT_EQ(EmbossText("one two", "one"), "@Emboss=on@one@Emboss=off@ two");
    EXPECT_EQ(FontText("a b", "b", "4", "0"), "a @FontID=4@b@FontID=0@");
    EXPECT_EQ(ShadowText("one", "two"), "one");

    // Brings back the default tooltip colours, which the next two expectations rely on.
    plat::GlobalSlot<TSettings>().reset();
    EXPECT_EQ(ToolTipColorTag(), "@color=244|226|171|255@");
    EXPECT_EQ(ToolTipNumberColorTag(), "@color=255|129|45|255@");
    Settings().colToolTip = MakeColor(1, 2, 3, 4);
    EXPECT_EQ(ToolTipColorTag(), "@color=1|2|3|4@");
}

TEST(Percentages, PulseIsATriangleWave) {
    // The wave peaks at half the period, cut to a whole number: for 25 the half is 12, so 6 gives
    // 50 and 12 gives 100. Negative counters give 0, and periods of 1, 0 and -9 give 100.
    const struct {
        int32_t counter, period, expected;
    } cases[] = {{0, 100, 0},         {25, 100, 50}, {50, 100, 100}, {75, 100, 50}, {100, 100, 0},
                 {12, 25, 100},       {0, 25, 0},    {6, 25, 50},    {-25, 100, 0}, {150, 100, 100},
                 {INT32_MIN, 100, 0}, {7, 1, 100},   {7, 0, 100},    {7, -9, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(PulsePercent(c.counter, c.period), c.expected) << c.counter << "/" << c.period;
}

TEST(Percentages, CompoundRoundsHalvesToEvenAndStaysInRange) {
    // 50 percent three times is 12.5, which goes to the even 12. A count of zero or less gives
    // 100, and growth past the integer range stops at INT32_MAX.
    const struct {
        int32_t percent, n, expected;
    } cases[] = {{50, 2, 25},
                 {90, 3, 73},
                 {50, 0, 100},
                 {50, -3, 100},
                 {50, 3, 12},
                 {150, 1, 150},
                 {100, INT32_MAX, 100},
                 {50, INT32_MAX, 0},
                 {-100, 3, -100},
                 {-100, 4, 100},
                 {-100, INT32_MAX, -100},
                 {200, INT32_MAX, INT32_MAX},
                 {-200, 5, -3200}};
    for (const auto& c : cases)
        EXPECT_EQ(CompoundPercent(c.percent, c.n), c.expected) << c.percent << "^" << c.n;
}

// A font table of three fonts, each character as wide as the font number
// plus one, "." of font 0 as wide as 3.
bool fakeSize(int32_t index, int32_t& size) {
    if (index < 0 || index > 2) return false;
    // Font 1 reports a negative size, so GetFontSize has to drop the sign to return 12.
    size = index == 1 ? -12 : 8;
    return true;
}
bool fakeWidth(int32_t index, const std::string& text, int32_t& width) {
    if (index < 0 || index > 2) return false;
    width = 0;
    for (char c : text) width += c == '.' && index == 0 ? 3 : index + 1;
    return true;
}

struct FakeFonts {
    FakeFonts() {
        FontMetricsService().FontSize = fakeSize;
        FontMetricsService().TextWidth = fakeWidth;
    }
    // Removes the fake table again; the estimate test below needs a service without one.
    ~FakeFonts() { plat::GlobalSlot<TFontMetricsService>().reset(); }
};

TEST(FontMetrics, FontNumbersAndSizes) {
    FakeFonts fonts;
    EXPECT_EQ(GetTextWidth("abcd", "1"), 8);
    EXPECT_EQ(GetTextWidth("abcd", "x"), 4);   // not a number: font 0
    EXPECT_EQ(GetTextWidth("abcd", "$1"), 4);  // a number, but not a plain one: font 0
    EXPECT_EQ(GetTextWidth("abcd", "7"), 0);   // the table lacks it
    EXPECT_EQ(GetFontSize("1"), 12);
    EXPECT_EQ(GetFontSize("2"), 8);
    EXPECT_EQ(GetFontSize("-1"), 0);
}

TEST(FontMetrics, FitAndShortenToWidth) {
    FakeFonts fonts;
    // FitTextToWidth wants a result narrower than the limit, while ShortenToWidth also accepts one
    // exactly as wide. At 5, "ab." measures 1 + 1 + 3 = 5, so the second keeps it and the first
    // falls back to "a.".
    const struct {
        const char* text;
        int32_t width;
        const char* fit;
        const char* shortened;
    } cases[] = {
        {"abcdef", 7, "abcdef", "abcdef"},  // narrower: unchanged
        {"abcdef", 6, "ab.", "abc."},       // as wide: shortened ("abc." is 6)
        {"abcdef", 5, "a.", "ab."},
        {"abcdef", 4, ".", "a."},
        {"abcdef", 3, "", "."},       // "." alone is 3 wide
        {"abcdef", 1, "", ""},        // not even "." fits
        {"abcdef", 0, "", "abcdef"},  // 0: no limit for ShortenToWidth
        {"", 0, "", ""},
        {"abcdef", -5, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitTextToWidth(c.text, "0", c.width), c.fit) << c.text << " " << c.width;
        EXPECT_EQ(ShortenToWidth(c.text, "0", c.width), c.shortened) << c.text << " " << c.width;
    }
}

TEST(FontMetrics, WithoutAFontTableTheEstimateStandsIn) {
    EXPECT_EQ(GetTextWidth("abcd", "3"), 4 * FallbackCharWidth);
    EXPECT_EQ(GetFontSize("3"), FallbackFontSize);
    // The coefficient is a percentage, so 150 makes the estimate half as wide again.
    Settings().TextLengthCoeff = 150;
    EXPECT_EQ(GetTextWidth("abcd", "0"), 4 * FallbackCharWidth * 3 / 2);
}

}  // namespace
