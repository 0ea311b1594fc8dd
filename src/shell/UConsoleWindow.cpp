/*
 * Connects the console window to the process-wide console. Keys, entered lines and closing go from
 * the window to the console, while caption, output and visibility come back through the console's
 * Window pointer. One instance lives in a global slot.
 */
#include "shell/UConsoleWindow.h"

#include <memory>

#include "platform/Global.h"
#include "shell/UOrbFonts.h"

TShellConsole::TShellConsole() {
    window_.OnKeyDown = [](int32_t& key) { Console().FormKeyDown(key); };
    window_.OnLine = [](const std::string& line) { Console().EnterLine(line); };
    window_.OnClose = [] { Console().HideWindow(); };
    GameStates().ConsoleKeys = &hotKeys_;
}

TShellConsole::~TShellConsole() {
    TConsole& console = Console();
    // Each shared pointer is cleared only if it still points here, so another owner's registration
    // survives.
    if (console.Window == this) console.Window = nullptr;
    // The state set may already be gone when the process's objects are freed.
    if (const auto& states = plat::GlobalSlot<TGameStatesHandler>();
        states && states->ConsoleKeys == &hotKeys_)
        states->ConsoleKeys = nullptr;
    window_.Close();
}

bool TShellConsole::Open() {
    TConsole& console = Console();
    if (!window_.Open(console.Caption)) return false;
    // The first font of the module's table, when it has a face.
    if (const TOrbFonts* fonts = OrbFonts(); fonts && fonts->Count() > 0)
        if (const TOrbFont* font = fonts->Get(0); font && !font->FacePath().empty())
            window_.LoadFont(font->FacePath(), 10);
    // Registered only once the window is open; Changed then shows the output collected before
    // that.
    console.Window = this;
    Changed();
    if (console.IsWindowVisible()) window_.Show();
    return true;
}

void TShellConsole::SetVisible(bool visible) {
    if (visible)
        window_.Show();
    else
        window_.Hide();
}

void TShellConsole::Changed() {
    const TConsole& console = Console();
    window_.SetCaption(console.Caption);
    window_.SetLines(console.Output);
}

TShellConsole* ShellConsole() {
    return plat::GlobalSlot<TShellConsole>().get();
}

TShellConsole* CreateConsoleWindow() {
    auto& slot = plat::GlobalSlot<TShellConsole>();
    if (slot) return slot.get();
    auto console = std::make_unique<TShellConsole>();
    // On failure the temporary object unhooks itself in its destructor and the slot stays empty,
    // so a later call can try again.
    if (!console->Open()) return nullptr;
    slot = std::move(console);
    return slot.get();
}

void FreeConsoleWindow() {
    plat::GlobalSlot<TShellConsole>().reset();
}
