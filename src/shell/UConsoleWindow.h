// The debug console's window: the platform's second window bound to the
// console's values. Created hidden right after the main window; shown and
// hidden through the console (the hot keys, QUIT, key 222). Background
// hosting creates none.
#pragma once

#include "host/UHostConsole.h"
#include "platform/front/ConsoleWindow.h"
#include "shell/UGameStates.h"

class TShellConsole final : public IConsoleWindow {
public:
    TShellConsole();
    ~TShellConsole() override;
    TShellConsole(const TShellConsole&) = delete;
    TShellConsole& operator=(const TShellConsole&) = delete;

    // Creates the window hidden and installs it in the console; false with
    // a log line (the console then works without a window).
    bool Open();
    void SetVisible(bool visible) override;
    void Changed() override;
    plat::front::TConsoleWindow& Window() { return window_; }

private:
    // What the hot keys read and do of the console (its window shown or
    // hidden, the map edits its commands switched on).
    struct THotKeys final : TGameStatesHandler::TConsoleKeys {
        bool IsShown() const override { return Console().IsWindowVisible(); }
        void TileAndShow() override { Console().ShowWindow(); }
        void Hide() override { Console().HideWindow(); }
        bool JustClosed() const override { return Console().JustClosed; }
        void ClearJustClosed() override { Console().JustClosed = false; }
        int32_t RegionCooEditIndex() const override { return GetRegionCooEditIndex(); }
        int32_t DoodadEditIndex() const override { return GetDoodadEditIndex(); }
        int32_t DynGxEditIndex() const override { return GetDynGxEditIndex(); }
        bool HarbourEditing() const override { return Console().HarborEdit; }
    };
    plat::front::TConsoleWindow window_;
    THotKeys hotKeys_;
};

// The window of the running program (none in background hosting).
TShellConsole* ShellConsole();
// Creates it hidden; frees it before the main window goes.
TShellConsole* CreateConsoleWindow();
void FreeConsoleWindow();
