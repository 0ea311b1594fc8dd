// The window layer on SDL's offscreen display: where the window opens and
// how big, the events it turns SDL's into, the termination signal waking a
// waiting pump, and the message boxes installed and removed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/UOrbMessageDlg.h"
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
    // Members are destroyed in reverse order and after the destructor's body, so the log is still
    // capturing while QuitVideo runs, and the fresh process state goes last.
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    bool up = false;
    // SDL picks its video driver while it initialises, so the variable has to be set before
    // InitVideo. The final 1 overwrites a value already in the environment.
    OffscreenVideo() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        up = InitVideo();
    }
    // A test declares its TWindow after this object, so the window is destroyed first and SDL's
    // video is still up while it closes.
    ~OffscreenVideo() { QuitVideo(); }
};

// One row holds the display options as asked for, then the place, size and frame they must give.
struct GeometryCase {
    const char* name;
    bool fullScreen, borderless, windowed;
    // The size asked for. Full screen and the maximised window end up with the desktop's size
    // instead, as in the row that asks for 800 x 600 and expects 1024 x 768.
    int32_t width, height;
    // Expected with a 1024 x 768 desktop.
    int32_t left, top, clientWidth, clientHeight;
    // What the window must show, which can differ from the borderless option: full screen is
    // frameless even with that option off.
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

// Checks the calculation alone, with no window. Centring is half the difference: (1024 - 800) / 2
// = 112 and (768 - 600) / 2 = 84. For the 1101 x 801 window, -77 / 2 gives -38 and -33 / 2 gives
// -16, where rounding down would give -39 and -17.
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

// Opens a real window for the rows and compares it with what WindowGeometry gives for the actual
// desktop. The table's own places and sizes hold for 1024 x 768, so they are not used here.
TEST(FrontWindow, OpensWithTheGeometryOnTheOffscreenDisplay) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    int32_t dw = 0, dh = 0;
    ASSERT_TRUE(DesktopSize(dw, dh));
    for (const GeometryCase& c : GeometryCases) {
        // A full-screen row is tried just when its size is the desktop's own; otherwise the row is
        // skipped without a failure.
        if (c.fullScreen && (c.width != dw || c.height != dh)) continue;
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each row's window is closed before the next one opens.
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
        // The frame and full-screen flags do not depend on the desktop's size, so these are
        // compared with the table itself.
        const Uint32 flags = SDL_GetWindowFlags(w.Handle());
        EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) != 0, c.frameless);
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN) != 0, c.fullScreen);
        std::string title = SDL_GetWindowTitle(w.Handle());
        EXPECT_EQ(title, "ORB");
    }
    // Opening and closing the windows must also leave no problem in the captured log.
    EXPECT_TRUE(video.log.problems().empty());
}

TEST(FrontWindow, MovesToTheSplashPlaceAndClosesItsMainLink) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    {
        // The inner block ends the window's life while the video is still up, so that the
        // main-window link can be checked afterwards.
        TWindow w;
        ASSERT_TRUE(w.Open(WindowGeometry(false, false, true, 640, 480, 1024, 768)));
        SetMainWindow(&w);
        EXPECT_EQ(MainWindow(), &w);
        // The window opened centred at (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144, so the
        // move shows in the left edge while the top stays.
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
        // Reads the top left pixel. The cast takes the surface to have four-byte pixels, and
        // SDL_GetRGB sorts out the channel order from the surface's format.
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

namespace {

// Builds a key event without a window ID; the pump test fills that in itself before it pushes the
// event.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}

// The scancode stays unknown unless a case gives one, so most cases rest on the key code alone.
// The cases for another layout pass a scancode because their key codes are not Latin letters or
// the expected punctuation.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
    return keyEvent(SDL_KEYDOWN, sym, sc, mod);
}

// The event holds its text in a fixed array; SDL_strlcpy cuts a longer string and still ends it
// with a null.
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// A click count of 2 is what the double-click case uses to get ssDouble.
SDL_Event button(Uint32 type, Uint8 b, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

// The pointer's place is fixed at 40, 50, which the expected wheel events repeat. A flipped
// direction turns the sign round: wheel(1) expects 120, the same notch flipped expects -120.
SDL_Event wheel(Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.mouseX = 40;
    e.wheel.mouseY = 50;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Builds an expected event. A Char event leaves the key at 0 and carries its byte last, as in
// made(Kind::Char, 0, ssCtrl, 3) for Ctrl with C.
WindowEvent made(Kind kind, int32_t key = 0, uint8_t shift = 0, char ch = 0) {
    WindowEvent ev;
    ev.kind = kind;
    ev.Key = key;
    ev.Shift = shift;
    ev.Char = ch;
    return ev;
}

WindowEvent mouse(Kind kind, MouseButton b, uint8_t shift, int32_t x, int32_t y,
                  int32_t wheelDelta = 0) {
    WindowEvent ev = made(kind, 0, shift);
    ev.Button = b;
    ev.X = x;
    ev.Y = y;
    ev.WheelDelta = wheelDelta;
    return ev;
}

// Makes the failure message readable. The character goes through unsigned char, since a byte such
// as 0xE9 would print as -23 where char is signed.
std::string describe(const std::vector<WindowEvent>& events) {
    std::string s;
    for (const WindowEvent& e : events)
        s += "{kind " + std::to_string(static_cast<int>(e.kind)) + " key " + std::to_string(e.Key) +
             " shift " + std::to_string(e.Shift) + " char " +
             std::to_string(static_cast<unsigned char>(e.Char)) + " button " +
             std::to_string(static_cast<int>(e.Button)) + " at " + std::to_string(e.X) + "," +
             std::to_string(e.Y) + " wheel " + std::to_string(e.WheelDelta) + "} ";
    return s;
}

// The events of a case are translated in order by one tracker, so a later one can depend on an
// earlier one. An empty out means that nothing may come through.
struct EventCase {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<WindowEvent> out;
    // Key events carry their modifiers themselves: the Ctrl with C case leaves this at KMOD_NONE
    // and still expects ssCtrl.
    uint16_t mods = KMOD_NONE;  // the keyboard's state for text and mouse
    TCodePage page = TCodePage::Western1252;
};

// Runs each case through TranslateEvent and compares the whole list, so an extra, missing or
// misplaced event fails as well as a wrong field.
TEST(FrontWindow, TurnsSdlEventsIntoWindowEvents) {
    // Left and right modifier keys count alike: the case that uses this holds left Shift, right
    // Ctrl and left Alt.
    const uint8_t all = ssShift | ssAlt | ssCtrl;
    // Some values can be worked out. F12 is eleven past F1, 112 + 11 = 123. Ctrl with C gives 67 -
    // 64 = 3. Two notches down give 2 * -120 = -240. In the buttons case the left press gives
    // ssLeft, the right press adds ssRight, and the left release already leaves ssLeft out, so its
    // event shows just ssRight with Shift.
    const EventCase cases[] = {
        {"a letter is its capital", {keyDown(SDLK_q)}, {made(Kind::KeyDown, 'Q')}},
        {"a digit is its own", {keyDown(SDLK_7)}, {made(Kind::KeyDown, '7')}},
        {"F1 and F12",
         {keyDown(SDLK_F1), keyDown(SDLK_F12)},
         {made(Kind::KeyDown, 112), made(Kind::KeyDown, 123)}},
        {"Shift itself, held",
         {keyDown(SDLK_RSHIFT, KMOD_RSHIFT)},
         {made(Kind::KeyDown, 16, ssShift)}},
        {"Ctrl and Alt keys",
         {keyDown(SDLK_LCTRL, KMOD_LCTRL), keyDown(SDLK_RALT, KMOD_RALT)},
         {made(Kind::KeyDown, 17, ssCtrl), made(Kind::KeyDown, 18, ssAlt)}},
        {"the exact set of three",
         {keyEvent(SDL_KEYUP, SDLK_END, SDL_SCANCODE_END, KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT)},
         {made(Kind::KeyUp, 35, all)}},
        {"AltGr is no Alt", {keyDown(SDLK_e, KMOD_MODE)}, {made(Kind::KeyDown, 'E')}},
        {"numeric pad with Num Lock",
         {keyDown(SDLK_KP_5, KMOD_NUM), keyDown(SDLK_KP_PERIOD, KMOD_NUM),
          keyDown(SDLK_KP_MULTIPLY), keyDown(SDLK_KP_MINUS)},
         {made(Kind::KeyDown, 101), made(Kind::KeyDown, 110), made(Kind::KeyDown, 106),
          made(Kind::KeyDown, 109)}},
        {"numeric pad without Num Lock",
         {keyDown(SDLK_KP_8), keyDown(SDLK_KP_5), keyDown(SDLK_KP_PERIOD)},
         {made(Kind::KeyDown, vkUp), made(Kind::KeyDown, 12), made(Kind::KeyDown, vkDelete)}},
        {"punctuation by key code",
         {keyDown(SDLK_SEMICOLON), keyDown(SDLK_BACKSLASH), keyDown(SDLK_QUOTE)},
         {made(Kind::KeyDown, 186), made(Kind::KeyDown, 220), made(Kind::KeyDown, 222)}},
        {"another layout's keys by their place",
         {keyDown(0xF6, KMOD_NONE, SDL_SCANCODE_SEMICOLON),
          keyDown(0x0444, KMOD_NONE, SDL_SCANCODE_A)},
         {made(Kind::KeyDown, 186), made(Kind::KeyDown, 'A')}},
        {"a key the handlers never name", {keyDown(SDLK_VOLUMEUP)}, {}},
        {"Enter, Backspace and Escape type their characters",
         {keyDown(SDLK_RETURN), keyDown(SDLK_BACKSPACE), keyDown(SDLK_ESCAPE)},
         {made(Kind::KeyDown, 13), made(Kind::Char, 0, 0, 13), made(Kind::KeyDown, 8),
          made(Kind::Char, 0, 0, 8), made(Kind::KeyDown, 27), made(Kind::Char, 0, 0, 27)}},
        {"Ctrl with a letter types its control character",
         {keyDown(SDLK_c, KMOD_LCTRL)},
         {made(Kind::KeyDown, 'C', ssCtrl), made(Kind::Char, 0, ssCtrl, 3)}},
        {"a key up types nothing",
         {keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, 0)},
         {made(Kind::KeyUp, 13)}},
        {"Alt+F4 asks to close after the key",
         {keyDown(SDLK_F4, KMOD_LALT)},
         {made(Kind::KeyDown, 115, ssAlt), made(Kind::Close, 0, ssAlt)}},
        {"Ctrl+Alt+F4 is only a key",
         {keyDown(SDLK_F4, KMOD_LALT | KMOD_LCTRL)},
         {made(Kind::KeyDown, 115, ssAlt | ssCtrl)}},
        {"typed text in the Western page",
         {text("a\xC3\xA9\xE2\x82\xAC")},
         {made(Kind::Char, 0, 0, 'a'), made(Kind::Char, 0, 0, '\xE9'),
          made(Kind::Char, 0, 0, '\x80')}},
        {"a letter the page lacks is left out", {text("\xD0\x96z")}, {made(Kind::Char, 0, 0, 'z')}},
        {"Cyrillic page",
         {text("\xD0\x96")},
         {made(Kind::Char, 0, 0, '\xC6')},
         KMOD_NONE,
         TCodePage::Cyrillic1251},
        {"Central European page",
         {text("\xC5\x82")},
         {made(Kind::Char, 0, 0, '\xB3')},
         KMOD_NONE,
         TCodePage::Central1250},
        {"Alt with a letter types nothing", {text("x")}, {}, KMOD_LALT},
        {"AltGr types",
         {text("@")},
         {made(Kind::Char, 0, ssAlt | ssCtrl, '@')},
         KMOD_RALT | KMOD_LCTRL},
        {"buttons held join the shift state",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 7),
          button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 6, 8),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 9, 10)},
         {mouse(Kind::MouseDown, MouseButton::Left, ssLeft | ssShift, 5, 7),
          mouse(Kind::MouseDown, MouseButton::Right, ssLeft | ssRight | ssShift, 6, 8),
          mouse(Kind::MouseUp, MouseButton::Left, ssRight | ssShift, 9, 10)},
         KMOD_LSHIFT},
        {"a double click",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2, 2)},
         {mouse(Kind::MouseDown, MouseButton::Middle, ssMiddle | ssDouble, 1, 2)}},
        {"side buttons are no button of the game",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2)},
         {}},
        {"wheel notches",
         {wheel(1), wheel(-2), wheel(1, SDL_MOUSEWHEEL_FLIPPED)},
         {mouse(Kind::MouseWheel, MouseButton::Left, 0, 40, 50, 120),
          mouse(Kind::MouseWheel, MouseButton::Left, 0, 40, 50, -240),
          mouse(Kind::MouseWheel, MouseButton::Left, 0, 40, 50, -120)}},
        {"activation and the close request",
         {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_CLOSE), windowEvent(SDL_WINDOWEVENT_MOVED)},
         {made(Kind::Activate), made(Kind::Deactivate), made(Kind::Close)}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, because some end with a button still down, such as the
        // double click, and it would show in the next case's shift state.
        TInputTracker tracker;
        std::vector<WindowEvent> out;
        for (const SDL_Event& e : c.in) TranslateEvent(e, c.mods, c.page, tracker, out);
        // The sizes are compared first; if they differ the loop does not run, so it cannot index
        // past the shorter list.
        bool same = out.size() == c.out.size();
        for (size_t i = 0; same && i < out.size(); ++i) {
            const WindowEvent &a = out[i], &b = c.out[i];
            // The button is compared for presses and releases alone, as it has no meaning in the
            // other kinds.
            same = a.kind == b.kind && a.Key == b.Key && a.Shift == b.Shift && a.Char == b.Char &&
                   a.X == b.X && a.Y == b.Y && a.WheelDelta == b.WheelDelta &&
                   (a.Button == b.Button || (a.kind != Kind::MouseDown && a.kind != Kind::MouseUp));
        }
        EXPECT_TRUE(same) << "got      " << describe(out) << "\nexpected " << describe(c.out);
    }
}

// No press comes before the motion, so the buttons in its shift state must be taken from the
// motion event's own state, and Ctrl from the modifiers passed in.
TEST(FrontWindow, MotionCarriesTheButtonsHeld) {
    TInputTracker tracker;
    std::vector<WindowEvent> out;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    e.motion.x = 300;
    e.motion.y = 200;
    TranslateEvent(e, KMOD_LCTRL, TCodePage::Western1252, tracker, out);
    // Focus lost forgets the buttons, which are released elsewhere.
    TranslateEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 0, TCodePage::Western1252, tracker,
                   out);
    // A plain key serves as a probe: its shift state would still show the left and right buttons
    // if the loss of focus had not cleared them.
    TranslateEvent(keyDown(SDLK_x), 0, TCodePage::Western1252, tracker, out);
    // The three are the move, the deactivation and the key. A letter without Ctrl adds no Char
    // event, since its text arrives separately.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::MouseMove);
    EXPECT_EQ(out[0].Shift, ssLeft | ssRight | ssCtrl);
    EXPECT_EQ(out[0].X, 300);
    EXPECT_EQ(out[0].Y, 200);
    EXPECT_EQ(out[2].Shift, 0);
}

// Each page must bring back its 255 non-zero bytes, including those to which the page gives no
// character. The malformed string further down is written in pieces because b and c are hex digits
// and would otherwise be read into the escape before them.
TEST(FrontWindow, CodePagesTakeEveryByteThereAndBack) {
    for (TCodePage page :
         {TCodePage::Western1252, TCodePage::Cyrillic1251, TCodePage::Central1250}) {
        std::string all;
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8Text(all, page), page), all);
    }
    EXPECT_EQ(CodePageOfLanguage(4), TCodePage::Cyrillic1251);
    EXPECT_EQ(CodePageOfLanguage(6), TCodePage::Central1250);
    EXPECT_EQ(CodePageOfLanguage(0), TCodePage::Western1252);
    // Malformed UTF-8 (an overlong slash, a lone surrogate, a cut sequence)
    // is left out, never read past its end.
    EXPECT_EQ(Utf8ToCodePage("a\xC0\xAF"
                             "b\xED\xA0\x80"
                             "c\xE2\x82",
                             TCodePage::Western1252),
              "abc");
}

TEST(FrontWindow, PumpTakesSdlEventsAndATerminationSignalWakesTheWait) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    TWindow w;
    ASSERT_TRUE(w.Open(WindowGeometry(false, true, true, 320, 200, 1024, 768)));
    WindowEvent ev;
    // Opening a window queues events of its own; they are emptied out so that the checks below see
    // just the pushed key.
    while (w.PollEvent(ev)) {
    }
    SDL_Event down = keyDown(SDLK_RETURN);
    down.key.windowID = SDL_GetWindowID(w.Handle());
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_TRUE(w.PollEvent(ev));
    EXPECT_EQ(ev.kind, Kind::KeyDown);
    EXPECT_EQ(ev.Key, vkReturn);
    // One SDL key press became two window events, so the second poll returns the character with
    // nothing more pushed.
    ASSERT_TRUE(w.PollEvent(ev));
    EXPECT_EQ(ev.kind, Kind::Char);
    EXPECT_FALSE(w.PollEvent(ev));

    // A signal during a long wait ends the wait with one Terminate.
    InstallTerminationHandler();
    // The handler is installed before this thread starts, since SIGTERM would otherwise end the
    // process. std::raise delivers to the calling thread, so the wait in the main thread has to be
    // woken from another one.
    std::thread raiser([] {
        SDL_Delay(50);
        std::raise(SIGTERM);
    });
    // A wait may also end early, with no event, for work another thread
    // handed over (a thread timer of an earlier test); the loop waits again.
    bool got = false;
    // The deadline bounds the loop, so that a lost signal fails the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!got && std::chrono::steady_clock::now() < giveUp)
        got = w.WaitEvent(ev, 30000) && ev.kind == Kind::Terminate;
    // Joined before the checks: destroying a thread that is still joinable would terminate the
    // program.
    raiser.join();
    EXPECT_TRUE(got);
    // The signal is still remembered after its event was taken, yet the poll below must not hand
    // out a second Terminate.
    EXPECT_TRUE(TerminationSignalled());
    EXPECT_FALSE(w.PollEvent(ev));
}

// Compares addresses, not behaviour. The cast makes both sides pointers to the same interface.
TEST(FrontWindow, MessageBoxesReplaceTheHeadlessDialogsUntilUninstalled) {
    orbtest::FreshProcess fresh;
    InstallDialogs();
    EXPECT_NE(&plat::Dialogs(), static_cast<plat::IDialogs*>(&plat::HeadlessDialogs()));
    UninstallDialogs();
    EXPECT_EQ(&plat::Dialogs(), static_cast<plat::IDialogs*>(&plat::HeadlessDialogs()));
}

// A key typed on the window, as SDL queues it.
void pushKey(const TWindow& w, SDL_Keycode key, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(w.Handle());
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// The box is drawn in the window and answers from the window's own events:
// Enter the default button, Tab moves on, Escape cancels; a termination
// signal answers the default, is handed on to the main loop, and every box
// after it answers at once.
TEST(FrontWindow, TheBoxInTheWindowAnswersItsKeysAndEndsOnTheSignal) {
    OffscreenVideo video;
    ASSERT_TRUE(video.up);
    TWindow w;
    ASSERT_TRUE(w.Open(WindowSpec{}));
    SetMainWindow(&w);
    // A SIGTERM raised by an earlier test in this process could still be remembered, and the boxes
    // would then answer before reading a key.
    ForgetTerminationSignals();
    InstallDialogs();
    WindowEvent ev;
    while (w.PollEvent(ev)) {
    }
    const uint16_t yesNoCancel = ldbYes | ldbNo | ldbCancel;
    // Keys are queued before the call because the box does not return until it has an answer.
    pushKey(w, SDLK_RETURN);
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrNo);
    // The buttons run Yes, No, Cancel and the box starts on the default, No. Tab therefore leads
    // to Cancel, and Shift+Tab below leads back to Yes.
    pushKey(w, SDLK_TAB);
    pushKey(w, SDLK_RETURN);
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrCancel);
    pushKey(w, SDLK_TAB, KMOD_LSHIFT);
    pushKey(w, SDLK_RETURN);
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrYes);
    pushKey(w, SDLK_ESCAPE);
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrCancel);
    // This box has no Cancel button, and Escape then answers with its one button, Ok.
    pushKey(w, SDLK_ESCAPE);
    EXPECT_EQ(plat::Dialogs().MessageDlg("Go on?", plat::DlgType::Warning, {plat::DlgButton::Ok},
                                         plat::DlgButton::Ok),
              plat::ModalResult::Ok);
    // Nothing is typed: only the signal ends the wait.
    InstallTerminationHandler();
    // The delay gives the box time to open and start waiting, so that the signal arrives in the
    // middle of the wait.
    std::thread raiser([] {
        SDL_Delay(100);
        std::raise(SIGTERM);
    });
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrNo);
    raiser.join();
    // The box took the signal as its answer but must leave the Terminate event for whoever polls
    // next.
    ASSERT_TRUE(w.PollEvent(ev));
    EXPECT_EQ(ev.kind, Kind::Terminate);
    // No key and no new signal come before this box, so it can return just because the program is
    // already ending.
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, yesNoCancel, ldrNo), ldrNo);
    // Both boxes returned ldrNo, logged as 7; the words before it tell a signal during the wait
    // from a box asked for afterwards.
    EXPECT_TRUE(video.log.contains("(a termination signal came) answer: 7"));
    EXPECT_TRUE(video.log.contains("(the program is ending) answer: 7"));
    // The dialogs, the signal state and the main window outlast this test, so they are reset here
    // while the window still exists.
    UninstallDialogs();
    ForgetTerminationSignals();
    SetMainWindow(nullptr);
}

}  // namespace
