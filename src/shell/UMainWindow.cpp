// The main window: its start-up stages, the frame clock and tick, the
// routing of the window's events, the close and destroy paths.
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbMessageDlg.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UViewService.h"
#include "gamedb/UDoodadDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "platform/front/MainQueue.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UConsoleWindow.h"
#include "shell/UCursors.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrameBench.h"
#include "shell/UFrontEnd.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/USplash.h"
#include "shell/UStartup.h"
#include "shell/UViewState.h"
#include "shell/UWidgetDump.h"
#include "widgets/UOrbDxComponents.h"
#include "world/URegionDef.h"

namespace TMain {
namespace {

struct TExceptionCounter {
    int32_t Value = 0;
};

// Runs one handler of the window; what escapes goes to AppException.
template <class F>
void guardedHandler(const char* sender, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        AppException(sender, e.what());
    } catch (...) {
        AppException(sender, "unknown exception");
    }
}

void storeShift(uint8_t shift) {
    if (TGameSim* sim = GameSim()) sim->ShiftState = shift;
}

uint8_t buttonBit(int32_t button) {
    return static_cast<uint8_t>(1u << std::clamp(button, 0, 2));
}

void countInput(TRenderInfos& infos) {
    infos.LastInputTick = plat::tickCount();
}

void stageLine(const char* name) {
    AddToLog({name, ProfilerStop(psStartupStage, "", false) / 1000, "ms"}, lsInfo, loNone,
             MainChannel);
}
void okLine(const char* what) {
    AddToLog({what, "OK"}, lsInfo, loPadFirst, MainChannel);
}

void desktopScreenSize(int32_t& width, int32_t& height) {
    if (!plat::front::DesktopSize(width, height)) {
        width = 1024;
        height = 768;
    }
}

// The window's size from the display options: a size below 1 is missing
// and becomes the desktop's.
struct TWindowSize {
    int32_t Width = 0, Height = 0;
};
TWindowSize& windowSize() {
    return plat::Global<TWindowSize>();
}
struct TKeepPlace {
    bool Keep = false;
};

// Only the main thread runs on the first processor the process may use:
// threads made later inherit the mask, so this comes after SDL's and the
// timer's threads exist.
void pinMainThread() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pthread_setaffinity_np(pthread_self(), sizeof(one), &one);
        return;
    }
}

// What other threads handed to the main thread (the thread timers' ticks).
void runMainQueue() {
    guardedHandler("TMain.MainQueue", [] { plat::front::MainQueue()->Run(); });
}

// A termination signal and a close before the start-up ended are kept for
// the loop; a quit asked for ends the loop.
void runLoop() {
    TMainForm& f = Form();
    plat::front::TWindow* w = f.Window.get();
    while (!f.Quit) {
        if (f.PendingTerminate || plat::TerminateRequested()) {
            f.Quit = true;
            break;
        }
        if (f.PendingClose) {
            f.PendingClose = false;
            guardedHandler("TMain.FormClose", [] { FormClose(); });
            continue;
        }
        const int32_t wait = f.TimerEnabled ? FrameClock().WaitMs(plat::tickCount()) : 500;
        plat::front::WindowEvent ev;
        if (w && (wait > 0 ? w->WaitEvent(ev, wait) : w->PollEvent(ev))) {
            DispatchEvent(ev);
            while (!f.Quit && w->PollEvent(ev)) DispatchEvent(ev);
        }
        if (f.Quit) break;
        runMainQueue();
        if (f.Quit) break;
        if (f.TimerEnabled && FrameClock().TakeTick(plat::tickCount())) GlobalTimerTimer();
    }
}

}  // namespace

TMainForm& Form() {
    return plat::Global<TMainForm>();
}

int32_t& ExceptionCount() {
    return plat::Global<TExceptionCounter>().Value;
}

TFrameClock& FrameClock() {
    return plat::Global<TFrameClock>();
}

void TFrameClock::SetTarget(int64_t fps) {
    // The clock's ceiling is 100 ticks a second.
    const int64_t rate = std::clamp<int64_t>(fps, 1, 100);
    interval_ = static_cast<int32_t>(1000 / rate);
}

bool TFrameClock::TakeTick(uint32_t now) {
    if (started_ && static_cast<int32_t>(now - last_) < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
}

int32_t TFrameClock::WaitMs(uint32_t now) const {
    if (!started_) return 0;
    return std::max(0, interval_ - static_cast<int32_t>(now - last_));
}

void GlobalTimerTimer() {
    TMainForm& f = Form();
    if (f.Destroying || !f.Renderer || !f.DataParser || f.InFrame || !f.TimerEnabled) return;
    // A long operation is running its own frames.
    const THost* host = GameHost();
    if (host && host->HoldCount > 0) return;
    TRenderInfos& infos = f.Renderer->RenderInfos;
    FrameClock().SetTarget(infos.TargetFPS);
    infos.CursorX = f.MouseX;
    infos.CursorY = f.MouseY;
    if (infos.FrameCount % 50 == 0) {
        int32_t& count = ExceptionCount();
        count = std::max(0, count - 1);
    }
    // Throttling never lowers the rate of a turn being resolved, and input
    // within the last second brings the normal rate back.
    if (Settings().CPUThrottling && !(host && host->Busy())) {
        const int64_t idle =
            static_cast<uint32_t>(plat::tickCount() - static_cast<uint32_t>(infos.LastInputTick));
        infos.TargetFPS = idle > 1000 ? std::max<int64_t>(25 - idle / 1000, 10) : 25;
    }
    f.InFrame = true;
    struct TClearInFrame {
        ~TClearInFrame() { Form().InFrame = false; }
    } clearInFrame;
    if (f.Loaded || f.Renderer->FrameCount == 0) {
        guardedHandler("TMain.GlobalTimerTimer", [] { RenderFrame(); });
        ++f.TickFrames;
        if (!WidgetDumpHook())
            AddToLog({"TMain.GlobalTimerTimer", "The widget tree could not be written"}, lsWarning,
                     loNone, MainChannel);
        if (f.QuitAfterFrames > 0 && f.TickFrames >= f.QuitAfterFrames) {
            if (!SaveFrameShotHook())
                AddToLog({"TMain.GlobalTimerTimer", "The frame shot could not be written"},
                         lsWarning, loNone, MainChannel);
            f.Quit = true;
        }
    }
}

void RenderFrame() {
    if (IsBackgroundHosting()) return;
    TMainForm& f = Form();
    if (!f.DataParser || !f.Renderer) return;
    f.DataParser->GSExport();
    // The parser hands the frame's list over to the renderer, which draws
    // and picks it.
    f.DataParser->ExportData(f.Renderer->Things);
    f.Renderer->RenderFrame();
}

void AppException(const std::string& sender, const std::string& message) {
    int32_t& count = ExceptionCount();
    if (count >= 100 &&
        LocalMessageDlg(
            "DirectX to Main invalid call (Burst Mode)\n\rWould you like to terminate the "
            "application?",
            ldkError, ldbYes | ldbNo, ldrNo) == ldrYes) {
        FlushLogChannel(MainChannel);
        plat::HaltNow(1);
        return;
    }
    AddToLog({"Main unexpected exception", sender + " , " + message, "try:", count}, lsInfo,
             loFlushNow, MainChannel);
    ++count;
}

void DispatchEvent(const plat::front::WindowEvent& ev) {
    using Kind = plat::front::WindowEvent::Kind;
    TMainForm& f = Form();
    switch (ev.kind) {
        case Kind::Terminate:
            if (f.Loaded)
                f.Quit = true;
            else
                f.PendingTerminate = true;
            return;
        case Kind::Close:
            // The quit question goes to the main menu, whose commands free
            // the game: a close that comes while a day step draws its own
            // frames (the turn waiting on the battle planner) is kept for
            // the loop, which asks once the step has returned; meanwhile
            // the waiting window sees the program closing.
            if (const THost* host = GameHost(); !f.Loaded || (host && host->HoldCount > 0)) {
                f.PendingClose = true;
                return;
            }
            guardedHandler("TMain.FormClose", [] { FormClose(); });
            return;
        case Kind::Activate:
        case Kind::Deactivate:
            FormActivate(ev.kind == Kind::Activate);
            return;
        default:
            break;
    }
    // Until the start-up has ended, input goes nowhere.
    if (!f.Loaded) return;
    const int32_t button = static_cast<int32_t>(ev.Button);
    guardedHandler("TMain", [&] {
        switch (ev.kind) {
            case Kind::KeyDown:
                FormKeyDown(ev.Key, ev.Shift);
                break;
            case Kind::KeyUp:
                FormKeyUp(ev.Key, ev.Shift);
                break;
            case Kind::Char:
                FormKeyPress(ev.Char);
                break;
            case Kind::MouseDown:
                FormMouseDown(button, ev.Shift, ev.X, ev.Y);
                break;
            case Kind::MouseUp:
                FormMouseUp(button, ev.Shift, ev.X, ev.Y);
                break;
            case Kind::MouseMove:
                FormMouseMove(ev.Shift, ev.X, ev.Y);
                break;
            case Kind::MouseWheel:
                FormMouseWheel(ev.Shift, ev.WheelDelta, ev.X, ev.Y);
                break;
            default:
                break;
        }
    });
}

void ProcessMessages() {
    plat::front::TWindow* w = Form().Window.get();
    // During the start-up the splash takes the keys and keeps a close.
    if (!Form().Loaded) {
        ProcessSplashMessages(w);
        return;
    }
    if (!w) return;
    plat::front::WindowEvent ev;
    while (w->PollEvent(ev)) DispatchEvent(ev);
    runMainQueue();
}

void FormKeyDown(int32_t key, uint8_t shift) {
    using namespace plat::front;
    TMainForm& f = Form();
    TGameStatesHandler& states = GameStates();
    if (key == vkF1 + 3 && shift == ssAlt && states.IsInAnyLever()) {
        f.CloseSwallowed = true;
        return;
    }
    if (key == vkF1 + 5 && shift == ssAlt && states.IsInAnyLever()) states.HandleKey(key, shift);
    storeShift(shift);
    if (f.Renderer) {
        countInput(f.Renderer->RenderInfos);
        f.Renderer->KeyDown(key, shift);
    }
}

void FormKeyUp(int32_t key, uint8_t shift) {
    using namespace plat::front;
    TMainForm& f = Form();
    storeShift(shift);
    if (!GameStates().HandleKey(key, shift) && f.Renderer) f.Renderer->KeyUp(key, shift);
    constexpr uint8_t all = ssCtrl | ssAlt | ssShift;
    if (key == vkEnd && shift == all)
        AddToLog({"TMain", "Crash Test Error"}, lsCritical, loPadFirst, MainChannel);
    if (key == vkF12 && shift == all)
        LocalMessageDlg(FullDebugText(), ldkConfirmation, ldbYes | ldbNo | ldbCancel, ldrNo);
}

void FormKeyPress(char key) {
    GameStates().HandleChar(key);
}

void FormMouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y) {
    TMainForm& f = Form();
    storeShift(shift);
    if (f.Renderer) {
        countInput(f.Renderer->RenderInfos);
        f.Renderer->MouseDown(button, shift, x, y);
    }
    if (TGameSim* sim = GameSim()) {
        sim->ButtonsDown |= buttonBit(button);
        sim->LeftPressed = button == static_cast<int32_t>(plat::front::MouseButton::Left);
        sim->RightPressed = button == static_cast<int32_t>(plat::front::MouseButton::Right);
    }
}

void FormMouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y) {
    // A click anywhere first takes the focus from the edit box that has it.
    if (TFrontEnd* fe = FrontEnd(); fe && fe->Components) fe->Components->ReleaseFocus();
    TMainForm& f = Form();
    storeShift(shift);
    if (f.Renderer) f.Renderer->MouseUp(button, shift, x, y);
    if (TGameSim* sim = GameSim()) sim->ButtonsDown &= static_cast<uint8_t>(~buttonBit(button));
}

void FormMouseMove(uint8_t shift, int32_t x, int32_t y) {
    TMainForm& f = Form();
    storeShift(shift);
    f.MouseX = x;
    f.MouseY = y;
    if (!f.Renderer) return;
    f.Renderer->MouseMove(shift, x, y);
    TRenderInfos& infos = f.Renderer->RenderInfos;
    // A hand resting on the mouse is no input.
    if (std::abs(x - infos.CursorX) > 5 || std::abs(y - infos.CursorY) > 5) countInput(infos);
}

void FormMouseWheel(uint8_t shift, int32_t delta, int32_t x, int32_t y) {
    TMainForm& f = Form();
    storeShift(shift);
    if (f.Renderer) {
        countInput(f.Renderer->RenderInfos);
        f.Renderer->MouseWheel(shift, delta, x, y);
    }
}

void FormActivate(bool active) {
    TMainForm& f = Form();
    f.Active = active;
    // With "CPUSleepMode" the frames stop while another application has
    // the focus, unless the progress window shows a long operation.
    if (f.Loaded && Settings().CPUSleepMode) f.TimerEnabled = active || GameStates().IsProgress();
}

void FormClose() {
    TMainForm& f = Form();
    if (f.CloseSwallowed) {
        f.CloseSwallowed = false;
        return;
    }
    TGameStatesHandler& states = GameStates();
    if (states.IsLedger()) states.OutState(stLedger);
    if (states.IsInAnyLever()) states.ToState(stMainMenu);
    // The one quit question is the yes/no dialog's: its OK runs the quit
    // command (the exit splash, then the end), its No closes it.
    states.SetYesNoDialog(true);
    states.YesNoPurpose = 2;
}

void WriteDisplayOptions() {
    const std::string file = GlobVar().SettingsPath + "\\Display.opt";
    const TSettings& s = Settings();
    for (const auto& [key, value] :
         {std::pair<const char*, int32_t>{"BrigthnessLevel", s.BrigthnessLevel},
          {"MapBrigthness", s.MapBrigthness}}) {
        const int32_t stored = StrToIntSafe(TFileParser::ReadValue(file, key, "0", true), true, 0);
        if (stored != value) TFileParser::WriteValue(file, key, std::to_string(value));
    }
}

void FormDestroy() {
    TMainForm& f = Form();
    f.Destroying = true;
    f.TimerEnabled = false;
    if (!IsBackgroundHosting() && !GlobVar().SettingsPath.empty()) WriteDisplayOptions();
    // Nothing draws into the window from here on.
    ViewService().RenderFrame = nullptr;
    ViewService().ProcessMessages = nullptr;
    ViewService().Closing = nullptr;
    // What the window made goes in the reverse of its making: the game
    // object before the region definitions it refers to, the decorations
    // after the renderer that draws them.
    f.DataParser.reset();
    // The registry goes with the game object, and the game object's
    // questions go to the headless front end from here on.
    FreeOrbComponents();
    InstallFrontService(nullptr);
    // The screens before the game object, the buttons they point to after.
    FreeFrontEnd();
    FreeListButtons();
    FreeGameSim();
    ResetRegionDefs();
    SetLoadingSplash(nullptr);
    f.Splash.reset();
    f.FirstSplash.reset();
    f.Renderer.reset();
    // The pictures' textures go before the window's renderer.
    FreeMediaLibrarian();
    FreeDoodadDefs();
    plat::front::SetScreenSaver(true);
    plat::front::FreeCursors();
    plat::front::UninstallDialogs();
    FreeConsoleWindow();
    plat::front::SetMainWindow(nullptr);
    UnbindPrimitives();
    f.OPrim.SetScreen(nullptr);
    f.OPrim2.SetScreen(nullptr);
    if (f.Window) f.Window->Close();
    f.Window.reset();
    // Leaving a full-screen mode restores the desktop's display mode.
    plat::front::QuitVideo();
}

std::string FullDebugText() {
    const TGlobVar& g = GlobVar();
    return "FULLDEBUG: several errors have been generated and the application is stalling.\n"
           "Please keep the errors log (in " +
           plat::resolvePath(g.LogsPath) +
           ") and the saved game you are playing (in the Saves folder, " +
           plat::resolvePath(g.SavesPath) +
           ") for whoever looks into the problem.\n\nWould you like to terminate the application?";
}

void BindDataParser(TDataParser& parser, TRenderer& renderer) {
    parser.RenderInfos = &renderer.RenderInfos;
    renderer.OnMouseDown = [&parser](const TParamsGen& p) { parser.OnMouseDown(p); };
    renderer.OnMouseUp = [&parser](const TParamsGen& p) { parser.OnMouseUp(p); };
    renderer.OnMouseMove = [&parser](const TParamsGen& p) { parser.OnMouseMove(p); };
}

void LoadCursors() {
    ::LoadCursors(GlobVar().GraphicsPath + "\\Cursors", Settings().curDefault);
}

bool ReplaceUpdater(const std::string& programFolder) {
    std::string d = programFolder;
    while (!d.empty() && plat::isSeparator(d.back())) d.pop_back();
    const bool inFolder = plat::directoryExists(d + "/Updater");
    const std::string base = inFolder ? d + "/Updater/" : d + "/";
    const std::string source = base + "_Updater", target = base + "Updater";
    if (!plat::fileExists(source)) return true;
    auto fail = [&](const char* what) {
        AddToLog({"TMain.ReplaceUpdater", what, source, target}, lsWarning, loPadFirst,
                 MainChannel);
        return false;
    };
    // The updater in place is replaced whole or not at all: a copy under a
    // temporary name is renamed over it, and the new one goes only then.
    const std::string temporary = base + "Updater.new";
    if (!plat::copyFile(source, temporary, true)) {
        plat::deleteFile(temporary);
        return fail("The new updater could not be copied; the old one stays:");
    }
    struct stat st;
    if (::stat(plat::resolvePath(source).c_str(), &st) == 0)
        ::chmod(plat::resolvePath(temporary).c_str(), st.st_mode & 07777);
    if (!plat::renamePath(temporary, target)) {
        plat::deleteFile(temporary);
        return fail("The new updater could not be put in place; the old one stays:");
    }
    if (!plat::deleteFile(source)) return fail("The new updater is in place but stays beside it:");
    return true;
}

void StageCursors() {
    LoadCursors();
}

void StageScreen() {
    // Stages 12 and 13: the geometry was given at opening; the screen
    // saver goes off and the main thread keeps to one processor.
    plat::front::SetScreenSaver(false);
    pinMainThread();
    // Stage 14: the drawing routines draw through the window's primitives.
    TMainForm& f = Form();
    f.OPrim.SetScreen(f.Window.get());
    f.OPrim2.SetScreen(f.Window.get());
    BindPrimitives(&f.OPrim, &f.OPrim2);
}

void StageStepSplash() {
    if (TFSplash* s = Form().FirstSplash.get()) s->StepProgress();
}

void StageFirstSplashText(const char* suffix) {
    if (Settings().Language == 4) return;
    if (TFSplash* s = Form().FirstSplash.get())
        s->SetStatusText(Localize("strLoadingEngine") + suffix);
}

void StageLoadingText(const char* suffix) {
    if (TSplash* s = Form().Splash.get()) s->SetLoadStatus(Localize("strLoadingData") + suffix);
    ProcessMessages();
}

void StageSecondSplash() {
    TMainForm& f = Form();
    okLine("Application.Initialize");
    f.Splash = std::make_unique<TSplash>(f.Window.get());
    okLine("TSplash.Create");
    const int32_t left = f.FirstSplash ? f.FirstSplash->Left() : 0;
    const int32_t top = f.FirstSplash ? f.FirstSplash->Top() : 0;
    f.Splash->SetWindow(windowSize().Width, windowSize().Height, left, top);
    f.Splash->Show();
    okLine("TSplash.Show");
    f.Splash->Repaint();
    okLine("TSplash.Repaint");
    SetLoadingSplash(f.Splash.get());
    f.FirstSplash.reset();
}

void StageMediaLibrarian() {
    TMainForm& f = Form();
    TMediaLibrarian* media =
        CreateMediaLibrarian(f.Window ? f.Window->Renderer() : nullptr, GlobVar().GraphicsPath);
    media->InitializeAudio(GlobVar().SoundsPath, GlobVar().MusicsPath);
}

void StageButtons() {
    CreateListButtons(GlobVar().FrontEndPath, windowSize().Width, windowSize().Height);
}

void StageFrontEnd() {
    StageLoadingText(" 3/3 ");
    CreateFrontEnd(GlobVar().FrontEndPath, windowSize().Width, windowSize().Height);
}

namespace {

// Everything from the settings to the first frame; false when the program
// must end before its loop (the exit code is in the form).
bool windowStartup() {
    TMainForm& f = Form();
    ProfilerStart(psGlobalLoad);
    f.CloseSwallowed = false;
    if (plat::ParamCount() == 2 && plat::sameText(plat::ParamStr(1), "modpath"))
        SetModulePathSwitch(plat::ParamStr(2));
    if (!plat::front::InitVideo()) {
        std::fprintf(stderr,
                     "No display could be opened for the window (set DISPLAY, or use: orb host "
                     "GAME)\n");
        f.ExitCode = 2;
        return false;
    }
    SetScreenSizeSource(desktopScreenSize);
    plat::front::InstallTerminationHandler();
    // Boxes are shown in the window where a person can answer them. A run
    // nobody attends (marked so, or on a display without keyboard and
    // mouse, as the off-screen driver of the tests) never waits on one:
    // each takes its default answer (or one a test queued), logged.
    if (!plat::UnattendedRun() && plat::front::DisplayHasInput())
        plat::front::InstallDialogs();
    else
        SetLogPolicyBoxes(true);
    ProfilerStart(psStartupStage);
    StartCommon();
    stageLine("LocalStrings & Settings");
    ReplaceUpdater(plat::executableFolder());
    InstallServices();
    if (TerminationPending("the window")) {
        f.ExitCode = 3;
        return false;
    }
    if (plat::ParamCount() == 2 && plat::sameText(plat::ParamStr(1), "/updated"))
        plat::Dialogs().ShowMessage(Localize("strGameUpdated"));

    const TSettings& s = Settings();
    int32_t desktopW = 0, desktopH = 0;
    desktopScreenSize(desktopW, desktopH);
    TWindowSize& size = windowSize();
    size.Width = s.ScreenWidth < 1 ? desktopW : s.ScreenWidth;
    size.Height = s.ScreenHeight < 1 ? desktopH : s.ScreenHeight;
    plat::Global<TKeepPlace>().Keep = (s.Windowed && s.Borderless) || s.FullScreen;

    f.Window = std::make_unique<plat::front::TWindow>();
    if (!f.Window->Open(plat::front::WindowGeometry(s.FullScreen, s.Borderless, s.Windowed,
                                                    size.Width, size.Height, desktopW, desktopH))) {
        f.ExitCode = 2;
        return false;
    }
    plat::front::SetMainWindow(f.Window.get());
    f.FirstSplash = std::make_unique<TFSplash>(f.Window.get());
    f.FirstSplash->SetWindow(size.Width, size.Height);
    ProcessMessages();
    f.FirstSplash->SetProgressMax(12);
    f.FirstSplash->SetStatusText(std::string("ORB ") + EngineVersionText);

    RunStartupStages(WindowStages(), GlobVar());
    if (TerminationPending("Data Parser")) {
        f.ExitCode = 3;
        return false;
    }

    ProfilerStart(psStartupStage);
    AddToLog({"Starting Data Parser"}, lsInfo, loPadFirst, MainChannel);
    ProcessMessages();
    f.DataParser = std::make_unique<TDataParser>();
    stageLine("Data Parser");
    AddToLog({"Starting Renderer"}, lsInfo, loPadFirst, MainChannel);
    ProfilerStart(psStartupStage);
    f.Renderer = std::make_unique<TRenderer>(windowSize().Width, windowSize().Height);
    BindDataParser(*f.DataParser, *f.Renderer);
    stageLine("Rendering Engine");
    InstallViewService();
    f.TimerEnabled = true;
    f.Loaded = true;
    if (!plat::Global<TKeepPlace>().Keep && f.Splash)
        f.Window->MoveTo(f.Splash->Left(), f.Splash->Top());
    if (f.Splash) f.Splash->Hide();
    // What came while the splash had the window is acted on now.
    if (TakeSplashCloseRequest()) {
        if (plat::front::TerminationSignalled())
            f.PendingTerminate = true;
        else
            f.PendingClose = true;
    }
    AddToLog({"Starting Game ..."}, lsInfo, loPadFirst, MainChannel);
    AddToLog({"Global Load Time:", ProfilerStop(psGlobalLoad, "", false) / 1000, "ms"}, lsInfo,
             loNone, MainChannel);
    return true;
}

}  // namespace

bool StartWindow() {
    return windowStartup();
}

int RunWindow() {
    TMainForm& f = Form();
    if (const char* n = std::getenv("ORB_QUIT_AFTER_FRAMES"); n && *n)
        f.QuitAfterFrames = std::max(0, StrToIntSafe(n, true, 0));
    if (windowStartup()) {
        okLine("TMain, CreateForm");
        // The debug console: a second window, hidden until its keys.
        CreateConsoleWindow();
        AddToLog(
            {"Application.Run", "Starting app...", std::to_string(GetMemoryUsage() >> 10) + " kb"},
            lsInfo, loPadFirst, MainChannel);
        // The frame benchmark's hook runs its frames in place of the loop.
        if (!RunFrameBenchHook()) runLoop();
        if (plat::TerminateRequested() && f.ExitCode == 0) f.ExitCode = 3;
    }
    FormDestroy();
    // The last line of every end of the window, a quit or the termination
    // signal alike.
    AddToLog({"Application ended", "exit code", f.ExitCode}, lsInfo, loPadFirst, MainChannel);
    // The main log always closes with its end line, whatever its batching
    // left in the buffer (the channels add it only to a pending batch).
    FlushLogChannel(MainChannel);
    WriteLogLine({"--- End of Log --- "}, 0, true, true, MainChannel);
    CloseLogChannels();
    return f.ExitCode;
}

}  // namespace TMain
