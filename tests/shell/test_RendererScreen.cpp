// The renderer on SDL's offscreen display through its screen canvas: the
// demo module's pictures and fonts, the drawing routines, read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/UGlobProcColours.h"
#include "platform/front/Primitives.h"
#include "platform/front/Window.h"
#include "shell/OffscreenScreen.h"
#include "shell/UDrawRoutines.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

// Draws one frame of a picture, a bordered rectangle and a text into a small offscreen window,
// then checks single pixels read back from it. The fixture opens the window and sets up the
// globals that drawing relies on, and its destructor takes them down again. The test skips when no
// offscreen video can be opened.
constexpr int32_t FrameScreenW = 200, FrameScreenH = 120;

struct RendererScreen {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    plat::front::TWindow window;
    plat::front::TPrimitives outline, filled;
    bool up = false;
    RendererScreen() {
        up = orbtest::OpenOffscreen(window, FrameScreenW, FrameScreenH);
        // After this return the destructor still runs, so its calls are also reached when nothing
        // was bound or created.
        if (!up) return;
        plat::front::SetMainWindow(&window);
        outline.SetScreen(&window);
        filled.SetScreen(&window);
        BindPrimitives(&outline, &filled);
        const std::string module = std::string(ORB_MODULES_DIR) + "/Zyv/";
        CreateMediaLibrarian(window.Renderer(), module + "Graphics");
        CreateOrbFonts(module + "GameData/Fonts.ini", module + "Fonts");
    }
    // Undoes the constructor's steps in reverse, closing the window last because the librarian was
    // created on its renderer.
    ~RendererScreen() {
        FreeOrbFonts();
        FreeMediaLibrarian();
        UnbindPrimitives();
        plat::front::SetMainWindow(nullptr);
        orbtest::CloseOffscreen(window);
    }
    // 0xRRGGBB at (x, y).
    uint32_t At(int32_t x, int32_t y) { return orbtest::PixelAt(window, x, y); }
};

TEST(RendererScreen, TheFrameShowsPicturesRectanglesAndTexts) {
    RendererScreen s;
    if (!s.up) GTEST_SKIP() << "no offscreen video";
    TListThings list("frame");
    const auto add = [&](int32_t x, int32_t y, const std::string& picture) {
        return list.Adopt(std::make_unique<TThing>(MakeThingStruc(
            &list, x, y, -1, -1, -1, 0, picture, 100, -1, false, 255, 255, 255, 255)));
    };
    add(10, 10, "seal");  // 24 x 24, opaque
    // Covers x 100 to 139 and y 10 to 29, so (139, 29) is the last white border pixel and (140,
    // 20) is already background.
    add(100, 10, NothingBitmap)
        ->AddRectangle(0, 0, 40, 20, MakeColor(255, 255, 255, 255), MakeColor(0, 0, 255, 255), -1);
    add(10, 60, NothingBitmap)->AddSimpleText("Zyv", "0", 0, 0, MakeColor(255, 0, 0, 255));
    // Declared after the fixture and the list, so it is destroyed before both.
    TRenderer r(FrameScreenW, FrameScreenH);
    ASSERT_GT(r.DeviceFonts(), 0);
    r.Things = &list;
    // Whatever the window showed before, the frame starts black.
    SDL_SetRenderDrawColor(s.window.Renderer(), 90, 90, 90, 255);
    SDL_RenderClear(s.window.Renderer());
    ASSERT_TRUE(r.DrawThings());
    EXPECT_NE(s.At(20, 20), 0u);
    // The seal ends at x 33 (10 + 24 - 1).
    EXPECT_EQ(s.At(35, 20), 0u);
    EXPECT_EQ(s.At(120, 20), 0x0000FFu);
    EXPECT_EQ(s.At(100, 10), 0xFFFFFFu);
    EXPECT_EQ(s.At(139, 29), 0xFFFFFFu);
    EXPECT_EQ(s.At(140, 20), 0u);
    EXPECT_EQ(s.At(190, 110), 0u);
    // Black pixels pass the red-only check too, so the brightest red found is what proves the text
    // was drawn.
    uint32_t reddest = 0;
    for (int32_t y = 60; y < 80; ++y)
        for (int32_t x = 10; x < 40; ++x) {
            const uint32_t p = s.At(x, y);
            EXPECT_EQ(p & 0xFFFF, 0u) << x << "," << y;  // nothing but red
            reddest = std::max(reddest, p >> 16);
        }
    EXPECT_GT(reddest, 200u);
    EXPECT_TRUE(s.log.problems().empty());
}

}  // namespace
