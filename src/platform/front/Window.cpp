#include "platform/front/Window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "platform/front/CodePage.h"
#include "platform/front/ConsoleWindow.h"
#include "platform/front/CursorFile.h"
#include "platform/front/WindowEvents.h"

namespace plat::front {
namespace {

// What the signal handler may touch: a counter and the write end of a pipe.
volatile std::sig_atomic_t signalsReceived = 0;
// The signals a pump has reported (main thread only): one that came before
// the window opened is reported by its first pump.
std::sig_atomic_t signalsReported = 0;
int wakePipe[2] = {-1, -1};
// The SDL event type the watcher pushes to wake a waiting pump (0 until
// video is up). Written by the main thread before the watcher can read it.
std::atomic<uint32_t> wakeEventType{0};
// Where a pump waits on a display that has no blocking wait of its own.
std::mutex wakeMutex;
std::condition_variable wakeSignal;
// A wake asked for by another thread and not yet seen by a waiting pump.
std::atomic<bool> wakeAsked{false};

// Wakes a pump blocked in SDL's wait (SDL_PushEvent may be called from any
// thread) and one waiting on the condition.
void wakePump() {
    const uint32_t type = wakeEventType.load();
    if (type != 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    { std::lock_guard<std::mutex> lock(wakeMutex); }
    wakeSignal.notify_all();
}

void onTerminationSignal(int) {
    const int saved = errno;
    signalsReceived = signalsReceived + 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

// Reads the pipe and turns each signal into an SDL event, which wakes a
// pump blocked in SDL's wait (SDL_PushEvent may be called from any thread).
void watchTerminationPipe() {
    char buf[16];
    for (;;) {
        const ssize_t n = ::read(wakePipe[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        wakePump();
    }
}

void logFailure(const char* where, const std::string& what) {
    AddToLog({where, what, SDL_GetError()}, lsError, loPadFirst, MainChannel);
}

// The process's main window.
struct TFrontLinks {
    TWindow* Main = nullptr;
    TConsoleWindow* Secondary = nullptr;
};

// A display without graphics hardware of its own: its renderer is SDL's
// software one.
bool softwareOnlyDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string name = plat::asciiLower(driver);
    return name == "offscreen" || name == "dummy";
}

// A GL renderer drawn by the processor (Mesa's llvmpipe and softpipe, on a
// virtual display or a machine without a driver) costs every core for each
// frame: SDL's software renderer draws the same frame at a fraction.
bool glDrawnBySoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const std::string glName = plat::asciiLower(reinterpret_cast<const char*>(name));
    return glName.find("llvmpipe") != std::string::npos ||
           glName.find("softpipe") != std::string::npos ||
           glName.find("software rasterizer") != std::string::npos;
}

bool softwareAsked() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint && plat::asciiLower(hint) == "software";
}

}  // namespace

WindowSpec WindowGeometry(bool fullScreen, bool borderless, bool windowed, int32_t width,
                          int32_t height, int32_t desktopWidth, int32_t desktopHeight) {
    WindowSpec spec;
    spec.Left = 0;
    spec.Top = 0;
    if (fullScreen) {
        spec.FullScreen = true;
        spec.Borderless = true;
        spec.Width = width;
        spec.Height = height;
        return spec;
    }
    spec.Borderless = borderless;
    if (borderless && !windowed) {
        spec.Maximised = true;
        spec.Width = desktopWidth;
        spec.Height = desktopHeight;
        return spec;
    }
    spec.Width = width;
    spec.Height = height;
    spec.Left = (desktopWidth - width) / 2;
    spec.Top = (desktopHeight - height) / 2;
    return spec;
}

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The program's own handler of the termination signal ends it through
    // the window's destroy path; SDL's would turn it into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logFailure("InitVideo", "No display could be opened:");
        return false;
    }
    if (wakeEventType.load() == 0) {
        const uint32_t type = SDL_RegisterEvents(1);
        if (type != static_cast<uint32_t>(-1)) wakeEventType.store(type);
    }
    // With the software renderer the window surface goes to the display as
    // it is: through a GL texture it would be drawn by a software GL on
    // every core for each frame.
    if (softwareOnlyDriver() || softwareAsked())
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

void QuitVideo() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    ReleaseSdlCursors();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool VideoInitialised() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool DisplayHasInput() {
    return VideoInitialised() && !softwareOnlyDriver();
}

bool DesktopSize(int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    if (!VideoInitialised()) return false;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

void InstallTerminationHandler() {
    static const bool installed = [] {
        if (::pipe2(wakePipe, O_CLOEXEC) == 0) {
            ::fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
            std::thread(watchTerminationPipe).detach();
        }
        return true;
    }();
    (void)installed;
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

bool TerminationSignalled() {
    return signalsReceived != 0;
}

void ForgetTerminationSignals() {
    signalsReceived = 0;
    signalsReported = 0;
}

void WakeEventWait() {
    wakeAsked.store(true);
    wakePump();
}

struct TWindow::Impl {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    TInputTracker Tracker;
    std::deque<WindowEvent> Pending;
    // Events handed back (PushEvent), in their order, before all others.
    std::deque<WindowEvent> Handed;
    std::vector<WindowEvent> Scratch;

    // Moves what one SDL event gives into the pending queue.
    void take(const SDL_Event& e) {
        // The second window's own events are its own: its close button or
        // keys must not reach the main window's handlers.
        if (TConsoleWindow* other = SecondaryWindow(); other && other->Take(e)) return;
        Scratch.clear();
        TranslateEvent(e, static_cast<uint16_t>(SDL_GetModState()), CurrentCodePage(), Tracker,
                       Scratch);
        Pending.insert(Pending.end(), Scratch.begin(), Scratch.end());
    }
    // A signal not yet reported comes first.
    bool signalPending(WindowEvent& ev) {
        const std::sig_atomic_t now = signalsReceived;
        if (now == signalsReported) return false;
        signalsReported = now;
        ev = WindowEvent{};
        ev.kind = WindowEvent::Kind::Terminate;
        return true;
    }
    bool popPending(WindowEvent& ev) {
        if (!Handed.empty()) {
            ev = Handed.front();
            Handed.pop_front();
            return true;
        }
        if (Pending.empty()) return false;
        ev = Pending.front();
        Pending.pop_front();
        return true;
    }
};

TWindow::TWindow() : impl_(std::make_unique<Impl>()) {}

TWindow::~TWindow() {
    Close();
}

bool TWindow::Open(const WindowSpec& spec) {
    Close();
    if (!InitVideo()) return false;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (spec.FullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (spec.Borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (spec.Maximised) flags |= SDL_WINDOW_MAXIMIZED;
    impl_->Window = SDL_CreateWindow(spec.Title.c_str(), spec.Left, spec.Top,
                                     std::max(1, spec.Width), std::max(1, spec.Height), flags);
    if (!impl_->Window) {
        logFailure("TWindow.Open", "The window could not be created:");
        return false;
    }
    if (spec.FullScreen && spec.RefreshRate > 0) {
        // The display mode nearest to the size at the rate asked.
        SDL_DisplayMode want{0, spec.Width, spec.Height, spec.RefreshRate, nullptr};
        SDL_DisplayMode mode{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->Window));
        if (SDL_GetClosestDisplayMode(display, &want, &mode))
            SDL_SetWindowDisplayMode(impl_->Window, &mode);
    }
    if (!softwareOnlyDriver() && !softwareAsked()) {
        impl_->Renderer = SDL_CreateRenderer(impl_->Window, -1, SDL_RENDERER_ACCELERATED);
        if (impl_->Renderer && glDrawnBySoftware(impl_->Renderer)) {
            SDL_DestroyRenderer(impl_->Renderer);
            impl_->Renderer = nullptr;
        }
    }
    if (!impl_->Renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl_->Renderer = SDL_CreateRenderer(impl_->Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl_->Renderer) {
        logFailure("TWindow.Open", "No renderer could be created:");
        Close();
        return false;
    }
    // A black window until the first frame.
    SDL_SetRenderDrawColor(impl_->Renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->Renderer);
    SDL_RenderPresent(impl_->Renderer);
    SDL_StartTextInput();
    return true;
}

void TWindow::Close() {
    if (!impl_) return;
    if (MainWindow() == this) SetMainWindow(nullptr);
    if (impl_->Renderer) SDL_DestroyRenderer(impl_->Renderer);
    impl_->Renderer = nullptr;
    if (impl_->Window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(impl_->Window);
    }
    impl_->Window = nullptr;
    impl_->Pending.clear();
    impl_->Handed.clear();
    impl_->Tracker = TInputTracker{};
}

bool TWindow::IsOpen() const {
    return impl_->Window != nullptr;
}

void TWindow::ClientSize(int32_t& width, int32_t& height) const {
    width = 0;
    height = 0;
    if (impl_->Window) SDL_GetWindowSize(impl_->Window, &width, &height);
}

void TWindow::Position(int32_t& left, int32_t& top) const {
    left = 0;
    top = 0;
    if (impl_->Window) SDL_GetWindowPosition(impl_->Window, &left, &top);
}

void TWindow::MoveTo(int32_t left, int32_t top) {
    if (impl_->Window) SDL_SetWindowPosition(impl_->Window, left, top);
}

void TWindow::Show() {
    if (impl_->Window) SDL_ShowWindow(impl_->Window);
}

void TWindow::Hide() {
    if (impl_->Window) SDL_HideWindow(impl_->Window);
}

SDL_Window* TWindow::Handle() const {
    return impl_->Window;
}

SDL_Renderer* TWindow::Renderer() const {
    return impl_->Renderer;
}

void TWindow::Present() {
    if (impl_->Renderer) SDL_RenderPresent(impl_->Renderer);
}

bool TWindow::PollEvent(WindowEvent& ev) {
    if (impl_->signalPending(ev)) return true;
    if (impl_->popPending(ev)) return true;
    if (!impl_->Window) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        impl_->take(e);
        if (impl_->signalPending(ev)) return true;
        if (impl_->popPending(ev)) return true;
    }
    return false;
}

bool TWindow::WaitEvent(WindowEvent& ev, int32_t timeoutMs) {
    if (PollEvent(ev)) return true;
    if (!impl_->Window || timeoutMs <= 0) return false;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    for (;;) {
        // Work handed over by another thread ends the wait: the loop runs
        // it before it waits again.
        if (wakeAsked.exchange(false)) return false;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return false;
        if (softwareOnlyDriver()) {
            // SDL's wait looks for events every millisecond on a display
            // without an event source of its own; the only events that
            // arrive there unasked are the signals' wake-ups.
            std::unique_lock<std::mutex> lock(wakeMutex);
            wakeSignal.wait_for(lock, std::chrono::milliseconds(end - now), [] {
                return signalsReceived != signalsReported || wakeAsked.load();
            });
            lock.unlock();
            if (PollEvent(ev)) return true;
            continue;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(end - now))) return PollEvent(ev);
        impl_->take(e);
        if (PollEvent(ev)) return true;
    }
}

void TWindow::PushEvent(const WindowEvent& ev) {
    impl_->Handed.push_back(ev);
}

TWindow* MainWindow() {
    const auto& links = plat::GlobalSlot<TFrontLinks>();
    return links ? links->Main : nullptr;
}

void SetMainWindow(TWindow* window) {
    auto& links = plat::GlobalSlot<TFrontLinks>();
    if (!links) {
        if (!window) return;
        links = std::make_unique<TFrontLinks>();
    }
    links->Main = window;
}

TConsoleWindow* SecondaryWindow() {
    const auto& links = plat::GlobalSlot<TFrontLinks>();
    return links ? links->Secondary : nullptr;
}

void SetSecondaryWindow(TConsoleWindow* window) {
    auto& links = plat::GlobalSlot<TFrontLinks>();
    if (!links) {
        if (!window) return;
        links = std::make_unique<TFrontLinks>();
    }
    links->Secondary = window;
}

void SetScreenSaver(bool enabled) {
    if (!VideoInitialised()) return;
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace plat::front
