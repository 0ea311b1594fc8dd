#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"
#include "shell/UTextTextures.h"
#include "support/TestSupport.h"

namespace {

// A software renderer on the offscreen driver, a font table of two DejaVu
// faces and a tick source the test drives.
struct TextRig {
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    plat::front::TWindow window;
    uint32_t now = 1000;

    explicit TextRig(int language = 1) {
        Settings().Language = language;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        plat::SetTickSource([this] { return now; });
        const std::string rec = "{Font}\r\nDejaVu Sans\r\n\r\n14\r\n0\r\n0\r\n{/Font}\r\n";
        CreateOrbFonts(tmp.write("Fonts.ini", rec + rec), tmp.path());
        if (!plat::front::InitVideo()) return;
        plat::front::WindowSpec spec;
        spec.Width = 200;
        spec.Height = 60;
        spec.Borderless = true;
        window.Open(spec);
    }
    ~TextRig() {
        window.Close();
        plat::front::QuitVideo();
        FreeOrbFonts();
        plat::SetTickSource(nullptr);
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
    }
    bool ready() const {
        return window.IsOpen() && OrbFonts()->Count() == 2 &&
               !OrbFonts()->Get(0)->FacePath().empty();
    }
    SDL_Renderer* renderer() const { return window.Renderer(); }
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> px(200 * 60);
        SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
        return px;
    }
    void clear() const {
        SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
        SDL_RenderClear(renderer());
    }
};

// The texture's pixels, read back by drawing it alone in white.
std::vector<uint32_t> drawnAlone(TextRig& rig, SDL_Texture* texture, int w, int h) {
    rig.clear();
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect r{0, 0, w, h};
    SDL_RenderCopy(rig.renderer(), texture, nullptr, &r);
    std::vector<uint32_t> px = rig.pixels();
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(px[size_t(y) * 200 + size_t(x)]);
    return out;
}

TEST(TextTextures, ATextDrawnAgainIsNotRenderedAgainAndTakesItsColour) {
    TextRig rig;
    if (!rig.ready()) GTEST_SKIP() << "no offscreen video or TrueType faces";
    TTextTextures texts(rig.renderer());
    rig.clear();
    ASSERT_TRUE(texts.Draw(0, "Zyv", 2, 2, MakeColor(255, 0, 0, 255)));
    ASSERT_TRUE(texts.Draw(0, "Zyv", 60, 2, MakeColor(0, 255, 0, 255), 128));
    EXPECT_EQ(texts.Rendered(), 1);
    // The same text in another font is a texture of its own.
    ASSERT_TRUE(texts.Draw(1, "Zyv", 120, 2, MakeColor(0, 0, 255, 255)));
    EXPECT_EQ(texts.Rendered(), 2);
    EXPECT_EQ(texts.Count(), 2);

    // Each copy in its own colour: red, half-bright green, blue, and
    // nothing of the others' colours.
    const std::vector<uint32_t> px = rig.pixels();
    uint32_t brightest[3] = {0, 0, 0};
    bool foreign = false;
    for (int band = 0; band < 3; ++band)
        for (int y = 0; y < 60; ++y)
            for (int x = band * 60; x < band * 60 + 55; ++x) {
                const uint32_t p = px[size_t(y) * 200 + size_t(x)];
                const uint32_t ch[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                brightest[band] = std::max(brightest[band], ch[band]);
                for (int other = 0; other < 3; ++other)
                    if (other != band && ch[other] != 0) foreign = true;
            }
    EXPECT_EQ(brightest[0], 255u);
    EXPECT_NEAR(static_cast<int>(brightest[1]), 128, 2);
    EXPECT_EQ(brightest[2], 255u);
    EXPECT_FALSE(foreign);

    // Nothing to draw: an empty text, a font outside the table (logged
    // once as an error however often a frame asks).
    EXPECT_FALSE(texts.Draw(0, "", 0, 0, 0));
    rig.log.clear();
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(texts.Draw(99, "Zyv", 0, 0, 0));
    ASSERT_EQ(rig.log.problems().size(), 1u);
    EXPECT_NE(rig.log.problems()[0].find("[Error    ]"), std::string::npos);
    EXPECT_TRUE(rig.log.contains("Object index 99 too high"));
    EXPECT_EQ(texts.Rendered(), 2);
}

TEST(TextTextures, UnusedTextsAreDroppedAfterTheIdleTime) {
    TextRig rig;
    if (!rig.ready()) GTEST_SKIP() << "no offscreen video or TrueType faces";
    TTextTextures texts(rig.renderer(), 1000);
    ASSERT_TRUE(texts.Draw(0, "Frostholm", 0, 0, 0xFFFFFF));
    ASSERT_TRUE(texts.Draw(0, "Tarsk", 0, 0, 0xFFFFFF));
    rig.now += 600;
    ASSERT_TRUE(texts.Draw(0, "Tarsk", 0, 0, 0xFFFFFF));  // kept in use
    EXPECT_EQ(texts.Count(), 2);
    rig.now += 500;  // "Frostholm" idle for 1100 ms, "Tarsk" for 500
    texts.Purge();
    EXPECT_EQ(texts.Count(), 1);
    EXPECT_EQ(texts.Rendered(), 2);
    // Drawn again once dropped: rendered again.
    ASSERT_TRUE(texts.Draw(0, "Frostholm", 0, 0, 0xFFFFFF));
    EXPECT_EQ(texts.Rendered(), 3);
    // Drawing purges by itself once half the idle time has passed.
    rig.now += 1000;
    ASSERT_TRUE(texts.Draw(0, "Keshan", 0, 0, 0xFFFFFF));
    EXPECT_EQ(texts.Count(), 1);
    texts.Clear();
    EXPECT_EQ(texts.Count(), 0);
}

// A text of the Cyrillic code page, with the language's character set,
// draws the letters it stands for.
TEST(TextTextures, ACodePageTextIsDrawnAsItsLetters) {
    TextRig rig(4);
    if (!rig.ready()) GTEST_SKIP() << "no offscreen video or TrueType faces";
    ASSERT_EQ(OrbFonts()->Get(0)->Charset, 204);
    TTextTextures texts(rig.renderer());
    int w = 0, h = 0;
    SDL_Texture* texture = texts.Texture(0, "\xC7\xFB\xE2", w, h);  // Zyv in Cyrillic letters
    ASSERT_NE(texture, nullptr);
    const std::vector<uint32_t> drawn = drawnAlone(rig, texture, w, h);

    TTF_Font* face = TTF_OpenFontDPI(OrbFonts()->Get(0)->FacePath().c_str(), 14, 96, 96);
    ASSERT_NE(face, nullptr);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(face, "\xD0\x97\xD1\x8B\xD0\xB2", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(face);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, w);
    EXPECT_EQ(surface->h, h);
    SDL_Texture* expected = SDL_CreateTextureFromSurface(rig.renderer(), surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(expected, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(drawnAlone(rig, expected, w, h), drawn);
    SDL_DestroyTexture(expected);

    // The same bytes read as the Western page are other letters.
    int ww = 0, wh = 0;
    OrbFonts()->Get(1)->Charset = 1;
    SDL_Texture* western = texts.Texture(1, "\xC7\xFB\xE2", ww, wh);
    ASSERT_NE(western, nullptr);
    EXPECT_NE(drawnAlone(rig, western, ww, wh), drawn);
}

}  // namespace
