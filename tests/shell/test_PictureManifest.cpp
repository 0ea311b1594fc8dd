// The picture manifest: what the generator draws from it, the rows it
// refuses, and that every picture a screen or form names is in it.
#include <gtest/gtest.h>

#include <string>

#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/ModuleOverlay.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace {

uint32_t rgbAt(const scengen::TRgbaImage& img, int32_t x, int32_t y) {
    const uint8_t* p = img.At(x, y);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// Each style keeps its tiles' colours at their flat points; the letters
// and the frame differ from the fill where they are drawn.
TEST(PictureManifest, EachStyleDrawsItsTilesWithTheirColoursAtTheFlatPoints) {
    scengen::TPictureManifest m;
    std::string why;
    ASSERT_TRUE(scengen::ReadPictureManifest(
        "// a comment line\r\n"
        "A/Flat.png 20 10 1 flat 102030\r\n"
        "\r\n"
        "A/Strip.png 96 24 3 frame 800000 008000 000080  // three states\r\n"
        "A/Tile.bmp 32 32 1 marked 404040\r\n"
        "A/Word.png 80 20 1 letters 203040 F0E0D0 OK 7\r\n"
        "A/Painted.png 512 512 1 painted\r\n"
        "\"A/Picker Line.bmp\" 30 8 1 frame 506070\r\n",
        m, why))
        << why;
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[3].Text, "OK 7");
    // A quoted name keeps its blank.
    EXPECT_EQ(m[5].FileName(), "Picker Line.bmp");
    EXPECT_EQ(m[5].Width, 30);

    const scengen::TRgbaImage flat = scengen::DrawManifestPicture(m[0]);
    ASSERT_EQ(flat.Width, 20);
    EXPECT_EQ(rgbAt(flat, 0, 0), 0x102030u);
    EXPECT_EQ(rgbAt(flat, 19, 9), 0x102030u);

    const scengen::TRgbaImage strip = scengen::DrawManifestPicture(m[1]);
    ASSERT_EQ(strip.Width, 96);
    ASSERT_EQ(strip.Height, 24);
    for (int32_t t = 0; t < 3; ++t) {
        EXPECT_EQ(rgbAt(strip, m[1].FlatX(t), m[1].FlatY()), m[1].Colours[size_t(t)]) << t;
        EXPECT_NE(rgbAt(strip, t * 32, 0), m[1].Colours[size_t(t)]) << "no frame on tile " << t;
    }

    const scengen::TRgbaImage tile = scengen::DrawManifestPicture(m[2]);
    EXPECT_EQ(rgbAt(tile, 2, 2), 0x404040u);
    EXPECT_NE(rgbAt(tile, 16, 16), 0x404040u) << "the mark is missing";

    const scengen::TRgbaImage word = scengen::DrawManifestPicture(m[3]);
    EXPECT_EQ(rgbAt(word, m[3].FlatX(0), m[3].FlatY()), 0x203040u);
    int32_t letterPixels = 0;
    for (int32_t y = 0; y < word.Height; ++y)
        for (int32_t x = 0; x < word.Width; ++x) letterPixels += rgbAt(word, x, y) == 0xF0E0D0u;
    EXPECT_GT(letterPixels, 20);

    // A painted row is drawn elsewhere: the manifest makes no file of it.
    const std::vector<scengen::TMediaFile> files = scengen::ManifestPictures(m);
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[2].Bytes.substr(0, 2), "BM");
    EXPECT_EQ(files[1].Bytes.substr(1, 3), "PNG");
    EXPECT_NE(scengen::FindManifestPicture(m, "Somewhere\\WORD.PNG"), nullptr);
    EXPECT_EQ(scengen::FindManifestPicture(m, "Word.bmp"), nullptr);
}

// A transparent tile: a framed block of its colour (with letters when a
// text is given) inside a clear margin, through which the map shows.
TEST(PictureManifest, ATransparentTileIsClearAroundItsBlock) {
    scengen::TPictureManifest m;
    std::string why;
    ASSERT_TRUE(
        scengen::ReadPictureManifest("A/Town.png 96 48 2 transparent 806040 204080\n"
                                     "A/Port.png 48 48 1 transparent 2C5C8C F8F0D8 H\n",
                                     m, why))
        << why;
    const scengen::TRgbaImage town = scengen::DrawManifestPicture(m[0]);
    for (int32_t t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(town.At(t * 48, 0)[3], 0) << "the corner is not clear";
        EXPECT_EQ(town.At(t * 48 + 47, 47)[3], 0);
        EXPECT_EQ(town.At(t * 48 + 24, 24)[3], 255) << "the middle is not opaque";
        EXPECT_EQ(rgbAt(town, m[0].FlatX(t), m[0].FlatY()), m[0].Colours[size_t(t)]);
        // The block's frame lies just inside the margin.
        EXPECT_NE(rgbAt(town, m[0].FlatX(t) - 2, m[0].FlatY()), m[0].Colours[size_t(t)]);
        EXPECT_EQ(town.At(m[0].FlatX(t) - 2, m[0].FlatY())[3], 255);
    }
    const scengen::TRgbaImage port = scengen::DrawManifestPicture(m[1]);
    int32_t letterPixels = 0;
    for (int32_t y = 0; y < port.Height; ++y)
        for (int32_t x = 0; x < port.Width; ++x) letterPixels += rgbAt(port, x, y) == 0xF8F0D8u;
    EXPECT_GT(letterPixels, 10);
    EXPECT_EQ(rgbAt(port, m[1].FlatX(0), m[1].FlatY()), 0x2C5C8Cu);
}

// A clear picture shows nothing; the demo's "blank", which windows set to
// empty a picture's place (an ability slot, a flag), is one, so no white
// tile shows where a window blanked something.
TEST(PictureManifest, AClearPictureAndTheDemosBlankShowNothing) {
    scengen::TPictureManifest m;
    std::string why;
    ASSERT_TRUE(scengen::ReadPictureManifest("A/None.png 12 6 1 clear\n", m, why)) << why;
    std::string demoWhy;
    const scengen::TPictureManifest demo = orbtest::DemoPictureManifest(demoWhy);
    ASSERT_TRUE(demoWhy.empty()) << demoWhy;
    const scengen::TManifestPicture* blank = scengen::FindManifestPicture(demo, "blank.png");
    ASSERT_NE(blank, nullptr);
    for (const scengen::TManifestPicture* p :
         {static_cast<const scengen::TManifestPicture*>(&m[0]), blank}) {
        const scengen::TRgbaImage img = scengen::DrawManifestPicture(*p);
        ASSERT_EQ(img.Width, p->Width) << p->Name;
        ASSERT_EQ(img.Height, p->Height) << p->Name;
        int32_t seen = 0;
        for (int32_t y = 0; y < img.Height; ++y)
            for (int32_t x = 0; x < img.Width; ++x) seen += img.At(x, y)[3] != 0;
        EXPECT_EQ(seen, 0) << p->Name << " has pixels that show";
    }
    EXPECT_EQ(scengen::ManifestPictures(m).size(), 1u) << "a clear row is written as a file";
}

TEST(PictureManifest, RefusesABadRowNamingItsLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"A.png 10 10 1", "fewer than five columns"},
        {"A.png 10 x 1 flat 000000", "not a number"},
        {"A.png 0 10 1 flat 000000", "below 1"},
        {"A.png 10 10 3 flat 000000 000000 000000", "not a multiple"},
        {"A.png 10 10 2 flat 000000", "2 colours expected, 1 given"},
        {"A.png 10 10 1 glossy 000000", "unknown style"},
        {"A.png 10 10 1 clear FFFFFF", "text after the colours"},
        {"A.png 10 10 1 flat 00000G", "1 colours expected, 0 given"},
        {"A.png 10 10 1 flat 000000 extra", "text after the colours"},
        {"A.png 16 8 1 letters 000000 FFFFFF TOOLONG", "do not fit"},
        {"A.png 14 7 2 transparent 000000 000000", "transparent tile below 8"},
        {"A.png 16 16 1 transparent 000000 H", "2 colours expected, 1 given"},
        {"A.png 16 16 1 transparent 000000 FFFFFF TOOLONG", "do not fit"},
        {"A.png 10 10 1 flat 000000\nB/a.PNG 10 10 1 flat 000000", "given twice"},
    };
    for (const auto& c : cases) {
        scengen::TPictureManifest m;
        std::string why;
        EXPECT_FALSE(scengen::ReadPictureManifest(c.text, m, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
        EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
    }
}

// The demo's screens and forms name only pictures of its manifest, and the
// painted rows are among the generator's own files.
TEST(PictureManifest, TheDemosScreensAndFormsNameOnlyItsPictures) {
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_TRUE(why.empty()) << why;
    const std::string frontEnd = std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd";
    EXPECT_GT(orbtest::PicturesNamedByFrontEnd(frontEnd).size(), 10u);
    for (const orbtest::TNamedPicture& p : orbtest::PicturesMissingFromManifest(frontEnd, manifest))
        ADD_FAILURE() << p.File << ":" << p.Line << " names " << p.Picture << ", which Graphics/"
                      << scengen::PictureManifestFile << " lacks";
    std::vector<std::string> drawn;
    for (const scengen::TMediaFile& f : scengen::DemoMediaFiles(manifest)) drawn.push_back(f.Path);
    for (const scengen::TManifestPicture& p : manifest)
        if (p.Style == "painted") {
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), p.Name), drawn.end()) << p.Name;
        }
}

// The check sees a form's background, its width variants, a "|" field and
// a rich label's picture code; "NothingBitmap.bmp" is no picture.
TEST(PictureManifest, AFormNamingAPictureTheManifestLacksIsFound) {
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_TRUE(why.empty()) << why;
    const std::vector<orbtest::TNamedPicture> missing = orbtest::PicturesMissingFromManifest(
        orbtest::fixture("widgets/strayform/FrontEnd"), manifest);
    std::vector<std::string> names;
    for (const orbtest::TNamedPicture& p : missing) names.push_back(p.Picture);
    EXPECT_EQ(names, (std::vector<std::string>{"StrayInline.png", "StrayIcon.bmp", "StrayBack.png",
                                               "StrayWide.png"}));
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing[0].File, "StrayForm.dfm");
    EXPECT_GT(missing[0].Line, 1);
}

// Every picture the demo's game data names is a file of its Graphics folder:
// a unit's plate, a leader's portrait, a symbol, a model, an ability, a
// structure or an icon the data names but the module lacks shows nothing.
TEST(GameDataPictures, TheDemosDefinitionsNameOnlyPicturesItShips) {
    const std::string module = std::string(ORB_MODULES_DIR) + "/Zyv";
    const std::vector<orbtest::TNamedPicture> named = orbtest::PicturesNamedByGameData(module);
    EXPECT_GT(named.size(), 200u);
    for (const orbtest::TNamedPicture& p : orbtest::PicturesMissingFromGraphics(module, named))
        ADD_FAILURE() << p.File << ":" << p.Line << " names " << p.Picture
                      << ", which no file of Graphics is";
}

// The check reads a picture by its extension, a "|" field, a symbol and a
// portrait without one, the unit portrait a portrait names, and leaves out
// a comment, a template and the empty picture.
TEST(GameDataPictures, ThePicturesADefinitionNamesAreFound) {
    orbtest::TempDir module;
    module.write("GameData/Units/00_Wisp.uni",
                 "Name = Wisp Host\r\nBitmap = Units\\WispHost.png\r\n"
                 "SymbolID = Wisp\r\nPortrait = Wisp_Fen\r\n"
                 "Sprite = Units\\Wisp_\xA4.png|Units\\Glow.bmp // Units\\Noted.png\r\n"
                 "Flag = NothingBitmap.bmp\r\n");
    module.write("Graphics/Units/WispHost.png", "");
    std::vector<std::string> names;
    for (const orbtest::TNamedPicture& p : orbtest::PicturesNamedByGameData(module.path()))
        names.push_back(p.Picture);
    EXPECT_EQ(names, (std::vector<std::string>{"Units\\WispHost.png", "Wisp", "Wisp_Fen",
                                               "Unit_Fen", "Units\\Glow.bmp"}));
    names.clear();
    for (const orbtest::TNamedPicture& p : orbtest::PicturesMissingFromGraphics(
             module.path(), orbtest::PicturesNamedByGameData(module.path())))
        names.push_back(p.Picture + "@" + std::to_string(p.Line));
    EXPECT_EQ(names, (std::vector<std::string>{"Wisp@3", "Wisp_Fen@4", "Unit_Fen@4",
                                               "Units\\Glow.bmp@5"}));
}

TEST(ModuleOverlay, OptionKeysReplaceOrJoinTheModulesOwn) {
    const std::string base =
        "// the module's\r\nLanguage = 0\r\ncolToolTipNb=1|2|3|4\nFullDebug = 0\r\n";
    const std::string over = "// the fixture's\r\n  COLTOOLTIPNB = 9|9|9|9\r\nNewKey = 5\r\n";
    EXPECT_EQ(orbtest::MergeOptionText(base, over),
              "// the module's\r\nLanguage = 0\r\n  COLTOOLTIPNB = 9|9|9|9\r\nFullDebug = "
              "0\r\nNewKey = 5\r\n");
}

// The widget fixture laid over a copy of the demo: its forms join the
// front end, its option keys the settings, its pictures are drawn, and its
// forms name only pictures the two manifests hold.
TEST(ModuleOverlay, TheWidgetFixtureLaysOverTheDemo) {
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    orbtest::CopyModules(tmp.path());
    std::string why;
    ASSERT_TRUE(orbtest::LayModuleOverlay(tmp / "Zyv", orbtest::fixture("widgets/module"), why))
        << why;
    EXPECT_TRUE(fs::exists(tmp / "Zyv/FrontEnd/MarshLedger@1440.dfm"));
    EXPECT_TRUE(fs::exists(tmp / "Zyv/Settings/LocalStringsMarsh.csv"));
    std::string general;
    ASSERT_TRUE(plat::readFile(tmp / "Zyv/Settings/General.opt", general));
    EXPECT_NE(general.find("sysMenuBackTexSize"), std::string::npos) << "the module's keys stay";
    EXPECT_NE(general.find("colToolTipNb = 255|129|45|255"), std::string::npos);

    scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why), fixture;
    ASSERT_TRUE(scengen::LoadPictureManifest(
        orbtest::fixture("widgets/module/") + scengen::PictureManifestFile, fixture, why))
        << why;
    for (const scengen::TManifestPicture& p : fixture) {
        EXPECT_TRUE(fs::exists(tmp / ("Zyv/Graphics/" + p.Name))) << p.Name;
        manifest.push_back(p);
    }
    for (const orbtest::TNamedPicture& p :
         orbtest::PicturesMissingFromManifest(tmp / "Zyv/FrontEnd", manifest))
        ADD_FAILURE() << p.File << ":" << p.Line << " names " << p.Picture;
}

// The screen-file overlay takes the demo's entry forms out of the copy
// and turns the widget-set entry menus off, so the MAINMENU screen is the
// main menu of the checks laid on it.
TEST(ModuleOverlay, TheScreenFileOverlayTakesTheEntryFormsAway) {
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    orbtest::CopyModules(tmp.path());
    ASSERT_TRUE(fs::exists(tmp / "Zyv/FrontEnd/GUIMainMenu.dfm"));
    std::string why;
    ASSERT_TRUE(orbtest::LayModuleOverlay(tmp / "Zyv", orbtest::fixture("screenfile"), why)) << why;
    for (const char* form : {"GUIMainMenu", "GUINewScen", "GUILoadGame", "GUILoadReplay",
                             "GUICredits", "GUIQuitDialog"})
        EXPECT_FALSE(fs::exists(tmp / ("Zyv/FrontEnd/" + std::string(form) + ".dfm"))) << form;
    EXPECT_TRUE(fs::exists(tmp / "Zyv/FrontEnd/MainMenu.fte"));
    std::string general;
    ASSERT_TRUE(plat::readFile(tmp / "Zyv/Settings/General.opt", general));
    EXPECT_NE(general.find("inoUseNewEntryMenus = 0"), std::string::npos);
    EXPECT_EQ(general.find("inoUseNewEntryMenus = 1"), std::string::npos);
}

}  // namespace
