// Cursor files read into pictures with their hotspots, refused when they
// claim more than they hold, and the module's "Cursors.ini" read into the
// numbered cursor slots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/front/CursorFile.h"
#include "platform/front/Window.h"
#include "shell/UCursors.h"
#include "support/TestSupport.h"

namespace {

using namespace plat::front;

// Splits the number by shifts, low byte first, so the bytes come out in the file format's order on
// a machine of either byte order: 0x1234 is stored as 34 12.
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// Low half first, so the whole number is little-endian too.
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A cursor file of one image: the directory, then the payload.
std::string cursorFile(const std::string& payload, int width, int height, uint16_t hotX,
                       uint16_t hotY) {
    // Six bytes of header (zero, type 2 for a cursor, one image) and a directory entry of sixteen.
    // The refusal test overwrites fields by their offset here: type at 2, image count at 4,
    // hotspot X at 10, payload length at 14, payload offset at 18. Moving a field means changing
    // those numbers as well.
    std::string s;
    put16(s, 0);
    put16(s, 2);
    put16(s, 1);
    // The directory has one byte for each side, so the format writes a side of 256 as 0.
    s += static_cast<char>(width & 0xFF);
    s += static_cast<char>(height & 0xFF);
    s += '\0';
    s += '\0';
    put16(s, hotX);
    put16(s, hotY);
    put32(s, static_cast<uint32_t>(payload.size()));
    // The payload follows the directory at once: 6 + 16 = 22.
    put32(s, 22);
    return s + payload;
}

// A 1-bit bitmap payload of w x h: the palette black and red; colour bit
// set on the diagonal; the mask makes the top row transparent.
std::string maskedBitmap(int w, int h) {
    std::string s;
    put32(s, 40);
    put32(s, static_cast<uint32_t>(w));
    // A cursor's bitmap header counts the colour rows and the mask rows together, so a picture 16
    // high is written as 32.
    put32(s, static_cast<uint32_t>(2 * h));
    put16(s, 1);
    put16(s, 1);
    put32(s, 0);
    // Image size, two resolutions, colours used and important colours. Zero colours used means the
    // full palette of the depth, which is two entries at 1 bit.
    for (int i = 0; i < 5; ++i) put32(s, 0);
    put32(s, 0x00000000);  // black
    put32(s, 0x00FF0000);  // red
    // Rows are padded to four bytes: 16 pixels need two bytes but take (47 / 32) * 4 = 4.
    const int stride = ((w + 31) / 32) * 4;
    for (int row = h - 1; row >= 0; --row) {  // bottom up
        std::string line(static_cast<size_t>(stride), '\0');
        // The leftmost pixel is the highest bit of its byte: row 9 sets 0x40 in byte 1. The check
        // keeps a picture taller than it is wide from writing past its row.
        if (row < w) line[static_cast<size_t>(row / 8)] |= static_cast<char>(0x80 >> (row % 8));
        s += line;
    }
    // The mask comes after all the colour rows, with the same stride and also bottom up, so row 0
    // is the last row of the file. Pixel 0 is set in both planes, which lets the test see that the
    // mask wins over the red.
    for (int row = h - 1; row >= 0; --row) {
        std::string line(static_cast<size_t>(stride), '\0');
        if (row == 0)
            for (int x = 0; x < w; ++x)
                line[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        s += line;
    }
    return s;
}

// A PNG payload of w x h, one colour with full alpha.
std::string pngPicture(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF204060u);
    // The memory stream can't grow, so the encoded picture has to fit in these 65536 bytes. Small
    // pictures of one colour do.
    std::vector<char> buf(65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The 0 leaves the stream open, because its position after the save is the length of the PNG.
    IMG_SavePNG_RW(surface, rw, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return std::string(buf.data(), size);
}

TEST(CursorFile, ReadsBitmapAndPngImagesWithTheirHotspots) {
    TCursorImage image;
    std::string why;
    ASSERT_TRUE(DecodeCursorFile(cursorFile(maskedBitmap(16, 16), 16, 16, 3, 5), image, why))
        << why;
    EXPECT_EQ(image.Width, 16);
    EXPECT_EQ(image.Height, 16);
    EXPECT_EQ(image.HotX, 3);
    EXPECT_EQ(image.HotY, 5);
    // Pixels are stored row by row from the top, so (x, y) is at y * Width + x, although the file
    // held the rows bottom up.
    EXPECT_EQ(image.Pixels[0], 0u);                   // top row: transparent
    EXPECT_EQ(image.Pixels[1 * 16 + 1], 0xFFFF0000);  // diagonal: red, opaque
    EXPECT_EQ(image.Pixels[1 * 16 + 2], 0xFF000000);  // elsewhere: black, opaque

    ASSERT_TRUE(DecodeCursorFile(cursorFile(pngPicture(8, 6), 8, 6, 7, 0), image, why)) << why;
    EXPECT_EQ(image.Width, 8);
    EXPECT_EQ(image.Height, 6);
    EXPECT_EQ(image.HotX, 7);
    EXPECT_EQ(image.Pixels[5 * 8 + 7], 0xFF204060u);
}

TEST(CursorFile, RefusesFilesThatClaimMoreThanTheyHold) {
    const std::string good = cursorFile(maskedBitmap(16, 16), 16, 16, 3, 5);
    // Overwrites as many bytes as it is given, so the file keeps its length and differs from the
    // good one in a single field.
    auto with = [&](size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    auto le32 = [](uint32_t v) {
        std::string s;
        put32(s, v);
        return s;
    };
    std::string hugePng = pngPicture(8, 8);
    // The width follows the 8-byte signature and the chunk's length and name, hence 16, and is
    // stored high byte first. The explicit length of 4 keeps the zero bytes, which would otherwise
    // end the string.
    hugePng.replace(16, 4, std::string("\0\1\0\0", 4));  // 65536 wide
    // Offsets below 22 are in the directory; 22 + n is byte n of the bitmap header, with the width
    // at 4, the doubled height at 8 and the depth at 14. The values sit just past a limit or far
    // beyond it: hotspot 16 is one past the last column, 15, and 64 images would need 6 + 64 * 16
    // = 1030 bytes of directory in a file of 198.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"an icon, not a cursor", with(2, std::string("\1\0", 2))},
        {"no images", with(4, std::string("\0\0", 2))},
        {"more images than the file holds", with(4, std::string("\x40\0", 2))},
        {"image past the end", with(18, le32(0x7FFFFFF0))},
        {"image length past the end", with(14, le32(0xFFFFFFFF))},
        {"image over the directory", with(18, le32(4))},
        {"truncated image", good.substr(0, good.size() - 1)},
        {"hotspot outside", with(10, std::string("\x10\0", 2))},
        {"zero width", with(22 + 4, le32(0))},
        {"negative height", with(22 + 8, le32(0xFFFFFFE0))},
        {"width past 256", with(22 + 4, le32(4096))},
        {"header size past the image", with(22, le32(0x10000))},
        {"palette larger than the depth", with(22 + 32, le32(3))},
        {"unknown depth", with(22 + 14, std::string("\3\0", 2))},
        {"compressed", with(22 + 16, le32(1))},
        {"huge PNG", cursorFile(hugePng, 0, 0, 0, 0)},
        {"broken PNG", cursorFile(pngPicture(8, 8).substr(0, 40), 8, 8, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCursorImage image;
        std::string why;
        // A refusal has to give a reason and leave no pixels, so a caller can't end up with half a
        // picture. Both outputs are new for each case, so nothing carries over from the one
        // before.
        EXPECT_FALSE(DecodeCursorFile(c.bytes, image, why));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(image.Pixels.empty());
    }
}

// A module's Graphics folder with a Cursors folder.
struct CursorModule {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    // Built from the temporary folder's path, so it must stay declared after tmp.
    std::string cursors = tmp.path() + "Graphics/Cursors";
    std::string good = cursorFile(maskedBitmap(16, 16), 16, 16, 3, 5);

    CursorModule() { std::filesystem::create_directories(cursors); }
    // The slots belong to the process and not to this object; without this the next test would
    // start with them filled.
    ~CursorModule() { FreeCursors(); }
    void ini(const std::string& text) const { tmp.write("Graphics/Cursors/Cursors.ini", text); }
    // The path is relative to Graphics, as in the ini file, and not to the Cursors folder.
    void cursor(const std::string& rel) const { tmp.write("Graphics/" + rel, good); }
};

TEST(LoadCursors, FewerThanTenCursorsIsAFormatError) {
    CursorModule m;
    m.cursor("Cursors/Arrow.cur");
    std::string text = "number = 9\r\n";
    // All nine keys name a good file, so the count alone can be the reason for the refusal.
    for (int k = 1; k <= 9; ++k) text += std::to_string(k) + " = \\Cursors\\Arrow.cur\r\n";
    m.ini(text);
    LoadCursors(m.cursors, 0);
    for (int k = 0; k <= 9; ++k) EXPECT_FALSE(HasCursor(k)) << k;
    ASSERT_EQ(m.log.problems().size(), 1u);
    EXPECT_NE(m.log.problems()[0].find("TMain.LoadCursors"), std::string::npos);
    EXPECT_NE(m.log.problems()[0].find("Incorrect File format Cursors.ini !"), std::string::npos);
    EXPECT_NE(m.log.problems()[0].find("[Error    ]"), std::string::npos);
}

TEST(LoadCursors, FillsTheNumberedSlotsFromTheGraphicsFolder) {
    CursorModule m;
    m.cursor("Cursors/Arrow.cur");
    m.cursor("Cursors/Wait.CUR");
    m.tmp.write("secret.cur", m.good);  // beside the Graphics folder
    // The link's own path is inside the Graphics folder and only its target is outside, so
    // comparing path names would let it through.
    std::filesystem::create_symlink(m.tmp.path() + "secret.cur", m.cursors + "/Linked.cur");
    // Thirty bytes hold the directory and 8 bytes of a payload that the directory says is 176
    // long.
    m.tmp.write("Graphics/Cursors/Broken.cur", m.good.substr(0, 30));
    m.ini(
        "// the module's cursors\r\n"
        "number = 12\r\n"
        "1 = \\Cursors\\Arrow.cur\r\n"
        "2 = \\cursors\\wait.cur // names match in any case\r\n"
        "3 = \\Cursors\\Missing.cur\r\n"
        "4 = \\..\\secret.cur\r\n"
        "6 = \\Cursors\\Linked.cur\r\n"
        "7 = \\Cursors\\Broken.cur\r\n"
        "8 = \\Cursors\\Arrow.cur\r\n"
        "9 = \\Cursors\\Arrow.cur\r\n"
        "10 = \\Cursors\\Arrow.cur\r\n"
        "12 = \\Cursors\\Arrow.cur\r\n");
    // What the slots held before: the default slot, a slot with no key
    // below 10 (5) and one from 10 on (11), and slots whose key names no
    // usable file (3, 4, 6, 7).
    for (int k : {0, 3, 4, 5, 6, 7, 11}) ASSERT_TRUE(LoadCursorFile(k, m.cursors + "/Arrow.cur"));
    LoadCursors(m.cursors, 0);

    // Slot 5 has no key and keeps the picture loaded above, while slot 11, also without a key, is
    // emptied: the two sides of the boundary at 10.
    for (int k : {1, 2, 5, 8, 9, 10, 12}) EXPECT_TRUE(HasCursor(k)) << k;
    for (int k : {0, 3, 4, 6, 7, 11}) EXPECT_FALSE(HasCursor(k)) << k;
    const auto problems = m.log.problems();
    // Slots 4, 6 and 7, in key order. The missing file of slot 3 empties its slot without a log
    // entry.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("Cursor file outside the Graphics folder:"), std::string::npos);
    EXPECT_NE(problems[0].find("\\..\\secret.cur"), std::string::npos);
    EXPECT_NE(problems[1].find("\\Cursors\\Linked.cur"), std::string::npos);
    EXPECT_NE(problems[2].find("Invalid cursor file:"), std::string::npos);
    for (const auto& p : problems) EXPECT_NE(p.find("[Error    ]"), std::string::npos) << p;
}

TEST(LoadCursors, ReadsNoSlotPastTheLast) {
    CursorModule m;
    m.cursor("Cursors/Arrow.cur");
    // The count is the largest 32-bit signed number, so the loader has to stop at slot 255 by
    // itself, and it logs that it did.
    m.ini("number = 2147483647\r\n255 = \\Cursors\\Arrow.cur\r\n256 = \\Cursors\\Arrow.cur\r\n");
    LoadCursors(m.cursors, 0);
    EXPECT_TRUE(HasCursor(255));
    EXPECT_FALSE(HasCursor(256));
    EXPECT_TRUE(m.log.contains("cursors above"));

    // No file, or a file without "number": nothing loaded, nothing logged.
    CursorModule none;
    // The folder exists here but holds no ini file yet.
    LoadCursors(none.cursors, 0);
    none.ini("1 = \\Cursors\\Arrow.cur\r\n");
    LoadCursors(none.cursors, 0);
    EXPECT_TRUE(none.log.problems().empty());
}

TEST(LoadCursors, SlotsKeepTheirPicturesAcrossVideo) {
    CursorModule m;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL reads the driver's name when video starts, so the variable has to be set before this.
    ASSERT_TRUE(InitVideo());
    // The offscreen display has no cursors of its own: the slot keeps the
    // picture and shows the default until a display that has them.
    m.cursor("Cursors/Arrow.cur");
    ASSERT_TRUE(LoadCursorFile(3, m.cursors + "/Arrow.cur"));
    EXPECT_TRUE(HasCursor(3));
    ShowCursorSlot(3);
    // Slot 200 is empty, and showing it has to be harmless.
    ShowCursorSlot(200);
    ClearCursorSlot(3);
    EXPECT_FALSE(HasCursor(3));
    // Video ending and starting again leaves the pictures in their slots.
    ASSERT_TRUE(LoadCursorFile(4, m.cursors + "/Arrow.cur"));
    // Ending video destroys SDL's own cursors, so a slot must keep its picture apart from them to
    // be shown again after the restart.
    QuitVideo();
    EXPECT_TRUE(HasCursor(4));
    ASSERT_TRUE(InitVideo());
    ShowCursorSlot(4);
    EXPECT_TRUE(HasCursor(4));
    // Unlike the end of video, this does drop the pictures.
    FreeCursors();
    EXPECT_FALSE(HasCursor(4));
    QuitVideo();
    // Out-of-range slots hold nothing.
    EXPECT_FALSE(LoadCursorFile(256, m.cursors + "/Arrow.cur"));
    // 256 and -1 are the nearest numbers outside 0 to 255. The file is a good one, so the slot
    // number alone causes the refusal.
    EXPECT_FALSE(LoadCursorFile(-1, m.cursors + "/Arrow.cur"));
    EXPECT_FALSE(HasCursor(256));
}

}  // namespace
