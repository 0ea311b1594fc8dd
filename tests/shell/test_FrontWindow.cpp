// The window layer on SDL's offscreen display: where the window opens and
// how big, the events it turns SDL's into, the termination signal waking a
// waiting pump, and the message boxes installed and removed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/front/CodePage.h"
#include "platform/front/Window.h"
#include "platform/front/WindowEvents.h"
#include "support/TestSupport.h"

namespace {

using namespace plat::front;
using Kind = WindowEvent::Kind;

// SDL's video on the offscreen display for one test.
struct OffscreenVideo {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    bool up = false;
    OffscreenVideo() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        up = InitVideo();
    }
    ~OffscreenVideo() { QuitVideo(); }
};

struct GeometryCase {
    const char* name;
    bool fullScreen, borderless, windowed;
    int32_t width, height;
    // Expected with a 1024 x 768 desktop.
    int32_t left, top, clientWidth, clientHeight;
    bool frameless, maximised;
};

// The display options' table: full screen ignores the other two; a
// window larger than the desktop is centred all the same (negative place,
// divided toward zero).
const GeometryCase GeometryCases[] = {
    {"FullScreen over everything", true, false, true, 1024, 768, 0, 0, 1024, 768, true, false},
    {"FullScreen borderless", true, true, false, 1024, 768, 0, 0, 1024, 768, true, false},
    {"Borderless windowed centred", false, true, true, 800, 600, 112, 84, 800, 600, true, false},
    {"Borderless alone maximised", false, true, false, 800, 600, 0, 0, 1024, 768, true, true},
    {"Bordered centred", false, false, true, 640, 480, 192, 144, 640, 480, false, false},
    {"Bordered, Windowed off", false, false, false, 640, 480, 192, 144, 640, 480, false, false},
    {"Bordered larger than the desktop", false, false, true, 1101, 801, -38, -16, 1101, 801, false,
     false},
};

TEST(FrontWindow, GeometryFollowsTheDisplayOptions) {
    for (const GeometryCase& c : GeometryCases) {
        SCOPED_TRACE(c.name);
        const WindowSpec s =
            WindowGeometry(c.fullScreen, c.borderless, c.windowed, c.width, c.height, 1024, 768);
        EXPECT_EQ(s.FullScreen, c.fullScreen);
        EXPECT_EQ(s.Borderless, c.frameless);
        EXPECT_EQ(s.Maximised, c.maximised);
        EXPECT_EQ(s.Left, c.left);
        EXPECT_EQ(s.Top, c.top);
        EXPECT_EQ(s.Width, c.clientWidth);
        EXPECT_EQ(s.Height, c.clientHeight);
    }
}

TEST(FrontWindow, OpensWithTheGeometryOnTheOffscreenDisplay) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    int32_t dw = 0, dh = 0;
    ASSERT_TRUE(DesktopSize(dw, dh));
    for (const GeometryCase& c : GeometryCases) {
        if (c.fullScreen && (c.width != dw || c.height != dh)) continue;
        SCOPED_TRACE(c.name);
        TWindow w;
        const WindowSpec s =
            WindowGeometry(c.fullScreen, c.borderless, c.windowed, c.width, c.height, dw, dh);
        ASSERT_TRUE(w.Open(s));
        ASSERT_NE(w.Renderer(), nullptr);
        int32_t width = 0, height = 0, left = 0, top = 0;
        w.ClientSize(width, height);
        w.Position(left, top);
        EXPECT_EQ(width, s.Width);
        EXPECT_EQ(height, s.Height);
        EXPECT_EQ(left, s.Left);
        EXPECT_EQ(top, s.Top);
        const Uint32 flags = SDL_GetWindowFlags(w.Handle());
        EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) != 0, c.frameless);
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN) != 0, c.fullScreen);
        std::string title = SDL_GetWindowTitle(w.Handle());
        EXPECT_EQ(title, "ORB");
    }
    EXPECT_TRUE(video.log.problems().empty());
}

TEST(FrontWindow, MovesToTheSplashPlaceAndClosesItsMainLink) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    {
        TWindow w;
        ASSERT_TRUE(w.Open(WindowGeometry(false, false, true, 640, 480, 1024, 768)));
        SetMainWindow(&w);
        EXPECT_EQ(MainWindow(), &w);
        w.MoveTo(311, 144);
        int32_t left = 0, top = 0;
        w.Position(left, top);
        EXPECT_EQ(left, 311);
        EXPECT_EQ(top, 144);
        // Drawing and presenting an empty frame reaches the window surface.
        SDL_SetRenderDrawColor(w.Renderer(), 10, 20, 30, 255);
        SDL_RenderClear(w.Renderer());
        w.Present();
        SDL_Surface* surface = SDL_GetWindowSurface(w.Handle());
        ASSERT_NE(surface, nullptr);
        Uint8 r = 0, g = 0, b = 0;
        SDL_LockSurface(surface);
        SDL_GetRGB(*static_cast<Uint32*>(surface->pixels), surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        EXPECT_EQ(r, 10);
        EXPECT_EQ(g, 20);
        EXPECT_EQ(b, 30);
    }
    // A window gone is no longer the main window.
    EXPECT_EQ(MainWindow(), nullptr);
}

}  // namespace
