/*
 * Exercises the main window's frame clock, timer tick, input dispatch, shutdown, updater swap and
 * start-up without a real display. Tests of ticks and input build a LoadedWindow, which puts the
 * window in the state it has after loading, then feed it synthetic WindowEvents and a hand-driven
 * tick count and read the results from the form, the renderer and the game states. The start-up
 * tests instead use WindowRun and go through TMain::Run itself, judging the outcome by the
 * captured log and by what is left after the window has gone. All of this works on process-wide
 * state, so the fixtures reset it and must outlive everything a test does with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UDoodadDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UHostWait.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameSimFlows.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"
#include "shell/UStartup.h"
#include "shell/UViewState.h"
#include "support/TestSupport.h"

namespace {

using namespace plat::front;

// An environment value for the life of a test.
struct EnvValue {
    // Kept as a copy because the destructor needs the name again. It removes the variable and does
    // not bring back a value set earlier.
    std::string name;
    EnvValue(const char* n, const char* v) : name(n) { ::setenv(n, v, 1); }
    ~EnvValue() { ::unsetenv(name.c_str()); }
};

// The demo module's game object behind a main window whose data parser and
// renderer exist, as the end of the start-up leaves them; the tick count is
// the test's.
struct LoadedWindow {
    // Members are destroyed in reverse order, so the log capture and the temporary folder go
    // before the fresh process state they were set up on.
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    // Must not be zero: the mouse test uses a LastInputTick of 0 to mean that no input was noted,
    // which works only while the current tick differs from 0.
    uint32_t now = 100000;
    // The order matters: the modules and the tick source are in place before the common start, the
    // hosting stages run next, and only then are the parser and renderer made and bound to each
    // other. Loaded is set near the end, since events that arrive before it are dropped or kept
    // for later.
    LoadedWindow() {
        tmp.HoldModules();
        plat::SetTickSource([this] { return now; });
        TMain::StartCommon();
        RunStartupStages(HostingStages(), GlobVar());
        TMain::TMainForm& f = TMain::Form();
        f.DataParser = std::make_unique<TDataParser>();
        f.Renderer = std::make_unique<TRenderer>();
        TMain::BindDataParser(*f.DataParser, *f.Renderer);
        f.TimerEnabled = true;
        f.Loaded = true;
        // Idle time starts at zero, so the first tick of a test does not count as following a long
        // pause.
        infos().LastInputTick = now;
    }
    // The tick source captures this object, so it has to be detached before the object goes; a
    // later call would otherwise read a dead counter.
    ~LoadedWindow() {
        plat::SetTickSource(nullptr);
        plat::resetFolderOverrides();
    }
    TRenderInfos& infos() { return TMain::Form().Renderer->RenderInfos; }
    int32_t frames() { return TMain::Form().Renderer->FrameCount; }
    static WindowEvent key(WindowEvent::Kind kind, int32_t k, uint8_t shift) {
        WindowEvent ev;
        ev.kind = kind;
        ev.Key = k;
        ev.Shift = shift;
        return ev;
    }
    static WindowEvent move(int32_t x, int32_t y) {
        WindowEvent ev;
        ev.kind = WindowEvent::Kind::MouseMove;
        ev.X = x;
        ev.Y = y;
        return ev;
    }
    static WindowEvent close() {
        WindowEvent ev;
        ev.kind = WindowEvent::Kind::Close;
        return ev;
    }
};

// The interval is 1000 divided by the rate, but at least 10 ms: 25 gives 40, while 250 would give
// 4 and is held at 10. A rate of 0 gives 1000 instead of a division by zero.
TEST(FrameClock, TicksAtTheTargetRateAndNeverAboveAHundred) {
    struct Case {
        int64_t fps;
        int32_t interval;
    };
    for (const Case& c :
         {Case{25, 40}, Case{100, 10}, Case{250, 10}, Case{10, 100}, Case{0, 1000}}) {
        TMain::TFrameClock clock;
        clock.SetTarget(c.fps);
        EXPECT_EQ(clock.IntervalMs(), c.interval) << c.fps;
        // A new clock grants its first tick at once and measures from it. At 25 frames that is
        // 5000, so at 5001 there are 39 ms to wait, 5039 is refused and 5040 is granted.
        EXPECT_TRUE(clock.TakeTick(5000));
        EXPECT_EQ(clock.WaitMs(5001), c.interval - 1);
        EXPECT_FALSE(clock.TakeTick(5000 + c.interval - 1));
        EXPECT_TRUE(clock.TakeTick(5000 + c.interval));
    }
}

TEST(FrameTick, InFrameAndTheBurstCounterKeepTicksOut) {
    LoadedWindow w;
    TMain::GlobalTimerTimer();
    EXPECT_EQ(w.frames(), 1);
    // Stands for a tick that arrives while a frame is still being drawn; it has to be skipped, not
    // nested.
    TMain::Form().InFrame = true;
    TMain::GlobalTimerTimer();
    EXPECT_EQ(w.frames(), 1);
    TMain::Form().InFrame = false;
    {
        // A long operation draws its own frames through the host.
        THoldGuard hold(&HostOf(*GameSim()));
        TMain::GlobalTimerTimer();
        EXPECT_EQ(w.frames(), 1);
    }
    TMain::GlobalTimerTimer();
    EXPECT_EQ(w.frames(), 2);
    // The tick clears its own mark when it is done. Were it left set, every later tick would be
    // refused.
    EXPECT_FALSE(TMain::Form().InFrame);
}

TEST(FrameTick, RefreshDrawsAFrameOnlyInAWindow) {
    LoadedWindow w;
    THost& host = HostOf(*GameSim());
    host.Refresh(-1);  // no window has filled the service
    EXPECT_EQ(w.frames(), 0);
    InstallViewService();
    // The same call now draws, because the view service gives the host a window to draw in. The
    // hold count must be back at 0 afterwards, or the timer's own ticks would stay locked out.
    host.Refresh(-1);
    EXPECT_EQ(w.frames(), 1);
    EXPECT_EQ(host.HoldCount, 0);
}

// The expected rates fit 25 less one for each whole second of idle time, with 10 as the floor:
// 3500 ms gives 22, 1500 ms gives 24, and 20000 ms would give 5 and stops at 10. Under one second
// the rate returns to 25, even from 10. A busy host keeps the rate it had, here 100.
TEST(FrameTick, ThrottlingFollowsIdleTimeAndInputButNeverABusyHost) {
    LoadedWindow w;
    Settings().CPUThrottling = true;
    const uint32_t input = w.now;
    struct Case {
        uint32_t idleMs;
        bool busy;
        int64_t before, expected;
    };
    for (const Case& c :
         {Case{3500, false, 25, 22}, Case{20000, false, 25, 10}, Case{1500, false, 25, 24},
          Case{900, false, 10, 25}, Case{20000, true, 100, 100}}) {
        HostOf(*GameSim()).SetBusy(c.busy);
        // Every case starts from the same input tick, so its idle time is exactly idleMs whatever
        // the case before it did.
        w.infos().LastInputTick = input;
        w.infos().TargetFPS = c.before;
        w.now = input + c.idleMs;
        TMain::GlobalTimerTimer();
        EXPECT_EQ(w.infos().TargetFPS, c.expected) << c.idleMs << " busy " << c.busy;
    }
    // Left busy, the host would hold the last rate of 100 and the check for 10 below would fail.
    HostOf(*GameSim()).SetBusy(false);
    // Input after a long idle brings the normal rate back at the next tick.
    w.now = input + 30000;
    TMain::GlobalTimerTimer();
    EXPECT_EQ(w.infos().TargetFPS, 10);
    // Six pixels is the smallest move that counts as input. It sets the input tick to the present,
    // so 100 ms later the idle time is below one second and the full rate returns.
    TMain::DispatchEvent(LoadedWindow::move(w.infos().CursorX + 6, w.infos().CursorY));
    w.now += 100;
    TMain::GlobalTimerTimer();
    EXPECT_EQ(w.infos().TargetFPS, 25);
}

TEST(FrameTick, SleepModeStopsTheClockWhileInactiveButNotDuringProgress) {
    LoadedWindow w;
    WindowEvent off, on;
    off.kind = WindowEvent::Kind::Deactivate;
    on.kind = WindowEvent::Kind::Activate;
    TMain::DispatchEvent(off);
    EXPECT_TRUE(TMain::Form().TimerEnabled);  // the option is off
    Settings().CPUSleepMode = true;
    // The pass without progress comes first and draws nothing because the timer is off, so the
    // single frame of the second pass is also the total.
    for (const bool progress : {false, true}) {
        GameStates().SetProgress(progress);
        TMain::DispatchEvent(off);
        EXPECT_EQ(TMain::Form().TimerEnabled, progress);
        TMain::GlobalTimerTimer();
        EXPECT_EQ(w.frames(), progress ? 1 : 0);
        // Activation has to start the clock again in both passes; without it a window put to sleep
        // would stay frozen.
        TMain::DispatchEvent(on);
        EXPECT_TRUE(TMain::Form().TimerEnabled);
    }
}

// Each axis is compared on its own and without regard to sign: a move of 5 and 5 is about 7 pixels
// long and still no input, while 6 on one axis is enough.
TEST(FrameTick, MouseMovesOfFivePixelsAreNoInput) {
    LoadedWindow w;
    struct Case {
        int32_t dx, dy;
        bool input;
    };
    for (const Case& c : {Case{5, 0, false}, Case{0, -5, false}, Case{5, 5, false},
                          Case{6, 0, true}, Case{0, -6, true}}) {
        // The cursor goes back to the same point before each case, since an accepted move may
        // shift the position that the next one is measured from.
        w.infos().CursorX = 300;
        w.infos().CursorY = 200;
        w.infos().LastInputTick = 0;
        TMain::DispatchEvent(LoadedWindow::move(300 + c.dx, 200 + c.dy));
        EXPECT_EQ(w.infos().LastInputTick != 0, c.input) << c.dx << "," << c.dy;
    }
}

TEST(FrameTick, TheExceptionCounterAsksAtAHundredAndStopsAtZero) {
    LoadedWindow w;
    // A reference to the live counter, so the assignments below set the window's own count.
    int32_t& count = TMain::ExceptionCount();
    // Frame 0 is a multiple of 50: the counter would fall below 0.
    TMain::GlobalTimerTimer();
    EXPECT_EQ(count, 0);
    TMain::AppException("TRenderer", "bad texture");
    // The log shows the count before it is raised: the first exception reads "try: 0" and leaves
    // 1.
    EXPECT_TRUE(w.log.contains("Main unexpected exception TRenderer , bad texture try: 0"));
    EXPECT_EQ(count, 1);
    // From 100 on the user is asked. No carries on and still counts, giving 101; Yes at 101 halts
    // the program, which the test support turns into a HaltCalled exception.
    count = 100;
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::No);
    TMain::AppException("TRenderer", "again");
    EXPECT_EQ(count, 101);
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::Yes);
    EXPECT_THROW(TMain::AppException("TRenderer", "and again"), orbtest::HaltCalled);
    // The counter falls on ticks whose frame count is a multiple of 50.
    count = 3;
    // The frame count is set in both places that hold it, the renderer and its render infos. The
    // tick tests the count before it draws: the first sees 49 and leaves 3, then draws frame 50;
    // the second sees 50 and lowers the counter to 2.
    TMain::Form().Renderer->FrameCount = 49;
    w.infos().FrameCount = 49;
    TMain::GlobalTimerTimer();  // the frame makes it 50
    EXPECT_EQ(count, 3);
    TMain::GlobalTimerTimer();
    EXPECT_EQ(count, 2);
}

TEST(Input, KeysAreRoutedByModeAndCloseIsAlwaysAQuestion) {
    LoadedWindow w;
    using K = WindowEvent::Kind;
    TGameStatesHandler& states = GameStates();
    int32_t questions = 0;
    // Counts quit questions asked through the platform's dialog. It has to stay at 0, since the
    // question belongs to the game's own yes/no dialog.
    plat::SetDialogSink([&](const std::string& text) {
        if (text.find("Quit ORB?") != std::string::npos) ++questions;
    });
    // Alt+F4 in a map mode: nothing at all, and the close it causes is
    // swallowed.
    states.LeaveMainMenu();
    states.ToState(stMilitary);
    TMain::DispatchEvent(LoadedWindow::key(K::KeyDown, vkF1 + 3, ssAlt));
    TMain::DispatchEvent(LoadedWindow::close());
    EXPECT_EQ(w.infos().LastKeyDown, 0);
    EXPECT_EQ(questions, 0);
    // The swallowed close uses up the mark, so just one close is lost and the next one is treated
    // as a real request.
    EXPECT_FALSE(TMain::Form().CloseSwallowed);
    // Alt+F6 in a map mode reaches the renderer after the hot keys, which
    // use no key yet, so its key up reaches it too.
    TMain::DispatchEvent(LoadedWindow::key(K::KeyDown, vkF1 + 5, ssAlt));
    TMain::DispatchEvent(LoadedWindow::key(K::KeyUp, vkF1 + 5, ssAlt));
    EXPECT_EQ(w.infos().LastKeyDown, vkF1 + 5);
    EXPECT_EQ(w.infos().LastKeyUp, vkF1 + 5);
    EXPECT_EQ(GameSim()->ShiftState, ssAlt);
    // Closing with the ledger open leaves it, goes to the main menu and asks
    // the one quit question, the yes/no dialog's, and nothing else.
    states.SetLedger(true);
    TMain::DispatchEvent(LoadedWindow::close());
    EXPECT_FALSE(states.IsLedger());
    EXPECT_FALSE(states.IsInAnyLever());
    EXPECT_TRUE(states.IsMainMenu());
    EXPECT_TRUE(states.IsYesNoDialog());
    EXPECT_EQ(states.YesNoPurpose, 2);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(TMain::Form().Quit);
    // Its No closes it; in the main menu Alt+F4 reaches the renderer and the
    // close asks again.
    states.SetYesNoDialog(false);
    TMain::DispatchEvent(LoadedWindow::key(K::KeyDown, vkF1 + 3, ssAlt));
    EXPECT_EQ(w.infos().LastKeyDown, vkF1 + 3);
    TMain::DispatchEvent(LoadedWindow::close());
    EXPECT_EQ(states.YesNoPurpose, 2);
    EXPECT_FALSE(TMain::Form().Quit);
    // Its OK is the quit command, which ends the program.
    InstallShellFrontService();
    // The purpose is still 2 from the close above, and that is what makes this OK a quit and not
    // the answer to some other question.
    OnYesNoDialogValidate(*GameSim());
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(TMain::Form().Quit);
}

// A close while a day step draws its own frames (the turn waiting on the
// battle planner) asks nothing then, since the question's main menu would
// free the game under the step: it is kept for the loop, and the wait sees
// the program closing and gives up, so that the step runs to its end.
TEST(Input, ACloseDuringADayStepIsKeptAndEndsTheWait) {
    LoadedWindow w;
    InstallViewService();
    THost& host = HostOf(*GameSim());
    int32_t questions = 0;
    plat::SetDialogSink([&](const std::string& text) {
        if (text.find("Quit ORB?") != std::string::npos) ++questions;
    });
    GameStates().LeaveMainMenu();
    GameStates().ToState(stMilitary);
    int32_t asked = 0;
    {
        THoldGuard step(&host);
        // The second call of the condition sends the close and still returns true, so it is the
        // close that ends the wait. False means the wait gave up, and a count of 2 shows that the
        // condition was not tried again.
        EXPECT_FALSE(HostWaitWhile(&host, [&] {
            EXPECT_TRUE(HostWaitingOnWindow());
            if (++asked == 2) TMain::DispatchEvent(LoadedWindow::close());
            return asked < 10;
        }));
    }
    EXPECT_FALSE(HostWaitingOnWindow());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(questions, 0);
    // The close is only noted: the game is still in its military mode and nothing has quit, so the
    // step can finish on a live game object.
    EXPECT_TRUE(TMain::Form().PendingClose);
    EXPECT_TRUE(GameStates().IsMilitary());
    EXPECT_FALSE(TMain::Form().Quit);
}

TEST(Input, BeforeTheStartUpEndsInputIsDroppedAndACloseIsKept) {
    LoadedWindow w;
    // Turns the fixture back into a window that is still starting up, though its renderer already
    // exists and can show whether input got through.
    TMain::Form().Loaded = false;
    TMain::DispatchEvent(LoadedWindow::key(WindowEvent::Kind::KeyDown, 'A', 0));
    TMain::DispatchEvent(LoadedWindow::move(500, 500));
    TMain::DispatchEvent(LoadedWindow::close());
    WindowEvent term;
    term.kind = WindowEvent::Kind::Terminate;
    TMain::DispatchEvent(term);
    EXPECT_EQ(w.infos().LastKeyDown, 0);
    EXPECT_EQ(TMain::Form().Renderer->MouseX, 500);  // as created
    EXPECT_FALSE(GameStates().IsYesNoDialog());
    EXPECT_TRUE(TMain::Form().PendingClose);
    EXPECT_TRUE(TMain::Form().PendingTerminate);
    EXPECT_FALSE(TMain::Form().Quit);
}

TEST(Input, F12TextNamesTheFoldersAndNoAddress) {
    LoadedWindow w;
    const std::string text = TMain::FullDebugText();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("FULLDEBUG:", 0), 0u);
    EXPECT_NE(text.find(plat::resolvePath(GlobVar().LogsPath)), std::string::npos);
    EXPECT_NE(text.find("Saves"), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos);
}

TEST(Destroy, BrightnessIsWrittenOnlyWhenChanged) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    GlobVar().SettingsPath = tmp.path() + "Settings";
    // MapBrigthness is left out and the other key carries a trailing comment, so the test can tell
    // whether a write adds what is missing and leaves the rest of the file as it was.
    const std::string file =
        tmp.write("Settings/Display.opt", "ScreenWidth = 1024\r\nBrigthnessLevel = 3 // kept\r\n");
    auto bytes = [&] {
        std::string data;
        plat::readFile(file, data);
        return data;
    };
    const std::string before = bytes();
    Settings().BrigthnessLevel = 3;
    Settings().MapBrigthness = 0;
    TMain::WriteDisplayOptions();
    EXPECT_EQ(bytes(), before);  // unchanged, and a missing key at 0 stays missing
    // A missing key counts as 0, so -2 is a change and the key is added. The line of the unchanged
    // level must keep its value and its comment.
    Settings().MapBrigthness = -2;
    TMain::WriteDisplayOptions();
    EXPECT_NE(bytes().find("MapBrigthness"), std::string::npos);
    EXPECT_NE(bytes().find("BrigthnessLevel = 3 // kept"), std::string::npos);
    Settings().BrigthnessLevel = 5;
    TMain::WriteDisplayOptions();
    // Read back through the parser, so the new level must be stored in a form that the settings
    // reader understands, not merely be present in the text.
    EXPECT_EQ(StrToIntSafe(TFileParser::ReadValue(file, "BrigthnessLevel", "", true), true, 0), 5);
}

TEST(Destroy, FreesTheGameObjectAndTheDefinitionsTheWindowMade) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    CreateGameSim();
    CreateDoodadDefs(tmp.path());
    // Both objects are reached through global accessors, so the shutdown must clear the pointers
    // as well as free what they point to.
    TMain::FormDestroy();
    EXPECT_EQ(GameSim(), nullptr);
    EXPECT_EQ(DoodadDefs(), nullptr);
}

TEST(Updater, ReplacesWholeOrKeepsBoth) {
    // The pair may lie beside the program or in an "Updater" folder, and each place is tried in a
    // process state and folder of its own.
    for (const bool inFolder : {false, true}) {
        orbtest::FreshProcess fresh;
        orbtest::TempDir tmp;
        orbtest::LogCapture log;
        const std::string dir = inFolder ? "Updater/" : "";
        // With an "Updater" folder the pair beside the program is ignored.
        if (inFolder) tmp.write("_Updater", "outside");
        const std::string source = tmp.write(dir + "_Updater", "new");
        const std::string target = tmp.write(dir + "Updater", "old");
        ::chmod(source.c_str(), 0750);
        EXPECT_TRUE(TMain::ReplaceUpdater(tmp.path()));
        std::string data;
        plat::readFile(target, data);
        EXPECT_EQ(data, "new");
        EXPECT_FALSE(plat::fileExists(source));
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0750u);
        // In the folder case this is the ignored outside file, which must survive. In the other
        // case it is the source itself, which the replacement has removed.
        EXPECT_EQ(plat::fileExists(tmp / "_Updater"), inFolder);
    }
    // The copy fails: the old updater and the new one both stay.
    orbtest::TempDir tmp;
    const std::string source = tmp.write("_Updater", "new");
    const std::string target = tmp.write("Updater", "old");
    // Set before ResetAll, from which the fault starts to count, and after both files are written,
    // so that the fault hits the replacement and not the test's own preparation.
    EnvValue fault("ORB_FILE_FAULT", "1:fail");
    ResetAll();  // the fault counts from here
    orbtest::LogCapture again;
    EXPECT_FALSE(TMain::ReplaceUpdater(tmp.path()));
    std::string data;
    plat::readFile(target, data);
    EXPECT_EQ(data, "old");
    EXPECT_TRUE(plat::fileExists(source));
    // The failure is reported exactly once and as a warning, because the program can go on with
    // the old updater.
    ASSERT_EQ(again.problems().size(), 1u);
    EXPECT_NE(again.problems()[0].find("[Warning  ]"), std::string::npos);
}

// The window start-up on the demo module, ended after two frames.
struct WindowRun {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    // These three are members so that they are set before a test body calls Run and removed again
    // after it. The first ends the loop after two frames; the SDL ones choose drivers that need no
    // screen and no sound device.
    EnvValue quit{"ORB_QUIT_AFTER_FRAMES", "2"};
    EnvValue driver{"SDL_VIDEODRIVER", "offscreen"};
    EnvValue audio{"SDL_AUDIODRIVER", "dummy"};
    WindowRun() { tmp.HoldModules(); }
    // The body runs before the members are destroyed, so the folder overrides are dropped while
    // the temporary folder still exists.
    ~WindowRun() {
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
    // The first values of the stage and progress lines, in order.
    std::vector<std::string> firstValues() const {
        std::vector<std::string> out;
        for (const std::string& l : log.lines()) {
            // "00:00:00  (Reporting)  Value ..."
            const size_t p = l.find_first_of(")]", 9);
            // The search starts at 9 to pass over the time, and accepts either bracket. In the
            // sample line the closing bracket is at 20 and two spaces follow, so the value starts
            // at 23. The limit to the line's length keeps substr from throwing when nothing
            // follows the bracket.
            if (p != std::string::npos) out.push_back(l.substr(std::min(l.size(), p + 3)));
        }
        return out;
    }
};

TEST(WindowStartup, StagesRunInOrderToTheGlobalLoadTime) {
    WindowRun r;
    EXPECT_EQ(TMain::Run({"orb"}), 0);
    EXPECT_FALSE(TMain::IsBackgroundHosting());
    const std::vector<std::string> lines = r.firstValues();
    const std::vector<std::string> stages{"LocalStrings & Settings",
                                          "Cursors",
                                          "DirectX Initializations",
                                          "Fonts",
                                          "Terrains Definitions",
                                          "Areas",
                                          "Theaters",
                                          "Particles I",
                                          "Units Abilities",
                                          "Structures",
                                          "Factions",
                                          "Application.Initialize",
                                          "TSplash.Create",
                                          "TSplash.Show",
                                          "TSplash.Repaint",
                                          "Starting Media Librarian",
                                          "Max Texture size:",
                                          "Finished loading images in",
                                          "Media Librarian",
                                          "Particles II",
                                          "Doodads",
                                          "Buttons",
                                          "Frontends Initializations",
                                          "Starting Game World",
                                          "Game World & attached DBs",
                                          "Starting Data Parser",
                                          "Data Parser",
                                          "Starting Renderer",
                                          "Rendering Engine",
                                          "Starting Game ...",
                                          "Global Load Time:",
                                          "TMain, CreateForm",
                                          "Application.Run"};
    // The position only moves forward, so a stage logged too early is not found again and the
    // order is proved. Other lines may stand between the stages.
    size_t at = 0;
    for (const std::string& stage : stages) {
        // A stage matches as a whole line or with a space after it, at the start of the line. That
        // keeps "Particles I" from matching "Particles II", and "Data Parser" from matching
        // "Starting Data Parser".
        while (at < lines.size() && lines[at].rfind(stage + " ", 0) != 0 && lines[at] != stage)
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << stage;
        // Steps past the matched line, so that one line cannot serve for two stages.
        ++at;
    }
    for (const std::string& l : lines) EXPECT_EQ(l.find("BgHosting"), std::string::npos) << l;
    EXPECT_EQ(TMain::Form().TickFrames, 2);
    // The start-up made the game object; the window's end freed it.
    EXPECT_EQ(GameSim(), nullptr);
    EXPECT_TRUE(OrbFonts() != nullptr);
    // The screen stage bound the window's primitives (outline and filled);
    // the window's end unbound them before the window went.
    EXPECT_FALSE(TMain::Form().OPrim.Fill);
    EXPECT_TRUE(TMain::Form().OPrim2.Fill);
    EXPECT_FALSE(PrimitivesBound());
    EXPECT_EQ(TMain::Form().OPrim.Screen(), nullptr);
    // The image catalogue went with the window, and the engine's picture
    // look-ups with it.
    EXPECT_EQ(MediaLibrarian(), nullptr);
    // Asking for a picture's width after the catalogue is gone must give 0 and not reach into
    // freed data.
    EXPECT_EQ(GetImageWidth("Map\\Tiles.png"), 0);
}

// Hosting needs the word host, in either case, and exactly three arguments; a fourth turns the run
// into an ordinary window start. The update notice likewise ignores case, but "/updated" alone
// does not show it: another argument has to follow.
TEST(WindowStartup, CommandLineTable) {
    struct Case {
        std::vector<std::string> argv;
        bool hosting;
        bool updatedBox;
    };
    for (const Case& c :
         {Case{{"orb", "host", "NoSuchGame.hst"}, true, false},
          Case{{"orb", "HOST", "NoSuchGame.hst"}, true, false},
          Case{{"orb", "host", "NoSuchGame.hst", "third"}, false, false},
          Case{{"orb", "/updated"}, false, false}, Case{{"orb", "/UPDATED", "1"}, false, true}}) {
        // A new run for each row, so that the log and the hosting state of one command line do not
        // leak into the next.
        WindowRun r;
        TMain::Run(c.argv);
        EXPECT_EQ(TMain::IsBackgroundHosting(), c.hosting) << c.argv.size() << c.argv[1];
        // The load time line is written by the window start-up alone, so it tells which of the two
        // paths was really taken.
        EXPECT_EQ(r.log.contains("Global Load Time:"), !c.hosting) << c.argv[1];
        bool box = false;
        for (const std::string& t : plat::HeadlessDialogs().Shown())
            box = box || t.find(Localize("strGameUpdated")) != std::string::npos;
        EXPECT_EQ(box, c.updatedBox) << c.argv[1];
    }
    WindowRun r;
    // The module folder is renamed before the run, so the start can succeed only if MODPATH is
    // followed. The argument ends in three backslashes and must come out with one; the main log
    // then has to appear below the renamed folder.
    std::filesystem::rename(r.tmp / "Zyv", r.tmp / "Other");
    EXPECT_EQ(TMain::Run({"orb", "MODPATH", "Other\\\\\\"}), 0);
    EXPECT_EQ(GlobVar().ModuleFolder, "Other\\");
    EXPECT_TRUE(plat::fileExists(r.tmp / "Other/Logs/!Main log.txt"));
}

}  // namespace
