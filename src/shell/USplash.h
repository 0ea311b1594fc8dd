// The splash screens: the first screen (picture, status line, progress bar)
// shown from the moment the window geometry is known until the image
// catalogue loads, and the loading splash (picture, four labels, progress
// bar, a timed picture, F9/F10 editor modes) for the rest of the start-up,
// which also serves as the exit splash. Both are drawn in the program's one
// window, never as a second desktop window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;
namespace plat::front {
class TWindow;
}

class TFSplash {
public:
    // Loads "FirstScreen.png" (else ".bmp") from the Graphics folder; draws
    // into window (nullptr: nothing is drawn, the state is kept for tests).
    explicit TFSplash(plat::front::TWindow* window);
    ~TFSplash();
    // Places the window by the display options for this geometry.
    void SetWindow(int32_t width, int32_t height);
    void SetProgressMax(int32_t n);
    void StepProgress();
    void SetStatusText(const std::string& text);
    int32_t Left() const;
    int32_t Top() const;
    // What the form holds, for its callers and tests: the picture file
    // loaded (empty for none), the label's text, the progress bar.
    const std::string& PictureFile() const;
    const std::string& StatusText() const;
    bool ProgressVisible() const;
    int32_t ProgressPosition() const;
    int32_t ProgressMax() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TSplash {
public:
    // exitSplash: the window serves as the exit splash (the exit picture
    // from "Logos\").
    TSplash(plat::front::TWindow* window, bool exitSplash = false);
    ~TSplash();
    void SetWindow(int32_t width, int32_t height, int32_t left, int32_t top);
    void Show();
    void Repaint();
    void Hide();
    // The loading status label (the media catalogue and the start-up write
    // it) and the progress bar.
    void SetLoadStatus(const std::string& text);
    void SetProgressMax(int32_t n);
    void StepProgress();
    void HideProgress();
    // The three other labels: the game's version (bottom right), the top
    // right one (later the editor-mode messages) and the top left one.
    void SetLabels(const std::string& version, const std::string& status,
                   const std::string& contact);
    // Key preview: any key ends the timed picture; F9/F10 toggle the editor
    // modes; an exit splash closes.
    void FormKeyDown(int32_t key);
    // The picture timer's tick (every millisecond while enabled).
    void LogoTimerTimer();
    bool TimerEnabled() const;
    int32_t Left() const;
    int32_t Top() const;
    // What the form holds: the picture file loaded (empty for none), whether
    // the four labels show, the top right label's text (the editor-mode
    // messages), the loading status, the progress bar.
    const std::string& PictureFile() const;
    bool LabelsVisible() const;
    const std::string& StatusLabel() const;
    const std::string& VersionLabel() const;
    const std::string& ContactLabel() const;
    const std::string& LoadStatus() const;
    bool ProgressVisible() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The engine's own version, as the splash screens show it.
inline constexpr const char* EngineVersionText = "2.0";

// The largest splash or first-screen picture decoded: 8192 pixels a side
// (twice the widest screen the program opens on; 256 MB decoded at most),
// read from files of at most 64 MiB. A larger one is never decoded: its
// size is read from its header first, and the refusal is logged.
constexpr int32_t SplashPictureSideLimit = 8192;
constexpr int64_t SplashPictureFileLimit = 64ll * 1024 * 1024;
// Decodes a splash picture file into a surface the caller frees; none
// (logged as a warning naming the file and the size) when it is too large,
// not a PNG or BMP picture, or broken.
SDL_Surface* LoadSplashPicture(const std::string& file);

// The one loading splash of the process (nullptr outside the start-up).
TSplash* LoadingSplash();
void SetLoadingSplash(TSplash* splash);

// The process-wide exit-splash flag: on while the window serves as the exit
// splash; a key press clears it.
bool ExitSplashFlag();
void SetExitSplashFlag(bool on);

// Lets the window process its pending events while a splash shows: keys go
// to the loading splash's key preview, its picture timer ticks, and a close
// request or a termination signal is kept for the main window
// (TakeSplashCloseRequest), which acts on it once the start-up is done.
// Without a window only the timer ticks.
void ProcessSplashMessages(plat::front::TWindow* window);
// True once when a close request or a termination signal arrived while a
// splash processed the window's events.
bool TakeSplashCloseRequest();

// The exit splash the quit command runs: reads and writes "SplishDone" of
// "General.opt", draws from the presentation generator (or the draw given,
// 1..n), shows the exit picture when the media catalogue knows it wider
// than 10, waits up to 6000 ms or a key. True when it was shown.
bool RunExitSplash(plat::front::TWindow* window,
                   const std::function<int32_t(int32_t)>& draw = nullptr);
