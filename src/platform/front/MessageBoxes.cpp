// The dialogs of a windowed run: a box drawn inside the main window over
// its last frame, with a loop of its own that takes the window's events.
//
// The box is part of the game window, so nothing can cover it, and its loop
// keeps reading the window's events while it waits: a termination signal
// answers it with its default button and is handed on to the main loop,
// which then ends the program through its normal shutdown. A box that
// cannot be drawn (no window yet, no font) takes its default answer, logged.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/UOrbMessageDlg.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/front/CodePage.h"
#include "platform/front/Window.h"

namespace plat::front {
namespace {

const char* const BoxFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t BoxFontPixels = 14;
constexpr int32_t BoxPad = 14;
constexpr int32_t BoxTitleHeight = 26;
constexpr int32_t BoxButtonHeight = 28;
constexpr int32_t BoxButtonMinWidth = 84;
constexpr int32_t BoxButtonGap = 10;
// How often the box draws itself again while nothing happens: another
// program's window passing over the game's leaves no hole for long.
constexpr int32_t BoxRedrawMs = 250;

const char* captionOf(DlgButton b) {
    switch (b) {
        case DlgButton::Yes:
            return "Yes";
        case DlgButton::No:
            return "No";
        case DlgButton::Ok:
            return "OK";
        case DlgButton::Cancel:
            return "Cancel";
        case DlgButton::Abort:
            return "Abort";
        case DlgButton::Retry:
            return "Retry";
        case DlgButton::Ignore:
            return "Ignore";
        case DlgButton::All:
            return "All";
        case DlgButton::NoToAll:
            return "No to All";
        case DlgButton::YesToAll:
            return "Yes to All";
        case DlgButton::Help:
            return "Help";
    }
    return "OK";
}

const char* titleOf(DlgType type) {
    switch (type) {
        case DlgType::Warning:
            return "Warning";
        case DlgType::Error:
            return "Error";
        case DlgType::Information:
            return "Information";
        case DlgType::Confirmation:
            return "Confirm";
        case DlgType::Custom:
            break;
    }
    return "ORB";
}

// What one box shows: texts in the language's code page, the buttons with
// the answer each gives.
struct TBoxButton {
    std::string Caption;
    int32_t Answer = 0;
};
struct TBoxSpec {
    std::string Title;
    std::string Message;
    std::vector<TBoxButton> Buttons;
    int32_t DefaultAnswer = 0;
    int32_t CancelAnswer = 0;  // Escape; 0: none
};

std::string oneLine(const std::string& message) {
    std::string text = message;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

void logAnswer(const TBoxSpec& spec, int32_t answer, const char* why) {
    WriteLogLine(
        {"(Reporting)  Message box", spec.Title, oneLine(spec.Message), why, "answer:", answer}, 0,
        false, true, MainChannel);
}

// Written at once when a box starts to wait, so that whoever watches the
// log (a person's tail, a check driving the window) knows the program
// waits on an answer; its answer line follows when it closes.
void logShown(const TBoxSpec& spec) {
    WriteLogLine({"(Reporting)  Message box shown:", spec.Title, oneLine(spec.Message)}, 0, false,
                 true, MainChannel);
}

// The message's lines: CR LF, LF CR, a lone CR or LF each end one.
std::vector<std::string> messageLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.back() += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
            ++i;
        lines.emplace_back();
    }
    return lines;
}

struct TSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TTextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TTexturePtr = std::unique_ptr<SDL_Texture, TTextureFree>;

// One box on the window: its layout, its drawing and its answer.
class TWindowBox {
public:
    TWindowBox(TWindow& window, const TBoxSpec& spec) : window_(window), spec_(spec) {
        renderer_ = window.Renderer();
        ttf_ = TTF_Init() == 0;
        if (ttf_ && plat::fileExists(BoxFontFile)) font_ = TTF_OpenFont(BoxFontFile, BoxFontPixels);
        focus_ = defaultIndex();
    }
    ~TWindowBox() {
        if (font_) TTF_CloseFont(font_);
        if (ttf_) TTF_Quit();
        // The renderer draws its next frame as it left the last one.
        if (renderer_) SDL_SetRenderTarget(renderer_, keptTarget_);
    }
    TWindowBox(const TWindowBox&) = delete;
    TWindowBox& operator=(const TWindowBox&) = delete;

    bool Ready() const { return renderer_ && font_ && !spec_.Buttons.empty(); }

    // Waits for the answer; a termination signal (or one that came
    // before) answers with the default button.
    int32_t Run(bool& terminated) {
        terminated = false;
        keptTarget_ = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, nullptr);
        takeSnapshot();
        layout();
        if (SDL_Window* handle = window_.Handle()) SDL_RaiseWindow(handle);
        draw();
        std::vector<WindowEvent> kept;
        int32_t answer = 0;
        while (answer == 0) {
            WindowEvent ev;
            if (!window_.WaitEvent(ev, BoxRedrawMs)) {
                draw();
                continue;
            }
            using Kind = WindowEvent::Kind;
            switch (ev.kind) {
                case Kind::Terminate:
                    terminated = true;
                    answer = spec_.DefaultAnswer;
                    break;
                case Kind::Close:
                case Kind::Activate:
                case Kind::Deactivate:
                    // The window's own business, once the box is gone.
                    kept.push_back(ev);
                    break;
                case Kind::KeyDown:
                    answer = key(ev.Key, ev.Shift);
                    break;
                case Kind::MouseMove:
                    hover_ = buttonAt(ev.X, ev.Y);
                    break;
                case Kind::MouseDown:
                    if (ev.Button == MouseButton::Left) pressed_ = buttonAt(ev.X, ev.Y);
                    break;
                case Kind::MouseUp:
                    if (ev.Button == MouseButton::Left) {
                        const int32_t at = buttonAt(ev.X, ev.Y);
                        if (at >= 0 && at == pressed_) answer = spec_.Buttons[size_t(at)].Answer;
                        pressed_ = -1;
                    }
                    break;
                default:
                    break;
            }
            if (answer == 0) draw();
        }
        // The signal goes on to the main loop, the window's events after it.
        if (terminated) window_.PushEvent(WindowEvent{WindowEvent::Kind::Terminate});
        for (const WindowEvent& ev : kept) window_.PushEvent(ev);
        // What was under the box comes back until the next frame.
        restoreSnapshot();
        return answer;
    }

private:
    int32_t defaultIndex() const {
        for (size_t i = 0; i < spec_.Buttons.size(); ++i)
            if (spec_.Buttons[i].Answer == spec_.DefaultAnswer) return int32_t(i);
        return 0;
    }

    int32_t key(int32_t key, uint8_t shift) {
        const int32_t count = int32_t(spec_.Buttons.size());
        switch (key) {
            case vkReturn:
            case vkSpace:
                return spec_.Buttons[size_t(focus_)].Answer;
            case vkEscape:
                if (spec_.CancelAnswer != 0) return spec_.CancelAnswer;
                return count == 1 ? spec_.Buttons[0].Answer : 0;
            case vkTab:
                focus_ = (focus_ + ((shift & ssShift) ? count - 1 : 1)) % count;
                return 0;
            case vkRight:
                focus_ = std::min(count - 1, focus_ + 1);
                return 0;
            case vkLeft:
                focus_ = std::max(0, focus_ - 1);
                return 0;
            default:
                return 0;
        }
    }

    int32_t textWidth(const std::string& utf8) const {
        int w = 0, h = 0;
        if (utf8.empty() || TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // The message wrapped at blanks into lines no wider than the width.
    void wrap(int32_t width) {
        lines_.clear();
        for (const std::string& raw : messageLines(spec_.Message)) {
            const std::string line = CodePageToUtf8Text(raw, CurrentCodePage());
            std::string current;
            size_t at = 0;
            while (at <= line.size()) {
                size_t end = line.find(' ', at);
                if (end == std::string::npos) end = line.size();
                const std::string word = line.substr(at, end - at);
                const std::string tried = current.empty() ? word : current + " " + word;
                if (!current.empty() && textWidth(tried) > width) {
                    lines_.push_back(current);
                    current = word;
                } else {
                    current = tried;
                }
                at = end + 1;
            }
            lines_.push_back(current);
        }
    }

    void layout() {
        int32_t winW = 0, winH = 0;
        SDL_GetRendererOutputSize(renderer_, &winW, &winH);
        winW_ = winW;
        winH_ = winH;
        const int32_t maxText = std::max(160, std::min(620, winW - 2 * BoxPad - 40));
        wrap(maxText);
        int32_t textW = textWidth(CodePageToUtf8Text(spec_.Title, CurrentCodePage()));
        for (const std::string& l : lines_) textW = std::max(textW, textWidth(l));
        buttonW_.clear();
        int32_t buttonsW = 0;
        for (const TBoxButton& b : spec_.Buttons) {
            const int32_t w =
                std::max(BoxButtonMinWidth,
                         textWidth(CodePageToUtf8Text(b.Caption, CurrentCodePage())) + 2 * BoxPad);
            buttonW_.push_back(w);
            buttonsW += w + (buttonsW > 0 ? BoxButtonGap : 0);
        }
        lineH_ = std::max(1, TTF_FontLineSkip(font_));
        box_.w = std::min(std::max({textW, buttonsW, 260}) + 2 * BoxPad, std::max(1, winW - 8));
        box_.h = BoxTitleHeight + BoxPad + int32_t(lines_.size()) * lineH_ + BoxPad +
                 BoxButtonHeight + BoxPad;
        box_.x = std::max(0, (winW - box_.w) / 2);
        box_.y = std::max(0, (winH - box_.h) / 2);
        buttons_.clear();
        int32_t x = box_.x + (box_.w - buttonsW) / 2;
        const int32_t y = box_.y + box_.h - BoxPad - BoxButtonHeight;
        for (int32_t w : buttonW_) {
            buttons_.push_back({x, y, w, BoxButtonHeight});
            x += w + BoxButtonGap;
        }
    }

    int32_t buttonAt(int32_t x, int32_t y) const {
        const SDL_Point p{x, y};
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (SDL_PointInRect(&p, &buttons_[i])) return int32_t(i);
        return -1;
    }

    void takeSnapshot() {
        int32_t w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w <= 0 || h <= 0) return;
        std::unique_ptr<SDL_Surface, TSurfaceFree> shot(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch) != 0)
            return;
        snapshot_.reset(SDL_CreateTextureFromSurface(renderer_, shot.get()));
    }

    void restoreSnapshot() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (snapshot_) SDL_RenderCopy(renderer_, snapshot_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void fill(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
        SDL_RenderFillRect(renderer_, &r);
    }
    void frame(const SDL_Rect& r, uint8_t grey, int32_t thickness) {
        SDL_SetRenderDrawColor(renderer_, grey, grey, grey, 255);
        for (int32_t i = 0; i < thickness; ++i) {
            const SDL_Rect in{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
            SDL_RenderDrawRect(renderer_, &in);
        }
    }
    void text(const std::string& utf8, int32_t x, int32_t y, SDL_Color colour) {
        if (utf8.empty()) return;
        std::unique_ptr<SDL_Surface, TSurfaceFree> s(
            TTF_RenderUTF8_Blended(font_, utf8.c_str(), colour));
        if (!s) return;
        TTexturePtr t(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (!t) return;
        const SDL_Rect dst{x, y, s->w, s->h};
        SDL_RenderCopy(renderer_, t.get(), nullptr, &dst);
    }

    void draw() {
        int32_t w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != winW_ || h != winH_) layout();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (snapshot_) SDL_RenderCopy(renderer_, snapshot_.get(), nullptr, nullptr);
        // The game dimmed behind the box: it waits on the answer.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        fill({0, 0, w, h}, 0, 0, 0, 140);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        fill(box_, 236, 236, 232);
        frame(box_, 40, 1);
        fill({box_.x + 1, box_.y + 1, box_.w - 2, BoxTitleHeight}, 38, 62, 110);
        const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
        text(CodePageToUtf8Text(spec_.Title, CurrentCodePage()), box_.x + BoxPad, box_.y + 5,
             white);
        int32_t y = box_.y + BoxTitleHeight + BoxPad;
        for (const std::string& l : lines_) {
            text(l, box_.x + BoxPad, y, black);
            y += lineH_;
        }
        for (size_t i = 0; i < buttons_.size(); ++i) {
            const SDL_Rect& b = buttons_[i];
            const bool hot = int32_t(i) == hover_;
            fill(b, hot ? 214 : 200, hot ? 222 : 200, hot ? 236 : 200);
            frame(b, int32_t(i) == focus_ ? 20 : 110, int32_t(i) == focus_ ? 2 : 1);
            const std::string caption =
                CodePageToUtf8Text(spec_.Buttons[i].Caption, CurrentCodePage());
            text(caption, b.x + (b.w - textWidth(caption)) / 2,
                 b.y + (b.h - TTF_FontHeight(font_)) / 2, black);
        }
        SDL_RenderPresent(renderer_);
    }

    TWindow& window_;
    const TBoxSpec& spec_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* keptTarget_ = nullptr;
    bool ttf_ = false;
    TTF_Font* font_ = nullptr;
    TTexturePtr snapshot_;
    std::vector<std::string> lines_;
    std::vector<int32_t> buttonW_;
    std::vector<SDL_Rect> buttons_;
    SDL_Rect box_{};
    int32_t lineH_ = 1, winW_ = 0, winH_ = 0;
    int32_t focus_ = 0, hover_ = -1, pressed_ = -1;
};

// Shows the box on the main window; its answer, or the default one when
// nobody can be asked: no window to draw on, no face to write with, or a
// termination signal already received (the program is ending).
int32_t showBox(const TBoxSpec& spec) {
    TWindow* window = MainWindow();
    if (TerminationSignalled()) {
        logAnswer(spec, spec.DefaultAnswer, "(the program is ending)");
        return spec.DefaultAnswer;
    }
    if (!window || !window->IsOpen() || !window->Renderer()) {
        logAnswer(spec, spec.DefaultAnswer, "(no window to show it in)");
        return spec.DefaultAnswer;
    }
    TWindowBox box(*window, spec);
    if (!box.Ready()) {
        logAnswer(spec, spec.DefaultAnswer, "(the box cannot be drawn)");
        return spec.DefaultAnswer;
    }
    logShown(spec);
    bool terminated = false;
    const int32_t answer = box.Run(terminated);
    logAnswer(spec, answer, terminated ? "(a termination signal came)" : "(answered)");
    return answer;
}

class TWindowDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override {
        MessageDlg(text, DlgType::Custom, {DlgButton::Ok}, DlgButton::Ok);
    }

    ModalResult MessageDlg(const std::string& text, DlgType type, const DlgButtons& buttons,
                           DlgButton defaultButton) override {
        TBoxSpec spec;
        spec.Title = titleOf(type);
        spec.Message = text;
        const DlgButtons shown = buttons.empty() ? DlgButtons{DlgButton::Ok} : buttons;
        for (DlgButton b : shown) {
            spec.Buttons.push_back({captionOf(b), int32_t(b)});
            if (b == DlgButton::Cancel) spec.CancelAnswer = int32_t(b);
        }
        spec.DefaultAnswer = int32_t(defaultButton);
        if (std::find(shown.begin(), shown.end(), defaultButton) == shown.end())
            spec.DefaultAnswer = int32_t(shown.front());
        return resultOf(static_cast<DlgButton>(showBox(spec)));
    }
};

// A caption without its keyboard-accelerator marks: "&" marks the letter
// after it, "&&" is one "&".
std::string withoutAccelerators(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

// The string table's boxes: their own caption and button captions (a
// caption the tables leave empty keeps the button's usual name, so that
// every button can be read).
int32_t localBox(const TLocalDlgRequest& r) {
    TBoxSpec spec;
    spec.Title = r.Caption;
    spec.Message = r.Message;
    static const std::pair<uint16_t, DlgButton> names[] = {
        {ldbYes, DlgButton::Yes},         {ldbNo, DlgButton::No},
        {ldbOK, DlgButton::Ok},           {ldbCancel, DlgButton::Cancel},
        {ldbAbort, DlgButton::Abort},     {ldbRetry, DlgButton::Retry},
        {ldbIgnore, DlgButton::Ignore},   {ldbAll, DlgButton::All},
        {ldbNoToAll, DlgButton::NoToAll}, {ldbYesToAll, DlgButton::YesToAll},
        {ldbHelp, DlgButton::Help}};
    for (const TLocalDlgButtonInfo& b : r.Buttons) {
        std::string caption = b.Localised ? withoutAccelerators(b.Caption) : std::string();
        if (caption.empty())
            for (const auto& [bit, button] : names)
                if (bit == b.Button) caption = captionOf(button);
        // Help answers nothing: it cannot close the box.
        if (b.ModalResult == ldrNone) continue;
        spec.Buttons.push_back({caption, b.ModalResult});
        if (b.ModalResult == ldrCancel) spec.CancelAnswer = ldrCancel;
    }
    if (spec.Buttons.empty()) spec.Buttons.push_back({captionOf(DlgButton::Ok), ldrOk});
    spec.DefaultAnswer = r.DefaultResult;
    return showBox(spec);
}

struct TInstalledDialogs {
    std::unique_ptr<TWindowDialogs> Dialogs;
    ~TInstalledDialogs() {
        if (Dialogs && &plat::Dialogs() == Dialogs.get()) {
            SetDialogs(nullptr);
            SetLocalDialogWindow(nullptr);
        }
    }
};

}  // namespace

void InstallDialogs() {
    auto& slot = plat::GlobalSlot<TInstalledDialogs>();
    if (!slot) slot = std::make_unique<TInstalledDialogs>();
    if (!slot->Dialogs) slot->Dialogs = std::make_unique<TWindowDialogs>();
    SetDialogs(slot->Dialogs.get());
    SetLocalDialogWindow(localBox);
}

void UninstallDialogs() {
    auto& slot = plat::GlobalSlot<TInstalledDialogs>();
    if (slot && slot->Dialogs && &plat::Dialogs() == slot->Dialogs.get()) {
        SetDialogs(nullptr);
        SetLocalDialogWindow(nullptr);
    }
    slot.reset();
}

}  // namespace plat::front
