// The debug console's window on the offscreen display: a hidden second
// window of 492 x 279 whose keys and lines reach the console, and whose
// events never reach the main window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "OffscreenScreen.h"
#include "host/UHostConsole.h"
#include "platform/front/ConsoleWindow.h"
#include "shell/UConsoleWindow.h"
#include "support/TestSupport.h"

namespace {

using plat::front::TConsoleWindow;

struct ConsoleScreen {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    plat::front::TWindow main;
    bool up = false;
    ConsoleScreen() { up = orbtest::OpenOffscreen(main, 320, 200); }
    ~ConsoleScreen() {
        FreeConsoleWindow();
        orbtest::CloseOffscreen(main);
    }
};

uint32_t pixelAt(TConsoleWindow& w, int32_t x, int32_t y) {
    uint32_t p = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(w.Renderer(), &r, SDL_PIXELFORMAT_XRGB8888, &p, 4);
    return p & 0xFFFFFF;
}

void type(TConsoleWindow& w, const std::string& text) {
    for (char c : text) w.Char(c);
}

TEST(ConsoleWindow, OpensHiddenAtItsSizeAndFollowsTheConsole) {
    ConsoleScreen s;
    ASSERT_TRUE(s.up);
    TShellConsole* shell = CreateConsoleWindow();
    ASSERT_NE(shell, nullptr);
    TConsoleWindow& w = shell->Window();
    EXPECT_FALSE(w.IsVisible());
    int32_t width = 0, height = 0;
    w.ClientSize(width, height);
    EXPECT_EQ(width, 492);
    EXPECT_EQ(height, 279);
    EXPECT_EQ(w.Caption(), "Console");

    TConsole& console = Console();
    console.ShowWindow();
    EXPECT_TRUE(w.IsVisible());
    // The boxes: the output white, its scroll bar grey, the edit box white
    // below a strip of the form.
    EXPECT_EQ(pixelAt(w, 100, 100), 0xFFFFFFu);
    EXPECT_NE(pixelAt(w, 484, 20), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(w, 100, 258), 0xFFFFFFu);
    EXPECT_NE(pixelAt(w, 100, 245), 0xFFFFFFu);

    // Typed keys and Enter: the help and the echoed line, the edit box
    // emptied; a command's caption becomes the window's title.
    type(w, "?");
    w.KeyDown(plat::front::vkReturn);
    EXPECT_EQ(w.EditText(), "");
    ASSERT_EQ(console.Output.size(), 31u);
    EXPECT_EQ(console.Output.back(), "?");
    type(w, "noretreat 3");
    w.KeyDown(plat::front::vkReturn);
    EXPECT_EQ(w.Caption(), "No Retreat before Round 4");
    // The sign some layouts put on the console key never stays typed.
    type(w, "ab\xB2");
    EXPECT_EQ(w.EditText(), "");

    // Key 222 hides the window and is remembered by the console.
    w.KeyDown(plat::front::vkOem7);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_TRUE(console.JustClosed);
    console.ShowWindow();
    type(w, "quit");
    w.KeyDown(plat::front::vkReturn);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(console.Output.back(), "noretreat 3");
}

TEST(ConsoleWindow, ItsCloseButtonHidesItAndNeverReachesTheMainWindow) {
    ConsoleScreen s;
    ASSERT_TRUE(s.up);
    TShellConsole* shell = CreateConsoleWindow();
    ASSERT_NE(shell, nullptr);
    Console().ShowWindow();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(shell->Window().Handle());
    SDL_PushEvent(&e);
    plat::front::WindowEvent ev;
    while (s.main.PollEvent(ev)) EXPECT_NE(ev.kind, plat::front::WindowEvent::Kind::Close);
    EXPECT_FALSE(shell->Window().IsVisible());
    EXPECT_FALSE(Console().IsWindowVisible());
}

}  // namespace
