// Provisional: the main window's data parser, renderer and user-interface
// state set until the front end's own arrive. They take every call the main
// window makes, so that its routing is in place and testable; the renderer
// draws an empty frame, the state set uses no key.
#pragma once

#include <cstdint>

#include "foundation/UGlobClasses.h"

class TDataParser {
public:
    // Gathers the frame's things. Stands in for the view export's rate: 100
    // while the host resolves a turn, else 25 unless "CPUThrottling" is on
    // (the frame tick then sets it).
    void GSExport(TRenderInfos& infos);
    void ExportData();
    void OnMouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void OnMouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void OnMouseMove(uint8_t shift, int32_t x, int32_t y);

    int32_t Exports = 0;
};

class TRenderer {
public:
    // The view state the renderer owns and shares with the data parser and
    // the game object.
    TRenderInfos RenderInfos;

    // Draws the frame (an empty one) into the main window when one is open.
    void RenderFrame();
    void KeyDown(int32_t key, uint8_t shift);
    void KeyUp(int32_t key, uint8_t shift);
    void MouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseMove(uint8_t shift, int32_t x, int32_t y);
    void MouseWheel(uint8_t shift, int32_t delta, int32_t x, int32_t y);

    // What reached the renderer, for the routing's tests.
    int32_t RenderedFrames = 0;
    int32_t KeysDown = 0, KeysUp = 0, MouseEvents = 0;
};

// The states the main window asks about.
enum class TStandInMode : uint8_t { MainMenu, Map };

class TGameStatesHandler {
public:
    // One of the six map modes is entered.
    bool IsInAnyLever() const { return Mode == TStandInMode::Map; }
    bool IsLedger() const { return Ledger; }
    // Hot keys: none is used yet.
    bool HandleKey(int32_t key, uint8_t shift);
    void HandleChar(char c);
    void OutLedger() { Ledger = false; }
    void ToMainMenu() { Mode = TStandInMode::MainMenu; }
    // The yes/no question; purpose 2 is the quit question. Until the
    // question's dialog exists it is asked through the process's dialogs.
    void SetYesNoDialog(bool open, int32_t purpose);

    TStandInMode Mode = TStandInMode::MainMenu;
    bool Ledger = false;
    bool Progress = false;  // the progress window is open
    int32_t QuestionPurpose = 0;
    int32_t QuestionsAsked = 0;
    int32_t KeysOffered = 0;
};

TGameStatesHandler& GameStates();
