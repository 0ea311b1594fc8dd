// The drawing routines read back from SDL's offscreen display with the
// software renderer: lines and rectangles through the bound primitives,
// textured and tinted triangle lists of any length, the texture rectangle's
// mapping, and the brightness adjustment of colours.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/UFrontEndVars.h"
#include "platform/front/Primitives.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/OffscreenScreen.h"
#include "shell/UDrawRoutines.h"
#include "support/TestSupport.h"

namespace {

constexpr int32_t DrawW = 256, DrawH = 200;

// A 256 x 200 window on the offscreen display, drawn by the software
// renderer, and its primitives.
struct DrawScreen {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    plat::front::TWindow window;
    plat::front::TPrimitives outline, filled;
    bool up = false;
    DrawScreen() {
        up = orbtest::OpenOffscreen(window, DrawW, DrawH);
        outline.SetScreen(&window);
        filled.SetScreen(&window);
        if (up) Clear();
    }
    ~DrawScreen() {
        UnbindPrimitives();
        orbtest::CloseOffscreen(window);
    }
    void Clear() {
        SDL_SetRenderDrawColor(window.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window.Renderer());
    }
    // What the window shows as 0xRRGGBB, row by row.
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> px(size_t(DrawW) * DrawH);
        SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888, px.data(),
                             DrawW * 4);
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }
};

uint32_t drawRgb(uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

uint32_t drawAt(const std::vector<uint32_t>& px, int32_t x, int32_t y) {
    return px[size_t(y) * DrawW + size_t(x)];
}

struct DrawTextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using DrawTexturePtr = std::unique_ptr<SDL_Texture, DrawTextureFree>;

// A texture of w x h texels, each given by texel(x, y) as a colour with red
// in the lowest byte.
template <class F>
DrawTexturePtr drawTexture(SDL_Renderer* r, int32_t w, int32_t h, F texel) {
    DrawTexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) pixels.push_back(texel(x, y));
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

void addDrawTriangle(TTriangles& list, float x1, float y1, float x2, float y2, float x3, float y3) {
    auto t = std::make_unique<TTriangle>();
    t->X1 = x1, t->Y1 = y1, t->X2 = x2, t->Y2 = y2, t->X3 = x3, t->Y3 = y3;
    list.Add(std::move(t));
}

// The rectangle (x, y, w, h) as two triangles.
void addDrawQuad(TTriangles& list, float x, float y, float w, float h) {
    addDrawTriangle(list, x, y, x + w, y, x, y + h);
    addDrawTriangle(list, x + w, y, x + w, y + h, x, y + h);
}

TEST(DrawRoutines, AdjustColorScalesOrAddsTheColourBytesAndKeepsAlpha) {
    struct Case {
        const char* name;
        uint32_t color;
        int32_t percent, min;
        bool additive;
        int32_t max;
        uint32_t expected;
    };
    const uint32_t c = MakeColor(200, 100, 51, 128);
    const Case cases[] = {
        {"0 keeps every bit", 0x12345678u, 0, 0, false, 0, 0x12345678u},
        {"-50 halves toward zero", c, -50, 0, false, 255, MakeColor(100, 50, 25, 128)},
        {"-20 draws at 80 %", c, -20, 0, false, 255, MakeColor(160, 80, 40, 128)},
        {"-100 is black", c, -100, 0, false, 255, MakeColor(0, 0, 0, 128)},
        {"below -100 stays black", c, -250, 0, false, 255, MakeColor(0, 0, 0, 128)},
        {"+50 clamps at Max", c, 50, 0, false, 255, MakeColor(255, 150, 76, 128)},
        {"additive", c, 30, 0, true, 255, MakeColor(230, 130, 81, 128)},
        {"additive below 0", c, -120, 0, true, 255, MakeColor(80, 0, 0, 128)},
        {"range of Min .. Max", c, -50, 40, false, 90, MakeColor(90, 50, 40, 128)},
        {"a Max above a byte never spills", c, 100, 0, false, 1000, MakeColor(255, 200, 102, 128)},
        {"a huge percent saturates", c, 2147483647, 0, false, 255, MakeColor(255, 255, 255, 128)},
        {"a huge additive saturates", c, -2147483647 - 1, 0, true, 255, MakeColor(0, 0, 0, 128)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(AdjustColor(k.color, k.percent, k.min, k.additive, k.max), k.expected);
    }
}

TEST(DrawRoutines, LinesAndRectanglesGoThroughTheBoundPrimitives) {
    DrawScreen s;
    ASSERT_TRUE(s.up);
    // Before the binding nothing is drawn.
    DrawLine(0, 0, 100, 0, ClrWhite);
    DrawRect(10, 10, 50, true, ClrWhite, 50);
    for (uint32_t p : s.Pixels()) ASSERT_EQ(p, 0u);
    EXPECT_FALSE(PrimitivesBound());

    BindPrimitives(&s.outline, &s.filled);
    EXPECT_FALSE(s.outline.Fill);
    EXPECT_TRUE(s.filled.Fill);
    DrawRect(10, 20, 30, true, MakeColor(200, 100, 50, 255), 40);  // 10..39 x 20..59
    DrawRect(100, 20, 30, false, ClrWhite, 40);                    // 100..129 x 20..59
    DrawLine(150, 5, 200, 5, MakeColor(0, 255, 0, 255));
    // Alpha blends over what is there: half of red over black.
    DrawRect(10, 100, 10, true, MakeColor(255, 0, 0, 128), 10);
    const std::vector<uint32_t> px = s.Pixels();
    const uint32_t fill = drawRgb(200, 100, 50), white = drawRgb(255, 255, 255);
    for (auto [x, y] : {std::pair{10, 20}, {39, 59}, {25, 40}}) EXPECT_EQ(drawAt(px, x, y), fill);
    for (auto [x, y] : {std::pair{9, 20}, {40, 40}, {25, 60}, {25, 19}})
        EXPECT_EQ(drawAt(px, x, y), 0u) << x << "," << y;
    for (auto [x, y] : {std::pair{100, 20}, {129, 20}, {100, 59}, {129, 59}, {115, 20}, {100, 40}})
        EXPECT_EQ(drawAt(px, x, y), white) << x << "," << y;
    EXPECT_EQ(drawAt(px, 115, 40), 0u);  // an outline is hollow
    EXPECT_EQ(drawAt(px, 130, 40), 0u);
    for (int32_t x : {150, 175, 200}) EXPECT_EQ(drawAt(px, x, 5), drawRgb(0, 255, 0));
    EXPECT_EQ(drawAt(px, 201, 5), 0u);
    EXPECT_EQ(drawAt(px, 175, 6), 0u);
    const uint32_t half = drawAt(px, 15, 105);
    EXPECT_NEAR(double(half >> 16), 128.0, 1.0);
    EXPECT_EQ(half & 0xFFFF, 0u);

    // The brightness option darkens every line and rectangle; an unbound
    // routine draws nothing again.
    Settings().BrigthnessLevel = -50;
    s.Clear();
    DrawRect(10, 20, 30, true, MakeColor(200, 100, 50, 255), 40);
    EXPECT_EQ(drawAt(s.Pixels(), 20, 30), drawRgb(100, 50, 25));
    UnbindPrimitives();
    s.Clear();
    DrawLine(0, 0, 100, 0, ClrWhite);
    EXPECT_EQ(drawAt(s.Pixels(), 50, 0), 0u);
    EXPECT_TRUE(s.log.problems().empty());
}

// 1000 triangles tiling a 200 x 160 area under one texture: drawn in one
// call every one of them shows, exactly as the same list drawn in parts.
TEST(DrawRoutines, ATriangleListOfAnyLengthIsDrawnWhole) {
    DrawScreen s;
    ASSERT_TRUE(s.up);
    DrawTexturePtr tex = drawTexture(s.window.Renderer(), 16, 16, [](int32_t x, int32_t y) {
        return MakeColor(uint8_t(x * 16), uint8_t(y * 16), 128, 255);
    });
    ASSERT_TRUE(tex);
    TTriangles all;
    for (int32_t row = 0; row < 20; ++row)
        for (int32_t col = 0; col < 25; ++col)
            addDrawQuad(all, 8.0f + col * 8, 8.0f + row * 8, 8, 8);
    ASSERT_EQ(all.Count(), 1000);
    DrawTriangles(&s.window, all, ClrWhite, 200, 160, 8, 8, tex.get());
    const std::vector<uint32_t> whole = s.Pixels();
    for (int32_t y = 8; y < 168; ++y)
        for (int32_t x = 8; x < 208; ++x) ASSERT_NE(drawAt(whole, x, y), 0u) << x << "," << y;
    EXPECT_EQ(drawAt(whole, 208, 100), 0u);
    EXPECT_EQ(drawAt(whole, 100, 168), 0u);
    // The texture is stretched over the rectangle: its last texel in the
    // last cell.
    EXPECT_EQ(drawAt(whole, 206, 166), drawRgb(240, 240, 128));
    EXPECT_EQ(drawAt(whole, 9, 9), drawRgb(0, 0, 128));

    s.Clear();
    for (int32_t first = 0; first < 1000; first += 250) {
        TTriangles part;
        for (int32_t i = first; i < first + 250; ++i)
            part.Add(std::make_unique<TTriangle>(*all.Get(i)));
        DrawTriangles(&s.window, part, ClrWhite, 200, 160, 8, 8, tex.get());
    }
    EXPECT_TRUE(s.Pixels() == whole);
}

// The colour tints the texture (each texel times the colour) and keeps
// alpha blending; without a texture the triangles take the colour alone,
// brightness-adjusted.
TEST(DrawRoutines, TrianglesAreTintedByTheColour) {
    DrawScreen s;
    ASSERT_TRUE(s.up);
    DrawTexturePtr white =
        drawTexture(s.window.Renderer(), 4, 4, [](int32_t, int32_t) { return ClrWhite; });
    DrawTexturePtr grey = drawTexture(
        s.window.Renderer(), 4, 4, [](int32_t, int32_t) { return MakeColor(128, 128, 128, 255); });
    TTriangles quad, right;
    addDrawQuad(quad, 20, 20, 20, 20);
    addDrawQuad(right, 40, 20, 20, 20);
    DrawTriangles(&s.window, quad, MakeColor(255, 64, 0, 255), 20, 20, 20, 20, white.get());
    DrawTriangles(&s.window, right, MakeColor(255, 64, 0, 255), 20, 20, 40, 20, grey.get());
    TTriangles plain;
    addDrawQuad(plain, 100, 20, 20, 20);
    DrawTriangles(&s.window, plain, MakeColor(10, 20, 30, 255), 20, 20, 100, 20, nullptr);
    std::vector<uint32_t> px = s.Pixels();
    EXPECT_EQ(drawAt(px, 25, 30), drawRgb(255, 64, 0));
    const uint32_t dim = drawAt(px, 55, 30);
    EXPECT_NEAR(double(dim >> 16), 128.0, 1.0);
    EXPECT_NEAR(double((dim >> 8) & 0xFF), 32.0, 1.0);
    EXPECT_EQ(dim & 0xFF, 0u);
    EXPECT_EQ(drawAt(px, 110, 30), drawRgb(10, 20, 30));

    // Half-transparent tint over black; the brightness option darkens.
    s.Clear();
    Settings().BrigthnessLevel = -50;
    DrawTriangles(&s.window, quad, MakeColor(255, 255, 255, 128), 20, 20, 20, 20, white.get());
    DrawTriangles(&s.window, plain, MakeColor(200, 100, 50, 255), 20, 20, 100, 20, nullptr);
    px = s.Pixels();
    EXPECT_NEAR(double(drawAt(px, 25, 30) >> 16), 64.0, 2.0);
    EXPECT_EQ(drawAt(px, 110, 30), drawRgb(100, 50, 25));
}

// An extent of 0 maps every corner on that axis to the texture's first
// texel instead of dividing by 0.
TEST(DrawRoutines, ATextureExtentOfZeroGivesCoordinateZero) {
    DrawScreen s;
    ASSERT_TRUE(s.up);
    DrawTexturePtr tex = drawTexture(s.window.Renderer(), 4, 4, [](int32_t x, int32_t y) {
        return MakeColor(uint8_t(x * 60 + 10), uint8_t(y * 60 + 10), 200, 255);
    });
    TTriangles quad;
    addDrawQuad(quad, 20, 20, 40, 40);
    DrawTriangles(&s.window, quad, ClrWhite, 0, 0, 20, 20, tex.get());
    std::vector<uint32_t> px = s.Pixels();
    for (auto [x, y] : {std::pair{20, 20}, {59, 20}, {40, 40}, {59, 59}})
        EXPECT_EQ(drawAt(px, x, y), drawRgb(10, 10, 200)) << x << "," << y;

    // Only the height is 0: every row repeats the texture's first row, and
    // u still runs across it.
    s.Clear();
    DrawTriangles(&s.window, quad, ClrWhite, 40, 0, 20, 20, tex.get());
    px = s.Pixels();
    for (int32_t x : {21, 40, 58}) EXPECT_EQ(drawAt(px, x, 21), drawAt(px, x, 58)) << x;
    EXPECT_EQ(drawAt(px, 21, 58), drawRgb(10, 10, 200));
    EXPECT_NE(drawAt(px, 58, 58), drawRgb(10, 10, 200));
    EXPECT_EQ(drawAt(px, 58, 58) & 0xFFFF, drawRgb(0, 10, 200));
}

// A quad whose corners lie on the texture rectangle shows the whole texture
// over it: a texture of four coloured quarters shows each in its quarter.
TEST(DrawRoutines, TheTextureRectangleMapsTheWholeTexture) {
    DrawScreen s;
    ASSERT_TRUE(s.up);
    DrawTexturePtr tex = drawTexture(s.window.Renderer(), 8, 8, [](int32_t x, int32_t y) {
        return MakeColor(x >= 4 ? 255 : 0, y >= 4 ? 255 : 0, 60, 255);
    });
    // The filtering switch is the texture's scale mode.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    plat::front::SetLinearFiltering(tex.get(), true);
    SDL_GetTextureScaleMode(tex.get(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    plat::front::SetLinearFiltering(tex.get(), false);
    SDL_GetTextureScaleMode(tex.get(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    plat::front::SetLinearFiltering(nullptr, true);  // no texture: nothing
    TTriangles quad;
    addDrawQuad(quad, 100, 50, 60, 60);
    DrawTriangles(&s.window, quad, ClrWhite, 60, 60, 100, 50, tex.get());
    const std::vector<uint32_t> px = s.Pixels();
    EXPECT_EQ(drawAt(px, 101, 51), drawRgb(0, 0, 60));
    EXPECT_EQ(drawAt(px, 158, 51), drawRgb(255, 0, 60));
    EXPECT_EQ(drawAt(px, 101, 108), drawRgb(0, 255, 60));
    EXPECT_EQ(drawAt(px, 158, 108), drawRgb(255, 255, 60));
    EXPECT_EQ(drawAt(px, 99, 51), 0u);
    EXPECT_EQ(drawAt(px, 160, 108), 0u);
}

}  // namespace
