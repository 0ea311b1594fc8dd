/*
 * Runs a small SDL window with an output box and a one-line edit box, redrawn whole by Paint. Open
 * must succeed before the window can show; it registers the object as the secondary window, and
 * Close withdraws it. Events enter through Take, which picks out those of this window and passes
 * keys to KeyDown and typed text, byte by byte, to Char. Both edit the same string, and Enter
 * hands it to OnLine. Lines and edit text outlast Close; the font does not.
 */
#include "platform/front/ConsoleWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "foundation/UProfiler.h"
#include "platform/front/CodePage.h"
#include "platform/front/WindowEvents.h"

namespace plat::front {

struct TConsoleWindow::Impl {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    TTF_Font* Font = nullptr;
    // True when LoadFont itself started SDL_ttf; only then may freeFont shut it down, since other
    // code may be using it.
    bool OwnsTTF = false;
    std::vector<std::string> Lines;
    std::string Edit;

    // The font is closed before TTF_Quit, as it must not outlive the library. Both fields are
    // reset, so a second call does nothing.
    void freeFont() {
        if (Font) TTF_CloseFont(Font);
        Font = nullptr;
        if (OwnsTTF) TTF_Quit();
        OwnsTTF = false;
    }
};

namespace {

// Each event type keeps its window id in its own member of the union. 0 means no window, since
// SDL's ids start at 1.
uint32_t windowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_TEXTEDITING:
            return e.edit.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        default:
            return 0;
    }
}

void fill(SDL_Renderer* r, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t grey) {
    SDL_SetRenderDrawColor(r, grey, grey, grey, 255);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(r, &rect);
}

void frame(SDL_Renderer* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    SDL_SetRenderDrawColor(r, 128, 128, 128, 255);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderDrawRect(r, &rect);
}

// One line of text in black at (x, y); its height, 0 without a font.
int32_t drawText(SDL_Renderer* r, TTF_Font* font, const std::string& text, int32_t x, int32_t y) {
    if (!font) return 0;
    const int32_t height = TTF_FontLineSkip(font);
    if (text.empty()) return height;
    // The code page's bytes: Latin-1 is close enough for a debugging tool.
    SDL_Surface* s = TTF_RenderText_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (!s) return height;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
        const SDL_Rect to{x, y, s->w, s->h};
        SDL_RenderCopy(r, t, nullptr, &to);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
    return height;
}

}  // namespace

TConsoleWindow::TConsoleWindow() : impl_(std::make_unique<Impl>()) {}

// Close also withdraws the registration, so the main pump is not left with a pointer to a dead
// object.
TConsoleWindow::~TConsoleWindow() {
    Close();
}

bool TConsoleWindow::Open(const std::string& caption) {
    if (impl_->Window) return true;
    impl_->Window =
        SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         ClientWidth, ClientHeight, SDL_WINDOW_HIDDEN);
    if (!impl_->Window) {
        AddToLog({"TConsole.FormCreate", "Unable to create the console window", SDL_GetError()},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    impl_->Renderer = SDL_CreateRenderer(impl_->Window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->Renderer) {
        AddToLog({"TConsole.FormCreate", "Unable to draw the console window", SDL_GetError()},
                 lsError, loPadFirst, MainChannel);
        // Close copes with a half-built window: the missing renderer is skipped and the window
        // destroyed, so IsOpen is false and Open can be tried again.
        Close();
        return false;
    }
    SetSecondaryWindow(this);
    return true;
}

void TConsoleWindow::Close() {
    // Another console may have registered since; its registration is left alone.
    if (SecondaryWindow() == this) SetSecondaryWindow(nullptr);
    impl_->freeFont();
    if (impl_->Renderer) SDL_DestroyRenderer(impl_->Renderer);
    if (impl_->Window) SDL_DestroyWindow(impl_->Window);
    impl_->Renderer = nullptr;
    impl_->Window = nullptr;
}

bool TConsoleWindow::IsOpen() const {
    return impl_->Window != nullptr;
}

void TConsoleWindow::Show() {
    if (!impl_->Window) return;
    SDL_ShowWindow(impl_->Window);
    SDL_RaiseWindow(impl_->Window);
    Paint();
}

void TConsoleWindow::Hide() {
    if (!impl_->Window) return;
    // Read before hiding, as the flag is gone afterwards. Hiding an already hidden console must
    // not pull the focus to the main window.
    const bool wasShown = IsVisible();
    SDL_HideWindow(impl_->Window);
    // The console took the keyboard when it showed; hidden, it hands it
    // back, or no window of the program would hear a key until a person
    // clicked the main one.
    if (wasShown)
        if (TWindow* main = MainWindow()) main->TakeFocus();
}

bool TConsoleWindow::IsVisible() const {
    return impl_->Window && (SDL_GetWindowFlags(impl_->Window) & SDL_WINDOW_SHOWN) != 0;
}

void TConsoleWindow::SetCaption(const std::string& caption) {
    if (impl_->Window) SDL_SetWindowTitle(impl_->Window, caption.c_str());
}

std::string TConsoleWindow::Caption() const {
    return impl_->Window ? SDL_GetWindowTitle(impl_->Window) : std::string();
}

void TConsoleWindow::SetLines(const std::vector<std::string>& lines) {
    impl_->Lines = lines;
    if (IsVisible()) Paint();
}

const std::string& TConsoleWindow::EditText() const {
    return impl_->Edit;
}

void TConsoleWindow::SetEditText(const std::string& text) {
    impl_->Edit = text;
    if (IsVisible()) Paint();
}

bool TConsoleWindow::LoadFont(const std::string& path, int32_t pointSize) {
    // The old font goes first, even when the new one then fails to load; from then on Paint draws
    // the boxes without text.
    impl_->freeFont();
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return false;
        impl_->OwnsTTF = true;
    }
    impl_->Font = TTF_OpenFont(path.c_str(), pointSize);
    return impl_->Font != nullptr;
}

void TConsoleWindow::ClientSize(int32_t& width, int32_t& height) const {
    width = height = 0;
    if (impl_->Window) SDL_GetWindowSize(impl_->Window, &width, &height);
}

SDL_Window* TConsoleWindow::Handle() const {
    return impl_->Window;
}

SDL_Renderer* TConsoleWindow::Renderer() const {
    return impl_->Renderer;
}

void TConsoleWindow::Paint() {
    SDL_Renderer* r = impl_->Renderer;
    if (!r) return;
    fill(r, 0, 0, ClientWidth, ClientHeight, 212);
    // The output box with its scroll bar; its last lines shown.
    const int32_t textWidth = ClientWidth - ScrollBarWidth;
    fill(r, 0, 0, textWidth, OutputHeight, 255);
    frame(r, 0, 0, ClientWidth, OutputHeight);
    fill(r, textWidth, 0, ScrollBarWidth, OutputHeight, 230);
    // Without a font the height is 1, which keeps the division below from dividing by zero.
    const int32_t lineHeight = impl_->Font ? std::max(1, TTF_FontLineSkip(impl_->Font)) : 1;
    const int32_t rows = std::max(1, (OutputHeight - 4) / lineHeight);
    const int32_t count = static_cast<int32_t>(impl_->Lines.size());
    // With a line skip of 14, (242 - 4) / 14 gives 17 rows; of 100 lines the first shown is index
    // 83, and the thumb is 242 * 17 / 100 = 41 pixels high.
    const int32_t first = std::max(0, count - rows);
    // The thumb: the share of the lines shown, at the bottom.
    const int32_t thumb = count <= rows ? OutputHeight : std::max(8, OutputHeight * rows / count);
    fill(r, textWidth + 2, OutputHeight - thumb, ScrollBarWidth - 4, thumb, 160);
    SDL_Rect clip{0, 0, textWidth, OutputHeight};
    SDL_RenderSetClipRect(r, &clip);
    for (int32_t i = first, y = 2; i < count; ++i)
        y += drawText(r, impl_->Font, impl_->Lines[static_cast<size_t>(i)], 3, y);
    // The edit box.
    clip = {EditLeft, EditTop, EditWidth, EditHeight};
    // The output box's clip must be lifted first: it ends at 242 and the edit box starts at 248,
    // so nothing of the box would be drawn.
    SDL_RenderSetClipRect(r, nullptr);
    fill(r, EditLeft, EditTop, EditWidth, EditHeight, 255);
    frame(r, EditLeft, EditTop, EditWidth, EditHeight);
    SDL_RenderSetClipRect(r, &clip);
    drawText(r, impl_->Font, impl_->Edit, EditLeft + 3, EditTop + 2);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
}

void TConsoleWindow::KeyDown(int32_t key) {
    // The handler gets the key by reference; setting it to 0 leads to the default case, so the
    // edit box stays as it is.
    if (OnKeyDown) OnKeyDown(key);
    switch (key) {
        case vkReturn: {
            // Copied and emptied before the call, so that a handler may put new text into the box
            // with SetEditText and it stays.
            const std::string line = impl_->Edit;
            impl_->Edit.clear();
            if (OnLine) OnLine(line);
            break;
        }
        case vkOem7:
            impl_->Edit.clear();
            break;
        case vkBack:
            if (!impl_->Edit.empty()) impl_->Edit.pop_back();
            break;
        default:
            return;
    }
    // The handlers may have hidden or closed the window.
    if (IsVisible()) Paint();
}

void TConsoleWindow::Char(char c) {
    // The key that hid the window types its sign after it: a hidden
    // console takes no typing.
    if (!IsVisible()) return;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
    impl_->Edit += c;
    // The key left of "1" on some layouts types this sign: it never stays.
    if (impl_->Edit.find('\xB2') != std::string::npos) impl_->Edit.clear();
    if (IsVisible()) Paint();
}

// True tells the pump that the event belongs here, even for types that are ignored. One key press
// can arrive twice, as a key-down for KeyDown and as text for Char.
bool TConsoleWindow::Take(const SDL_Event& e) {
    if (!impl_->Window) return false;
    const uint32_t id = windowIdOf(e);
    if (id == 0 || id != SDL_GetWindowID(impl_->Window)) return false;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (OnClose)
                    OnClose();
                else
                    Hide();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                Paint();
            break;
        case SDL_KEYDOWN:
            if (const int32_t key = VirtualKeyOf(e.key.keysym)) KeyDown(key);
            break;
        case SDL_TEXTINPUT:
            // One text event may carry several characters, so each converted byte goes in on its
            // own.
            for (char c : Utf8ToCodePage(e.text.text, CurrentCodePage())) Char(c);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace plat::front
