// The program's one window over SDL: creation with the display options'
// geometry, its renderer, the event pump turned into the window events the
// main window routes, the frame clock's wait, the screen saver, the mouse
// cursors and the message boxes of a windowed run. Background hosting never
// touches this layer: nothing of SDL is initialised until InitVideo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace plat::front {

// Shift-state bits; a handler compares exact sets (Alt alone is ssAlt).
enum : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,  // the mouse-down of a double click
};

// Virtual key numbers as the key handlers compare them: letters are their
// capital ASCII codes, digits theirs, F1 = 112 .. F12 = 123.
enum : int32_t {
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,  // Alt
    vkEscape = 27,
    vkSpace = 32,
    vkPrior = 33,
    vkNext = 34,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkInsert = 45,
    vkDelete = 46,
    vkNumpad0 = 96,  // .. vkNumpad9 = 105
    vkMultiply = 106,
    vkAdd = 107,
    vkSubtract = 109,
    vkDecimal = 110,
    vkDivide = 111,
    vkF1 = 112,  // .. vkF12 = 123
    vkF12 = 123,
    vkOem1 = 186,  // ;:
    vkOemPlus = 187,
    vkOemComma = 188,
    vkOemMinus = 189,
    vkOemPeriod = 190,
    vkOem2 = 191,  // /?
    vkOem3 = 192,  // `~
    vkOem4 = 219,  // [{
    vkOem5 = 220,  // backslash
    vkOem6 = 221,  // ]}
    vkOem7 = 222,  // '"
};

// Mouse buttons as the handlers name them.
enum class MouseButton : uint8_t { Left, Right, Middle };

struct WindowEvent {
    enum class Kind : uint8_t {
        None,
        KeyDown,
        KeyUp,
        Char,  // one typed character in the language's code page: Char
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        Activate,
        Deactivate,
        Close,      // the window's close request (title bar, Alt+F4)
        Terminate,  // the termination signal arrived
    };
    Kind kind = Kind::None;
    int32_t Key = 0;    // KeyDown, KeyUp: the virtual key number
    uint8_t Shift = 0;  // every kind: the shift state when it happened
    char Char = 0;      // Char: the byte in the language's code page
    MouseButton Button = MouseButton::Left;
    int32_t X = 0, Y = 0;    // mouse kinds: client pixels
    int32_t WheelDelta = 0;  // MouseWheel: 120 a notch, up positive
};

// Where and how the window opens (the display options' geometry).
struct WindowSpec {
    std::string Title = "ORB";
    int32_t Left = 0, Top = 0;
    int32_t Width = 1024, Height = 768;  // client size
    bool FullScreen = false;
    bool Borderless = false;
    bool Maximised = false;
    int32_t RefreshRate = 0;  // full screen: the display mode's rate (0: any)
};

// The window's place and frame from the display options: full screen
// switches the display to width x height and covers it from (0, 0);
// otherwise borderless and windowed gives a frameless window of that size
// centred on the desktop, borderless alone a frameless window maximised
// over the desktop, and a bordered window has that client size, centred.
// Centring divides toward zero (a window larger than the desktop starts
// left of and above it).
WindowSpec WindowGeometry(bool fullScreen, bool borderless, bool windowed, int32_t width,
                          int32_t height, int32_t desktopWidth, int32_t desktopHeight);

// Initialises SDL's video (and its event and timer parts) once; sets the
// hints the layer relies on (no signal handlers of SDL's own; with the
// software renderer no framebuffer acceleration). False with a log line
// when no display can be opened.
bool InitVideo();
// Ends what InitVideo started (after the window is gone).
void QuitVideo();
bool VideoInitialised();
// Whether the display has a keyboard or a mouse a person could answer a
// box with: SDL's off-screen and dummy drivers have neither.
bool DisplayHasInput();
// The desktop's size in pixels; false before InitVideo.
bool DesktopSize(int32_t& width, int32_t& height);

// Installs the handler of the termination signals (SIGTERM, SIGINT): it
// only counts the signal and wakes a waiting pump, which reports each
// signal once as a Terminate event (one that came before the window opened
// at the window's first pump).
void InstallTerminationHandler();
bool TerminationSignalled();
// Forgets the signals received (a test that raised one, so that the next
// test starts as a fresh run would).
void ForgetTerminationSignals();

// Any thread: makes the next (or the current) TWindow::WaitEvent return at
// once, without an event, so that the loop runs what was handed to it
// (MainQueue.h). Safe before the window opens and after it closed.
void WakeEventWait();

class TWindow {
public:
    TWindow();
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Creates the window and its renderer (accelerated when the machine has
    // one, else software); false with a log line.
    bool Open(const WindowSpec& spec);
    void Close();
    bool IsOpen() const;

    // Geometry after creation: the client size and the window's position.
    void ClientSize(int32_t& width, int32_t& height) const;
    void Position(int32_t& left, int32_t& top) const;
    void MoveTo(int32_t left, int32_t top);
    void Show();
    void Hide();

    SDL_Window* Handle() const;
    SDL_Renderer* Renderer() const;
    // Shows what was drawn since the last present.
    void Present();

    // Takes the next pending event; false when none is pending.
    bool PollEvent(WindowEvent& ev);
    // Waits at most timeoutMs for an event (a termination signal wakes it);
    // false when none came. Never spins.
    bool WaitEvent(WindowEvent& ev, int32_t timeoutMs);
    // Hands an event back to the window: the next PollEvent or WaitEvent
    // returns it, before anything that came since (a box that ran its own
    // loop gives the main loop what it did not act on).
    void PushEvent(const WindowEvent& ev);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The process-wide main window, or nullptr (background hosting, tests
// without a window).
TWindow* MainWindow();
void SetMainWindow(TWindow* window);

// The screen saver while the program runs.
void SetScreenSaver(bool enabled);

// Mouse cursors: up to 256 numbered slots. Loading a cursor file (its
// hotspot read from the file) into a slot; clearing a slot makes it show the
// default cursor; Show selects the slot's cursor (or the default). A slot
// keeps the file's picture while SDL's video ends and starts again, and on
// a display without cursors of its own (offscreen) it shows the default.
constexpr int32_t MaxCursorSlots = 256;
bool LoadCursorFile(int32_t slot, const std::string& path);
void ClearCursorSlot(int32_t slot);
bool HasCursor(int32_t slot);
void ShowCursorSlot(int32_t slot);
void FreeCursors();

// Installs message boxes over SDL as the process's dialogs (windowed runs
// only); UninstallDialogs returns to the headless ones.
void InstallDialogs();
void UninstallDialogs();

}  // namespace plat::front
