// Provisional: a window layer without a display, until the SDL one lands.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/front/Window.h"

namespace plat::front {
namespace {
// Set inside the signal handler and taken by PollEvent, hence atomic. It holds no count, so two
// signals before one poll give one event.
std::atomic<bool> signalled{false};
bool videoUp = false;
TWindow* mainWindow = nullptr;
}  // namespace

bool InitVideo() {
    videoUp = true;
    return true;
}
void QuitVideo() {
    videoUp = false;
}
bool VideoInitialised() {
    return videoUp;
}
// The size is written in both cases; the result tells only whether video is up.
bool DesktopSize(int32_t& width, int32_t& height) {
    width = 1920;
    height = 1080;
    return videoUp;
}
void InstallTerminationHandler() {
    // The lambda captures nothing, so it converts to the plain function pointer std::signal takes.
    // It only sets the flag, because a handler can interrupt other code at almost any point.
    std::signal(SIGTERM, [](int) { signalled = true; });
}
bool TerminationSignalled() {
    return signalled;
}

struct TWindow::Impl {
    bool open = false;
    WindowSpec spec;
};
TWindow::TWindow() : impl_(std::make_unique<Impl>()) {}
TWindow::~TWindow() = default;
bool TWindow::Open(const WindowSpec& spec) {
    impl_->spec = spec;
    impl_->open = true;
    return true;
}
void TWindow::Close() {
    impl_->open = false;
}
bool TWindow::IsOpen() const {
    return impl_->open;
}
void TWindow::ClientSize(int32_t& width, int32_t& height) const {
    width = impl_->spec.Width;
    height = impl_->spec.Height;
}
void TWindow::Position(int32_t& left, int32_t& top) const {
    left = impl_->spec.Left;
    top = impl_->spec.Top;
}
void TWindow::MoveTo(int32_t left, int32_t top) {
    impl_->spec.Left = left;
    impl_->spec.Top = top;
}
void TWindow::Show() {}
void TWindow::Hide() {}
SDL_Window* TWindow::Handle() const {
    return nullptr;
}
SDL_Renderer* TWindow::Renderer() const {
    return nullptr;
}
void TWindow::Present() {}
bool TWindow::PollEvent(WindowEvent& ev) {
    // The exchange reads and clears in one step, so the event is given once and
    // TerminationSignalled answers false again afterwards.
    if (!signalled.exchange(false)) return false;
    ev = WindowEvent{};
    ev.kind = WindowEvent::Kind::Terminate;
    return true;
}
bool TWindow::WaitEvent(WindowEvent& ev, int32_t timeoutMs) {
    if (PollEvent(ev)) return true;
    // Sleeps 50 ms at most: with timeoutMs 200, false can come back after about 50 ms, so a caller
    // that wants the full wait has to call again.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 50)));
    return PollEvent(ev);
}

TWindow* MainWindow() {
    return mainWindow;
}
void SetMainWindow(TWindow* window) {
    // Only the pointer is kept, so the caller must set null before the window goes away.
    mainWindow = window;
}
void SetScreenSaver(bool) {}
bool LoadCursorFile(int32_t, const std::string&) {
    return false;
}
void ClearCursorSlot(int32_t) {}
bool HasCursor(int32_t) {
    return false;
}
void ShowCursorSlot(int32_t) {}
void FreeCursors() {}
void InstallDialogs() {}
void UninstallDialogs() {}

}  // namespace plat::front
