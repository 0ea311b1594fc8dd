/*
 * Draws the demo module's pictures and cursors afresh with the scengen generator and holds them
 * against the files in the module folder and against the names its definition files use. The tests
 * share no state; each reads the module folder or runs the generator itself. Pictures are decoded
 * to four-byte RGBA surfaces before they are compared or measured, and cursor files are first cut
 * down to the picture inside them. File names meet their pictures through a key without folder,
 * extension or case.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "platform/Files.h"
#include "platform/front/CursorFile.h"
#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "support/TestSupport.h"

namespace {

// Lets a unique_ptr own an SDL surface, which has to be released with SDL_FreeSurface and not with
// delete. The deleter is not run for a null pointer, so a failed decode needs no special case.
struct TSurfaceDrop {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TSurface = std::unique_ptr<SDL_Surface, TSurfaceDrop>;

// A picture's bytes decoded to RGBA, so files that differ only in their
// compression compare equal.
TSurface decode(const std::string& bytes) {
    // The stream only points into the caller's bytes, which must therefore outlive the load. The 1
    // passed to IMG_Load_RW makes it close the stream even on failure, and the converted surface
    // is a separate copy, so nothing refers to the bytes afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    TSurface raw(IMG_Load_RW(rw, 1));
    if (!raw) return nullptr;
    return TSurface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Both surfaces must be non-null and four bytes per pixel, as decode returns them. Only width * 4
// bytes of each row are compared, because a row may be padded up to its pitch and the padding is
// not picture content.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4))
            return false;
    return true;
}

// Low byte first: the bytes 0x90 0x01 give 0x0190, which is 400. The uint8_t casts keep a byte of
// 0x80 or more from being sign-extended over the other one. The caller must make sure that at + 1
// is inside the string.
uint16_t little16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
}
uint32_t little32(const std::string& s, size_t at) {
    return little16(s, at) | (uint32_t(little16(s, at + 2)) << 16);
}

// The cursor file's one picture, after checking its directory.
std::string cursorPicture(const std::string& file, int& hotX, int& hotY) {
    // A cursor file starts with a 6-byte header (zero, type 2 for cursors, picture count) and a
    // 16-byte entry per picture, so one picture needs at least 22 bytes. The length is tested
    // first, which keeps the later reads in range.
    if (file.size() < 22 || little16(file, 0) != 0 || little16(file, 2) != 2 ||
        little16(file, 4) != 1)
        return {};
    hotX = little16(file, 10);
    hotY = little16(file, 12);
    const uint32_t size = little32(file, 14), offset = little32(file, 18);
    // The picture has to start right behind the single entry and fill the file to its end. By now
    // the hotspot is already written, even when this check returns an empty string.
    if (offset != 22 || size_t(offset) + size != file.size()) return {};
    return file.substr(offset, size);
}

// A failed read is not reported here, so callers have to judge by the content they get back.
std::string committed(const std::string& rel) {
    std::string bytes;
    plat::readFile(std::string(ORB_MODULES_DIR) + "/Zyv/Graphics/" + rel, bytes);
    return bytes;
}

// The committed pictures and cursors are what the generator draws: same
// files, same pixels, same hotspots; "Cursors.ini" byte for byte.
TEST(DemoMedia, CommittedFilesAreTheGeneratorsOutput) {
    orbtest::TempDir tmp;
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_TRUE(scengen::WriteDemoMedia(tmp / "Graphics", manifest));
    std::map<std::string, std::string> fresh;
    // Keys are paths relative to the Graphics folder, here and in the module's list below, so the
    // two sets can be matched by name.
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::string(tmp / "Graphics"))) {
        if (!e.is_regular_file()) continue;
        std::string bytes;
        plat::readFile(e.path().string(), bytes);
        fresh[std::filesystem::relative(e.path(), std::string(tmp / "Graphics")).string()] = bytes;
    }
    std::map<std::string, bool> inModule;
    const std::string graphics = std::string(ORB_MODULES_DIR) + "/Zyv/Graphics";
    for (const auto& e : std::filesystem::recursive_directory_iterator(graphics))
        // The manifest is what the generator reads, not what it writes.
        if (e.is_regular_file() && e.path().filename() != scengen::PictureManifestFile)
            inModule[std::filesystem::relative(e.path(), graphics).string()] = true;
    // Names are checked both ways: the first loop finds drawn files the module lacks, the second
    // finds module files that are no longer drawn. Being EXPECTs, they list every mismatch before
    // the contents are compared.
    for (const auto& [rel, bytes] : fresh) EXPECT_TRUE(inModule.count(rel)) << rel;
    for (const auto& [rel, present] : inModule) EXPECT_TRUE(fresh.count(rel)) << "stale " << rel;

    int cursors = 0;
    for (const auto& [rel, bytes] : fresh) {
        const std::string old = committed(rel);
        if (rel.ends_with(".png")) {
            TSurface a = decode(bytes), b = decode(old);
            ASSERT_TRUE(a && b) << rel << ": " << IMG_GetError();
            EXPECT_TRUE(samePixels(a.get(), b.get())) << rel;
        } else if (rel.ends_with(".cur")) {
            ++cursors;
            // The two pairs start at different values, so hotspots that were never read cannot
            // pass as equal.
            int hx = -1, hy = -1, ox = -2, oy = -2;
            TSurface a = decode(cursorPicture(bytes, hx, hy));
            TSurface b = decode(cursorPicture(old, ox, oy));
            ASSERT_TRUE(a && b) << rel;
            EXPECT_TRUE(samePixels(a.get(), b.get())) << rel;
            EXPECT_EQ(hx, ox) << rel;
            EXPECT_EQ(hy, oy) << rel;
            // The hotspot has to lie on a pixel of the picture: for a width of 32, x runs from 0
            // to 31.
            EXPECT_TRUE(hx >= 0 && hx < a->w && hy >= 0 && hy < a->h) << rel;
            // The window layer reads it as drawn: size, hotspot, pixels.
            plat::front::TCursorImage image;
            std::string why;
            ASSERT_TRUE(plat::front::DecodeCursorFile(old, image, why)) << rel << ": " << why;
            // Width and height must match before the pixel loop, which uses the surface's
            // coordinates to index image.Pixels.
            ASSERT_EQ(image.Width, b->w) << rel;
            ASSERT_EQ(image.Height, b->h) << rel;
            EXPECT_EQ(image.HotX, ox) << rel;
            EXPECT_EQ(image.HotY, oy) << rel;
            int32_t differing = 0;
            for (int y = 0; y < b->h; ++y)
                for (int x = 0; x < b->w; ++x) {
                    const uint8_t* p =
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
                    // RGBA32 stores the bytes in memory as R, G, B, A on any byte order, while the
                    // decoded cursor holds 0xAARRGGBB. Bytes 10 20 30 FF in hexadecimal become
                    // 0xFF102030.
                    const uint32_t argb = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) |
                                          (uint32_t(p[1]) << 8) | p[2];
                    // Mismatches are summed, so a wrong cursor gives one failure with a count and
                    // not one for each pixel.
                    differing += image.Pixels[size_t(y) * size_t(image.Width) + size_t(x)] != argb;
                }
            EXPECT_EQ(differing, 0) << rel;
        } else {
            EXPECT_EQ(bytes, old) << rel;
        }
    }
    // Keeps the cursor checks from passing merely because hardly any .cur file was found.
    EXPECT_GE(cursors, 10);
}

// Every numbered key of "Cursors.ini" names a cursor file that is there.
TEST(DemoMedia, CursorListNamesItsFiles) {
    const std::string ini = committed("Cursors/Cursors.ini");
    ASSERT_NE(ini.find("number=12\r\n"), std::string::npos);
    for (int k = 1; k <= 12; ++k) {
        // The leading line break ties the number to the start of a line; without it, the search
        // for "2=" would also hit "12=".
        const std::string key = "\n" + std::to_string(k) + "=\\Cursors\\";
        const size_t at = ini.find(key);
        ASSERT_NE(at, std::string::npos) << k;
        const size_t from = at + key.size();
        const std::string name = ini.substr(from, ini.find('\r', from) - from);
        EXPECT_FALSE(committed("Cursors/" + name).empty()) << name;
    }
}

// The value of "Key = value" in a definition file's text ("" when absent).
std::string keyValue(const std::string& text, const std::string& key) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Splits at the first '=', so a value may contain further ones. Lines without '=' are
        // skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        while (!v.empty() && v.front() == ' ') v.erase(0, 1);
        // The comment is cut before the trailing spaces are trimmed, since the spaces in front of
        // it only become trailing then: "Bitmap = a.bmp // note" yields "a.bmp".
        if (const size_t c = v.find("//"); c != std::string::npos) v.erase(c);
        while (!v.empty() && v.back() == ' ') v.pop_back();
        // The first line with the key wins, and the comparison is case-sensitive.
        if (k == key) return v;
    }
    return {};
}

// The catalogue's name of a picture: its file name without folder and
// extension, in lower case.
std::string pictureKey(std::string name) {
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "Old.set/Cow.PNG" becomes "cow".
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    return name;
}

// Every picture the demo module names for its map is drawn: each region's
// picture and winter picture at the region's size with the terrain's fill
// at its centre, the main map's background tile, the decorations', and the
// map's fixed pictures (border and railway strips, the unexplored land,
// the sea-trade box in three states, the animals).
TEST(DemoMedia, DrawsEveryPictureTheMapNames) {
    std::map<std::string, std::string> drawn;  // catalogue name -> bytes
    std::string why;
    // Since the key has no extension, a definition that names a .bmp is satisfied by a picture
    // drawn as .png. If two files share a key, emplace keeps the first.
    for (const scengen::TMediaFile& f : scengen::DemoMediaFiles(orbtest::DemoPictureManifest(why)))
        if (!f.Path.ends_with(".ini")) drawn.emplace(pictureKey(f.Path), f.Bytes);
    const std::string gameData = std::string(ORB_MODULES_DIR) + "/Zyv/GameData";
    int32_t regions = 0;
    for (const auto& e : std::filesystem::directory_iterator(gameData + "/Regions")) {
        if (e.path().extension() != ".rgn") continue;
        ++regions;
        std::string text;
        ASSERT_TRUE(plat::readFile(e.path().string(), text));
        // The size is the plain difference of the bounds: 100 to 340 asks for 240 pixels. A
        // missing key gives std::stoi an empty string, which throws and fails the test.
        const int32_t width =
            std::stoi(keyValue(text, "PolyMaxX")) - std::stoi(keyValue(text, "PolyMinX"));
        const int32_t height =
            std::stoi(keyValue(text, "PolyMaxY")) - std::stoi(keyValue(text, "PolyMinY"));
        const int32_t terrain = std::stoi(keyValue(text, "TerrainType"));
        // The map finds a region's winter picture by the prefix, not by this key.
        EXPECT_EQ(keyValue(text, "WinterBmp"), "Winter_" + keyValue(text, "Bitmap")) << e.path();
        for (const bool winter : {false, true}) {
            const std::string name = keyValue(text, winter ? "WinterBmp" : "Bitmap");
            const auto it = drawn.find(pictureKey(name));
            ASSERT_NE(it, drawn.end()) << e.path() << " names " << name;
            TSurface s = decode(it->second);
            ASSERT_TRUE(s) << name;
            EXPECT_EQ(s->w, width) << name;
            EXPECT_EQ(s->h, height) << name;
            // Address of the centre pixel: for 240 by 100 it is row 50, 480 bytes into the row.
            // Alpha is left out of the comparison below.
            const uint8_t* p =
                static_cast<const uint8_t*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
            EXPECT_EQ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2],
                      scengen::RegionFillColour(terrain, winter))
                << name;
        }
    }
    // Without a fixed count, an empty or shrunken Regions folder would pass, as the loop would
    // have less to check.
    EXPECT_EQ(regions, 42);
    std::string mainMap;
    ASSERT_TRUE(
        plat::readFile(std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd/MainMap.fte", mainMap));
    // These names only have to be drawn and decodable; unlike the regions' pictures, their sizes
    // are not checked in the loop over them.
    std::vector<std::string> names{keyValue(mainMap, "StrParam0")};
    for (const auto& e : std::filesystem::directory_iterator(gameData + "/Doodads")) {
        std::string text;
        ASSERT_TRUE(plat::readFile(e.path().string(), text));
        for (const char* key : {"ImageID", "AltImageID"})
            if (!keyValue(text, key).empty()) names.push_back(keyValue(text, key));
    }
    for (const char* fixed :
         {"MapBack.bmp", "RedAlt32.bmp", "Railway32.bmp", "NothingBitmap.bmp",
          "Goto_SeaBox_OFF.png", "Goto_SeaBox_HL.png", "Goto_SeaBox_ON.png", "lionAnimfull_SE.png",
          "2Sheeps.png", "Cow.png", "tigeranimfull_SW.png", "Whale.png", "blackbirds.png",
          "Whitebirds.png", "Horse.png", "MonkeyAnimSE.png", "BearAnimSW.png", "WolfAnimSE.png",
          "CamelAnimSW.png"})
        names.push_back(fixed);
    for (const std::string& name : names) {
        const auto it = drawn.find(pictureKey(name));
        ASSERT_NE(it, drawn.end()) << name;
        EXPECT_TRUE(decode(it->second)) << name;
    }
    // The background tile repeats every 512 map units ("sysMapBackTexSize").
    TSurface tile = decode(drawn.at(pictureKey(keyValue(mainMap, "StrParam0"))));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->w, 512);
    EXPECT_EQ(tile->h, 512);
}

}  // namespace
