#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/UGlobProcColours.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"
#include "support/TestSupport.h"

namespace {

const std::string DejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

std::string record(const std::string& face, const std::string& file, const std::string& size,
                   const std::string& bold, const std::string& italic) {
    return "{Font}\r\n" + face + "\r\n" + file + "\r\n" + size + "\r\n" + bold + "\r\n" + italic +
           "\r\n{/Font}\r\n";
}

// A module with a font file of six entries (and one malformed record) and a
// font of its own in its Fonts folder.
struct FontTable {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    std::string fontsFolder;

    FontTable() {
        fontsFolder = tmp.path() + "Fonts";
        std::filesystem::create_directories(fontsFolder);
        std::error_code ec;
        std::filesystem::copy_file(DejaVuFolder + "DejaVuSerif.ttf", fontsFolder + "/ZyvSerif.ttf",
                                   ec);
        const std::string file = tmp.write(
            "GameData/Fonts.ini",
            "// fonts of the Zyv interface\r\n" + record("DejaVu Sans", "", "10", "0", "0") +
                "{Font}\r\nBroken\r\n\r\n10\r\n0\r\n{/Font}\r\n" +
                record("Verdana", "", "10", "1", "0") +
                record("Zyv Serif", "ZyvSerif.ttf", "-10", "0", "0") +
                record("Zyv Mono", DejaVuFolder + "DejaVuSansMono.ttf", "10", "0", "0") +
                record("Zyv Escape", "../../ZyvSerif.ttf", "x", "0", "1") +
                record("DejaVu Sans", "", "20", "0", "0"));
        CreateOrbFonts(file, fontsFolder);
    }
    ~FontTable() { FreeOrbFonts(); }
    static bool realFaces() {
        return OrbFonts() && OrbFonts()->Count() > 0 && !OrbFonts()->Get(0)->FacePath().empty();
    }
};

TEST(OrbFonts, ReadsValidRecordsAndReportsMalformedOnes) {
    FontTable t;
    TOrbFonts& fonts = *OrbFonts();
    ASSERT_EQ(fonts.Count(), 6);
    EXPECT_EQ(fonts.Get(1)->FontName, "Verdana");
    EXPECT_TRUE(fonts.Get(1)->Bold);
    EXPECT_FALSE(fonts.Get(1)->Italic);
    EXPECT_EQ(fonts.Get(2)->FontSize, -10);
    EXPECT_EQ(fonts.Get(4)->FontSize, 0);  // "x"
    EXPECT_TRUE(fonts.Get(4)->Italic);
    EXPECT_TRUE(t.log.contains("TOrbFonts.Create"));
    EXPECT_TRUE(t.log.contains("Found 6 fields, expected: 7 in file:"));
    EXPECT_TRUE(t.log.contains("record: 1"));

    EXPECT_EQ(fonts.Get(6), nullptr);
    EXPECT_EQ(fonts.Get(-1), nullptr);
    EXPECT_TRUE(t.log.contains("TOrbFonts.Get"));
    EXPECT_TRUE(t.log.contains("Object index 6 too high"));

    EXPECT_EQ(GetFontSize("2"), 10);
    EXPECT_EQ(GetFontSize("5"), 20);
    EXPECT_EQ(GetFontSize("9"), 0);
    EXPECT_EQ(GetTextWidth("Zyv", "9"), 0);
}

TEST(OrbFonts, MissingFontFileGivesAnEmptyTableSilently) {
    orbtest::LogCapture log;
    TOrbFonts fonts("/nonexistent/Fonts.ini", "/nonexistent");
    EXPECT_EQ(fonts.Count(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(OrbFonts, FacesComeFromTheSystemTheModuleOrTheFallBack) {
    FontTable t;
    if (!FontTable::realFaces()) GTEST_SKIP() << "no TrueType support in this build";
    TOrbFonts& fonts = *OrbFonts();
    EXPECT_EQ(fonts.Get(0)->FacePath(), DejaVuFolder + "DejaVuSans.ttf");
    EXPECT_EQ(fonts.Get(1)->FacePath(), DejaVuFolder + "DejaVuSans-Bold.ttf");  // no Verdana
    EXPECT_EQ(fonts.Get(2)->FacePath(), t.fontsFolder + "/ZyvSerif.ttf");
    EXPECT_EQ(fonts.Get(3)->FacePath(), DejaVuFolder + "DejaVuSansMono.ttf");
    // A file name leading out of the Fonts folder is refused.
    EXPECT_EQ(fonts.Get(4)->FacePath(), DejaVuFolder + "DejaVuSans-Oblique.ttf");
}

TEST(OrbFonts, MeasuresRealText) {
    FontTable t;
    if (!FontTable::realFaces()) GTEST_SKIP() << "no TrueType support in this build";
    const int narrow = GetTextWidth("iiiiiiii", "0"), wide = GetTextWidth("WWWWWWWW", "0");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 2 * narrow);                                                    // proportional
    EXPECT_EQ(GetTextWidth("iiiiiiii", "3"), GetTextWidth("WWWWWWWW", "3"));        // mono
    EXPECT_GT(GetTextWidth("Zyv Marches", "1"), GetTextWidth("Zyv Marches", "0"));  // bold
    EXPECT_GT(GetTextWidth("Zyv Marches", "5"), GetTextWidth("Zyv Marches", "0"));  // larger
    EXPECT_EQ(GetTextWidth("", "0"), 0);
    // 8-bit text is measured as the characters it stands for.
    EXPECT_GT(GetTextWidth("\xE9\xE9\xE9", "0"), 0);
    EXPECT_EQ(GetTextWidth("\xE9", "3"), GetTextWidth("e", "3"));

    // "TextLengthCoeff" scales every width.
    const int plain = OrbFonts()->Get(0)->TextWidth("The marches of Zyv");
    Settings().TextLengthCoeff = 110;
    EXPECT_EQ(OrbFonts()->Get(0)->TextWidth("The marches of Zyv"), plain * 110 / 100);
    EXPECT_GT(OrbFonts()->Get(0)->TextHeight("Zyv"), 0);
}

TEST(OrbFonts, FitAndShortenOnARealFont) {
    FontTable t;
    if (!FontTable::realFaces()) GTEST_SKIP() << "no TrueType support in this build";
    const std::string text = "The marches of Zyv";
    const int full = GetTextWidth(text, "0");
    EXPECT_EQ(FitTextToWidth(text, "0", full + 1), text);
    EXPECT_EQ(ShortenToWidth(text, "0", full + 1), text);

    // As wide as the limit: both shorten, each to the longest front that
    // fits its rule, ending in one ".".
    const std::string fit = FitTextToWidth(text, "0", full);
    const std::string shortened = ShortenToWidth(text, "0", full);
    EXPECT_LT(GetTextWidth(fit, "0"), full);
    EXPECT_LE(GetTextWidth(shortened, "0"), full);
    EXPECT_EQ(fit.back(), '.');
    EXPECT_EQ(text.compare(0, fit.size() - 1, fit, 0, fit.size() - 1), 0);
    EXPECT_GE(GetTextWidth(text.substr(0, fit.size()) + ".", "0"), full);
    EXPECT_LE(fit.size(), shortened.size());

    const int half = full / 2;
    const std::string halfFit = FitTextToWidth(text, "0", half);
    EXPECT_LT(GetTextWidth(halfFit, "0"), half);
    EXPECT_GE(GetTextWidth(text.substr(0, halfFit.size()) + ".", "0"), half);

    // Only "." fits, then not even that.
    const int dot = GetTextWidth(".", "0");
    ASSERT_GT(dot, 0);
    EXPECT_EQ(FitTextToWidth(text, "0", dot + 1), ".");
    EXPECT_EQ(FitTextToWidth(text, "0", dot), "");
    EXPECT_EQ(ShortenToWidth(text, "0", dot), ".");
    EXPECT_EQ(ShortenToWidth(text, "0", dot - 1), "");
    EXPECT_EQ(ShortenToWidth(text, "0", 0), text);
}

TEST(OrbFonts, CodePageText) {
    EXPECT_EQ(CodePageToUtf8("Zyv"), "Zyv");
    EXPECT_EQ(CodePageToUtf8("\x80\xE9\xA7\xA4"), "\xE2\x82\xAC\xC3\xA9\xC2\xA7\xC2\xA4");
    EXPECT_EQ(CodePageToUtf8("\x81"), "\xC2\x81");
}

TEST(OrbFonts, FreeingTheTableRemovesTheService) {
    {
        FontTable t;
        EXPECT_NE(FontMetricsService().TextWidth, nullptr);
    }
    EXPECT_EQ(OrbFonts(), nullptr);
    EXPECT_EQ(FontMetricsService().TextWidth, nullptr);
    EXPECT_EQ(GetFontSize("0"), FallbackFontSize);
}

}  // namespace
