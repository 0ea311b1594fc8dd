/*
 * Draws the demo's pictures pixel by pixel in integer arithmetic, packs them as PNG, BMP and
 * cursor files in memory, and writes them below a folder. The usual path is a drawing function
 * that fills a TRgbaImage, an Encode function that turns it into bytes, and a TMediaFile that
 * pairs those bytes with a relative path. DemoMediaFiles gathers the lists of the separate groups
 * and WriteDemoMedia puts them on disk; the event pictures take their own way through
 * WriteEventPictures. Cursors, animals and decorations are first drawn as a yes-or-no mask, which
 * renderMask colours and outlines. A second source is the picture manifest, a text table that is
 * parsed and checked row by row before anything is drawn from it. The tables are constant and the
 * star dice starts from a fixed seed, so the same input gives the same pixels.
 */
#include "scengen/DemoMedia.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace scengen {

// All bytes start at 0, so alpha is 0 and a new image is fully clear; drawing code relies on this
// for whatever it leaves untouched. The sizes are widened to size_t before they are multiplied, so
// they must not be negative.
TRgbaImage::TRgbaImage(int32_t width, int32_t height)
    : Width(width), Height(height), Pixels(size_t(width) * size_t(height) * 4, 0) {}

namespace {

// ---- Encoding -------------------------------------------------------------------

void putBig32(std::string& out, uint32_t v) {
    // PNG stores numbers with the highest byte first, and the cast to char keeps the low eight
    // bits of each shift. A width of 640 (0x280) comes out as 00 00 02 80.
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

// The lowest byte goes first, as the BMP and cursor formats want it. Bits above the sixteenth are
// dropped, so 403 (0x193) becomes 93 01.
void putLittle16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void putLittle32(std::string& out, uint32_t v) {
    putLittle16(out, v & 0xFFFF);
    putLittle16(out, v >> 16);
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone while the
// checksum covers type and data, so the two are joined in body before the CRC is taken. The type
// must have four characters, since exactly four are read.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putBig32(out,
             uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// ---- Drawing ----------------------------------------------------------------------

struct TColour {
    // The channels are wider than a byte so that mix can work with negative differences; setPixel
    // brings them back into 0 to 255.
    int32_t R, G, B;
};

// Points outside the picture are dropped, which lets shapes run over the edges without tests of
// their own. The pixel is replaced, alpha included, and not blended with what was there, so the
// order of drawing decides what is seen. The colour is clamped but the alpha is not.
void setPixel(TRgbaImage& img, int32_t x, int32_t y, TColour c, int32_t a = 255) {
    if (x < 0 || y < 0 || x >= img.Width || y >= img.Height) return;
    uint8_t* p = img.At(x, y);
    p[0] = uint8_t(std::clamp(c.R, 0, 255));
    p[1] = uint8_t(std::clamp(c.G, 0, 255));
    p[2] = uint8_t(std::clamp(c.B, 0, 255));
    p[3] = uint8_t(a);
}

// Goes num/den of the way from a to b, each channel truncated toward zero: 0 gives a, num equal to
// den gives b. From 10 to 96 at 128/255 the step is 86 * 128 / 255 = 43, so the result is 53. A
// den of 0 gives a, which is what a gradient of a single row asks for.
TColour mix(TColour a, TColour b, int32_t num, int32_t den) {
    if (den <= 0) return a;
    return {a.R + (b.R - a.R) * num / den, a.G + (b.G - a.G) * num / den,
            a.B + (b.B - a.B) * num / den};
}

// Dividing by Height - 1 makes the first row exactly top and the last exactly bottom.
void verticalGradient(TRgbaImage& img, TColour top, TColour bottom) {
    for (int32_t y = 0; y < img.Height; ++y)
        for (int32_t x = 0; x < img.Width; ++x)
            setPixel(img, x, y, mix(top, bottom, y, img.Height - 1));
}

// Finds the whole part of the square root, one binary digit at a time, without floating point, so
// that results do not differ between machines. For 10 the first bit is 4: 10 >= 4 leaves v = 6 and
// r = 4. With bit 1, 6 >= 5 leaves v = 1 and r = 2 + 1 = 3, the answer. Zero and negative input
// give 0.
int32_t isqrt(int64_t v) {
    if (v <= 0) return 0;
    int64_t r = 0;
    int64_t bit = int64_t(1) << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return int32_t(r);
}

// A small generator of our own for star positions: the same sequence on
// every machine.
struct TStarDice {
    // The state, which each call moves on. Its starting value fixes the whole sequence, so an
    // added or removed call shifts every later draw.
    uint32_t Seed;
    int32_t Next(int32_t n) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the step is the same everywhere.
        // The low eight bits are left out of the result because in a generator of this kind they
        // repeat after short periods. The result lies in 0 to n - 1, and n must be above 0.
        Seed = Seed * 1103515245u + 12345u;
        return int32_t((Seed >> 8) % uint32_t(n));
    }
};

// ---- The pictures -------------------------------------------------------------------

// The first screen: a shaded globe over a dark sea with a gold horizon.
TRgbaImage firstScreen() {
    TRgbaImage img(640, 439);
    verticalGradient(img, {8, 14, 44}, {0, 0, 6});
    const int32_t cx = 320, cy = 196, r = 150;
    const int32_t lx = 262, ly = 140;  // the light's point on the globe
    for (int32_t y = cy - r; y <= cy + r; ++y) {
        for (int32_t x = cx - r; x <= cx + r; ++x) {
            const int32_t dx = x - cx, dy = y - cy;
            const int32_t d2 = dx * dx + dy * dy;
            // The loops run over the square round the globe; only the disc inside it is painted
            // and the gradient stays at the corners.
            if (d2 > r * r) continue;
            const int32_t light = isqrt(int64_t(x - lx) * (x - lx) + int64_t(y - ly) * (y - ly));
            // Brightest at the light's point and darker over the length of the globe's diameter.
            // The far rim is about 230 pixels from that point, so the shade there is still 255 -
            // 195 = 60 and the globe's night side keeps some colour.
            const int32_t shade = std::max(0, 255 - light * 255 / (2 * r));
            TColour c = mix({10, 36, 52}, {96, 176, 188}, shade, 255);
            // Parallels and meridians as darker lines.
            const int32_t yy = dy + r;
            // Half the length of this row inside the disc, from Pythagoras: 150 at the equator and
            // 0 at the poles. The meridians are measured against it, which bends them toward the
            // poles.
            const int32_t halfWidth = isqrt(int64_t(r) * r - int64_t(dy) * dy);
            const bool parallel = yy % 30 == 0;
            // A meridian where the column's share of the parallel's width
            // crosses a twelfth.
            const auto band = [&](int32_t px) {
                // Numbers the twelfth of the row in which a column lies. At the equator, with
                // halfWidth 150, a band is 25 pixels wide and column 0 is in band 150 * 12 / 300 =
                // 6. The test for 0 avoids a division by zero in the pole rows.
                return halfWidth > 0 ? (px + halfWidth) * 12 / (2 * halfWidth) : 0;
            };
            // Where the next column falls into another band, this one is a line. Rows with a
            // halfWidth of 8 or less are left out, because a band there is hardly more than a
            // pixel and nearly the whole row would turn dark.
            const bool meridian = halfWidth > 8 && band(dx) != band(dx + 1);
            if (parallel || meridian) c = mix(c, {4, 12, 20}, 1, 2);
            // A soft rim.
            if (d2 > (r - 4) * (r - 4)) c = mix(c, {200, 170, 90}, 1, 2);
            setPixel(img, x, y, c);
        }
    }
    for (int32_t x = 0; x < img.Width; ++x) {
        // Full gold at column 320, falling to 8 of 255 at the left edge. Dividing by 330 and not
        // 320 keeps the value above 0 over the whole width, so mix stays between its two colours.
        const int32_t fade = 255 - std::abs(x - 320) * 255 / 330;
        for (int32_t y = 392; y < 395; ++y)
            setPixel(img, x, y, mix({0, 0, 6}, {214, 176, 92}, fade, 255));
    }
    return img;
}

// The loading splash: a low sun over two mountain ridges at dusk.
TRgbaImage splashPicture() {
    TRgbaImage img(403, 301);
    verticalGradient(img, {226, 148, 70}, {70, 24, 56});
    const int32_t sx = 300, sy = 112, sr = 40;
    for (int32_t y = sy - sr; y <= sy + sr; ++y)
        for (int32_t x = sx - sr; x <= sx + sr; ++x) {
            // The squared distance serves directly as the share of the mix, 0 in the centre and sr
            // * sr on the rim. This needs no root, and the colour changes faster toward the rim.
            const int32_t d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
            if (d2 <= sr * sr)
                setPixel(img, x, y, mix({255, 236, 170}, {250, 200, 120}, d2, sr * sr));
        }
    for (int32_t x = 0; x < img.Width; ++x) {
        // The absolute value makes a zigzag with a period of 140 columns, and the small remainder
        // term roughens it. Rows count downward, so the peaks are where the zigzag is 0, near row
        // 170, and the valleys lie about 52 rows lower.
        const int32_t far = 170 + std::abs((x % 140) - 70) * 3 / 4 - (x % 37) / 6;
        const int32_t near = 215 + std::abs(((x + 50) % 96) - 48) / 2 + (x % 23) / 5;
        for (int32_t y = far; y < img.Height; ++y)
            setPixel(img, x, y, mix({92, 46, 74}, {40, 22, 44}, y - far, img.Height - far));
        // The near ridge is painted after the far one and covers it wherever the two overlap.
        for (int32_t y = near; y < img.Height; ++y) setPixel(img, x, y, {22, 14, 26});
    }
    return img;
}

// The exit picture: a crescent moon over a starry sky.
TRgbaImage farewellPicture() {
    TRgbaImage img(640, 360);
    verticalGradient(img, {8, 8, 28}, {34, 22, 64});
    TStarDice dice{20261214u};
    for (int32_t i = 0; i < 140; ++i) {
        // The order of the draws, x, then y, then brightness, is part of the picture: swapping
        // them moves the stars. Rows come from the upper three quarters, 0 to 269, and brightness
        // from 140 to 255.
        const int32_t x = dice.Next(img.Width), y = dice.Next(img.Height * 3 / 4);
        const int32_t b = 140 + dice.Next(116);
        setPixel(img, x, y, {b, b, b * 9 / 10 + 20});
        // Every seventh star, 20 of the 140, gets two half-bright neighbours and looks larger. A
        // neighbour past the edge is dropped by setPixel.
        if (i % 7 == 0) {
            setPixel(img, x + 1, y, {b / 2, b / 2, b / 2});
            setPixel(img, x, y + 1, {b / 2, b / 2, b / 2});
        }
    }
    // The crescent is a disc of radius 62 less a disc of radius 56 whose centre lies 24 to the
    // right and 14 up, so the lit part remains at the lower left. No pixel is painted in the cut,
    // and the stars and sky drawn before show there.
    const int32_t mx = 470, my = 120, mr = 62, ox = 494, oy = 106, orr = 56;
    for (int32_t y = my - mr; y <= my + mr; ++y)
        for (int32_t x = mx - mr; x <= mx + mr; ++x) {
            const bool in = (x - mx) * (x - mx) + (y - my) * (y - my) <= mr * mr;
            const bool cut = (x - ox) * (x - ox) + (y - oy) * (y - oy) <= orr * orr;
            if (in && !cut)
                setPixel(img, x, y, mix({250, 244, 214}, {200, 188, 150}, y - my + mr, 2 * mr));
        }
    for (int32_t x = 0; x < img.Width; ++x) {
        const int32_t hill = 300 + std::abs((x % 210) - 105) / 4;
        for (int32_t y = hill; y < img.Height; ++y) setPixel(img, x, y, {6, 6, 14});
    }
    return img;
}

// ---- The cursors ----------------------------------------------------------------------

constexpr int32_t CursorSize = 32;

// The yes-or-no shape of a small picture, empty when made. Bits is indexed row first, while Set
// takes x first and ignores points outside, so shapes may reach past the border.
struct TMask {
    bool Bits[CursorSize][CursorSize] = {};
    void Set(int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < CursorSize && y < CursorSize) Bits[y][x] = true;
    }
};

// Pixel centres in half units, so the edge test stays in integers.
int64_t edge(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
    // The cross product of the edge and the vector to the point: its sign tells on which side of
    // the edge the point lies, and 0 means on it. The first factor of each product is 64 bits
    // wide, so the product is too.
    return int64_t(bx - ax) * (py - ay) - int64_t(by - ay) * (px - ax);
}

// A pixel belongs to the triangle when its centre is on the same side of all three edges. Corners
// are doubled and centres are 2x + 1, so corner (1, 1) becomes (2, 2) and the centre of pixel (1,
// 1) becomes (3, 3). All-positive and all-negative signs both count, so callers may give the
// corners in either turning direction.
void fillTriangle(TMask& m, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
    for (int32_t y = 0; y < CursorSize; ++y)
        for (int32_t x = 0; x < CursorSize; ++x) {
            const int32_t px = 2 * x + 1, py = 2 * y + 1;
            const int64_t a = edge(2 * x0, 2 * y0, 2 * x1, 2 * y1, px, py);
            const int64_t b = edge(2 * x1, 2 * y1, 2 * x2, 2 * y2, px, py);
            const int64_t c = edge(2 * x2, 2 * y2, 2 * x0, 2 * y0, px, py);
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) m.Set(x, y);
        }
}

// Bresenham's line with a disc stamped at each step; both ends are included, and radius 0 gives a
// line one pixel wide. The two tests may both succeed in one pass, which makes a diagonal step.
void thickLine(TMask& m, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius) {
    const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    for (;;) {
        for (int32_t oy = -radius; oy <= radius; ++oy)
            for (int32_t ox = -radius; ox <= radius; ++ox)
                if (ox * ox + oy * oy <= radius * radius) m.Set(x0 + ox, y0 + oy);
        if (x0 == x1 && y0 == y1) break;
        // Taken once for both tests: the first one changes err, and the second must still judge
        // the old value.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Both limits are included. An inner radius of 0 fills the disc, as drawTarget uses it for its
// middle dot.
void ring(TMask& m, int32_t cx, int32_t cy, int32_t outer, int32_t inner) {
    for (int32_t y = 0; y < CursorSize; ++y)
        for (int32_t x = 0; x < CursorSize; ++x) {
            const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= outer * outer && d2 >= inner * inner) m.Set(x, y);
        }
}

// The shape in its colour with a one-pixel dark outline; the rest clear.
TRgbaImage renderMask(const TMask& m, TColour colour) {
    // The outline is laid on clear pixels next to the shape, the eight neighbours counted, so the
    // shape itself loses nothing. A shape that touches the border of the picture has no outline on
    // that side, which is why the drawings mostly keep a pixel away from it.
    TRgbaImage img(CursorSize, CursorSize);
    for (int32_t y = 0; y < CursorSize; ++y)
        for (int32_t x = 0; x < CursorSize; ++x) {
            if (m.Bits[y][x]) {
                setPixel(img, x, y, colour);
                continue;
            }
            bool touches = false;
            // The break below leaves the inner loop alone, so the outer one also watches touches
            // to stop early.
            for (int32_t oy = -1; oy <= 1 && !touches; ++oy)
                for (int32_t ox = -1; ox <= 1; ++ox) {
                    const int32_t nx = x + ox, ny = y + oy;
                    if (nx >= 0 && ny >= 0 && nx < CursorSize && ny < CursorSize &&
                        m.Bits[ny][nx]) {
                        touches = true;
                        break;
                    }
                }
            if (touches) setPixel(img, x, y, {12, 10, 16});
        }
    return img;
}

// One cursor: its file name without ending, the hot spot written into the cursor file, and the
// function that fills its mask. The hot spot must match the drawing, for instance the tip of an
// arrow, and is not derived from it.
struct TCursorDraw {
    const char* Name;
    int32_t HotX, HotY;
    TColour Colour;
    void (*Draw)(TMask&);
};

// The tip is at (1, 1), the hot spot of both Arrow and Select in DemoCursors; move one and the
// other has to follow. The four scroll cursors are tied to their tips in the same way, give or
// take nothing: ScrollUp points at (15, 1) in both places.
void drawArrow(TMask& m) {
    fillTriangle(m, 1, 1, 1, 23, 17, 17);
    thickLine(m, 7, 16, 12, 27, 2);
}
void drawCross(TMask& m) {
    thickLine(m, 15, 2, 15, 28, 1);
    thickLine(m, 2, 15, 28, 15, 1);
}
void drawMove(TMask& m) {
    thickLine(m, 15, 5, 15, 25, 1);
    thickLine(m, 5, 15, 25, 15, 1);
    fillTriangle(m, 15, 0, 10, 6, 20, 6);
    fillTriangle(m, 15, 30, 10, 24, 20, 24);
    fillTriangle(m, 0, 15, 6, 10, 6, 20);
    fillTriangle(m, 30, 15, 24, 10, 24, 20);
}
void drawScrollUp(TMask& m) {
    fillTriangle(m, 15, 1, 4, 14, 26, 14);
    thickLine(m, 15, 12, 15, 26, 3);
}
void drawScrollDown(TMask& m) {
    fillTriangle(m, 15, 30, 4, 17, 26, 17);
    thickLine(m, 15, 4, 15, 19, 3);
}
void drawScrollLeft(TMask& m) {
    fillTriangle(m, 1, 15, 14, 4, 14, 26);
    thickLine(m, 12, 15, 26, 15, 3);
}
void drawScrollRight(TMask& m) {
    fillTriangle(m, 30, 15, 17, 4, 17, 26);
    thickLine(m, 4, 15, 19, 15, 3);
}
// An hourglass: two triangles that meet at their tips in the middle, near the hot spot, between a
// top and a bottom bar.
void drawWait(TMask& m) {
    fillTriangle(m, 6, 3, 25, 3, 15, 15);
    fillTriangle(m, 6, 28, 25, 28, 15, 16);
    thickLine(m, 5, 2, 26, 2, 1);
    thickLine(m, 5, 29, 26, 29, 1);
}
void drawForbidden(TMask& m) {
    ring(m, 15, 15, 13, 10);
    thickLine(m, 7, 7, 24, 24, 2);
}
void drawAttack(TMask& m) {
    thickLine(m, 4, 4, 27, 27, 2);
    thickLine(m, 27, 4, 4, 27, 2);
}
void drawTarget(TMask& m) {
    ring(m, 15, 15, 13, 11);
    ring(m, 15, 15, 3, 0);
    thickLine(m, 15, 0, 15, 6, 0);
    thickLine(m, 15, 24, 15, 31, 0);
    thickLine(m, 0, 15, 6, 15, 0);
    thickLine(m, 24, 15, 31, 15, 0);
}

// The order is the slot order: DemoMediaFiles writes entry 0 as slot 1 and so on, so Arrow is 1
// and Target is 12. Inserting an entry in the middle renumbers those after it. Arrow and Select
// share a drawing and differ in colour.
const TCursorDraw DemoCursors[] = {
    {"Arrow", 1, 1, {250, 250, 246}, drawArrow},
    {"Select", 1, 1, {240, 196, 80}, drawArrow},
    {"Cross", 15, 15, {250, 250, 246}, drawCross},
    {"Move", 15, 15, {250, 250, 246}, drawMove},
    {"ScrollUp", 15, 1, {236, 220, 150}, drawScrollUp},
    {"ScrollDown", 15, 30, {236, 220, 150}, drawScrollDown},
    {"ScrollLeft", 1, 15, {236, 220, 150}, drawScrollLeft},
    {"ScrollRight", 30, 15, {236, 220, 150}, drawScrollRight},
    {"Wait", 15, 15, {200, 180, 120}, drawWait},
    {"Forbidden", 15, 15, {220, 40, 36}, drawForbidden},
    {"Attack", 15, 15, {230, 60, 40}, drawAttack},
    {"Target", 15, 15, {90, 220, 110}, drawTarget},
};

}  // namespace

// Builds the file in the order PNG requires: signature, IHDR, IDAT, IEND. With filtered set, each
// row is stored in the form that promises to compress best; otherwise rows go in as they are. If
// zlib reports an error the result is an empty string.
std::string EncodePng(const TRgbaImage& image, bool filtered) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBig32(ihdr, uint32_t(image.Width));
    putBig32(ihdr, uint32_t(image.Height));
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    putChunk(out, "IHDR", ihdr);
    // Each row with its filter before it: 0 (none), or, when filtered,
    // 1 (each byte less the one a pixel to its left) or 2 (less the one
    // above), whichever leaves the smallest sum of bytes as signed values.
    const size_t rowBytes = size_t(image.Width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(image.Height));
    std::vector<uint8_t> sub(rowBytes), up(rowBytes);
    // Estimates how well a row will compress: bytes near 0 in either direction are cheap. 3 counts
    // 3, and 253, which stands for -3, also counts 3.
    const auto cost = [](const std::vector<uint8_t>& bytes) {
        int64_t sum = 0;
        for (const uint8_t b : bytes) sum += b < 128 ? b : 256 - b;
        return sum;
    };
    for (int32_t y = 0; y < image.Height; ++y) {
        const uint8_t* row = image.Pixels.data() + rowBytes * size_t(y);
        if (!filtered) {
            raw.push_back(0);
            raw.insert(raw.end(), row, row + rowBytes);
            continue;
        }
        // Points into the untouched pixels, not into the filtered output, because a PNG reader
        // undoes the filter with the restored row above. The first row has none, and PNG takes the
        // missing bytes as 0.
        const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The distance of 4 is one RGBA pixel, so red is compared with red. The subtraction
            // wraps at 256: 10 less 20 is stored as 246, and the reader's addition wraps back to
            // 10.
            sub[i] = uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0));
            up[i] = uint8_t(row[i] - (above ? above[i] : 0));
        }
        const std::vector<uint8_t> plain(row, row + rowBytes);
        const int64_t c0 = cost(plain), c1 = cost(sub), c2 = cost(up);
        // On a tie the row above wins, then the left pixel, then no filter. The byte pushed first
        // tells the reader which filter to undo, so it must agree with the bytes that follow.
        if (c2 <= c1 && c2 <= c0) {
            raw.push_back(2);
            raw.insert(raw.end(), up.begin(), up.end());
        } else if (c1 <= c0) {
            raw.push_back(1);
            raw.insert(raw.end(), sub.begin(), sub.end());
        } else {
            raw.push_back(0);
            raw.insert(raw.end(), row, row + rowBytes);
        }
    }
    // compressBound gives the largest size the result can have, so one call is enough. packedSize
    // goes in as the room available and comes back as the bytes used, to which the string is then
    // cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                  uLong(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

// Wraps a PNG in a cursor file with a directory of one entry. The hot spot is counted in pixels
// from the top left corner of the picture.
std::string EncodeCursor(const TRgbaImage& image, int32_t hotX, int32_t hotY) {
    const std::string png = EncodePng(image);
    std::string out;
    putLittle16(out, 0);  // reserved
    putLittle16(out, 2);  // a cursor
    putLittle16(out, 1);  // one picture
    // The directory has one byte for each side, in which 0 stands for 256.
    out.push_back(char(image.Width >= 256 ? 0 : image.Width));
    out.push_back(char(image.Height >= 256 ? 0 : image.Height));
    out.push_back(0);  // no palette
    out.push_back(0);
    putLittle16(out, uint32_t(hotX));
    putLittle16(out, uint32_t(hotY));
    putLittle32(out, uint32_t(png.size()));
    // The start of the PNG in the file: 6 bytes of header and 16 of the single entry make 22. A
    // second entry would move it by another 16.
    putLittle32(out, 22);  // the picture follows the directory
    return out + png;
}

// Writes 24 bits per pixel and leaves the alpha out, so a clear pixel shows whatever colour its
// bytes hold, black in a new image. Pictures that need see-through parts in this format paint them
// in the key colour instead.
std::string EncodeBmp(const TRgbaImage& image) {
    // Rows are padded to a multiple of 4 bytes. A width of 403 takes 1209 bytes, and (1209 + 3) &
    // ~3 gives 1212, so 3 zero bytes follow each row.
    const uint32_t rowBytes = (uint32_t(image.Width) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * uint32_t(image.Height);
    std::string out("BM");
    putLittle32(out, 54 + dataSize);
    putLittle32(out, 0);
    putLittle32(out, 54);  // the pixels follow the two headers
    putLittle32(out, 40);
    putLittle32(out, uint32_t(image.Width));
    putLittle32(out, uint32_t(image.Height));  // rows bottom to top
    putLittle16(out, 1);
    putLittle16(out, 24);
    putLittle32(out, 0);  // no compression
    putLittle32(out, dataSize);
    putLittle32(out, 2835);  // 72 dots an inch
    putLittle32(out, 2835);
    putLittle32(out, 0);
    putLittle32(out, 0);
    // A positive height in the header means that the bottom row comes first, so the loop runs
    // upward; the bytes of a pixel go out as blue, green, red.
    for (int32_t y = image.Height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            const uint8_t* p = image.At(x, y);
            out.push_back(char(p[2]));
            out.push_back(char(p[1]));
            out.push_back(char(p[0]));
        }
        out.append(rowBytes - uint32_t(image.Width) * 3, '\0');
    }
    return out;
}

// Masking with 3 wraps the frame number, so 5 gives the colour of frame 1, and negative numbers
// stay inside the table too. bannerSheet paints its cloth from here.
uint32_t BannerFrameColour(int32_t frame) {
    static constexpr uint32_t colours[4] = {0xC83C28, 0xE0A030, 0x3C8C50, 0x3050B4};
    return colours[frame & 3];
}

// Each row adds the same step to a dark grey. The highest, row 7, gives 0xE4AC58, so no channel
// runs over into the next. Larger row numbers wrap at 8.
uint32_t RiderRowColour(int32_t row) {
    return 0x202020u + uint32_t(row & 7) * 0x1C1408u;
}

uint32_t TileColour(int32_t tile) {
    static constexpr uint32_t colours[8] = {0x50A040, 0x2870C8, 0xC8B478, 0x6E6E6E,
                                            0xE6E6F0, 0x8C5A32, 0x1E5A3C, 0xA03C8C};
    return colours[tile & 7];
}

namespace {

TColour colourOf(uint32_t rgb) {
    return {int32_t(rgb >> 16), int32_t((rgb >> 8) & 0xFF), int32_t(rgb & 0xFF)};
}

// Both the colour and the alpha of the pixels are replaced. The part outside the picture is
// dropped, and a width or height of 0 or less draws nothing.
void fillRect(TRgbaImage& img, int32_t x0, int32_t y0, int32_t w, int32_t h, TColour c,
              int32_t a = 255) {
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) setPixel(img, x, y, c, a);
}

// A settings file of the catalogue: one "key = value" line each.
std::string settingsFile(const char* comment, std::initializer_list<const char*> lines) {
    std::string out = std::string("// ") + comment + "\r\n";
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// A banner on its pole, its cloth filled with the frame's colour and a
// fold that moves along it.
TRgbaImage bannerSheet() {
    TRgbaImage img(128, 32);
    // Four cells of 32 pixels side by side, the count that Banner.ini states as its frames. The
    // fold starts 5 pixels further right in each cell; in the last it covers columns 23 and 24 of
    // the cloth, which runs from 4 to 29.
    for (int32_t f = 0; f < 4; ++f) {
        const int32_t x0 = f * 32;
        fillRect(img, x0 + 2, 0, 2, 32, {90, 64, 40});
        fillRect(img, x0 + 4, 2, 26, 16, colourOf(BannerFrameColour(f)));
        fillRect(img, x0 + 8 + f * 5, 2, 2, 16,
                 mix(colourOf(BannerFrameColour(f)), {0, 0, 0}, 1, 3));
    }
    return img;
}

// A rider seen from eight sides: each row a disc in its own colour with a
// pointer toward its direction.
TRgbaImage riderSheet() {
    // The directions start with up and turn clockwise by an eighth, one per row of the sheet. The
    // pointer reaches at most 11 pixels from the centre, so it does not run into the cell of the
    // next direction.
    static constexpr int32_t dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int32_t dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    TRgbaImage img(32, 256);
    for (int32_t r = 0; r < 8; ++r) {
        const int32_t y0 = r * 32;
        fillRect(img, 0, y0, 32, 32, colourOf(RiderRowColour(r)));
        for (int32_t k = 0; k < 12; ++k)
            fillRect(img, 15 + dx[r] * k, y0 + 15 + dy[r] * k, 2, 2, {240, 230, 200});
    }
    return img;
}

TRgbaImage tileSheet() {
    TRgbaImage img(128, 64);
    for (int32_t t = 0; t < 8; ++t) {
        // Tiles are numbered along the rows, four to a row: tile 5 lies at (32, 32). The light
        // spot sits in the middle, so the rest of the tile keeps the exact TileColour.
        const int32_t x0 = (t % 4) * 32, y0 = (t / 4) * 32;
        fillRect(img, x0, y0, 32, 32, colourOf(TileColour(t)));
        fillRect(img, x0 + 14, y0 + 14, 4, 4, mix(colourOf(TileColour(t)), {255, 255, 255}, 1, 2));
    }
    return img;
}

TRgbaImage markerPicture() {
    TRgbaImage img(32, 32);
    // The outer square has an alpha of 60 and the inner one 255, on either side of the Solidity of
    // 100 that Marker.ini sets. The border of 4 pixels stays clear.
    fillRect(img, 4, 4, 24, 24, {250, 210, 60}, 60);
    fillRect(img, 8, 8, 16, 16, {200, 40, 30}, 255);
    fillRect(img, 12, 12, 4, 4, {255, 0, 255}, 255);
    return img;
}

TRgbaImage sealPicture(TColour c) {
    TRgbaImage img(24, 24);
    fillRect(img, 0, 0, 24, 24, {255, 0, 255});
    // Paints a disc of radius 11 (121 is its square) over the key colour, which remains in the
    // corners.
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x)
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) <= 121) setPixel(img, x, y, c);
    return img;
}

TRgbaImage roadStrip() {
    TRgbaImage img(32, 8);
    fillRect(img, 0, 0, 32, 8, {120, 92, 60});
    fillRect(img, 0, 3, 32, 2, {170, 140, 96});
    return img;
}

// The "no picture" picture: every pixel the colour key.
TRgbaImage nothingPicture() {
    TRgbaImage img(8, 8);
    fillRect(img, 0, 0, 8, 8, {255, 0, 255});
    return img;
}

// What a button without its picture shows: a grey square with a red cross.
TRgbaImage invalidPicture() {
    TRgbaImage img(32, 32);
    fillRect(img, 0, 0, 32, 32, {96, 96, 104});
    for (int32_t k = 2; k < 30; ++k) {
        fillRect(img, k, k, 2, 2, {220, 40, 36});
        fillRect(img, 30 - k, k, 2, 2, {220, 40, 36});
    }
    return img;
}

// A hint strip: a dotted underline on the colour key.
TRgbaImage hintStrip(int32_t width) {
    TRgbaImage img(width, 14);
    fillRect(img, 0, 0, width, 14, {255, 0, 255});
    // Every second pixel of the bottom row gives the dots.
    for (int32_t x = 0; x < width; x += 2) setPixel(img, x, 13, {230, 210, 140});
    return img;
}

// The count of a stack's cell, 1 to 20, one tile each (defined below
// with the block letters).
TRgbaImage countStrip(int32_t tileWidth, int32_t height, TColour back, TColour figures);

}  // namespace

// A settings file has the same path as its picture apart from the ending. What it says must fit
// the drawing: the frame count, the number of facings and the tile width repeat the layout the
// sheet functions use, so the two have to be changed together.
std::vector<TMediaFile> CataloguePictures() {
    std::vector<TMediaFile> files;
    files.push_back({"NothingBitmap.bmp", EncodeBmp(nothingPicture())});
    files.push_back({"InvalidBitmap.bmp", EncodeBmp(invalidPicture())});
    // Twenty strips, 16 to 320 wide in steps of 16, with the width in the file name.
    for (int32_t w = 16; w <= 320; w += 16)
        files.push_back(
            {"Interface/LineSupport" + std::to_string(w) + ".bmp", EncodeBmp(hintStrip(w))});
    files.push_back({"Units/Banner.png", EncodePng(bannerSheet())});
    files.push_back(
        {"Units/Banner.ini", settingsFile("A banner waving in four frames at half speed.",
                                          {"Frame = 4", "Pace = 50", "Animated = 1",
                                           "OffSetX = -16", "OffSetY = -28"})});
    files.push_back({"Units/Rider.png", EncodePng(riderSheet())});
    files.push_back({"Units/Rider.ini", settingsFile("A rider seen from eight sides.",
                                                     {"Facing = 8", "Animated = 0"})});
    files.push_back({"Map/Tiles.png", EncodePng(tileSheet())});
    files.push_back({"Map/Tiles.ini", settingsFile("Ground tiles, addressed by number.",
                                                   {"TileWidth = 32", "Animated = 0"})});
    files.push_back({"Map/Marker.png", EncodePng(markerPicture())});
    files.push_back(
        {"Map/Marker.ini", settingsFile("A map marker picked only where it is nearly opaque.",
                                        {"Solidity = 100", "OffSetX = -16", "OffSetY = -32"})});
    // Two pictures share the name Seal, gold as PNG and grey as BMP, so the colour on the screen
    // tells which of the files was taken.
    files.push_back({"Map/Seal.png", EncodePng(sealPicture({214, 176, 92}))});
    files.push_back({"Map/Seal.bmp", EncodeBmp(sealPicture({150, 150, 150}))});
    // A counter's cell count: twenty frames, the counter's pattern picking
    // the frame of its count.
    files.push_back({"Units/Counters/numbers3D.png",
                     EncodePng(countStrip(14, 12, {40, 36, 30}, {240, 228, 190}))});
    files.push_back({"Units/Counters/numbers3D.ini",
                     settingsFile("The 3D counter's count, 1 to 20, a frame each.",
                                  {"Frame = 20", "Pace = 100", "Animated = 1"})});
    files.push_back({"Units/Counters/numbers.png",
                     EncodePng(countStrip(16, 14, {232, 224, 200}, {40, 36, 30}))});
    files.push_back({"Units/Counters/numbers.ini",
                     settingsFile("The 2D counter's count, 1 to 20, a frame each.",
                                  {"Frame = 20", "Pace = 100", "Animated = 1"})});
    files.push_back({"Map/Road.png", EncodePng(roadStrip())});
    return files;
}

namespace {

// Block letters three pixels wide and five high, a row of three bits each
// (the left pixel the highest bit), top row first.
struct TGlyph {
    char Letter;
    uint16_t Rows[5];
};
// Read each number as three pixels: 'A' starts with 2 (010), the peak, then 5 (101), the two
// sides, then 7 (111), the bar. Digits are included; other signs have no entry.
constexpr TGlyph blockLetters[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
};

// Small letters are drawn as capitals. A character without a glyph, such as a space, gives null;
// the callers then draw nothing but still move on by one letter, which makes the gap.
const TGlyph* glyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const TGlyph& g : blockLetters)
        if (g.Letter == c) return &g;
    return nullptr;  // a blank
}

// Letters keep three pixels clear of the tile's edges, so the frame's
// flat area at (2, 2) stays the tile's colour.
constexpr int32_t letterMargin = 3;

// The largest scale at which the text fits the tile; 0 when it does not.
int32_t letterScale(const std::string& text, int32_t tileWidth, int32_t height) {
    // A letter takes three columns and a gap of one, with no gap after the last: three letters
    // need 11. In a tile of 48 x 24 the room is 42 x 18, so the scale is the smaller of 42 / 11 =
    // 3 and 18 / 5 = 3. An empty text gives -1 columns and so 0.
    const int32_t columns = int32_t(text.size()) * 4 - 1;
    const int32_t roomX = tileWidth - 2 * letterMargin, roomY = height - 2 * letterMargin;
    if (columns <= 0 || roomX < columns || roomY < 5) return 0;
    return std::min(roomX / columns, roomY / 5);
}

// The text centred in the box of the tile from x0 (tileWidth wide) and y0
// (height high; the picture's height when 0).
void drawLetters(TRgbaImage& img, int32_t x0, int32_t tileWidth, const std::string& text, TColour c,
                 int32_t y0 = 0, int32_t height = 0) {
    if (height <= 0) height = img.Height;
    const int32_t s = letterScale(text, tileWidth, height);
    // Text that does not fit is left out as a whole; it is not cut or shrunk below one pixel.
    if (s == 0) return;
    const int32_t left = x0 + (tileWidth - (int32_t(text.size()) * 4 - 1) * s) / 2;
    const int32_t top = y0 + (height - 5 * s) / 2;
    for (size_t k = 0; k < text.size(); ++k) {
        const TGlyph* g = glyphOf(text[k]);
        if (!g) continue;
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < 3; ++col)
                if (g->Rows[row] & (4 >> col))
                    fillRect(img, left + (int32_t(k) * 4 + col) * s, top + row * s, s, s, c);
    }
}

// Tile t shows t + 1, so the first frame stands for a count of 1.
TRgbaImage countStrip(int32_t tileWidth, int32_t height, TColour back, TColour figures) {
    TRgbaImage img(tileWidth * 20, height);
    for (int32_t t = 0; t < 20; ++t) {
        fillRect(img, t * tileWidth, 0, tileWidth, height, back);
        // Two figures need 7 columns; the margins of the letters are
        // narrowed to fit them in a small tile.
        const std::string text = std::to_string(t + 1);
        const int32_t columns = int32_t(text.size()) * 4 - 1;
        // "10" needs 7 columns, which in a tile of 14 leaves 3 on the left; a single figure needs
        // 3 and starts at 5. letterScale is not asked here, since its margins would refuse two
        // figures at that width.
        const int32_t left = t * tileWidth + (tileWidth - columns) / 2, top = (height - 5) / 2;
        for (size_t k = 0; k < text.size(); ++k) {
            const TGlyph* g = glyphOf(text[k]);
            for (int32_t row = 0; g && row < 5; ++row)
                for (int32_t col = 0; col < 3; ++col)
                    if (g->Rows[row] & (4 >> col))
                        setPixel(img, left + int32_t(k) * 4 + col, top + row, figures);
        }
    }
    return img;
}

// Changes A to Z and nothing else, so the result does not depend on the machine's language
// settings.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Takes digits alone, no sign. The limit of six keeps the value at 999999 or below, so the sum
// cannot overflow. After a false return v may hold a part of the number.
bool parseInt(const std::string& t, int32_t& v) {
    if (t.empty() || t.size() > 6) return false;
    v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

// Exactly six hex digits in either case, without a prefix. ReadPictureManifest uses the false
// result to find where a row's colours end and its text begins.
bool parseColour(const std::string& t, uint32_t& v) {
    if (t.size() != 6) return false;
    v = 0;
    for (char c : t) {
        const int32_t d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    return true;
}

// Checks one read row; the reason, empty when it is sound.
std::string rowFault(const TManifestPicture& p, size_t rest) {
    const std::string& st = p.Style;
    const bool clear = st == "transparent";
    if (st != "flat" && st != "frame" && st != "marked" && st != "letters" && st != "painted" &&
        st != "outline" && st != "clear" && !clear)
        return "unknown style \"" + st + "\"";
    // This comes before the division by Tiles in the next check, which would otherwise be by zero.
    // The tests further down also rely on it.
    if (p.Width < 1 || p.Height < 1 || p.Tiles < 1) return "a size below 1";
    if (p.Width % p.Tiles) return "the width is not a multiple of the tiles";
    // A transparent tile's block keeps a frame and a flat point inside its
    // clear margin.
    if (clear && (p.Width / p.Tiles < 8 || p.Height < 8)) return "a transparent tile below 8";
    // An outline's border holds the flat point, with a clear inside.
    if (st == "outline" && (p.Width / p.Tiles < 8 || p.Height < 8)) return "an outline below 8";
    // Letters on a transparent tile are optional: their colour comes with
    // the text.
    const bool lettered = st == "letters" || (clear && rest);
    // One colour for each tile, plus a last one for the letters when there are any. Pictures drawn
    // by hand or wholly clear take none.
    const size_t colours =
        st == "painted" || st == "clear" ? 0 : size_t(p.Tiles) + (lettered ? 1 : 0);
    if (p.Colours.size() != colours)
        return std::to_string(colours) + " colours expected, " + std::to_string(p.Colours.size()) +
               " given";
    // For a transparent tile this is the box inside its margins that DrawManifestPicture passes to
    // drawLetters, so text accepted here is also drawn there. A row in the letters style without a
    // text fails as well, because an empty text has scale 0.
    if (lettered &&
        letterScale(p.Text, p.Width / p.Tiles - 2 * p.MarginX(), p.Height - 2 * p.MarginY()) == 0)
        return "the letters do not fit";
    if (!lettered && rest) return "text after the colours";
    return {};
}

}  // namespace

// What follows the last '/', or the whole name when there is none.
std::string TManifestPicture::FileName() const {
    const size_t slash = Name.find_last_of('/');
    return slash == std::string::npos ? Name : Name.substr(slash + 1);
}

// Reads one picture per line: name, width, height, tiles, style, then colours and text. The first
// bad row ends the reading with false and its line number in why; out then holds the rows before
// it. Text after // is ignored, and so are blank lines.
bool ReadPictureManifest(const std::string& text, TPictureManifest& out, std::string& why) {
    out.clear();
    size_t lineNo = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // The last line may lack its line end; at then moves past the text and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines are skipped, so the number in a message is the one an editor
        // shows.
        ++lineNo;
        // The cut is made before quotes are looked at, so a quoted word cannot contain two slashes
        // in a row.
        if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
        std::vector<std::string> words;
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            // A quoted word keeps its blanks (a file name such as "Picker Line.bmp").
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                // Without a closing quote the word runs to the end of the line.
                const size_t stop = close == std::string::npos ? line.size() : close;
                words.push_back(line.substr(i + 1, stop - i - 1));
                i = stop + 1;
                continue;
            }
            const size_t from = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            // Blanks at the end of a line leave from at the end, and no empty word is added.
            if (i > from) words.push_back(line.substr(from, i - from));
        }
        if (words.empty()) continue;
        const auto fail = [&](const std::string& reason) {
            why = "line " + std::to_string(lineNo) + ": " + reason;
            return false;
        };
        if (words.size() < 5) return fail("fewer than five columns");
        TManifestPicture p;
        p.Name = words[0];
        if (!parseInt(words[1], p.Width) || !parseInt(words[2], p.Height) ||
            !parseInt(words[3], p.Tiles))
            return fail("a size is not a number");
        p.Style = words[4];
        size_t k = 5;
        const size_t wanted =
            p.Style == "painted" || p.Style == "clear"
                ? 0
                : size_t(p.Tiles) + (p.Style == "letters" || p.Style == "transparent" ? 1 : 0);
        // Stops at the expected number of colours even if the next word would also read as one. In
        // a letters row with one tile, two colours are taken and a text such as FACADE after them
        // stays text. Too few colours are left for rowFault to report.
        for (uint32_t c = 0; k < words.size() && p.Colours.size() < wanted; ++k) {
            if (!parseColour(words[k], c)) break;
            p.Colours.push_back(c);
        }
        // The words are joined with a single blank, so longer gaps in unquoted text shrink to one.
        for (size_t t = k; t < words.size(); ++t) p.Text += (t > k ? " " : "") + words[t];
        if (const std::string fault = rowFault(p, words.size() - k); !fault.empty())
            return fail(p.Name + ": " + fault);
        // Compares the file name without its folder and without regard to case, since
        // FindManifestPicture looks pictures up that way: A/Box.png and B/box.PNG count as the
        // same, and the second would not be found.
        if (FindManifestPicture(out, p.FileName())) return fail(p.Name + " is given twice");
        out.push_back(std::move(p));
    }
    return true;
}

bool LoadPictureManifest(const std::string& file, TPictureManifest& out, std::string& why) {
    // Opened as binary, so the bytes arrive unchanged; the carriage return of a Windows line end
    // is treated as a blank by the reader.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = file + " cannot be read";
        return false;
    }
    // The extra parentheses round the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPictureManifest(text, out, why);
}

const TManifestPicture* FindManifestPicture(const TPictureManifest& manifest,
                                            const std::string& name) {
    // Accepts a path with either kind of slash and compares the last part alone, without regard to
    // case. The pointer leads into the manifest given, so it lasts only as long as that list is
    // not changed.
    const size_t slash = name.find_last_of("/\\");
    const std::string sought =
        lowerAscii(slash == std::string::npos ? name : name.substr(slash + 1));
    for (const TManifestPicture& p : manifest)
        if (lowerAscii(p.FileName()) == sought) return &p;
    return nullptr;
}

TRgbaImage DrawManifestPicture(const TManifestPicture& p) {
    // Every pixel of a new image is clear.
    if (p.Style == "clear" && p.Width > 0 && p.Height > 0) return TRgbaImage(p.Width, p.Height);
    // Nothing is drawn for a painted picture, nor for a row with fewer colours than tiles, whose
    // colours could not be looked up below.
    if (p.Style == "painted" || p.Tiles < 1 || p.Colours.size() < size_t(p.Tiles)) return {};
    TRgbaImage img(p.Width, p.Height);
    const int32_t tw = p.Width / p.Tiles;
    for (int32_t t = 0; t < p.Tiles; ++t) {
        const TColour c = colourOf(p.Colours[size_t(t)]);
        const int32_t x0 = t * tw;
        if (p.Style == "transparent") {
            // A framed block inside a clear margin, so what lies below shows
            // around it (the map under a settlement).
            const int32_t mx = p.MarginX(), my = p.MarginY();
            // The block is drawn twice, first in the half-dark rim colour and then one pixel
            // smaller in the tile's own, which leaves a rim of one pixel. The letters take the
            // last colour of the row.
            const int32_t bw = tw - 2 * mx, bh = p.Height - 2 * my;
            fillRect(img, x0 + mx, my, bw, bh, mix(c, {0, 0, 0}, 1, 2));
            fillRect(img, x0 + mx + 1, my + 1, bw - 2, bh - 2, c);
            if (!p.Text.empty())
                drawLetters(img, x0 + mx, bw, p.Text, colourOf(p.Colours.back()), my, bh);
            continue;
        }
        if (p.Style == "flat") {
            fillRect(img, x0, 0, tw, p.Height, c);
            continue;
        }
        if (p.Style == "outline") {
            // A border of three pixels, the inside left clear: a frame laid
            // over what lies below (a card's highlight).
            fillRect(img, x0, 0, tw, 3, c);
            fillRect(img, x0, p.Height - 3, tw, 3, c);
            fillRect(img, x0, 0, 3, p.Height, c);
            fillRect(img, x0 + tw - 3, 0, 3, p.Height, c);
            continue;
        }
        // The styles frame, marked and letters share this rim and field; the two lines after it
        // add the mark or the text on top.
        fillRect(img, x0, 0, tw, p.Height, mix(c, {0, 0, 0}, 1, 2));
        fillRect(img, x0 + 1, 1, tw - 2, p.Height - 2, c);
        if (p.Style == "marked") fillRect(img, x0 + 8, 8, 16, 16, mix(c, {255, 255, 255}, 1, 4));
        if (p.Style == "letters") drawLetters(img, x0, tw, p.Text, colourOf(p.Colours.back()));
    }
    return img;
}

// Painted rows are passed over, as their files are not made here. The ending of the name picks the
// format: BMP for .bmp in any case, PNG for everything else.
std::vector<TMediaFile> ManifestPictures(const TPictureManifest& manifest) {
    std::vector<TMediaFile> files;
    for (const TManifestPicture& p : manifest) {
        if (p.Style == "painted") continue;
        const bool bmp = lowerAscii(p.Name).ends_with(".bmp");
        const TRgbaImage img = DrawManifestPicture(p);
        files.push_back({p.Name, bmp ? EncodeBmp(img) : EncodePng(img)});
    }
    return files;
}

bool WriteLargeGraphicsTree(const std::string& graphicsFolder, int32_t count) {
    namespace fs = std::filesystem;
    TRgbaImage img(16, 16);
    for (int32_t i = 0; i < count; ++i) {
        // A hundred pictures go into a folder, so number 250 is Set2/Pic250.png.
        const fs::path folder = fs::path(graphicsFolder) / ("Set" + std::to_string(i / 100));
        // The error is not looked at: if the folder is missing, opening the file fails and the
        // write below returns false.
        std::error_code ec;
        fs::create_directories(folder, ec);
        // Each picture differs, so no two files are alike.
        fillRect(img, 0, 0, 16, 16, {i % 256, (i / 256) % 256, 90});
        const std::string name = "Pic" + std::to_string(i);
        std::ofstream png(folder / (name + ".png"), std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodePng(img);
        if (!png.write(bytes.data(), std::streamsize(bytes.size()))) return false;
        // Every second picture gets a settings file, so the tree holds pictures with and without
        // one.
        if (i % 2 == 0) {
            std::ofstream ini(folder / (name + ".ini"), std::ios::binary | std::ios::trunc);
            ini << "Frame = 2\r\nPace = 40\r\nSolidity = 20\r\nOffSetX = -8\r\nAnimated = 1\r\n";
            if (!ini) return false;
        }
    }
    return true;
}

// ---- The map ---------------------------------------------------------------------

namespace {

// The demo's regions: each picture's name (below "Regions/", without
// ".png"; the winter picture has the prefix "Winter_") and the region's terrain.
// Every demo region is a square of 600 map units; its picture carries its
// name (the region file's).
struct TDemoRegion {
    const char* Picture;
    int32_t Terrain;
    const char* Name;
};
// The order is also the map's layout, since minimapPicture places the entries by their index,
// seven to a row. The 42 regions fill six rows; moving an entry moves its region there.
constexpr TDemoRegion demoRegions[] = {
    {"Frostholm", 24, "Frostholm"},
    {"TarskSteppe", 0, "Tarsk Steppe"},
    {"Ashmere", 0, "Ashmere"},
    {"Kettle", 8, "Kettle"},
    {"Dunmark", 14, "Dunmark"},
    {"KorragPeaks", 9, "Korrag Peaks"},
    {"Whitecrown", 11, "Whitecrown"},
    {"TarskFord", 0, "Tarsk Ford"},
    {"Yurtfield", 5, "Yurtfield"},
    {"BrannochWood", 6, "Brannoch Wood"},
    {"IlbegPlain", 0, "Ilbeg Plain"},
    {"TamrikVale", 15, "Tamrik Vale"},
    {"SessaPass", 9, "Sessa Pass"},
    {"Highmoot", 14, "Highmoot"},
    {"Saltreach", 12, "Saltreach"},
    {"OrvaliMarch", 5, "Orvali March"},
    {"Greywater", 0, "Greywater"},
    {"Deepholt", 7, "Deepholt"},
    {"BorunHeights", 14, "Borun Heights"},
    {"Clanhold", 5, "Clanhold"},
    {"EastmereWood", 6, "Eastmere Wood"},
    {"SaltBay", 13, "Salt Bay"},
    {"Orvale", 23, "Orvale"},
    {"Meadowreach", 5, "Meadowreach"},
    {"Fenmire", 16, "Fenmire"},
    {"CinderStrand", 20, "Cinder Strand"},
    {"GullSound", 13, "Gull Sound"},
    {"Eastwater", 13, "Eastwater"},
    {"Westdeep", 1, "Westdeep"},
    {"OrvaliRoads", 13, "Orvali Roads"},
    {"OmbrelShallows", 4, "Ombrel Shallows"},
    {"NarrowsofVessera", 4, "Narrows of Vessera"},
    {"CinderRoads", 13, "Cinder Roads"},
    {"GreyExpanse", 1, "Grey Expanse"},
    {"IceReach", 2, "Ice Reach"},
    {"FarDeep", 1, "Far Deep"},
    {"Ombrel", 0, "Ombrel"},
    {"OmbrelSound", 13, "Ombrel Sound"},
    {"Vessera", 5, "Vessera"},
    {"ReefWaters", 4, "Reef Waters"},
    {"IsleofGulls", 14, "Isle of Gulls"},
    {"StormDeep", 1, "Storm Deep"},
};
constexpr int32_t demoRegionSide = 600;

// Summer colours of the terrain types 0 to 25 (0xRRGGBB).
constexpr uint32_t terrainColours[26] = {
    0x96AA5A, 0x285096, 0x325082, 0x96B4C8, 0x3C82AA, 0xB4AA5A, 0x50823C, 0x326432, 0x828250,
    0x82786E, 0x5A8C96, 0xC8D2DC, 0x647850, 0x4678AA, 0x968C50, 0x6E8246, 0x506446, 0xBEB46E,
    0xDCC88C, 0xAA7850, 0xDCD2A0, 0x8C8C8C, 0x3C6EA0, 0xAA9682, 0xAAB4AA, 0x286E32,
};

void fillEllipse(TMask& m, int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    for (int32_t y = 0; y < CursorSize; ++y)
        for (int32_t x = 0; x < CursorSize; ++x) {
            const int64_t dx = x - cx, dy = y - cy;
            // The equation of the ellipse with the divisions multiplied out, so it stays exact in
            // integers: dx²/rx² + dy²/ry² <= 1. Points on the rim belong to it.
            if (dx * dx * ry * ry + dy * dy * rx * rx <= int64_t(rx) * rx * ry * ry) m.Set(x, y);
        }
}

// A four-legged animal seen from the side, facing right (or left when
// mirrored): body, head, legs and, by kind, a mane, a hump or a tail.
struct TBeast {
    // The measures describe the animal facing right. The table animalPictures fills them by
    // position, so the order of the fields matters.
    int32_t BodyX, BodyY, BodyRx, BodyRy;
    int32_t HeadX, HeadY, HeadR;
    int32_t LegLength;
    bool Mane, Hump, Tail;
};

TMask beastMask(const TBeast& b, bool mirrored) {
    TMask m;
    fillEllipse(m, b.BodyX, b.BodyY, b.BodyRx, b.BodyRy);
    fillEllipse(m, b.HeadX, b.HeadY, b.HeadR, b.HeadR);
    thickLine(m, b.BodyX + b.BodyRx - 3, b.BodyY - 1, b.HeadX, b.HeadY, 2);  // the neck
    if (b.Mane) fillEllipse(m, b.HeadX - 2, b.HeadY, b.HeadR + 2, b.HeadR + 3);
    if (b.Hump) fillEllipse(m, b.BodyX, b.BodyY - b.BodyRy, b.BodyRx / 2, b.BodyRy / 2 + 1);
    if (b.Tail)
        thickLine(m, b.BodyX - b.BodyRx, b.BodyY - 1, b.BodyX - b.BodyRx - 5, b.BodyY - 5, 0);
    const int32_t foot = b.BodyY + b.BodyRy + b.LegLength;
    // The four legs start inside the body, at the height of its centre, so that they join it. A
    // foot ends at row 30 at the latest, which leaves the last row for the outline.
    for (const int32_t lx : {b.BodyX - b.BodyRx + 2, b.BodyX - b.BodyRx + 5, b.BodyX + b.BodyRx - 5,
                             b.BodyX + b.BodyRx - 2})
        thickLine(m, lx, b.BodyY, lx, std::min(foot, CursorSize - 2), 0);
    if (!mirrored) return m;
    // Turned into a second mask, because writing into the first would overwrite columns not yet
    // read. Column x goes to 31 - x, so the lion's head at 24 would come to 7.
    TMask flipped;
    for (int32_t y = 0; y < CursorSize; ++y)
        for (int32_t x = 0; x < CursorSize; ++x)
            if (m.Bits[y][x]) flipped.Set(CursorSize - 1 - x, y);
    return flipped;
}

// Three birds in flight, each a shallow "v".
TMask birdsMask() {
    TMask m;
    for (const auto& [x, y] : {std::pair{6, 8}, std::pair{18, 6}, std::pair{12, 20}}) {
        thickLine(m, x, y, x + 4, y + 3, 0);
        thickLine(m, x + 4, y + 3, x + 8, y, 0);
    }
    return m;
}

TMask whaleMask() {
    TMask m;
    fillEllipse(m, 14, 18, 11, 6);
    fillTriangle(m, 24, 17, 30, 11, 30, 23);
    thickLine(m, 10, 11, 9, 7, 0);  // the spout
    thickLine(m, 10, 11, 12, 7, 0);
    return m;
}

TMask sheepMask() {
    TMask m;
    for (const int32_t x : {9, 21}) {
        fillEllipse(m, x, 17, 6, 5);
        fillEllipse(m, x + 6, 14, 2, 2);
        thickLine(m, x - 3, 20, x - 3, 25, 0);
        thickLine(m, x + 3, 20, x + 3, 25, 0);
    }
    return m;
}

// The thirteen animal pictures in kind order (kinds 0 and 12 share the
// lion) and their colours.
struct TAnimalPicture {
    // Shape chooses the mask function in animalPicture. Beast and Mirrored count for shape 0
    // alone; the other rows leave Beast empty.
    const char* Name;
    TColour Colour;
    int32_t Shape;  // 0 beast, 1 birds, 2 whale, 3 sheep
    TBeast Beast;
    bool Mirrored;
};
constexpr TAnimalPicture animalPictures[] = {
    {"lionAnimfull_SE.png",
     {206, 160, 82},
     0,
     {14, 18, 8, 5, 24, 12, 3, 6, true, false, true},
     false},
    {"2Sheeps.png", {236, 234, 222}, 3, {}, false},
    {"Cow.png", {136, 92, 56}, 0, {14, 17, 9, 6, 25, 14, 3, 6, false, false, true}, false},
    {"tigeranimfull_SW.png",
     {232, 132, 40},
     0,
     {14, 18, 9, 4, 25, 14, 3, 6, false, false, true},
     true},
    {"Whale.png", {64, 74, 96}, 2, {}, false},
    {"blackbirds.png", {30, 30, 34}, 1, {}, false},
    {"Whitebirds.png", {242, 242, 246}, 1, {}, false},
    {"Horse.png", {142, 92, 52}, 0, {13, 16, 8, 4, 25, 8, 3, 9, true, false, true}, false},
    {"MonkeyAnimSE.png", {112, 80, 50}, 0, {13, 18, 5, 5, 20, 11, 4, 5, false, false, true}, false},
    {"BearAnimSW.png", {92, 62, 40}, 0, {14, 17, 10, 7, 25, 13, 4, 4, false, true, false}, true},
    {"WolfAnimSE.png", {132, 132, 136}, 0, {14, 18, 8, 4, 25, 13, 3, 6, false, false, true}, false},
    {"CamelAnimSW.png", {204, 172, 112}, 0, {14, 17, 8, 4, 25, 8, 3, 8, false, true, true}, true},
};

TRgbaImage animalPicture(const TAnimalPicture& a) {
    switch (a.Shape) {
        case 1:
            return renderMask(birdsMask(), a.Colour);
        case 2:
            return renderMask(whaleMask(), a.Colour);
        case 3:
            return renderMask(sheepMask(), a.Colour);
        default:
            return renderMask(beastMask(a.Beast, a.Mirrored), a.Colour);
    }
}

// The decorations' pictures: a mound, salt pans, a lighthouse and a circle
// of stones, with their snow (or storm) variants.
TMask moundMask() {
    TMask m;
    fillEllipse(m, 16, 24, 13, 8);
    return m;
}
TMask saltPansMask() {
    TMask m;
    for (const auto& [x, y] : {std::pair{8, 12}, std::pair{21, 10}, std::pair{14, 22}})
        fillEllipse(m, x, y, 6, 3);
    return m;
}
TMask lighthouseMask() {
    TMask m;
    fillTriangle(m, 11, 29, 21, 29, 16, 6);
    fillEllipse(m, 16, 6, 4, 4);
    return m;
}
TMask stonesMask() {
    TMask m;
    for (int32_t k = 0; k < 8; ++k) {
        static constexpr int32_t dx[8] = {0, 8, 11, 8, 0, -8, -11, -8};
        static constexpr int32_t dy[8] = {-9, -6, 0, 6, 9, 6, 0, -6};
        fillEllipse(m, 16 + dx[k], 16 + dy[k], 2, 3);
    }
    return m;
}

// Variants of one decoration share the mask function and differ in colour, so the outline stays
// the same when the snow or storm picture takes its place.
struct TDoodadPicture {
    const char* Name;
    TMask (*Draw)();
    TColour Colour;
};
const TDoodadPicture doodadPictures[] = {
    {"KurganMound.png", moundMask, {120, 128, 70}},
    {"KurganMoundSnow.png", moundMask, {232, 236, 242}},
    {"SaltPans.png", saltPansMask, {238, 236, 226}},
    {"ReefLighthouse.png", lighthouseMask, {224, 220, 206}},
    {"ReefLighthouseStorm.png", lighthouseMask, {150, 150, 170}},
    {"OldStonesCircle.png", stonesMask, {128, 124, 118}},
    {"OldStonesCircleSnow.png", stonesMask, {214, 218, 226}},
};

// A strip that line segments stretch along: the political border, red
// dashes on dark red.
TRgbaImage borderStrip() {
    TRgbaImage img(32, 8);
    // Five bright columns and three dark ones repeat every 8, which goes evenly into 32, so the
    // dashes stay regular where two strips meet.
    for (int32_t x = 0; x < 32; ++x)
        fillRect(img, x, 0, 1, 8, x % 8 < 5 ? TColour{226, 38, 34} : TColour{140, 18, 20});
    return img;
}

// A railway: two grey rails on brown sleepers.
TRgbaImage railwayStrip() {
    TRgbaImage img(32, 8);
    fillRect(img, 0, 0, 32, 8, {72, 60, 48});
    // The sleepers come before the rails, which have to run over them unbroken.
    for (int32_t x = 0; x < 32; x += 8) fillRect(img, x, 0, 3, 8, {126, 92, 58});
    fillRect(img, 0, 2, 32, 1, {178, 178, 188});
    fillRect(img, 0, 5, 32, 1, {178, 178, 188});
    return img;
}

// The unexplored land: dark parchment with a diagonal hatch, seamless
// when repeated.
TRgbaImage mapBackPicture() {
    TRgbaImage img(32, 32);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            setPixel(img, x, y, (x + y) % 16 < 2 ? TColour{70, 62, 50} : TColour{104, 94, 76});
    return img;
}

// The map's background tile (512 x 512, seamless): a grey-green ground
// with a faint grid of 64 and a dot in each cell.
TRgbaImage mapBackTilePicture() {
    TRgbaImage img(512, 512);
    const TColour ground{78, 92, 74}, line{70, 82, 66}, dot{92, 106, 86};
    for (int32_t y = 0; y < 512; ++y)
        for (int32_t x = 0; x < 512; ++x) {
            // The later test wins, first the grid line, then the dot of 2 x 2 in the middle of the
            // cell. The grid of 64 goes eight times into 512, which makes the edges fit.
            TColour c = ground;
            if (x % 64 == 0 || y % 64 == 0) c = line;
            if (x % 64 >= 31 && x % 64 <= 32 && y % 64 >= 31 && y % 64 <= 32) c = dot;
            setPixel(img, x, y, c);
        }
    return img;
}

// The sea-trade box: a crate with an anchor, plain, highlighted or
// pressed.
TRgbaImage seaBoxPicture(TColour fill) {
    TRgbaImage img(32, 32);
    fillRect(img, 2, 2, 28, 28, mix(fill, {0, 0, 0}, 1, 2));
    fillRect(img, 4, 4, 24, 24, fill);
    const TColour anchor{236, 228, 200};
    fillRect(img, 15, 8, 2, 16, anchor);
    fillRect(img, 11, 11, 10, 2, anchor);
    fillRect(img, 9, 22, 14, 2, anchor);
    fillRect(img, 9, 19, 2, 3, anchor);
    fillRect(img, 21, 19, 2, 3, anchor);
    return img;
}

}  // namespace

// Decides between ice and snow in RegionFillColour and between waves and dots in RegionPicture. A
// new water terrain has to be added here as well as to terrainColours.
bool IsWaterTerrain(int32_t terrain) {
    return terrain == 1 || terrain == 2 || terrain == 3 || terrain == 4 || terrain == 13 ||
           terrain == 22;
}

uint32_t RegionFillColour(int32_t terrain, bool winter, int32_t shade) {
    // A number outside the table takes the colour of terrain 0.
    TColour base = colourOf(terrainColours[terrain >= 0 && terrain < 26 ? terrain : 0]);
    // The double remainder brings negative shades into 0 to 7 too: -1 becomes 7. The darkening is
    // at most 7/48, so the terrain can still be recognised.
    base = mix(base, {0, 0, 0}, ((shade % 8) + 8) % 8, 48);
    const uint32_t summer = uint32_t(base.R) << 16 | uint32_t(base.G) << 8 | uint32_t(base.B);
    if (!winter) return summer;
    // Snow over the land, grey ice over the water.
    const TColour c = mix(colourOf(summer),
                          IsWaterTerrain(terrain) ? TColour{200, 216, 228} : TColour{244, 246, 250},
                          IsWaterTerrain(terrain) ? 1 : 3, IsWaterTerrain(terrain) ? 2 : 4);
    return uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | uint32_t(c.B);
}

TRgbaImage RegionPicture(int32_t width, int32_t height, int32_t terrain, bool winter, int32_t shade,
                         const std::string& name) {
    // A size below 1 is raised to 1, so there is always a pixel to paint.
    TRgbaImage img(std::max(width, 1), std::max(height, 1));
    const TColour fill = colourOf(RegionFillColour(terrain, winter, shade));
    const TColour dark = mix(fill, {0, 0, 0}, 1, 5), light = mix(fill, {255, 255, 255}, 1, 5);
    const bool water = IsWaterTerrain(terrain);
    const int32_t cx = img.Width / 2, cy = img.Height / 2;
    for (int32_t y = 0; y < img.Height; ++y)
        for (int32_t x = 0; x < img.Width; ++x) {
            TColour c = fill;
            // Land is dotted, water has short wave dashes; the centre stays
            // the plain fill.
            const bool nearCentre = std::abs(x - cx) <= 4 && std::abs(y - cy) <= 4;
            // Dashes 12 pixels long, one in every 32 columns, on one row out of 16.
            if (!nearCentre && water && y % 16 == 8 && x % 32 >= 4 && x % 32 < 16) c = light;
            if (!nearCentre && !water && x % 24 >= 6 && x % 24 < 8 && y % 24 >= 6 && y % 24 < 8)
                c = dark;
            // The border comes last and covers dots and dashes, so neighbouring regions are parted
            // by an even line.
            if (x < 2 || y < 2 || x >= img.Width - 2 || y >= img.Height - 2) c = dark;
            setPixel(img, x, y, c);
        }
    // The name across the top, clear of the centre, where the map puts the
    // region's stacks and marks, at every zoom the map is seen.
    if (!name.empty()) {
        const TColour ink = mix(fill, water ? TColour{255, 255, 255} : TColour{0, 0, 0}, 2, 5);
        // At 600 pixels the name's band starts at row 37 and is 33 high; less the margins that is
        // 27, so the scale is at most 5 and the letters 25 high. The least height of 11 is what
        // scale 1 needs: 5 rows and two margins of 3. A name too wide for the picture is left out.
        drawLetters(img, 0, img.Width, name, ink, img.Height / 16, std::max(img.Height / 18, 11));
    }
    return img;
}

// The paths must be built as MapPictures builds them, summer before winter for each region, as
// this list names the files made there.
std::vector<std::string> DemoRegionPictureNames() {
    std::vector<std::string> names;
    for (const TDemoRegion& r : demoRegions) {
        names.push_back(std::string("Regions/") + r.Picture + ".png");
        names.push_back(std::string("Regions/Winter_") + r.Picture + ".png");
    }
    return names;
}

namespace {

// The demo's map as the minimap shows it: the regions of demoRegions laid
// out as the region files place them (seven to a row, 600 map units apart
// from (200, 200)) over the map of 4600 x 4000 units the module's options
// give, in their summer colours with a darker edge, on the map's ground.
constexpr int32_t minimapWidth = 138, minimapHeight = 120;
constexpr int32_t demoMapWidth = 4600, demoMapHeight = 4000, demoMapColumns = 7;
TRgbaImage minimapPicture() {
    TRgbaImage img(minimapWidth, minimapHeight);
    fillRect(img, 0, 0, minimapWidth, minimapHeight, {78, 92, 74});
    int32_t i = 0;
    for (const TDemoRegion& r : demoRegions) {
        const int32_t left = 200 + demoRegionSide * (i % demoMapColumns);
        const int32_t top = 200 + demoRegionSide * (i / demoMapColumns);
        // Region 8 starts at map point (800, 800) and ends at 1400, which gives pixels 24 to 42.
        // Both ends are scaled from map units, and the width is their difference, so neighbours
        // meet without a gap or an overlap.
        const int32_t x0 = left * minimapWidth / demoMapWidth;
        const int32_t y0 = top * minimapHeight / demoMapHeight;
        const int32_t x1 = (left + demoRegionSide) * minimapWidth / demoMapWidth;
        const int32_t y1 = (top + demoRegionSide) * minimapHeight / demoMapHeight;
        const TColour fill = colourOf(RegionFillColour(r.Terrain, false, 0));
        fillRect(img, x0, y0, x1 - x0, y1 - y0, mix(fill, {0, 0, 0}, 1, 3));
        // The field leaves one dark pixel at the top and left. The right and lower edges are the
        // dark pixels of the neighbours.
        fillRect(img, x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1, fill);
        ++i;
    }
    return img;
}

}  // namespace

// The large pictures are encoded with row filters: long runs of equal colour turn into zeros
// there, which keeps the files small. Region pictures use shade 0, as the minimap does, so both
// show the same colours.
std::vector<TMediaFile> MapPictures() {
    std::vector<TMediaFile> files;
    files.push_back({"Interface/Screens/Minimap.bmp", EncodeBmp(minimapPicture())});
    for (const TDemoRegion& r : demoRegions)
        for (const bool winter : {false, true})
            files.push_back(
                {std::string(winter ? "Regions/Winter_" : "Regions/") + r.Picture + ".png",
                 EncodePng(
                     RegionPicture(demoRegionSide, demoRegionSide, r.Terrain, winter, 0, r.Name),
                     true)});
    files.push_back({"Map/MapBack.bmp", EncodeBmp(mapBackPicture())});
    files.push_back({"Map/MapBackTile.png", EncodePng(mapBackTilePicture(), true)});
    files.push_back({"Map/RedAlt32.bmp", EncodeBmp(borderStrip())});
    files.push_back({"Map/Railway32.bmp", EncodeBmp(railwayStrip())});
    for (const TAnimalPicture& a : animalPictures)
        files.push_back({std::string("Map/Animals/") + a.Name, EncodePng(animalPicture(a))});
    files.push_back({"Map/Goto_SeaBox_OFF.png", EncodePng(seaBoxPicture({86, 108, 140}))});
    files.push_back({"Map/Goto_SeaBox_HL.png", EncodePng(seaBoxPicture({138, 170, 212}))});
    files.push_back({"Map/Goto_SeaBox_ON.png", EncodePng(seaBoxPicture({56, 76, 108}))});
    for (const TDoodadPicture& d : doodadPictures)
        files.push_back(
            {std::string("Map/Doodads/") + d.Name, EncodePng(renderMask(d.Draw(), d.Colour))});
    return files;
}

namespace {

// A panel frame: a dark rim, a parchment field and a lighter top band, so
// that its size and its edges show when it is drawn.
TRgbaImage panelFrame(int32_t width, int32_t height, TColour field) {
    TRgbaImage img(width, height);
    fillRect(img, 0, 0, width, height, {48, 40, 32});
    fillRect(img, 1, 1, width - 2, height - 2, field);
    // The band takes a fifth of the height but at least one row, so even a low frame shows which
    // side is up.
    fillRect(img, 1, 1, width - 2, std::max(1, height / 5), mix(field, {255, 255, 255}, 1, 3));
    return img;
}

// The stop sign at the end of a stack's march: a red disc with a white bar.
TRgbaImage stopSign() {
    TRgbaImage img(16, 18);
    for (int32_t y = 0; y < 18; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // Sizes are even, so the centre lies between pixels. Doubled coordinates put it at
            // (15, 17) and keep the disc symmetrical without fractions.
            const int32_t dx = 2 * x - 15, dy = 2 * y - 17;
            if (dx * dx + dy * dy <= 15 * 15) setPixel(img, x, y, {196, 36, 30});
        }
    fillRect(img, 4, 8, 8, 2, {250, 250, 250});
    return img;
}

// A family symbol: a disc of the family's colour on a clear ground, a
// darker core for the heavy families (above 90: ships, kites and boats).
TRgbaImage familySymbol(const TFamilySymbol& f) {
    TMask m;
    fillEllipse(m, 15, 15, 11, 11);
    TRgbaImage img = renderMask(m, colourOf(f.Colour));
    if (f.Family > 90) fillRect(img, 12, 12, 8, 8, mix(colourOf(f.Colour), {0, 0, 0}, 1, 2));
    return img;
}

// An event's picture: a sky over a field, each event in its own colours.
TRgbaImage eventPicture(TColour sky, TColour ground) {
    TRgbaImage img(200, 120);
    // The gradient runs over all 120 rows, but the ground covers the last 40, so the sky seen
    // stops about two thirds of the way to its lightest tone.
    verticalGradient(img, sky, mix(sky, {255, 255, 255}, 1, 2));
    fillRect(img, 0, 80, 200, 40, ground);
    return img;
}

}  // namespace

std::vector<TMediaFile> PanelPictures() {
    std::vector<TMediaFile> files;
    files.push_back(
        {"Interface/Panels/Army_Frame.png", EncodePng(panelFrame(48, 40, {200, 180, 130}))});
    files.push_back(
        {"Interface/Panels/Fleet_Frame.png", EncodePng(panelFrame(52, 36, {150, 176, 200}))});
    files.push_back(
        {"Interface/Panels/unit_name_bgd.png", EncodePng(panelFrame(90, 12, {220, 206, 170}))});
    files.push_back(
        {"Interface/Panels/GroupTab.png", EncodePng(panelFrame(30, 14, {170, 150, 110}))});
    files.push_back({"Interface/Panels/mvt-stop.png", EncodePng(stopSign())});
    for (const TFamilySymbol& f : FamilySymbols)
        files.push_back({std::string("Interface/Symbols/") + f.Name, EncodePng(familySymbol(f))});
    return files;
}

// These are not part of DemoMediaFiles, since they go to a folder of their own through
// WriteEventPictures. The demo's first turn refers to evt_Storm.png by this name.
std::vector<TMediaFile> EventPictures() {
    return {{"evt_Harvest.png", EncodePng(eventPicture({120, 170, 220}, {200, 170, 60}))},
            {"evt_Storm.png", EncodePng(eventPicture({60, 66, 84}, {70, 90, 60}))}};
}

// The manifest should already have been read. The order of the groups matters if two entries have
// the same path: WriteDemoMedia writes them in turn and the later one stays.
std::vector<TMediaFile> DemoMediaFiles(const TPictureManifest& manifest) {
    std::vector<TMediaFile> files;
    files.push_back({"FirstScreen.png", EncodePng(firstScreen())});
    files.push_back({"ZyvSplash.png", EncodePng(splashPicture())});
    files.push_back({"Logos/ZyvFarewell.png", EncodePng(farewellPicture())});
    std::string ini =
        "// The demo module's mouse cursors, drawn by gen_scenario demo-media.\r\n"
        "// Each number is a cursor slot; the file name follows the Graphics folder.\r\n";
    const int32_t count = int32_t(std::size(DemoCursors));
    ini += "number=" + std::to_string(count) + "\r\n";
    for (int32_t k = 0; k < count; ++k) {
        const TCursorDraw& c = DemoCursors[k];
        // A fresh mask for each cursor, as the drawing functions add points and do not clear any.
        TMask mask;
        c.Draw(mask);
        const std::string file = std::string(c.Name) + ".cur";
        files.push_back(
            {"Cursors/" + file, EncodeCursor(renderMask(mask, c.Colour), c.HotX, c.HotY)});
        // Slots count from 1 while the table counts from 0, so the first line reads
        // 1=\Cursors\Arrow.cur.
        ini += std::to_string(k + 1) + "=\\Cursors\\" + file + "\r\n";
    }
    files.push_back({"Cursors/Cursors.ini", ini});
    // The returned list lives until the loop ends, so its entries can be moved out and the picture
    // bytes are not copied.
    for (TMediaFile& f : CataloguePictures()) files.push_back(std::move(f));
    for (TMediaFile& f : ManifestPictures(manifest)) files.push_back(std::move(f));
    for (TMediaFile& f : MapPictures()) files.push_back(std::move(f));
    for (TMediaFile& f : PanelPictures()) files.push_back(std::move(f));
    return files;
}

TRgbaImage TimedSplashPicture() {
    // Diagonal bands in two blues: plainly not the main picture.
    TRgbaImage img(403, 301);
    for (int32_t y = 0; y < img.Height; ++y)
        for (int32_t x = 0; x < img.Width; ++x)
            setPixel(img, x, y, ((x + y) / 24) % 2 ? TColour{30, 70, 150} : TColour{200, 220, 246});
    return img;
}

// Writes the files one after another, creating folders as needed and replacing files that exist.
// It stops with false at the first that cannot be written, and those written before it remain.
bool WriteDemoMedia(const std::string& graphicsFolder, const TPictureManifest& manifest) {
    namespace fs = std::filesystem;
    for (const TMediaFile& f : DemoMediaFiles(manifest)) {
        const fs::path path = fs::path(graphicsFolder) / f.Path;
        std::error_code ec;
        // Done for each file, as the paths lead into different subfolders. An existing folder is
        // no error, and a failed creation shows when the file is opened and written.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out.write(f.Bytes.data(), std::streamsize(f.Bytes.size()))) return false;
    }
    return true;
}

bool WriteEventPictures(const std::string& eventsFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Once is enough here, because the event pictures have plain file names without a subfolder.
    fs::create_directories(eventsFolder, ec);
    for (const TMediaFile& f : EventPictures()) {
        std::ofstream out(fs::path(eventsFolder) / f.Path, std::ios::binary | std::ios::trunc);
        if (!out.write(f.Bytes.data(), std::streamsize(f.Bytes.size()))) return false;
    }
    return true;
}

}  // namespace scengen
