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
#include <regex>
#include <thread>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "shell/XScreen.h"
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
        fs::copy(ORB_MODULES_DIR, tmp.path(), fs::copy_options::recursive);
        fs::copy_file(orbtest::OrbProgram(), tmp / "orb");
    }
    std::string mainLog() const {
        std::string text;
        plat::readFile(tmp / "Zyv/Logs/!Main log.txt", text);
        return text;
    }
};

// Starts a program with the environment added; its output into a file.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& outFile) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Other tests of this process may have chosen SDL's offscreen driver.
    ::unsetenv("SDL_VIDEODRIVER");
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    FILE* out = std::fopen(outFile.c_str(), "w");
    if (out) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Waits up to the time for the child; its exit status, or -1 while it runs.
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    do {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return -1;
}

// Ends a child that outlived its test.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0 && waitFor(pid, std::chrono::milliseconds(0)) < 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// The window's settings of these runs: windowed, borderless, 1280 x 720.
void writeDisplayOptions(const ProgramCopy& prog) {
    prog.tmp.write("Zyv/Settings/Display.opt",
                   "ScreenWidth = 1280\r\nScreenHeight = 720\r\nWindowed = 1\r\n"
                   "Borderless = 1\r\nFullScreen = 0\r\nCursor = Hardware\r\n");
}

// The frame the program itself draws on SDL's off-screen driver with the
// software renderer, on the demo module and the same settings: it runs
// some frames and writes its last one through its frame shot
// (ORB_FRAME_SHOT), then ends.
bool renderReference(xscreen::TShot& out) {
    ProgramCopy prog;
    writeDisplayOptions(prog);
    const std::string file = prog.tmp / "reference.bmp";
    ChildGuard child;
    child.pid = spawn({prog.tmp / "orb"},
                      {"DISPLAY=", "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                       "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy",
                       "ORB_QUIT_AFTER_FRAMES=25", "ORB_FRAME_SHOT=" + file},
                      prog.tmp / "orb-output.txt");
    if (child.pid <= 0 || waitFor(child.pid, std::chrono::seconds(60)) != 0) return false;
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) return false;
    out.Width = pixels->w;
    out.Height = pixels->h;
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height));
    for (int32_t y = 0; y < out.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch));
        for (int32_t x = 0; x < out.Width; ++x)
            out.Pixels[size_t(y) * size_t(out.Width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(pixels);
    return true;
}

// The backdrop's tile size the module's general settings give (0 without).
int32_t menuBackTexSize(const ProgramCopy& prog) {
    std::string text;
    plat::readFile(prog.tmp / "Zyv/Settings/General.opt", text);
    std::smatch m;
    static const std::regex key(R"((^|\n)\s*sysMenuBackTexSize\s*=\s*(\d+))", std::regex::icase);
    return std::regex_search(text, m, key) ? std::stoi(m[2].str()) : 0;
}

TEST(WindowXvfb, WindowShowsTheProgramsOwnOffscreenFrameAndEndsOnTermination) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TVirtualDisplay display;
    ASSERT_TRUE(display.Start(1920, 1080, 24, true));
    xscreen::TShot before;
    ASSERT_TRUE(xscreen::GrabRoot(display.Name(), before));

    ProgramCopy prog;
    writeDisplayOptions(prog);
    ChildGuard child;
    child.pid = spawn({prog.tmp / "orb"},
                      {"DISPLAY=" + display.Name(), "SDL_RENDER_DRIVER=software",
                       "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"},
                      prog.tmp / "orb-output.txt");
    ASSERT_GT(child.pid, 0);

    // Loaded, then settled: two screenshots half a second apart agree.
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (prog.mainLog().find("Global Load Time:") == std::string::npos) {
        ASSERT_LT(Clock::now(), end) << "no \"Global Load Time:\" in the log";
        ASSERT_LT(waitFor(child.pid, std::chrono::milliseconds(100)), 0) << "orb ended early";
    }
    xscreen::TShot shot, again;
    ASSERT_TRUE(xscreen::GrabRoot(display.Name(), shot));
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(xscreen::GrabRoot(display.Name(), again));
        if (again == shot) break;
        shot = again;
        ASSERT_LT(Clock::now(), end) << "the screen never settled";
    }
    shot.SavePng(shotFolder() + "/root.png");

    const xscreen::TPlace place = xscreen::FindTopLevel(display.Name(), "ORB");
    ASSERT_TRUE(place.Found);
    EXPECT_EQ(place.Width, 1280);
    EXPECT_EQ(place.Height, 720);
    EXPECT_EQ(place.X, 320);
    EXPECT_EQ(place.Y, 180);

    // The backdrop's tile repeats with the settings' period to the left of
    // the menu panel (320 pixels wide, centred), where no screen covers it;
    // half a period away the pattern differs, so it is no flat colour.
    const int32_t tile = menuBackTexSize(prog);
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
    ASSERT_TRUE(renderReference(reference)) << "no off-screen frame of the program";
    reference.SavePng(shotFolder() + "/reference.png");
    ASSERT_EQ(reference.Width, place.Width);
    ASSERT_EQ(reference.Height, place.Height);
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

    const std::string log = prog.mainLog();
    EXPECT_EQ(log.find("[Error    ]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Critical ]"), std::string::npos) << log;

    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
    // Ended through its own shutdown (an exit code, not the signal).
    const int code = waitFor(child.pid, std::chrono::seconds(5));
    EXPECT_GE(code, 0) << "orb did not end within 5 s";
    EXPECT_LT(code, 128) << "orb was killed by the signal";
    // The log closes as at any end of the window: the end line, then the
    // closing line.
    plat::TStringList lines;
    lines.LoadFromFile(prog.tmp / "Zyv/Logs/!Main log.txt");
    ASSERT_GE(lines.Count(), 2);
    EXPECT_NE(lines.Lines()[size_t(lines.Count()) - 2].find("Application ended"),
              std::string::npos);
    EXPECT_NE(lines.Lines().back().find("--- End of Log --- "), std::string::npos);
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
    child.pid = spawn(args, fullEnv, prog.tmp / "orb-output.txt");
    const int code = waitFor(child.pid, std::chrono::seconds(120));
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
