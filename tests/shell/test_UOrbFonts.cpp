#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/UGlobProcColours.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"
#include "support/TestPaths.h"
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
    EXPECT_EQ(fonts.Get(0)->FontName, "DejaVu Sans");
    // The malformed record keeps its start-up severity.
    ASSERT_EQ(t.log.problems().size(), 1u);
    EXPECT_NE(t.log.problems()[0].find("[Critical ]"), std::string::npos);
    EXPECT_TRUE(t.log.contains("TOrbFonts.Create"));
    EXPECT_TRUE(t.log.contains("Found 6 fields, expected: 7 in file:"));
    EXPECT_TRUE(t.log.contains("record: 1"));

    // A font number outside the table, as module data can name it each
    // frame: an error, once per number, and no entry.
    t.log.clear();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(fonts.Get(99), nullptr);
        EXPECT_EQ(fonts.Get(6), nullptr);
        EXPECT_EQ(fonts.Get(-1), nullptr);
    }
    const auto problems = t.log.problems();
    ASSERT_EQ(problems.size(), 3u);
    for (const std::string& line : problems) {
        EXPECT_NE(line.find("[Error    ]"), std::string::npos) << line;
        EXPECT_NE(line.find("TOrbFonts.Get"), std::string::npos) << line;
    }
    EXPECT_TRUE(t.log.contains("Object index 99 too high"));
    EXPECT_TRUE(t.log.contains("Object index 6 too high"));

    EXPECT_EQ(GetFontSize("2"), 10);
    EXPECT_EQ(GetFontSize("5"), 20);
    EXPECT_EQ(GetFontSize("9"), 0);
    EXPECT_EQ(GetTextWidth("Zyv", "9"), 0);
}

TEST(OrbFonts, BoldAndItalicAreExactlyOne) {
    orbtest::TempDir tmp;
    struct Case {
        const char* bold;
        const char* italic;
        bool isBold, isItalic;
    } cases[] = {{"1", "0", true, false},    {"1", "yes", true, false}, {"0", "1", false, true},
                 {"true", "1", false, true}, {"11", "", false, false},  {"1", "1", true, true}};
    std::string text;
    for (const Case& c : cases) text += record("DejaVu Sans", "", "10", c.bold, c.italic);
    TOrbFonts fonts(tmp.write("Fonts.ini", text), tmp.path());
    ASSERT_EQ(fonts.Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < fonts.Count(); ++i) {
        EXPECT_EQ(fonts.Get(i)->Bold, cases[i].isBold) << i;
        EXPECT_EQ(fonts.Get(i)->Italic, cases[i].isItalic) << i;
    }
}

TEST(OrbFonts, CharacterSetNamesAndStyles) {
    const std::pair<const char*, int> names[] = {{"RUSSIAN_CHARSET", 204},
                                                 {"russian_charset", 1},
                                                 {"EASTEUROPE_CHARSET", 238},
                                                 {"ANSI_CHARSET", 0},
                                                 {"OEM_CHARSET", 255},
                                                 {"RUSSIAN_CHARSET ", 1},
                                                 {"", 1},
                                                 {"DEFAULT_CHARSET", 1}};
    for (auto [name, number] : names) EXPECT_EQ(CharsetFromName(name), number) << name;

    EXPECT_EQ(FontStylesFromText("[fsBold,fsItalic]"), fsBold | fsItalic);
    EXPECT_EQ(FontStylesFromText("[fsUnderline, fsStrikeOut]"), fsUnderline | fsStrikeOut);
    EXPECT_EQ(FontStylesFromText("[fsbold]"), 0);
}

// The entries take the character set of the language, and it decides the
// code page their texts are converted from.
TEST(OrbFonts, TheLanguageDecidesTheCharacterSet) {
    const struct {
        int language;
        int charset;
        const char* utf8;  // of the bytes C8 E0
    } cases[] = {{4, 204, "\xD0\x98\xD0\xB0"},
                 {6, 238, "\xC4\x8C\xC5\x95"},
                 {1, 1, "\xC3\x88\xC3\xA0"},
                 {0, 1, "\xC3\x88\xC3\xA0"}};
    for (const auto& c : cases) {
        orbtest::FreshProcess fresh;
        Settings().Language = c.language;
        TOrbFont font;
        EXPECT_EQ(font.Charset, c.charset) << c.language;
        EXPECT_EQ(font.Utf8Text("\xC8\xE0"), c.utf8) << c.language;
        EXPECT_EQ(CodePageToUtf8("\xC8\xE0"), c.utf8) << c.language;
        // The entry's own character set wins over the running language.
        font.Charset = CharsetFromName("RUSSIAN_CHARSET");
        EXPECT_EQ(font.Utf8Text("\xC8\xE0"), "\xD0\x98\xD0\xB0");
        font.Charset = CharsetFromName("russian_charset");
        EXPECT_EQ(font.Utf8Text("\xC8\xE0"), "\xC3\x88\xC3\xA0");
    }
}

// The demo module's two font files define the font ids 0 to 8, each on a
// face this platform opens in the style asked for.
TEST(OrbFonts, TheDemoModuleFonts) {
    for (const char* file : {"Fonts.ini", "Fonts120.ini"}) {
        orbtest::FreshProcess fresh;
        orbtest::LogCapture log;
        const std::string gameData = std::string(ORB_MODULES_DIR) + "/Zyv/GameData/";
        TOrbFonts fonts(gameData + file, std::string(ORB_MODULES_DIR) + "/Zyv/Fonts");
        EXPECT_TRUE(log.problems().empty()) << file;
        ASSERT_EQ(fonts.Count(), 9) << file;
        if (fonts.Get(0)->FacePath().empty()) continue;  // no TrueType support in this build
        for (int id = 0; id < 9; ++id) {
            const TOrbFont& font = *fonts.Get(id);
            std::string stem = std::filesystem::path(font.FacePath()).stem().string();
            std::string face = font.FontName;
            std::erase(face, ' ');
            EXPECT_EQ(stem.substr(0, stem.find('-')), face) << file << " " << id;
            EXPECT_EQ(stem.find("Bold") != std::string::npos, font.Bold) << file << " " << id;
            EXPECT_EQ(stem.find("Italic") != std::string::npos, font.Italic) << file << " " << id;
        }
    }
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

TEST(OrbFonts, AWidgetsFontReplacesTheEntrysFaceAndFile) {
    FontTable t;
    if (!FontTable::realFaces()) GTEST_SKIP() << "no TrueType support in this build";
    TOrbFont& entry = *OrbFonts()->Get(2);  // the module's own serif file
    const int before = entry.TextWidth("Zyv Marches");
    EXPECT_TRUE(entry.SyncFromFont({"Verdana", 14, true, false}, OrbFonts()->InstalledFonts()));
    EXPECT_EQ(entry.FontName, "Verdana");
    EXPECT_EQ(entry.FontFile, "");
    EXPECT_EQ(entry.FontSize, 14);
    EXPECT_TRUE(entry.Bold);
    EXPECT_FALSE(entry.Italic);
    EXPECT_EQ(entry.FacePath(), DejaVuFolder + "DejaVuSans-Bold.ttf");
    EXPECT_NE(entry.TextWidth("Zyv Marches"), before);
}

// The descriptors the process holds open now.
int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Labels without a font number each make an entry of their own: a form of
// hundreds of them keeps hundreds of entries, all of a few faces, which
// are opened once and read from memory, so no entry holds a descriptor.
TEST(OrbFonts, EntriesOfOneFaceShareItAndHoldNoDescriptor) {
    FontTable t;
    if (!FontTable::realFaces()) GTEST_SKIP() << "no TrueType support in this build";
    const int descriptors = openDescriptors();
    const int first = OrbFonts()->Count();
    for (int i = 0; i < 300; ++i) {
        auto entry = std::make_unique<TOrbFont>();
        entry->Font = {"Verdana", 12 + i % 3, i % 2 == 0, false};
        entry->UpdateFromFont(OrbFonts()->InstalledFonts());
        OrbFonts()->Add(std::move(entry));
    }
    EXPECT_EQ(OrbFonts()->Count(), first + 300);
    EXPECT_LE(openDescriptors(), descriptors + 2);
    // Entries of one face, size and style measure alike; a change of any
    // of them measures apart.
    TOrbFont& a = *OrbFonts()->Get(first);
    TOrbFont& b = *OrbFonts()->Get(first + 6);
    EXPECT_EQ(a.TextWidth("Zyv Marches"), b.TextWidth("Zyv Marches"));
    EXPECT_NE(a.TextWidth("Zyv Marches"), OrbFonts()->Get(first + 1)->TextWidth("Zyv Marches"));
    EXPECT_EQ(a.FacePath(), DejaVuFolder + "DejaVuSans-Bold.ttf");
}

// A font file that is no font is said once, and DejaVu Sans draws the
// texts of its entry, which would otherwise show nothing.
TEST(OrbFonts, AFontFileThatIsNoFontIsSaidOnceAndTheFallBackDraws) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    const std::string module = orbtest::fixture("damaged/module");
    CreateOrbFonts(module + "/GameData/Fonts.ini", module + "/Fonts");
    ASSERT_EQ(OrbFonts()->Count(), 2);
    if (OrbFonts()->Get(0)->FacePath().empty()) {
        FreeOrbFonts();
        GTEST_SKIP() << "no TrueType support in this build";
    }
    EXPECT_EQ(OrbFonts()->Get(1)->FacePath(), DejaVuFolder + "DejaVuSans.ttf");
    EXPECT_GT(OrbFonts()->Get(1)->TextWidth("Tarsk"), 0);
    EXPECT_EQ(log.count("The font file cannot be read as a font; DejaVu Sans stands in:"), 1);
    EXPECT_TRUE(log.contains("ZyvGarbage.ttf"));
    FreeOrbFonts();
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
