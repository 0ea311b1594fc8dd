// The program's window as a person sees it, on a virtual display; and
// background hosting watched from outside the process: no display, no sound.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoMedia.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the screenshots stay for a person to look at: the build folder.
std::string shotFolder() {
    const fs::path dir = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(dir);
    return dir.string();
}

// A program folder on a temporary folder: `orb` and a copy of the modules.
struct ProgramCopy {
    orbtest::TempDir tmp;
    ProgramCopy() {
        orbtest::CopyModules(tmp.path());
        orbtest::PlaceProgram(tmp / "orb");
    }
    std::string mainLog() const {
        std::string text;
        plat::readFile(tmp / "Zyv/Logs/!Main log.txt", text);
        return text;
    }
};

// Ends a child that outlived its test.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0 && xscreen::WaitExit(pid, std::chrono::milliseconds(0)) < 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// The backdrop's tile size the module's general settings give (0 without).
int32_t menuBackTexSize(const std::string& folder) {
    std::string text;
    plat::readFile(folder + "Zyv/Settings/General.opt", text);
    std::smatch m;
    static const std::regex key(R"((^|\n)\s*sysMenuBackTexSize\s*=\s*(\d+))", std::regex::icase);
    return std::regex_search(text, m, key) ? std::stoi(m[2].str()) : 0;
}

// The program on the demo module in a 1280 x 720 window on a 1920 x 1080
// virtual display, loaded and settled: the screen and the window's place.
// The main menu's first frame is awaited through the widget dump (into
// dumpFolder), which answers only after a frame: until then a loaded
// machine may still show the loading splash, at rest, and the program
// drops a click made before its first frame.
void startMainMenu(xscreen::TWindowRun& run, const std::string& dumpFolder, xscreen::TShot& shot,
                   xscreen::TPlace& place) {
    ASSERT_TRUE(xscreen::StartWidgetWindow(run, dumpFolder, xscreen::WriteScreenFileOptions))
        << run.Why;
    xscreen::TWidgetTree menu;
    ASSERT_TRUE(xscreen::WaitForTree(run, dumpFolder, menu, [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stMainMenu);
    })) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    place = run.Window("ORB");
    ASSERT_TRUE(place.Found);
}

// The log has no error and closes as at any end of the window: the end
// line, then the closing line.
void expectCleanClosedLog(const xscreen::TWindowRun& run) {
    const std::string log = run.MainLog();
    EXPECT_EQ(log.find("[Error    ]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Critical ]"), std::string::npos) << log;
    plat::TStringList lines;
    lines.LoadFromFile(run.Folder() + "Zyv/Logs/!Main log.txt");
    ASSERT_GE(lines.Count(), 2);
    EXPECT_NE(lines.Lines()[size_t(lines.Count()) - 2].find("Application ended"),
              std::string::npos);
    EXPECT_NE(lines.Lines().back().find("--- End of Log --- "), std::string::npos);
}

TEST(WindowXvfb, WindowShowsTheProgramsOwnOffscreenFrameAndEndsOnTermination) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWindowRun run;
    xscreen::TShot shot;
    xscreen::TPlace place;
    orbtest::TempDir dump;
    startMainMenu(run, dump.path(), shot, place);
    if (HasFatalFailure()) return;
    shot.SavePng(shotFolder() + "/root.png");
    EXPECT_EQ(place.Width, 1280);
    EXPECT_EQ(place.Height, 720);
    EXPECT_EQ(place.X, 320);
    EXPECT_EQ(place.Y, 180);

    // The backdrop's tile repeats with the settings' period to the left of
    // the menu panel (320 pixels wide, centred), where no screen covers it;
    // half a period away the pattern differs, so it is no flat colour.
    const int32_t tile = menuBackTexSize(run.Folder());
    ASSERT_GE(tile, 16) << "the demo's backdrop is not tiled";
    const int32_t panelLeft = (place.Width - 320) / 2;
    int64_t offPeriod = 0, halfApart = 0;
    for (int32_t y = 0; y + tile < place.Height; ++y)
        for (int32_t x = 0; x + tile < panelLeft; ++x) {
            const uint32_t p = shot.At(place.X + x, place.Y + y);
            offPeriod += p != shot.At(place.X + x + tile, place.Y + y);
            offPeriod += p != shot.At(place.X + x, place.Y + y + tile);
            halfApart += p != shot.At(place.X + x + tile / 2, place.Y + y + tile / 2);
        }
    EXPECT_EQ(offPeriod, 0) << "the backdrop does not repeat every " << tile << " pixels";
    EXPECT_GT(halfApart, 0) << "the backdrop is one flat colour";

    // Inside: the frame the same program draws off-screen, but for a few
    // pixels (the pointer, the edges of text); outside: the root as it was.
    xscreen::TShot reference;
    ASSERT_TRUE(xscreen::RenderProgramFrame(xscreen::WriteScreenFileOptions, reference))
        << "no off-screen frame of the program";
    reference.SavePng(shotFolder() + "/reference.png");
    ASSERT_EQ(reference.Width, place.Width);
    ASSERT_EQ(reference.Height, place.Height);
    const xscreen::TShot& before = run.Before();
    int64_t inside = 0, outside = 0;
    for (int32_t y = 0; y < shot.Height; ++y)
        for (int32_t x = 0; x < shot.Width; ++x) {
            const bool in = x >= place.X && x < place.X + place.Width && y >= place.Y &&
                            y < place.Y + place.Height;
            if (in)
                inside += shot.At(x, y) != reference.At(x - place.X, y - place.Y);
            else
                outside += shot.At(x, y) != before.At(x, y);
        }
    ::testing::Test::RecordProperty("differing_pixels", std::to_string(inside));
    EXPECT_LE(inside * 1000, int64_t{place.Width} * place.Height * 5)
        << inside << " pixels of the window differ from the program's off-screen frame";
    EXPECT_EQ(outside, 0) << "pixels outside the window changed";

    ASSERT_TRUE(run.Signal(SIGTERM));
    // Ended through its own shutdown (an exit code, not the signal).
    const int code = run.WaitExit(std::chrono::seconds(60));
    EXPECT_GE(code, 0) << "orb did not end within 60 s";
    EXPECT_LT(code, 128) << "orb was killed by the signal";
    expectCleanClosedLog(run);
}

// The main menu's quit button shows the exit splash (the demo's
// "SplishDone" is 0) and ends the program the way closing its window does,
// the count now 1.
TEST(WindowXvfb, TheQuitButtonShowsTheExitSplashAndEndsTheProgram) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWindowRun run;
    xscreen::TShot shot;
    xscreen::TPlace place;
    orbtest::TempDir dump;
    startMainMenu(run, dump.path(), shot, place);
    if (HasFatalFailure()) return;
    const std::string& folder = run.Folder();
    int32_t quitX = 0, quitY = 0;
    ASSERT_TRUE(
        xscreen::ScreenButtonCentre(folder, "MainMenu@1280.fte", "QuitGame", place, quitX, quitY));

    ASSERT_TRUE(run.Click(place, quitX, quitY));
    // The farewell picture's hills are one dark colour of their own.
    const auto farewell = [&](const xscreen::TShot& s) {
        int64_t hills = 0;
        for (int32_t y = place.Y; y < place.Y + place.Height; ++y)
            for (int32_t x = place.X; x < place.X + place.Width; ++x)
                hills += s.At(x, y) == 0x06060E;
        return hills > 10000;
    };
    EXPECT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), farewell)) << run.Why;
    shot.SavePng(shotFolder() + "/exit-splash.png");
    const int code = run.WaitExit(std::chrono::seconds(60));
    std::string output;
    if (code != 0) plat::readFile(run.Folder() + "orb-output.txt", output);
    EXPECT_EQ(code, 0) << "orb did not end cleanly within 60 s of the quit button; its output:\n"
                       << output.substr(0, 8000);
    expectCleanClosedLog(run);
    std::string options;
    plat::readFile(run.Folder() + "Zyv/Settings/General.opt", options);
    EXPECT_TRUE(std::regex_search(options, std::regex(R"((^|\n)\s*SplishDone\s*=\s*1\s*\r?\n)")))
        << "SplishDone is not 1";
}

// Counts the pixels of a rectangle of the shot (root coordinates) for
// which the test holds.
int64_t countPixels(const xscreen::TShot& s, int32_t left, int32_t top, int32_t width,
                    int32_t height, const std::function<bool(uint32_t)>& test) {
    int64_t n = 0;
    for (int32_t y = top; y < top + height; ++y)
        for (int32_t x = left; x < left + width; ++x) n += test(s.At(x, y));
    return n;
}

// Waits until the top-level window of the title is shown (or, with shown
// false, gone); its place.
xscreen::TPlace awaitWindow(const xscreen::TWindowRun& run, const std::string& title, bool shown,
                            std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        const xscreen::TPlace place = run.Window(title);
        if (place.Found == shown || Clock::now() >= end) return place;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Key 222 on the main menu shows the debug console as a second top-level
// window; "?" and Enter typed into it fill its output box with the help;
// 222 again hides it, and that key's release, which the main window then
// receives, does not show it again.
TEST(WindowXvfb, KeyTwoTwentyTwoShowsTheConsoleWindowWhichTakesTypedCommands) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWindowRun run;
    xscreen::TShot shot;
    xscreen::TPlace place;
    orbtest::TempDir dump;
    startMainMenu(run, dump.path(), shot, place);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(run.Window("Console").Found) << "the console is shown before its key";

    // Over the backdrop, left of the menu panel: no button under the pointer.
    ASSERT_TRUE(run.Key(place, 40, 40, "apostrophe"));
    const xscreen::TPlace console = awaitWindow(run, "Console", true, std::chrono::seconds(60));
    ASSERT_TRUE(console.Found) << "key 222 did not show the console";
    EXPECT_EQ(console.Width, 492);
    EXPECT_EQ(console.Height, 279);

    // The output box: white inside, left of its scroll bar, but for text.
    const int32_t boxLeft = console.X + 4, boxTop = console.Y + 4, boxWidth = 492 - 16 - 8,
                  boxHeight = 242 - 8;
    const auto ink = [](uint32_t p) { return (p & 0xFF) < 0x80; };
    const auto white = [](uint32_t p) { return p == 0xFFFFFF; };
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return countPixels(s, boxLeft, boxTop, boxWidth, boxHeight, white) * 10 >
               int64_t{boxWidth} * boxHeight * 9;
    })) << run.Why;
    shot.SavePng(shotFolder() + "/console-shown.png");

    const int32_t editX = 100, editY = 258;
    ASSERT_TRUE(run.Key(console, editX, editY, "slash", {"Shift_L"}));
    ASSERT_TRUE(run.Key(console, editX, editY, "Return"));
    // The help's lines fill the box: dark text on over a third of its rows.
    const auto helpShown = [&](const xscreen::TShot& s) {
        int32_t inkedRows = 0;
        for (int32_t y = boxTop; y < boxTop + boxHeight; ++y)
            inkedRows += countPixels(s, boxLeft, y, boxWidth, 1, ink) > 0;
        return inkedRows * 3 > boxHeight;
    };
    EXPECT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), helpShown)) << run.Why;
    shot.SavePng(shotFolder() + "/console-help.png");

    ASSERT_TRUE(run.Key(console, editX, editY, "apostrophe"));
    EXPECT_FALSE(awaitWindow(run, "Console", false, std::chrono::seconds(60)).Found)
        << "key 222 did not hide the console";
    // Its release went to the main window: it must not show the console again.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(run.Window("Console").Found) << "the key's release showed the console again";

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
    expectCleanClosedLog(run);
}

// The main menu's Continue loads the last game played and enters the map;
// Escape on the map returns to the main menu.
TEST(WindowXvfb, ContinueEntersTheMapAndEscapeReturnsToTheMainMenu) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWindowRun run;
    ASSERT_TRUE(run.Start(
        1920, 1080, 24, {},
        {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"},
        [](const std::string& folder) {
            xscreen::WriteScreenFileOptions(folder);
            xscreen::SetLastPlayedGame(folder, "Demo/Demo~KSH.trn");
        }))
        << run.Why;
    ASSERT_TRUE(run.WaitForLog("Global Load Time:", std::chrono::seconds(180))) << run.Why;
    xscreen::TShot menu, shot;
    ASSERT_TRUE(run.WaitForScreen(menu, std::chrono::seconds(60))) << run.Why;
    const xscreen::TPlace place = run.Window("ORB");
    ASSERT_TRUE(place.Found);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(xscreen::ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", "ContinueGame",
                                            place, x, y));
    // Per mille of the window's pixels that differ from the main menu.
    const auto shareChanged = [&](const xscreen::TShot& s) {
        int64_t n = 0;
        for (int32_t yy = place.Y; yy < place.Y + place.Height; ++yy)
            for (int32_t xx = place.X; xx < place.X + place.Width; ++xx)
                n += s.At(xx, yy) != menu.At(xx, yy);
        return n * 1000 / (int64_t{place.Width} * place.Height);
    };

    ASSERT_TRUE(run.Click(place, x, y));
    ASSERT_TRUE(run.WaitForLog("Turn file loaded", std::chrono::seconds(180))) << run.Why;
    EXPECT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(30), [&](const xscreen::TShot& s) {
        return shareChanged(s) > 300;
    })) << run.Why;
    shot.SavePng(shotFolder() + "/continue-map.png");

    ASSERT_TRUE(run.Key(place, 40, 40, "Escape"));
    EXPECT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) { return shareChanged(s) < 10; }))
        << run.Why << " (changed: " << shareChanged(shot) << " per mille)";
    shot.SavePng(shotFolder() + "/escape-menu.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
    expectCleanClosedLog(run);
}

// Lines of the trace that reach a display or sound server or open a
// sound or graphics device.
std::vector<std::string> forbiddenCalls(const std::string& traceFile) {
    static const std::regex forbidden(
        R"((connect\(.*(X11-unix|\.X11|pulse|pipewire|jack|esound|sin_port=htons\(60[0-9][0-9]\)))|(open(at)?\(.*"/dev/(snd|dri)))");
    std::vector<std::string> found;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, forbidden)) found.push_back(line);
    return found;
}

// Runs `orb host` on the demo game, its connect and open calls recorded
// into the trace file: by strace, or, where tracing is refused (or
// ORB_WATCH_PRELOAD=1 asks for it), by the preloaded recorder. The exit
// code; refused is set when strace could not trace.
int watchHosting(const ProgramCopy& prog, const std::vector<std::string>& env, bool preload,
                 const std::string& trace, bool& refused) {
    refused = false;
    std::vector<std::string> args;
    std::vector<std::string> fullEnv = env;
    if (preload) {
        const fs::path lib =
            fs::path(orbtest::OrbProgram()).parent_path() / "liborb_watch_calls.so";
        fullEnv.push_back("LD_PRELOAD=" + lib.string());
        fullEnv.push_back("ORB_WATCH_FILE=" + trace);
    } else {
        args = {"/usr/bin/strace", "-f", "-e", "trace=connect,openat,open", "-o", trace};
        // The leak checker of a sanitizer build cannot run under a tracer
        // and would end the traced program with a failure of its own.
        const char* asan = std::getenv("ASAN_OPTIONS");
        fullEnv.push_back(std::string("ASAN_OPTIONS=") +
                          (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    }
    args.push_back(prog.tmp / "orb");
    args.push_back("host");
    args.push_back("Demo/Demo~KSH.trn");
    ChildGuard child;
    child.pid = xscreen::Spawn(args, fullEnv, prog.tmp / "orb-output.txt");
    const int code = xscreen::WaitExit(child.pid, std::chrono::seconds(120));
    std::string output;
    plat::readFile(prog.tmp / "orb-output.txt", output);
    refused = !preload && (output.find("PTRACE") != std::string::npos ||
                           output.find("Operation not permitted") != std::string::npos);
    return code;
}

// Background hosting, with and without a display to be found, connects
// to no X or sound server and opens no sound or graphics device.
TEST(WindowXvfb, BackgroundHostingTouchesNoDisplayOrSound) {
    xscreen::TVirtualDisplay display;
    const bool haveDisplay = xscreen::XvfbInstalled() && display.Start(640, 480, 24);
    std::vector<std::vector<std::string>> envs = {{"DISPLAY="}};
    if (haveDisplay) envs.push_back({"DISPLAY=" + display.Name()});
    const char* force = std::getenv("ORB_WATCH_PRELOAD");
    bool preload = (force && std::string(force) == "1") || ::access("/usr/bin/strace", X_OK) != 0;
    for (const auto& env : envs) {
        ProgramCopy prog;
        const std::string trace = prog.tmp / "trace.txt";
        bool refused = false;
        int code = watchHosting(prog, env, preload, trace, refused);
        if (refused) {
            preload = true;
            fs::remove(trace);
            code = watchHosting(prog, env, preload, trace, refused);
        }
        EXPECT_EQ(code, 0) << env[0] << (preload ? " (preloaded recorder)" : " (strace)");
        std::string traced;
        plat::readFile(trace, traced);
        EXPECT_NE(traced.find("openat("), std::string::npos) << "nothing recorded";
        for (const std::string& line : forbiddenCalls(trace))
            ADD_FAILURE() << env[0] << ": " << line;
    }
}

}  // namespace
