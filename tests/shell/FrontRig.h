// The program's window in the test process: the whole window start-up on
// SDL's off-screen driver with the software renderer, on a copy of the
// modules with a fixture laid over the module, a window size, a fixed
// presentation seed and the test's clock. The test runs the frames (the
// frame tick, which runs TMain::RenderFrame), sends input either as SDL
// events through the program's own event pump or by setting the cursor,
// the picked thing and the held buttons for the next frame, and reads
// back the widgets, the state set, the last frame's display list, the log
// lines, the pixels and PNG screenshots. For front-end test programs only.
#pragma once

#include <SDL.h>
#include <sched.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/UGlobVar.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "shell/ModuleOverlay.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "shell/UWidgetDump.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDxComponents.h"

namespace orbtest {

struct TFrontRigOptions {
    int32_t Width = 1280, Height = 720;
    // A fixture folder laid over the module copy (LayModuleOverlay); empty:
    // the module as it is.
    std::string Overlay;
    // The overlay's form files to lay (name prefixes); empty: all of them.
    std::vector<std::string> Forms;
    uint32_t Seed = 20261215;
    // The tick count at the start; each frame moves it on.
    uint32_t StartTick = 100000;
};

class TFrontRig {
public:
    explicit TFrontRig(const TFrontRigOptions& options = {}) : options_(options) {
        tmp_.HoldModules();
        if (!options.Overlay.empty() &&
            !LayModuleOverlay(tmp_ / "Zyv", options.Overlay, Why, options.Forms))
            return;
        const std::string display = tmp_ / "Zyv/Settings/Display.opt";
        std::string text;
        plat::readFile(display, text);
        plat::writeFileAtomic(
            display,
            MergeOptionText(text, "ScreenWidth = " + std::to_string(options.Width) +
                                      "\r\nScreenHeight = " + std::to_string(options.Height) +
                                      "\r\nWindowed = 1\r\nFullScreen = 0\r\n"));
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        now_ = options.StartTick;
        plat::SetTickSource([this] { return now_; });
        plat::SetCommandLine({tmp_ / "orb"});
        SeedPresentationRandom(options.Seed);
        // The start-up keeps the main thread to one processor; the other
        // tests of this process get theirs back.
        cpu_set_t cpus;
        const bool kept = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0;
        Ready = TMain::StartWindow();
        if (kept) ::sched_setaffinity(0, sizeof cpus, &cpus);
        if (!Ready) Why = "the window start-up failed";
    }
    ~TFrontRig() {
        if (Ready) TMain::FormDestroy();
        plat::SetTickSource(nullptr);
        plat::resetFolderOverrides();
        for (const char* v : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                              "SDL_FRAMEBUFFER_ACCELERATION", "SDL_AUDIODRIVER"})
            ::unsetenv(v);
    }
    TFrontRig(const TFrontRig&) = delete;
    TFrontRig& operator=(const TFrontRig&) = delete;

    // The program folder (the module copy is its "Zyv/").
    const std::string& Folder() const { return tmp_.path(); }

    // --- Frames
    // The clock moves on by ms, the events waiting are pumped, the
    // pointer set for this frame applied, and one frame tick runs.
    void Frame(uint32_t ms = 40) {
        now_ += ms;
        TMain::ProcessMessages();
        TMain::TMainForm& f = TMain::Form();
        if (pointerSet_) {
            f.MouseX = pointerX_;
            f.MouseY = pointerY_;
            if (TGameSim* game = GameSim()) {
                game->MouseOverUID = picked_;
                game->ButtonsDown = static_cast<uint8_t>(buttons_);
            }
            pointerSet_ = false;
        }
        TMain::GlobalTimerTimer();
    }
    void Frames(int32_t count, uint32_t ms = 40) {
        for (int32_t i = 0; i < count; ++i) Frame(ms);
    }
    uint32_t Now() const { return now_; }

    // --- Input
    // An event for the program's pump at the next frame.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    void MouseMove(int32_t x, int32_t y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowID();
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // SDL's button numbers: 1 left, 3 right.
    void MouseButton(bool down, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowID();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // A left click at the point as a person makes it: the pointer moved
    // there, pressed, released, two frames after each.
    void Click(int32_t x, int32_t y) {
        MouseMove(x, y);
        Frames(2);
        MouseButton(true, x, y);
        Frames(2);
        MouseButton(false, x, y);
        Frames(2);
    }
    void Wheel(int32_t dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowID();
        e.wheel.y = dy;
        Push(e);
    }
    void Key(bool down, SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowID();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = modifiers;
        Push(e);
    }
    // Typed text, UTF-8 (at most 31 bytes an event).
    void Text(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowID();
        utf8.copy(e.text.text, sizeof e.text.text - 1);
        Push(e);
    }
    // The cursor, the picked thing and the held buttons (bit 0 left, bit 1
    // right) for the next frame, as the previous frame's pick would leave
    // them.
    void SetPointer(int32_t x, int32_t y, int32_t pickedUID, int32_t buttons = 0) {
        pointerSet_ = true;
        pointerX_ = x;
        pointerY_ = y;
        picked_ = pickedUID;
        buttons_ = buttons;
    }

    // --- Read-back
    TOrbDxComponentList* Widgets() const {
        TFrontEnd* fe = FrontEnd();
        return fe ? fe->Components.get() : nullptr;
    }
    // The widget of the name (case ignored); none when absent, not logged.
    TOrbDxComponent* Widget(const std::string& name) const {
        TOrbDxComponentList* list = Widgets();
        return list ? list->GetComponentByName(name, false) : nullptr;
    }
    static bool StateActive(int32_t state) { return GameStates().IsState(state); }
    // The display list of the last frame (the renderer keeps it until the
    // next frame's gathering).
    static const TListThings* LastFrame() {
        const TMain::TMainForm& f = TMain::Form();
        return f.Renderer ? f.Renderer->Things : nullptr;
    }
    // The widget tree as the program's dump writes it.
    std::string TreeText() const {
        const TOrbDxComponentList* list = Widgets();
        return list ? WidgetTreeText(*list, GameStates(), LastFrame()) : std::string();
    }
    const LogCapture& Log() const { return log_; }
    // The log's lines of controls the forms name and the widget list did
    // not find ("is missing."), one a line; empty when none was.
    std::string MissingControls() const {
        std::string missing;
        for (const std::string& line : log_.lines())
            if (line.find("is missing.") != std::string::npos) missing += line + "\n";
        return missing;
    }
    // A saved game of the module copy's Saves folder ("Demo\\Demo~KSH.trn")
    // loaded as the load flow loads it.
    static bool LoadSavedGame(const std::string& file = "Demo\\Demo~KSH.trn") {
        TGameSim* game = GameSim();
        return game &&
               game->OnLoadGame_FilePicked(plat::resolvePath(GlobVar().SavesPath + "\\" + file));
    }
    // The window's pixel as 0xRRGGBB.
    static uint32_t Pixel(int32_t x, int32_t y) {
        uint32_t p = 0;
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer(), &r, SDL_PIXELFORMAT_XRGB8888, &p, 4);
        return p & 0xFFFFFF;
    }
    // The last frame as a PNG file in the build's test-output folder; its
    // path, empty when it could not be written.
    std::string SaveShot(const std::string& name) const {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(OrbProgram()).parent_path() / "test-output";
        std::error_code ec;
        fs::create_directories(dir, ec);
        const std::string path = (dir / (name + ".png")).string();
        scengen::TRgbaImage img(options_.Width, options_.Height);
        if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, img.Pixels.data(),
                                 options_.Width * 4) != 0)
            return {};
        return plat::writeFileAtomic(path, scengen::EncodePng(img)) ? path : std::string();
    }

    bool Ready = false;
    std::string Why;

private:
    static SDL_Renderer* renderer() {
        const TMain::TMainForm& f = TMain::Form();
        return f.Window ? f.Window->Renderer() : nullptr;
    }
    static uint32_t windowID() {
        const TMain::TMainForm& f = TMain::Form();
        SDL_Window* w = f.Window ? SDL_RenderGetWindow(f.Window->Renderer()) : nullptr;
        return w ? SDL_GetWindowID(w) : 0;
    }

    FreshProcess fresh_;
    TempDir tmp_;
    LogCapture log_;
    TFrontRigOptions options_;
    uint32_t now_ = 0;
    bool pointerSet_ = false;
    int32_t pointerX_ = 0, pointerY_ = 0, picked_ = -1, buttons_ = 0;
};

}  // namespace orbtest
