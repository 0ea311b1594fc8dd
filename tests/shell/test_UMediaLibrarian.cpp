// The image catalogue over a Graphics tree written by the demo media
// generator (plus a few broken files of each test's own): the scan and its
// settings, look-ups, frame choice, width classes, picking from the pixel
// mask, the texture purge, and drawing read back from SDL's offscreen
// display with the software renderer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/UFrontEndVars.h"
#include "foundation/UGeometry.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "platform/front/PngDecode.h"
#include "platform/front/Window.h"
#include "scengen/DemoMedia.h"
#include "settings/USettings.h"
#include "shell/OffscreenScreen.h"
#include "shell/UMediaLibrarian.h"
#include "support/TestSupport.h"

namespace {

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A Graphics folder with the demo's catalogue pictures.
struct CatalogueTree {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    std::filesystem::path graphics;
    explicit CatalogueTree(bool withNothing = true) {
        graphics = std::filesystem::path(std::string(tmp / "Graphics"));
        for (const scengen::TMediaFile& f : scengen::CataloguePictures())
            if (withNothing || f.Path != "NothingBitmap.bmp")
                writeBytes(graphics / f.Path, f.Bytes);
    }
    std::string Folder() const { return graphics.string(); }
    // A 16 x 16 opaque picture with a settings file of the given lines.
    void AddPicture(const std::string& rel, const std::string& settings) {
        scengen::TRgbaImage img(16, 16);
        for (size_t i = 3; i < img.Pixels.size(); i += 4) img.Pixels[i] = 255;
        writeBytes(graphics / (rel + ".png"), scengen::EncodePng(img));
        if (!settings.empty()) writeBytes(graphics / (rel + ".ini"), settings);
    }
    int Count(const std::string& text) const { return log.count(text); }
};

TEST(MediaLibrarian, ScanReadsEachPicturesSettings) {
    CatalogueTree t;
    t.AddPicture("Odd/Faces", "Facing = 3\r\n");
    t.AddPicture("Odd/Hasty", "Pace = 500\r\nFrame = 2\r\n");
    t.AddPicture("Odd/Idle", "Pace = 0\r\n");
    t.AddPicture("Odd/NoFrames", "Frame = 0\r\n");
    t.AddPicture("Odd/HeightOnly", "TileHeight = 8\r\nFacing = 4\r\n");
    t.AddPicture("Odd/Plain", "");
    writeBytes(t.graphics / "Odd/Orphan.ini", "Frame = 3\r\n");
    std::filesystem::create_symlink(t.graphics / "Odd/Nowhere.png", t.graphics / "Odd/Gone.png");
    // A link back to the top of the tree is listed once, not forever.
    std::filesystem::create_directory_symlink(t.graphics, t.graphics / "Odd/Loop");
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());

    struct Case {
        const char* id;
        int32_t frames, facing, pace, solidity, offX, offY, tileW, tileH;
        bool animated, fixed;
    };
    const Case cases[] = {
        {"banner", 4, 1, 50, 31, -16, -28, 0, 0, true, false},
        {"rider", 1, 8, 100, 31, 0, 0, 0, 0, false, false},
        {"tiles", 1, 1, 100, 31, 0, 0, 32, 32, false, true},
        {"marker", 1, 1, 100, 100, -16, -32, 0, 0, true, false},
        {"faces", 1, 1, 100, 31, 0, 0, 0, 0, true, false},
        {"hasty", 2, 1, 100, 31, 0, 0, 0, 0, true, false},
        {"idle", 1, 1, 1, 31, 0, 0, 0, 0, true, false},
        {"noframes", 1, 1, 100, 31, 0, 0, 0, 0, true, false},
        {"heightonly", 1, 1, 100, 31, 0, 0, 8, 8, true, true},
        // Without a settings file: the defaults, not animated.
        {"plain", 1, 1, 100, 31, 0, 0, 0, 0, false, false},
        {"seal", 1, 1, 100, 31, 0, 0, 0, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        const TMediaInfo* i = m.GetMediaInfo(k.id, true);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->Frames, k.frames);
        EXPECT_EQ(i->Facing, k.facing);
        EXPECT_EQ(i->Pace, k.pace);
        EXPECT_EQ(i->Solidity, k.solidity);
        EXPECT_EQ(i->OffSetX, k.offX);
        EXPECT_EQ(i->OffSetY, k.offY);
        EXPECT_EQ(i->TileWidth, k.tileW);
        EXPECT_EQ(i->TileHeight, k.tileH);
        EXPECT_EQ(i->Animated, k.animated);
        EXPECT_EQ(i->FixedTiles, k.fixed);
    }
    // The PNG is listed first and kept; the BMP of the same name is not.
    EXPECT_TRUE(m.GetMediaInfo("seal", true)->FileName.ends_with("seal.png"));
    EXPECT_EQ(t.Count("seal, ExImage ignored"), 1);
    EXPECT_EQ(t.Count("faces has a wrong number of faces: 3"), 1);
    EXPECT_EQ(t.Count("noframes has a wrong number of frames: 0"), 1);
    EXPECT_EQ(t.Count("gone.png , image ignored"), 1);
    EXPECT_EQ(m.GetMediaInfo("gone", true), nullptr);
    EXPECT_EQ(m.GetMediaInfo("orphan", true), nullptr);
    EXPECT_EQ(t.Count("Finished loading images in"), 1);
    // Sorted by ImageID for GetItem.
    for (int i = 1; i < m.Count(); ++i) EXPECT_LT(m.GetItem(i - 1)->ImageID, m.GetItem(i)->ImageID);
    EXPECT_EQ(m.GetItem(m.Count()), nullptr);
}

TEST(MediaLibrarian, LookUpsCutSuffixAndExtensionAndFallBackOnce) {
    CatalogueTree t;
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());
    const TMediaInfo* tiles = m.GetMediaInfo("tiles", true);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(m.GetMediaInfo("Tiles.PNG|3"), tiles);
    EXPECT_EQ(m.FastFind("TILES.bmp"), tiles);
    // A definition's picture named with its folder is found by its file name.
    EXPECT_EQ(m.GetMediaInfo("Map\\Tiles.png", true), tiles);
    EXPECT_EQ(m.GetMediaInfo("a.b/tiles|2", true), tiles);
    const TMediaInfo* nothing = m.GetMediaInfo("NothingBitmap.bmp", true);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(m.GetMediaInfo(""), nothing);
    // A missing name: none when silent, else the empty picture, reported
    // the first time only, also when other names came between.
    EXPECT_EQ(m.GetMediaInfo("Griffin", true), nullptr);
    EXPECT_EQ(m.GetMediaInfo("Griffin"), nothing);
    EXPECT_EQ(m.GetMediaInfo("tiles"), tiles);
    EXPECT_EQ(m.GetMediaInfo("griffin.png"), nothing);
    EXPECT_EQ(m.GetMediaInfo("Griffin", true), nullptr);
    EXPECT_EQ(t.Count("Unable to find MediaInfo for image: "), 1);
    int32_t x = 1, y = 1;
    m.GetOffset("marker.png", x, y);
    EXPECT_EQ(x, -16);
    EXPECT_EQ(y, -32);
    m.GetOffset("griffin", x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(MediaLibrarian, TileSizesFollowFramesFacingAndFixedTiles) {
    CatalogueTree t;
    t.AddPicture("Broken", "");
    writeBytes(t.graphics / "Broken.png", "\x89PNG not really");
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());
    struct Case {
        const char* name;
        int32_t w, h;
    };
    const Case cases[] = {
        {"banner", 32, 32},  {"rider", 32, 32},
        {"tiles|6", 32, 32}, {"Interface\\LineSupport112.bmp", 112, 14},
        {"road", 32, 8},     {"griffin", 8, 8},  // the empty picture's
        {"broken", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(m.GetImageWidth(k.name), k.w);
        EXPECT_EQ(m.GetImageHeight(k.name), k.h);
    }
    // A file that does not decode is reported once, not read again.
    EXPECT_EQ(m.GetImageWidth("broken"), 0);
    EXPECT_EQ(t.Count("Unable to get the texture"), 1);
}

TEST(MediaLibrarian, DecoderTakesOnlyPngAndBmpOfSaneSize) {
    orbtest::FreshProcess fresh;
    scengen::TRgbaImage img(40, 30);
    const std::string png = scengen::EncodePng(img), bmp = scengen::EncodeBmp(img);
    std::string giantPng = png;
    giantPng.replace(16, 4, std::string("\x00\x01\x86\xA0", 4));  // 100000 wide
    std::string giantBmp = bmp;
    giantBmp.replace(22, 4, std::string("\x60\x79\xFE\xFF", 4));  // -100000 high
    struct Case {
        const char* name;
        std::string bytes;
        int32_t maxSide;
        bool decodes;
    };
    const Case cases[] = {
        {"png", png, 0, true},
        {"bmp", bmp, 0, true},
        {"png within the limit", png, 40, true},
        {"png above the renderer's limit", png, 32, false},
        {"png header of a giant", giantPng, 0, false},
        {"bmp header of a giant", giantBmp, 0, false},
        {"truncated png", png.substr(0, 60), 0, false},
        {"truncated bmp", bmp.substr(0, 100), 0, false},
        {"another format", "GIF89a" + std::string(40, '\0'), 0, false},
        {"empty", "", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SDL_Surface* s = DecodePicture(k.bytes, k.maxSide);
        EXPECT_EQ(s != nullptr, k.decodes);
        if (s) {
            EXPECT_EQ(s->w, 40);
            EXPECT_EQ(s->h, 30);
            SDL_FreeSurface(s);
        }
    }
}

TEST(MediaLibrarian, FrameIndexPlaysFramesAndPicksDirectionRows) {
    TMediaInfo i(nullptr, "x");
    struct Case {
        int32_t frames, facing, pace;
        bool animated;
        int32_t counter, direction, expected;
    };
    const Case cases[] = {
        {4, 1, 50, true, 0, 0, 0},  {4, 1, 50, true, 2, 0, 1},   {4, 1, 50, true, 7, 0, 3},
        {4, 1, 50, true, 8, 0, 0},  {4, 1, 50, true, 9, 5, 0},   {4, 1, 100, false, 3, 0, 0},
        {2, 4, 100, true, 1, 0, 1}, {2, 4, 100, true, 1, 3, 3},  {2, 4, 100, true, 0, 7, 6},
        {1, 8, 100, true, 5, 3, 3}, {3, 8, 100, true, 4, 7, 22}, {4, 1, 50, true, -3, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.frames << "/" << k.facing << "/" << k.counter << "/" << k.direction);
        i.Frames = k.frames;
        i.Facing = k.facing;
        i.Pace = k.pace;
        i.Animated = k.animated;
        EXPECT_EQ(TMediaLibrarian::FrameIndex(i, k.counter, k.direction), k.expected);
    }
}

TEST(MediaLibrarian, WidthVariantIsTheLargestClassNotAbove) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1024},    {900, 1024},  {1151, 1024},
                                                 {1152, 1152}, {1300, 1280}, {1439, 1280},
                                                 {1440, 1440}, {1600, 1600}, {5000, 1600}};
    for (auto [width, expected] : cases)
        EXPECT_EQ(TMediaLibrarian::WidthVariant(width), expected) << width;
}

TEST(MediaLibrarian, PickingAnswersFromThePixelMask) {
    CatalogueTree t;
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());
    struct Case {
        const char* name;
        int32_t x, y, counter, direction;
        bool transparent;
    };
    const Case cases[] = {
        {"marker", 16, 20, 0, 0, false},  // alpha 255
        {"marker", 5, 5, 0, 0, true},     // alpha 60, below Solidity 100
        {"marker", 13, 13, 0, 0, true},   // opaque magenta
        {"marker", 1, 1, 0, 0, true},     // alpha 0
        {"marker", 32, 10, 0, 0, true},   // outside the picture
        {"marker", -1, 10, 0, 0, true},
        {"griffin", 1, 1, 0, 0, true},  // missing
        {"InvalidBitmap.bmp", 0, 0, 0, 0, false},
        {"Seal.BMP", 0, 0, 0, 0, false},  // BMP names are solid everywhere
        {"seal", 0, 0, 0, 0, true},       // the PNG: magenta corner
        {"seal", 12, 12, 0, 0, false},
        // Outside the tile though inside the sheet.
        {"tiles|1", 33, 5, 0, 0, true},
        {"tiles|1", 31, 5, 0, 0, false},
        // The banner's cloth is at x 4..29, y 2..17 of each frame; its
        // pole and the space below are drawn or empty alike in every frame.
        {"banner", 10, 25, 2, 0, true},
        {"banner", 2, 25, 6, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.name << " " << k.x << "," << k.y);
        EXPECT_EQ(m.IsTransparentAt(k.name, k.x, k.y, k.counter, k.direction), k.transparent);
    }
}

TEST(MediaLibrarian, PurgeDropsTexturesByIdleTimeWhileMemoryIsShort) {
    CatalogueTree t;
    uint32_t now = 1000000;
    plat::SetTickSource([&] { return now; });
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());
    bool memoryShort = false;
    m.SetMemoryProbe([&] { return memoryShort; });
    auto loaded = [&](const char* id) { return m.GetMediaInfo(id, true)->IsLoaded(); };
    m.GetImage("banner");  // used at 0 s
    now += 45000;
    m.GetImage("rider");  // at 45 s
    now += 25000;
    m.GetImage("tiles");  // at 70 s
    now += 15000;         // 85 s: idle 85, 40 and 15 s
    m.PurgeTextures();
    EXPECT_FALSE(loaded("banner"));
    EXPECT_TRUE(loaded("rider"));
    memoryShort = true;
    m.GetImage("banner");
    m.PurgeTextures();
    // Memory stays short: down to half the idle time, never what was just used.
    EXPECT_FALSE(loaded("rider"));
    EXPECT_TRUE(loaded("tiles"));
    EXPECT_TRUE(loaded("banner"));
    now += 21000;
    m.GetImage("road");  // a load checks memory and purges
    EXPECT_FALSE(loaded("tiles"));
    EXPECT_FALSE(loaded("banner"));
    EXPECT_TRUE(loaded("road"));
    plat::SetTickSource(nullptr);
}

TEST(MediaLibrarian, EmptyPictureStandsInWhenTheModuleLacksIt) {
    CatalogueTree t(false);
    TMediaLibrarian m(nullptr, 0xFF00FF, t.Folder());
    EXPECT_EQ(t.Count("an empty picture stands in"), 1);
    const TMediaInfo* info = m.GetMediaInfo("griffin");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ImageID, "nothingbitmap");
    EXPECT_EQ(m.GetImageWidth("griffin"), 1);
    EXPECT_TRUE(m.IsTransparentAt("griffin", 0, 0, 0, 0));
    m.Draw("griffin", 0, 0, ClrWhite, 0, 0, 100, false);
}

// The engine's look-ups answer from the catalogue once it is made, and 0
// (unknown) without one, as in background hosting.
TEST(MediaLibrarian, EngineLookUpsAreInstalledWithTheCatalogue) {
    CatalogueTree t;
    EXPECT_EQ(GetImageWidth("Map\\Tiles.png"), 0);
    CreateMediaLibrarian(nullptr, t.Folder());
    EXPECT_EQ(GetImageWidth("Map\\Tiles.png"), 32);
    EXPECT_EQ(GetImageHeight("Interface\\LineSupport320.bmp"), 14);
    EXPECT_NE(GetMediaInfo("Rider", true), nullptr);
    EXPECT_EQ(GetMediaInfo("griffin", true), nullptr);
    FreeMediaLibrarian();
    EXPECT_EQ(GetImageWidth("Map\\Tiles.png"), 0);
    EXPECT_EQ(MediaLibrarian(), nullptr);
}

// The game object's plate numbers are the catalogue's, kept once looked up
// and looked up again under another catalogue, whose numbers differ.
TEST(MediaLibrarian, TheGamesPlateNumbersFollowTheCatalogue) {
    CatalogueTree t;
    t.AddPicture("Interface/Plates/Plate_40", "");
    t.AddPicture("Interface/Plates/Plate_60", "");
    TGameSim& game = CreateGameSim();
    EXPECT_EQ(game.GetPlateImageIndex(30), -1);  // no catalogue
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, t.Folder());
    const int32_t forty = game.GetPlateImageIndex(30);
    ASSERT_GE(forty, 0);
    EXPECT_EQ(media->GetItem(forty)->ImageID, "plate_40");
    EXPECT_EQ(media->GetItem(game.GetPlateImageIndex(50))->ImageID, "plate_60");
    EXPECT_EQ(game.GetPlateImageIndex(200), -1);  // no such plate
    // Another catalogue, one more picture listed before the plates.
    FreeMediaLibrarian();
    t.AddPicture("Interface/Plates/Plate_100", "");
    t.AddPicture("Interface/Plates/A_Before", "");
    media = CreateMediaLibrarian(nullptr, t.Folder());
    const int32_t moved = game.GetPlateImageIndex(30);
    ASSERT_GE(moved, 0);
    EXPECT_NE(moved, forty);
    EXPECT_EQ(media->GetItem(moved)->ImageID, "plate_40");
    EXPECT_EQ(media->GetItem(game.GetPlateImageIndex(90))->ImageID, "plate_100");
    FreeMediaLibrarian();
    FreeGameSim();
}

// ---- Drawing on the offscreen display ------------------------------------------------

constexpr int32_t ScreenW = 200, ScreenH = 160;

struct CatalogueScreen : CatalogueTree {
    plat::front::TWindow window;
    std::unique_ptr<TMediaLibrarian> m;
    bool up = false;
    CatalogueScreen() {
        up = orbtest::OpenOffscreen(window, ScreenW, ScreenH);
        if (!up) return;
        m = std::make_unique<TMediaLibrarian>(window.Renderer(), 0xFF00FF, Folder());
        SDL_SetRenderDrawColor(window.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window.Renderer());
    }
    ~CatalogueScreen() {
        m.reset();
        orbtest::CloseOffscreen(window);
    }
    // 0xRRGGBB at (x, y).
    uint32_t At(int32_t x, int32_t y) { return orbtest::PixelAt(window, x, y); }
};

TEST(MediaLibrarianDraw, DrawPicksTileFrameAndDirectionAndScales) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    s.m->Draw("tiles|5", 0, 0, ClrWhite, 0, 0, 100, false);
    s.m->Draw("banner", 40, 0, ClrWhite, 5, 0, 100, false);  // frame 5 * 50 div 100 = 2
    s.m->Draw("rider", 80, 0, ClrWhite, 0, 3, 100, false);
    s.m->Draw("tiles|2", 120, 0, ClrWhite, 0, 0, 200, false);
    s.m->Draw("NothingBitmap.bmp", 0, 100, ClrWhite, 0, 0, 100, false);
    EXPECT_EQ(s.At(2, 2), scengen::TileColour(5));
    EXPECT_EQ(s.At(31, 31), scengen::TileColour(5));
    EXPECT_EQ(s.At(32, 2), 0u);
    EXPECT_EQ(s.At(40 + 25, 4), scengen::BannerFrameColour(2));
    EXPECT_EQ(s.At(80 + 2, 2), scengen::RiderRowColour(3));
    EXPECT_EQ(s.At(80 + 2, 33), 0u);
    EXPECT_EQ(s.At(120 + 2, 2), scengen::TileColour(2));
    EXPECT_EQ(s.At(120 + 62, 62), scengen::TileColour(2));
    EXPECT_EQ(s.At(120 + 66, 2), 0u);
    // The colour key is transparent.
    EXPECT_EQ(s.At(3, 103), 0u);
}

TEST(MediaLibrarianDraw, ColourTintsAndBrightnessDims) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    const uint32_t tile0 = scengen::TileColour(0);  // 0x50A040
    s.m->Draw("tiles|0", 0, 0, MakeColor(255, 128, 0, 255), 0, 0, 100, false);
    Settings().BrigthnessLevel = -50;
    s.m->Draw("tiles|0", 40, 0, ClrWhite, 0, 0, 100, false);
    Settings().BrigthnessLevel = 0;
    s.m->Draw("tiles|0", 80, 0, MakeColor(255, 255, 255, 0), 0, 0, 100, false);  // alpha 0
    const uint32_t r = tile0 >> 16, g = (tile0 >> 8) & 0xFF;
    const uint32_t tinted = s.At(2, 2);
    EXPECT_EQ(tinted >> 16, r);
    EXPECT_NEAR(double((tinted >> 8) & 0xFF), g * 128.0 / 255, 1.0);
    EXPECT_EQ(tinted & 0xFF, 0u);
    const uint32_t dimmed = s.At(42, 2);
    EXPECT_NEAR(double(dimmed >> 16), r * 127.0 / 255, 1.0);
    EXPECT_EQ(s.At(82, 2), 0u);
}

TEST(MediaLibrarianDraw, SegmentsAndOutlinesStretchTheirPicture) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    TSegments segs;
    auto add = [&](float x1, float y1, float x2, float y2, const char* image) {
        auto seg = std::make_unique<TSegment>();
        seg->X1 = x1, seg->Y1 = y1, seg->X2 = x2, seg->Y2 = y2;
        seg->Image = image;
        segs.Add(std::move(seg));
    };
    add(10, 20, 110, 20, "road");
    add(150, 10, 150, 110, "");  // the first one's picture with FirstStyleForAll
    s.m->DrawSegments(segs, 8, true);
    const uint32_t road = 0x785C3C;
    EXPECT_EQ(s.At(60, 17), road);
    EXPECT_EQ(s.At(60, 26), 0u);
    EXPECT_EQ(s.At(118, 20), 0u);
    // Turned a quarter: the strip runs down, 8 pixels across.
    EXPECT_EQ(s.At(147, 60), road);
    EXPECT_EQ(s.At(147, 100), road);
    EXPECT_EQ(s.At(158, 60), 0u);
    EXPECT_EQ(s.At(150, 118), 0u);

    // Without FirstStyleForAll the empty picture draws nothing visible.
    SDL_RenderClear(s.window.Renderer());
    s.m->DrawSegments(segs, 8, false);
    EXPECT_EQ(s.At(60, 17), road);
    EXPECT_EQ(s.At(147, 60), 0u);

    // An outline: scaled by 50 %, moved by the offsets, closed.
    SDL_RenderClear(s.window.Renderer());
    TListCoo square;
    square.AddXYZ(20, 20, 0);
    square.AddXYZ(220, 20, 0);
    square.AddXYZ(220, 220, 0);
    square.AddXYZ(20, 220, 0);
    s.m->DrawPoly("road", square, 50, ClrWhite, 4, 10, 0);
    // Corners at (10, 15), (110, 15), (110, 115), (10, 115).
    EXPECT_NE(s.At(60, 15), 0u);
    EXPECT_NE(s.At(110, 60), 0u);
    EXPECT_NE(s.At(60, 115), 0u);
    EXPECT_NE(s.At(10, 60), 0u);  // the edge back to the first point
    EXPECT_EQ(s.At(60, 60), 0u);
}

TEST(MediaLibrarianDraw, OpaquePicturesTakeTheWindowsFormatAndStillFade) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    const uint32_t windowFormat = SDL_GetWindowPixelFormat(s.window.Handle());
    ASSERT_EQ(SDL_BYTESPERPIXEL(windowFormat), 4);
    ASSERT_FALSE(SDL_ISPIXELFORMAT_ALPHA(windowFormat));
    struct Case {
        const char* Name;
        bool Opaque;
    };
    // The colour key and a picture's own alpha keep ARGB textures.
    for (const Case& c : {Case{"tiles", true}, Case{"rider", true}, Case{"marker", false},
                          Case{"NothingBitmap.bmp", false}, Case{"banner", false}}) {
        SCOPED_TRACE(c.Name);
        TImageItem* item = s.m->GetImage(c.Name);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->Texture, nullptr);
        EXPECT_EQ(item->Opaque, c.Opaque);
        uint32_t format = 0;
        SDL_QueryTexture(item->Texture, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format,
                  c.Opaque ? windowFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    }
    // Drawn at half alpha over red, the opaque picture still blends; drawn
    // whole after that, it still covers.
    SDL_SetRenderDrawColor(s.window.Renderer(), 255, 0, 0, 255);
    SDL_RenderClear(s.window.Renderer());
    const uint32_t tile0 = scengen::TileColour(0);
    s.m->Draw("tiles|0", 0, 0, MakeColor(255, 255, 255, 128), 0, 0, 100, false);
    s.m->Draw("tiles|0", 40, 0, MakeColor(255, 255, 255, 128), 0, 0, 100, false);
    s.m->Draw("tiles|0", 40, 0, ClrWhite, 0, 0, 100, false);
    const uint32_t half = s.At(2, 2);
    for (int shift : {16, 8, 0}) {
        const double under = shift == 16 ? 255 : 0, over = (tile0 >> shift) & 0xFF;
        EXPECT_NEAR(double((half >> shift) & 0xFF), (over * 128 + under * 127) / 255, 2.0);
    }
    EXPECT_EQ(s.At(42, 2), tile0);
}

TEST(MediaLibrarianDraw, UndrawablePicturesAreReportedOnceAndDrawNothing) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    writeBytes(s.graphics / "Broken.png", "not a picture");
    s.m.reset();
    s.m = std::make_unique<TMediaLibrarian>(s.window.Renderer(), 0xFF00FF, s.Folder());
    for (int frame = 0; frame < 3; ++frame) {
        s.m->Draw("broken", 0, 0, ClrWhite, frame, 0, 100, false);
        TSegments segs;
        auto seg = std::make_unique<TSegment>();
        seg->X2 = 50;
        seg->Image = "broken";
        segs.Add(std::move(seg));
        s.m->DrawSegments(segs, 4, false);
    }
    EXPECT_EQ(s.Count("TMediaLibrarian.Draw I"), 1);
    EXPECT_EQ(s.Count("TMediaLibrarian.DrawSegments:"), 1);
    EXPECT_EQ(s.At(2, 2), 0u);
}

}  // namespace

namespace {

// Writes a picture whose every pixel differs from its neighbours (and,
// with alpha, whose alpha runs from clear to solid), so that where a scaled
// drawing samples shows in its pixels.
void writeGradient(const std::filesystem::path& path, int32_t w, int32_t h, bool alpha,
                   int32_t seed) {
    scengen::TRgbaImage img(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + seed * 40);
            p[1] = static_cast<uint8_t>(y * 5 + seed * 17);
            p[2] = static_cast<uint8_t>((x * 3 + y * 11) ^ seed);
            p[3] = alpha ? static_cast<uint8_t>((x + y) * 255 / (w + h - 2)) : 255;
        }
    writeBytes(path, scengen::EncodePng(img));
}

std::vector<uint32_t> screenPixels(plat::front::TWindow& window) {
    std::vector<uint32_t> px(static_cast<size_t>(ScreenW) * ScreenH);
    SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888, px.data(),
                         ScreenW * 4);
    return px;
}

}  // namespace

// An opaque picture drawn scaled down comes from a copy scaled once, with
// the pixels of scaling it in every draw: nearest and linear, tinted or
// not, whole or one tile, inside the screen and cut by its edges; blended
// and faded pictures are drawn as before. The copy follows its inputs: another scale, the
// filtering, another tile, and the picture reloaded from a changed file.
TEST(MediaLibrarianDraw, ScaledCopiesDrawThePixelsOfScalingInEveryDraw) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    writeGradient(s.graphics / "Rise.png", 90, 70, false, 1);
    writeGradient(s.graphics / "Veil.png", 64, 48, true, 2);
    s.m = std::make_unique<TMediaLibrarian>(s.window.Renderer(), 0xFF00FF, s.Folder());
    const auto frame = [&](bool once, const std::function<void()>& draw) {
        s.m->ScaleOnce = once;
        SDL_SetRenderDrawColor(s.window.Renderer(), 200, 30, 60, 255);
        SDL_RenderClear(s.window.Renderer());
        draw();
        return screenPixels(s.window);
    };
    struct Place {
        int32_t x, y;
    };
    const Place places[] = {{10, 10}, {-7, -5}, {ScreenW - 20, ScreenH - 15}, {-500, 20}};
    std::set<std::tuple<std::string, int32_t, bool>> madeFor;
    for (const std::string picture : {"Rise", "Veil", "tiles|2", "tiles|5"})
        for (const uint32_t colour :
             {ClrWhite, MakeColor(255, 128, 0, 255), MakeColor(255, 255, 255, 128)})
            for (const bool linear : {false, true})
                for (const int32_t scale : {50, 33, 75}) {
                    SCOPED_TRACE(picture + " scale " + std::to_string(scale) +
                                 (linear ? " linear" : " nearest") + " colour " +
                                 std::to_string(colour));
                    const auto draw = [&] {
                        s.m->SetFiltering(linear);
                        for (const Place p : places)
                            s.m->Draw(picture, p.x, p.y, colour, 0, 0, scale, false);
                        s.m->SetFiltering(false);
                    };
                    const std::vector<uint32_t> each = frame(false, draw);
                    const int64_t made = s.m->ScaledCopiesMade();
                    EXPECT_TRUE(frame(true, draw) == each);
                    EXPECT_TRUE(frame(true, draw) == each);
                    // An opaque picture drawn opaque: one untinted copy for
                    // the places, the frames and the tints (none for a
                    // picture wholly outside the screen). A blended one is
                    // scaled as it is drawn.
                    const bool copied = picture != "Veil" && (colour >> 24) == 255;
                    const bool fresh = copied && madeFor.insert({picture, scale, linear}).second;
                    EXPECT_EQ(s.m->ScaledCopiesMade(), made + (fresh ? 1 : 0));
                }

    // The picture's file changes and the picture is loaded again: the
    // copies went with the old texture.
    const auto draw = [&] { s.m->Draw("Rise", 10, 10, ClrWhite, 0, 0, 50, false); };
    const std::vector<uint32_t> before = frame(true, draw);
    writeGradient(s.graphics / "Rise.png", 90, 70, false, 5);
    s.m->UnloadTexture("Rise");
    const std::vector<uint32_t> changed = frame(false, draw);
    EXPECT_FALSE(changed == before);
    EXPECT_TRUE(frame(true, draw) == changed);
}

// An opaque picture first drawn scaled down makes no full-size texture:
// its scaled copies come straight from its decoded pixels (decoded again
// when the catalogue's room went to another picture meanwhile), with the
// pixels of copies scaled by the renderer from the full texture: nearest
// and linear, tinted, inside the screen and cut by its edges. Drawn at
// full size, or along a strip, it gets its texture then, the same as ever.
TEST(MediaLibrarianDraw, PicturesFirstDrawnScaledDownMakeNoFullSizeTexture) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    writeGradient(s.graphics / "Rise.png", 90, 70, false, 1);
    writeGradient(s.graphics / "Dune.png", 60, 40, false, 3);
    SDL_Renderer* renderer = s.window.Renderer();
    const auto frame = [&](TMediaLibrarian& m, int32_t scale, bool linear) {
        SDL_SetRenderDrawColor(renderer, 200, 30, 60, 255);
        SDL_RenderClear(renderer);
        m.SetFiltering(linear);
        // Rise and Dune in turn: each copy after the first finds the room
        // holding the other picture.
        for (const uint32_t colour : {ClrWhite, MakeColor(255, 128, 0, 255)}) {
            m.Draw("Rise", 10, 10, colour, 0, 0, scale, false);
            m.Draw("Dune", -9, ScreenH - 12, colour, 0, 0, scale, false);
            m.Draw("Rise", ScreenW - 30, -6, colour, 0, 0, scale, false);
        }
        m.SetFiltering(false);
        return screenPixels(s.window);
    };
    TMediaLibrarian byTexture(renderer, 0xFF00FF, s.Folder());
    for (const char* name : {"Rise", "Dune"})
        ASSERT_NE(byTexture.FullTexture(*byTexture.GetImage(name)), nullptr);
    TMediaLibrarian lazy(renderer, 0xFF00FF, s.Folder());
    for (const int32_t scale : {50, 33, 75})
        for (const bool linear : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (linear ? " linear" : " nearest"));
            EXPECT_TRUE(frame(lazy, scale, linear) == frame(byTexture, scale, linear));
        }
    TImageItem* rise = lazy.GetMediaInfo("Rise")->Item.get();
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->Texture, nullptr);
    EXPECT_TRUE(rise->TextureDeferred);
    EXPECT_EQ(lazy.ScaledCopiesMade(), 12);

    const auto whole = [&](TMediaLibrarian& m) {
        SDL_SetRenderDrawColor(renderer, 200, 30, 60, 255);
        SDL_RenderClear(renderer);
        m.Draw("Rise", 5, 5, MakeColor(255, 255, 255, 128), 0, 0, 50, false);
        m.Draw("Rise", 40, 60, ClrWhite, 0, 0, 100, false);
        return screenPixels(s.window);
    };
    EXPECT_TRUE(whole(lazy) == whole(byTexture));
    EXPECT_NE(rise->Texture, nullptr);
    EXPECT_FALSE(rise->TextureDeferred);

    // A picture whose file went away meanwhile cannot be drawn at full
    // size; it is reported once and the frame goes on.
    lazy.Draw("Dune", 0, 0, ClrWhite, 0, 0, 50, false);
    std::filesystem::remove(s.graphics / "Dune.png");
    lazy.Draw("Rise", 0, 0, ClrWhite, 0, 0, 50, false);
    lazy.Draw("Dune", 0, 0, ClrWhite, 0, 0, 100, false);
    lazy.Draw("Dune", 0, 0, ClrWhite, 0, 0, 100, false);
    EXPECT_EQ(s.Count("Can't make a texture of image"), 1);
}

namespace {

// The texture of a picture made as the catalogue made it before it
// decoded in place: the decoded surface converted to ARGB, the colour key
// and a BMP's one-bit alpha applied, and an opaque picture converted once
// more into the window's format.
SDL_Texture* referenceTexture(SDL_Renderer* renderer, const std::string& bytes, bool bmp,
                              uint32_t key, bool& opaque) {
    SDL_Surface* loaded = DecodePicture(bytes, 0);
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    opaque = true;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t alpha = bmp ? 255 : row[x] >> 24;
            if ((row[x] & 0xFFFFFF) == key) alpha = 0;
            opaque = opaque && alpha == 255;
            row[x] = (row[x] & 0xFFFFFF) | (alpha << 24);
        }
    }
    SDL_Texture* t = nullptr;
    if (opaque) {
        const uint32_t format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
        t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, c->w, c->h);
        SDL_UpdateTexture(t, nullptr, c->pixels, c->pitch);
        SDL_FreeSurface(c);
    } else {
        t = SDL_CreateTextureFromSurface(renderer, s);
    }
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// A picture decoded in place (a plain RGBA PNG into the catalogue's room,
// shared by pictures of several sizes) and handed to its texture without
// further copies gives the texture of the general decoder converting it
// step by step: the same format and, drawn copied, blended under a tint
// and scaled both ways over a coloured ground, the same pixels. Kinds:
// opaque and translucent PNG, one with the colour key's pixels, an opaque
// one holding magenta under another key, and a BMP with and without the
// key. The picking mask is the file's alpha and magenta test, kept only
// where a pixel can fail it. A truncated PNG makes no item.
TEST(MediaLibrarianDraw, PicturesDecodedInPlaceGiveTheTexturesOfConvertingThem) {
    CatalogueScreen s;
    ASSERT_TRUE(s.up);
    SDL_Renderer* renderer = s.window.Renderer();
    struct Case {
        const char* Name;
        bool Alpha;      // a gradient of alpha
        bool KeyPixels;  // a band of magenta pixels
        bool Bmp;
        uint32_t Key;
    };
    const Case cases[] = {
        {"opaque", false, false, false, 0xFF00FF},
        {"translucent", true, false, false, 0xFF00FF},
        {"keyed", false, true, false, 0xFF00FF},
        {"magenta under another key", false, true, false, 0x010203},
        {"bmp", false, false, true, 0xFF00FF},
        {"keyed bmp", false, true, true, 0xFF00FF},
    };
    std::vector<uint32_t> room;
    int32_t grow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Larger and smaller in turn: the room is reused at every size.
        scengen::TRgbaImage img(37 + (grow++ % 2 == 0 ? 9 : 0), 29);
        for (int32_t y = 0; y < img.Height; ++y)
            for (int32_t x = 0; x < img.Width; ++x) {
                uint8_t* p = img.At(x, y);
                const bool band = c.KeyPixels && x >= 10 && x < 14;
                p[0] = band ? 255 : static_cast<uint8_t>(x * 7 + 3);
                p[1] = band ? 0 : static_cast<uint8_t>(y * 9 + 1);
                p[2] = band ? 255 : static_cast<uint8_t>(x * y + 5);
                p[3] = c.Alpha ? static_cast<uint8_t>((x + y) * 255 / 64) : 255;
            }
        const std::string bytes = c.Bmp ? scengen::EncodeBmp(img) : scengen::EncodePng(img);
        const std::filesystem::path file = s.graphics / (c.Bmp ? "Case.bmp" : "Case.png");
        writeBytes(file, bytes);
        TImageDescriptor d;
        d.FilePath = file.string();
        d.Name = "case";
        d.TransparentColor = c.Key;
        const std::unique_ptr<TImageItem> item = AddImageListItem(renderer, d, 0, &room);
        ASSERT_NE(item, nullptr);
        bool opaque = false;
        SDL_Texture* ref = referenceTexture(renderer, bytes, c.Bmp, c.Key, opaque);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(item->Opaque, opaque);
        uint32_t itemFormat = 0, refFormat = 0;
        SDL_QueryTexture(item->Texture, &itemFormat, nullptr, nullptr, nullptr);
        SDL_QueryTexture(ref, &refFormat, nullptr, nullptr, nullptr);
        EXPECT_EQ(itemFormat, refFormat);
        // Each texture drawn four ways side by side.
        const auto drawn = [&](SDL_Texture* t) {
            SDL_SetRenderDrawColor(renderer, 200, 30, 60, 255);
            SDL_RenderClear(renderer);
            const SDL_Rect whole{0, 0, img.Width, 29}, scaled{0, 40, 23, 17}, grown{50, 40, 74, 58};
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, t, nullptr, &whole);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, 255, 128, 40);
            SDL_SetTextureAlphaMod(t, 150);
            const SDL_Rect tinted{50, 0, img.Width, 29};
            SDL_RenderCopy(renderer, t, nullptr, &tinted);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer, t, nullptr, &scaled);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer, t, nullptr, &grown);
            return screenPixels(s.window);
        };
        EXPECT_TRUE(drawn(item->Texture) == drawn(ref));
        SDL_DestroyTexture(ref);
        // Picking: a pixel of the band is magenta with the file's alpha.
        uint8_t alpha = 0;
        bool magenta = false;
        ASSERT_TRUE(item->PixelAt(11, 5, alpha, magenta));
        EXPECT_EQ(magenta, c.KeyPixels);
        EXPECT_EQ(alpha, c.Alpha ? (11 + 5) * 255 / 64 : 255);
        EXPECT_EQ(item->Alpha.empty(), item->Opaque && !c.KeyPixels);
        EXPECT_FALSE(item->PixelAt(img.Width, 0, alpha, magenta));
    }

    scengen::TRgbaImage img(40, 30);
    const std::string bytes = scengen::EncodePng(img);
    writeBytes(s.graphics / "Cut.png", bytes.substr(0, bytes.size() / 2));
    TImageDescriptor d;
    d.FilePath = (s.graphics / "Cut.png").string();
    EXPECT_EQ(AddImageListItem(renderer, d, 0, &room), nullptr);
}

// Only plain RGBA PNG pictures (8 bits, not interlaced) take the
// catalogue's own decoder; every other kind goes to the general decoder,
// and a header the data does not bear out decodes to nothing.
TEST(MediaLibrarian, OnlyPlainRgbaPngsTakeTheOwnDecoder) {
    scengen::TRgbaImage img(6, 4);
    for (size_t i = 0; i < img.Pixels.size(); ++i) img.Pixels[i] = static_cast<uint8_t>(i * 13);
    const std::string plain = scengen::EncodePng(img);
    struct Case {
        const char* Name;
        size_t At;  // a byte of the header changed (0: none)
        uint8_t Value;
        bool Taken;
    };
    for (const Case& c :
         {Case{"plain", 0, 0, true}, Case{"16 bits", 24, 16, false}, Case{"RGB", 25, 2, false},
          Case{"palette", 25, 3, false}, Case{"grey with alpha", 25, 4, false},
          Case{"interlaced", 28, 1, false}, Case{"width 0", 19, 0, false}}) {
        SCOPED_TRACE(c.Name);
        std::string bytes = plain;
        if (c.At) bytes[c.At] = static_cast<char>(c.Value);
        int32_t w = 0, h = 0;
        EXPECT_EQ(plat::front::IsPlainRgbaPng(bytes, w, h), c.Taken);
        std::vector<uint32_t> pixels;
        EXPECT_EQ(plat::front::DecodePlainRgbaPng(bytes, pixels), c.Taken);
        if (!c.Taken) continue;
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 4);
        ASSERT_EQ(pixels.size(), 24u);
        const uint8_t* p = img.At(5, 3);
        EXPECT_EQ(pixels[23],
                  (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    }
    // A header claiming more rows than the data holds.
    std::string taller = plain;
    taller[23] = 9;
    std::vector<uint32_t> pixels;
    EXPECT_FALSE(plat::front::DecodePlainRgbaPng(taller, pixels));
    EXPECT_FALSE(plat::front::DecodePlainRgbaPng(plain.substr(0, 40), pixels));
}
