// The program's entry and its main window: the window start-up, the frame
// tick, the routing of keys and mouse, the close and destroy paths, and
// background hosting.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/front/Primitives.h"
#include "shell/UDataParser.h"
#include "shell/UGameStates.h"
#include "shell/URenderer.h"

class TGameSim;
class TSplash;
class TFSplash;
namespace plat::front {
class TWindow;
struct WindowEvent;
}  // namespace plat::front

namespace TMain {

// The process-wide background-hosting flag: set first thing by that mode
// and never cleared.
bool IsBackgroundHosting();

// Resolves the turn of the saved game named by the second command-line
// argument without any window; true when the game existed and was hosted.
bool BackgroundHosting();

// Test seam: runs in background hosting after the start-up, before the
// game folder's lock is taken (where a run waits on a slow start while
// another resolves the turn). Empty: nothing.
void SetBeforeGameLockSeam(std::function<void()> seam);

// Ends the turn of the loaded game and steps the host until the turn is
// resolved; true only when it resolved and its files were written.
bool HostLoadedGame(TGameSim& sim);

// Runs the program for the command line (argv[0] is the program);
// returns the exit code.
int Run(const std::vector<std::string>& argv);

// The window start-up, the frame loop and the destroy path; the exit code.
int RunWindow();
// The window start-up alone, everything from the settings to the first
// frame, as RunWindow begins (the in-process window checks drive the
// frames themselves); false when the program must end before its loop
// (the exit code is in the form). FormDestroy ends what it made.
bool StartWindow();
// What both start-ups do first: folders, profiler, log channels, settings
// and strings, the error policy armed.
void StartCommon();
// The seams through which lower layers call higher ones.
void InstallServices();

// The main window's data.
struct TMainForm {
    bool Loaded = false;          // the start-up has finished
    bool InFrame = false;         // the frame tick is running a frame
    bool CloseSwallowed = false;  // Alt+F4 in a map mode: the next close is ignored
    bool Destroying = false;
    bool TimerEnabled = false;  // the frame clock
    bool Active = true;         // the window has the focus
    // A close request or the termination signal before the start-up ended:
    // acted on once it has.
    bool PendingClose = false, PendingTerminate = false;
    // The loop ends and the destroy path runs.
    bool Quit = false;
    int32_t ExitCode = 0;
    // The mouse pointer as the last mouse event left it (client pixels).
    int32_t MouseX = 0, MouseY = 0;
    // The state set as the last frame shown drew it: a press made before a
    // frame showed a change of it belongs to the frame before and is
    // dropped, with its release (the buttons of DroppedPresses).
    std::bitset<GameStateSlots> ShownStates;
    uint8_t DroppedPresses = 0;
    // Frames the tick ran; with ORB_QUIT_AFTER_FRAMES = N the program ends
    // through the destroy path after N of them.
    int64_t TickFrames = 0, QuitAfterFrames = 0;
    std::unique_ptr<TDataParser> DataParser;
    std::unique_ptr<TRenderer> Renderer;
    std::unique_ptr<TFSplash> FirstSplash;
    std::unique_ptr<TSplash> Splash;
    std::unique_ptr<plat::front::TWindow> Window;
    // The window's outline and filled primitives, bound to the drawing
    // routines while the window is open.
    plat::front::TPrimitives OPrim, OPrim2;
};
TMainForm& Form();
// The exception counter: up by AppException, down by the frame tick, never
// below 0.
int32_t& ExceptionCount();

// The frame clock: at most 100 ticks a second at the target rate.
class TFrameClock {
public:
    void SetTarget(int64_t fps);
    int32_t IntervalMs() const { return interval_; }
    // Whether a tick is due at the tick count now; a due tick is taken.
    bool TakeTick(uint32_t now);
    // Milliseconds to wait for events before the next tick is due.
    int32_t WaitMs(uint32_t now) const;

private:
    int32_t interval_ = 40;
    uint32_t last_ = 0;
    bool started_ = false;
};
TFrameClock& FrameClock();

// One tick of the frame clock.
void GlobalTimerTimer();
// One frame: data parser, then renderer; nothing in background hosting.
void RenderFrame();
// What a frame or an event handler let escape: a log line and the counter;
// from 100 on the question whether to end.
void AppException(const std::string& sender, const std::string& message);
// The window's events, each guarded.
void DispatchEvent(const plat::front::WindowEvent& ev);
void ProcessMessages();
void FormKeyDown(int32_t key, uint8_t shift, bool repeat = false);
void FormKeyUp(int32_t key, uint8_t shift);
void FormKeyPress(char key);
void FormMouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y);
void FormMouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y);
void FormMouseMove(uint8_t shift, int32_t x, int32_t y);
void FormMouseWheel(uint8_t shift, int32_t delta, int32_t x, int32_t y);
void FormActivate(bool active);
// The close request: always a question (never closes by itself).
void FormClose();
// The end of the window: display options, the objects freed in order, the
// screen saver, the display mode.
void FormDestroy();
// "BrigthnessLevel" and "MapBrigthness" written to "Display.opt" where
// they differ from what the file holds.
void WriteDisplayOptions();
// The window start-up's own steps, as rows of the window's stage table.
void StageCursors();
void StageScreen();
void StageStepSplash();
// The splash texts: the first splash's "strLoadingEngine" (not with
// "Language" 4) and the loading splash's "strLoadingData", each with its
// suffix.
void StageFirstSplashText(const char* suffix);
void StageLoadingText(const char* suffix);
void StageSecondSplash();
void StageMediaLibrarian();
// The button definitions, then the screens, of the module's front-end
// folder at the window's client size.
void StageButtons();
void StageFrontEnd();

// The data parser shares the renderer's view state and takes its three
// mouse callbacks.
void BindDataParser(TDataParser& parser, TRenderer& renderer);
// The mouse cursors of the module's "Graphics\Cursors\Cursors.ini".
void LoadCursors();
// Puts a "_Updater" waiting beside the program (or in its "Updater"
// folder) in place of "Updater": copied to a temporary name and renamed
// over the target; the source goes only after the rename. False with a log
// line when a step failed.
bool ReplaceUpdater(const std::string& programFolder);
// The F12 text.
std::string FullDebugText();

}  // namespace TMain
