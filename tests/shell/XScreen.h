// A virtual X display for the window tests: Xvfb started on a display it
// finds free, the root window's pixels read with XGetImage, a top-level
// window found by its title, clicks sent through the XTEST extension; and
// one run of the program on such a display, which every window check uses.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xscreen {

// True when the Xvfb program is installed.
bool XvfbInstalled();
// True when the X core fonts every virtual display is started with (its
// font path, -fp: Debian's xfonts-base, from scripts/setup) are
// installed, so that SDL can draw a message box there.
bool BoxFontsInstalled();

// A screenshot: 0x00RRGGBB values, rows top to bottom.
struct TShot {
    int32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int32_t x, int32_t y) const {
        return Pixels[size_t(y) * size_t(Width) + size_t(x)];
    }
    bool operator==(const TShot& o) const {
        return Width == o.Width && Height == o.Height && Pixels == o.Pixels;
    }
    // Writes the shot as a PNG file for a person to look at.
    bool SavePng(const std::string& path) const;
};

class TVirtualDisplay {
public:
    TVirtualDisplay() = default;
    ~TVirtualDisplay();
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    // Starts Xvfb with one screen of the size and depth on a display it
    // picks itself (-displayfd) and waits until it takes connections. A
    // white root (-wr) tells a black window from the root around it.
    bool Start(int32_t width, int32_t height, int32_t depth, bool whiteRoot = false);
    // ":N", empty before Start.
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The root window of the display's first screen.
bool GrabRoot(const std::string& display, TShot& out);

// A window directly below the root whose title is the text (and is
// mapped): its position on the root and its size.
struct TPlace {
    bool Found = false;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};
TPlace FindTopLevel(const std::string& display, const std::string& title);

// A box on the display: a mapped window directly below the root that is
// not a normal window (SDL's windows, the program's main window and its
// console, are of the type _NET_WM_WINDOW_TYPE_NORMAL; its message boxes
// are dialogs). Its title and size ("\"Confirm\" (352 x 112)"); empty
// when there is none.
std::string FindBox(const std::string& display);

// A box the program draws inside its own window and still waits on: the
// last "Message box shown:" line of its main log with no answer line
// ("Message box" ... "answer:") after it. Its title and text
// ("\"Confirm\" Several errors ..."); empty when none waits.
std::string OpenBoxInLog(const std::string& mainLog);

// A click of the button (1 left) at a point of the root window, as the X
// server's input: the pointer moves there, the button goes down, then up.
// False without a display or without the XTEST extension.
bool ClickAt(const std::string& display, int32_t x, int32_t y, unsigned int button = 1);
// The pointer moved to a point of the root, then the button pressed (down)
// or released there, alone: a check holds a press until the program shows
// that it took, however slow its frames.
bool ButtonAt(const std::string& display, int32_t x, int32_t y, bool down, unsigned int button = 1);

// The pointer moved to a point of the root, and a button (1 left) put down
// or let up where the pointer is, each as the X server's input on its own:
// a test waits for the program to see each step. False without a display
// or without the XTEST extension.
bool PointerTo(const std::string& display, int32_t x, int32_t y);
bool ButtonTo(const std::string& display, bool down, unsigned int button = 1);

// A key pressed and released as the X server's input, with the modifiers
// (key names as X knows them: "Shift_L", "Control_L") held around it. The
// key is named as X names it ("apostrophe", "slash", "Return", "Escape").
// The pointer moves to the point first: with no window manager the keys
// go to the window under it. False without a display, without the XTEST
// extension or for a name the keyboard lacks.
bool KeyAt(const std::string& display, int32_t x, int32_t y, const std::string& key,
           const std::vector<std::string>& modifiers = {});

// A key (as KeyAt names it) put down or let up alone: a check holds a
// modifier ("Control_L") around a press of the mouse button. False as
// KeyAt.
bool KeyTo(const std::string& display, const std::string& key, bool down);

// The environment entry that marks a run of the program as unattended:
// nobody is there to answer a box, so the program shows none of its error
// policy's questions. Every run of the program a check makes carries it
// but a check's own on purpose (TWindowRun::Attended).
inline constexpr const char* UnattendedEnv = "ORB_UNATTENDED=1";

// Starts a program (argv[0] a path) with the environment entries added,
// its output into a file; the child's id, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& outFile);
// Waits up to the time for the child: its exit code, 128 + the signal when
// a signal ended it, -1 while it runs.
int WaitExit(pid_t pid, std::chrono::milliseconds limit);

// The window's settings of the window checks, into a program folder (its
// path ends with "/"): windowed, borderless, 1280 x 720.
void WriteWindowOptions(const std::string& folder);
// WriteWindowOptions on the screen-file menus: the fixture "screenfile" laid
// over the demo copy, so the MAINMENU screen's buttons are the main menu.
void WriteScreenFileOptions(const std::string& folder);
// The game (a path below the module's Saves folder) made the last one
// played, so that the main menu's "continue" loads it.
void SetLastPlayedGame(const std::string& folder, const std::string& game);
// The middle of the button whose action is given, in window coordinates:
// its place in the screen file, the screen centred in the window as its
// anchor says, the button the size of its picture "MenuButton.png".
bool ScreenButtonCentre(const std::string& folder, const std::string& screenFile,
                        const std::string& action, const TPlace& window, int32_t& x, int32_t& y);

// The folder beside the test programs where window checks keep their
// screenshots for a person to look at (made when missing).
std::string ShotFolder();
// Whether two 0xRRGGBB colours differ by at most `tolerance` in each
// channel.
bool ColoursNear(uint32_t a, uint32_t b, int32_t tolerance);

// One run of the program on its own virtual display: Xvfb on a free
// display, a program folder on a temporary folder (`orb` and a copy of the
// modules), the program started there, then waits on its main log and on
// a settled screen, screenshots, clicks and a signal. The program and the
// display end with the run.
class TWindowRun {
public:
    TWindowRun();
    ~TWindowRun();
    TWindowRun(const TWindowRun&) = delete;
    TWindowRun& operator=(const TWindowRun&) = delete;

    // Starts the display (white root), keeps its first shot, lets prepare
    // write into the program folder (its path with a trailing "/"), then
    // starts `orb` with the arguments and the environment entries added to
    // DISPLAY (and to ORB_UNATTENDED=1 unless Attended). False, with the
    // reason in Why, when a step failed.
    bool Start(int32_t width, int32_t height, int32_t depth, const std::vector<std::string>& args,
               const std::vector<std::string>& env,
               const std::function<void(const std::string& folder)>& prepare);
    // The program folder, with a trailing "/".
    const std::string& Folder() const;
    const std::string& Display() const { return display_.Name(); }
    pid_t Pid() const { return pid_; }
    // The root as it was before the program started.
    const TShot& Before() const { return before_; }
    std::string MainLog() const;
    // Waits until the main log holds the text; false when the time ran out
    // or the program ended first (Why says which).
    bool WaitForLog(const std::string& text, std::chrono::milliseconds limit);
    // Waits until two shots of the root taken 500 ms apart are equal and
    // the condition holds for them (none: any settled screen); the shot.
    // With tolerated > 0, shots that differ in at most that many pixels
    // count as equal: the presentation's own animations (a selected
    // counter's pulse, a long label scrolling) never rest.
    bool WaitForScreen(TShot& shot, std::chrono::milliseconds limit,
                       const std::function<bool(const TShot&)>& condition = nullptr,
                       int64_t tolerated = 0);
    // The program's top-level window by its title.
    TPlace Window(const std::string& title) const;
    // A left click at a point of the window (its place on the root added).
    bool Click(const TPlace& window, int32_t x, int32_t y);
    // A key tapped over a point of the window (see KeyAt).
    bool Key(const TPlace& window, int32_t x, int32_t y, const std::string& key,
             const std::vector<std::string>& modifiers = {});
    bool Signal(int signal);
    // The exit code once the program ended (see WaitExit), -1 while it runs.
    int WaitExit(std::chrono::milliseconds limit);

    // Asked between the polls of every wait: true, with the reason naming
    // the box in Why, when no frame was seen for 10 s (since the start or
    // FrameSeen) and a box waits (Box, looked for once a second). Nobody answers a box in a check,
    // so the wait ends at once instead of at its limit; a program that is merely slow (a start-up,
    // a game loading) shows no box, and the wait goes on.
    bool BoxInTheWay();
    // The box that waits now, on the display (FindBox) or inside the
    // program's window (OpenBoxInLog); empty when none.
    std::string Box() const;
    // A wait saw the program draw a frame: a widget tree answered, the
    // screen changed.
    void FrameSeen();

    // Set before Start for a check that meets the program as a person does:
    // without ORB_UNATTENDED=1 the program may ask the questions of its
    // error policy in boxes. Every other check runs it unattended.
    bool Attended = false;

    std::string Why;

private:
    bool fail(std::string why);

    struct TFolder;
    TVirtualDisplay display_;
    std::unique_ptr<TFolder> folder_;
    TShot before_;
    pid_t pid_ = -1;
    int exitCode_ = -1;
    std::chrono::steady_clock::time_point lastFrame_, lastLook_;
};

}  // namespace xscreen
