/*
 * Checks how text becomes lines, how a line becomes coloured runs, and how both end up as drawn
 * elements. The first test feeds strings through a small helper and compares whole line lists. The
 * later ones call the run splitter directly, then build blocks in a local list and read back the
 * slaves, whose order follows the runs or the lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

// Wraps one string as a single-entry list and drops the number mode result, which the
// line-breaking cases do not look at.
std::vector<std::string> lines(const std::string& text, int32_t max) {
    bool numberMode = false;
    return TextBlockLines({text}, max, numberMode);
}

TEST(TextBlock, LinesBreakAfterBlanksAndPunctuationNearTheMaximum) {
    const std::string plain(100, 'a');
    std::string blankAt75 = plain;
    blankAt75[74] = ' ';
    std::string blankAt30 = plain;
    blankAt30[29] = ' ';
    struct Case {
        const char* what;
        std::string text;
        int32_t max;
        std::vector<std::string> out;
    };
    // A break character stays at the end of its line: the blank at index 74 gives a first line of
    // 75 characters. With maximum 6, "Hold, " fills the line exactly, the second blank is trimmed
    // from the rest, and "the ford" breaks back to "the ". In new cases, do not put a hex digit
    // straight after \xA7, since the escape would swallow it.
    const std::vector<Case> cases = {
        {"no break character: whole", plain, 80, {plain}},
        {"blank at 75", blankAt75, 80, {plain.substr(0, 74) + " ", plain.substr(75)}},
        {"blank far before the maximum: cut at 60",
         blankAt30,
         80,
         {blankAt30.substr(0, 60), blankAt30.substr(60)}},
        {"an empty line between two is one blank",
         "North\xA7\xA7South",
         80,
         {"North", " ", "South"}},
        {"nothing after the last sign adds no line", "One\xA7", 80, {"One"}},
        {"maximum 1 keeps lines whole", "ab cd ef", 1, {"ab cd ef"}},
        {"maximum 10, positions below 1 never tried",
         "aaaa bbbb cccc dddd",
         10,
         {"aaaa bbbb ", "cccc dddd"}},
        {"maximum 10 searches down to the first position",
         "a bbbbbbbbbbbbbbbbbbbb",
         10,
         {"a ", "bbbbbbbbbbbbbbbbbbbb"}},
        {"punctuation counts, the rest trimmed", "Hold,  the ford", 6, {"Hold, ", "the ", "ford"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.max), c.out) << c.what;
    EXPECT_FALSE(CanBreakAfter("abc"));
    EXPECT_TRUE(CanBreakAfter("a?"));
}

TEST(TextBlock, NumberModeDrawsMarkedNumbersInTheirOwnColour) {
    bool numberMode = false;
    TextBlockLines({"Tax", "paid @12 of 7"}, 80, numberMode);
    EXPECT_TRUE(numberMode);
    // The @ is dropped from the text and only sets Marked, while the decimal point stays inside
    // its number.
    const std::vector<TTextRun> runs = TextBlockRuns("paid @12 of 7.5");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].Text, "paid ");
    EXPECT_EQ(runs[1].Text, "12");
    EXPECT_TRUE(runs[1].Marked);
    EXPECT_EQ(runs[2].Text, " of ");
    EXPECT_EQ(runs[3].Text, "7.5");
    EXPECT_FALSE(runs[3].Marked);
    // A number at the very start is run 0, with no empty run before it.
    EXPECT_TRUE(TextBlockRuns("@3 men")[0].Number);

    TListThings things("t");
    // The alpha of 99 is there to be recognised: the marked number must take red, green and blue
    // from the settings but keep this alpha, so the alpha split out below goes unused.
    const uint32_t colour = MakeColor(10, 20, 30, 99);
    const TTextBlock block = AddTextBlock(things, {"paid @12 of 7"}, 5, 6, 120, "0", colour, 80,
                                          false, false, false, false);
    ASSERT_NE(block.Element, nullptr);
    EXPECT_EQ(block.Lines, 1);
    ASSERT_EQ(block.Element->Slaves.Count(), 4);
    uint8_t r, g, b, a;
    SplitColor(Settings().colToolTipNb, r, g, b, a);
    const TSlaveThing* marked = block.Element->Slaves.Get(1);
    EXPECT_EQ(marked->S[0], "12");
    EXPECT_EQ((std::vector<int32_t>{marked->P[0], marked->P[1], marked->P[2], marked->P[3]}),
              (std::vector<int32_t>{r, g, b, 99}));
    // Slave 3 is the unmarked 7, which keeps the block's own red.
    EXPECT_EQ(block.Element->Slaves.Get(3)->P[0], 10);
}

TEST(TextBlock, LinesAreStackedAndAligned) {
    TListThings things("t");
    // Without a font table the size is the fall-back's: lines 10 + 3 apart.
    const TTextBlock block = AddTextBlock(things, {"one\xA7two", "three"}, 0, 0, 120, "0",
                                          ThingOpaqueBlack, 80, true, true, false, false);
    EXPECT_EQ(block.Lines, 3);
    ASSERT_EQ(block.Element->Slaves.Count(), 3);
    // The two strings give three lines with one slave each, at Y 0, 13 and 26.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block.Element->Slaves.Get(i)->Y, i * (FallbackFontSize + 3));
    EXPECT_EQ(block.Element->GetUID(), -1);
    EXPECT_EQ(block.Element->Z, 120);
}

}  // namespace
