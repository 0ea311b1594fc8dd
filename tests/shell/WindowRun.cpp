// The program run on a virtual display for the window checks: started,
// watched through its log and the screen, clicked, signalled. Apart from
// XScreen.cpp, whose X headers' macros would clash with the program's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "shell/ModuleOverlay.h"
#include "shell/XScreen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace xscreen {

// Replaces the whole options file. The folder must end in a slash, as the relative path is
// appended to it directly.
void WriteWindowOptions(const std::string& folder) {
    std::ofstream(folder + "Zyv/Settings/Display.opt", std::ios::binary | std::ios::trunc)
        << "ScreenWidth = 1280\r\nScreenHeight = 720\r\nWindowed = 1\r\n"
           "Borderless = 1\r\nFullScreen = 0\r\nCursor = Hardware\r\n";
}

void WriteScreenFileOptions(const std::string& folder) {
    WriteWindowOptions(folder);
    std::string why;
    if (!orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("screenfile"), why))
        ADD_FAILURE() << why;
}

void SetLastPlayedGame(const std::string& folder, const std::string& game) {
    const std::string file = folder + "Zyv/Settings/General.opt";
    std::string options;
    plat::readFile(file, options);
    // The pattern stops before the line's end, so the line break survives the replacement; options
    // without such an entry are written back unchanged.
    static const std::regex last(R"(LastPlayedGame\s*=[^\r\n]*)");
    options = std::regex_replace(options, last, "LastPlayedGame = " + folder + "Zyv/Saves/" + game);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << options;
}

namespace {

// The size of a PNG picture, from its header.
bool windowRunPngSize(const std::string& file, int32_t& width, int32_t& height) {
    std::string bytes;
    // A PNG has 8 signature bytes, then a chunk's length and type (4 each), then width at byte 16
    // and height at byte 20: 24 bytes in all.
    if (!plat::readFile(file, bytes) || bytes.size() < 24) return false;
    // PNG numbers are big-endian. The cast to uint8_t keeps a byte above 0x7F from being
    // sign-extended: 00 00 05 00 gives 5 << 8 = 1280.
    const auto be = [&](size_t at) {
        return int32_t(uint8_t(bytes[at])) << 24 | int32_t(uint8_t(bytes[at + 1])) << 16 |
               int32_t(uint8_t(bytes[at + 2])) << 8 | int32_t(uint8_t(bytes[at + 3]));
    };
    width = be(16);
    height = be(20);
    return true;
}

}  // namespace

// Works the button's centre out from the files alone, in window coordinates that Click takes: the
// screen's picture is centred in the window, and the button's offsets count from that picture's
// corner. False when a file or an entry is not found.
bool ScreenButtonCentre(const std::string& folder, const std::string& screenFile,
                        const std::string& action, const TPlace& window, int32_t& x, int32_t& y) {
    std::string text;
    if (!plat::readFile(folder + "Zyv/FrontEnd/" + screenFile, text)) return false;
    std::smatch m;
    static const std::regex bitmap(R"(Bitmap\s*=\s*(\S+))");
    if (!std::regex_search(text, m, bitmap)) return false;
    const std::string screens = folder + "Zyv/Graphics/Interface/Screens/";
    int32_t w = 0, h = 0, bw = 0, bh = 0;
    if (!windowRunPngSize(screens + m[1].str(), w, h) ||
        !windowRunPngSize(screens + "MenuButton.png", bw, bh))
        return false;
    // The action goes into the pattern as it stands, so characters special to a regex keep their
    // special meaning. Groups 1 and 2 are the offsets.
    const std::regex place("Btn\\d+\\s*=\\s*" + action + R"(\|(\d+)\|(\d+))");
    if (!std::regex_search(text, m, place)) return false;
    // In a 1280 wide window, a 1000 wide picture starts at 140; an offset of 100 and a button 200
    // wide give 140 + 100 + 100 = 340.
    x = (window.Width - w) / 2 + std::stoi(m[1].str()) + bw / 2;
    y = (window.Height - h) / 2 + std::stoi(m[2].str()) + bh / 2;
    return true;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& outFile) {
    const pid_t pid = ::fork();
    // The parent leaves here, with -1 when the fork failed; everything below runs in the child
    // alone.
    if (pid != 0) return pid;
    // Other tests of this process may have chosen SDL's offscreen driver.
    ::unsetenv("SDL_VIDEODRIVER");
    // putenv keeps the pointer instead of copying, so the strings must live until execv; env does,
    // as the child never returns from here.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    FILE* out = std::fopen(outFile.c_str(), "w");
    if (out) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null. If it fails, the child ends with 127,
    // which WaitExit reports like any exit code.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // The check runs before the clock is looked at, so a limit of 0 still polls once, which the
    // destructor relies on. A death by signal gives 128 plus its number, SIGKILL (9) thus 137; -1
    // means no end was seen in time.
    do {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

// Must be complete before the constructor and destructor below, since unique_ptr can only delete a
// complete type.
struct TWindowRun::TFolder {
    orbtest::TempDir Tmp;
};

TWindowRun::TWindowRun() : folder_(std::make_unique<TFolder>()) {}

TWindowRun::~TWindowRun() {
    // Only a child not yet reaped may be killed, because the system can reuse the number of a
    // reaped one. The zero-limit poll also reaps a program that has already ended by itself.
    if (pid_ > 0 && exitCode_ < 0 && xscreen::WaitExit(pid_, std::chrono::milliseconds(0)) < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool TWindowRun::fail(std::string why) {
    Why = std::move(why);
    return false;
}

const std::string& TWindowRun::Folder() const {
    return folder_->Tmp.path();
}

bool TWindowRun::Start(int32_t width, int32_t height, int32_t depth,
                       const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::function<void(const std::string&)>& prepare) {
    namespace fs = std::filesystem;
    if (!XvfbInstalled()) return fail("Xvfb is not installed (scripts/setup)");
    if (!display_.Start(width, height, depth, true)) return fail("Xvfb did not start");
    // Taken before the program is launched, so before_ holds the display without its window.
    if (!GrabRoot(display_.Name(), before_)) return fail("the root cannot be read");
    const orbtest::TempDir& tmp = folder_->Tmp;
    orbtest::CopyModules(tmp.path());
    orbtest::PlaceProgram(tmp / "orb");
    // Runs after the modules are copied, so it can change them, and before Spawn, so the program
    // finds the result when it starts.
    if (prepare) prepare(tmp.path());
    std::vector<std::string> argv = {tmp / "orb"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> fullEnv = {"DISPLAY=" + display_.Name()};
    if (!Attended) fullEnv.push_back(UnattendedEnv);
    // The caller's entries come last: Spawn sets them in order, so one of the same name replaces
    // the entry given here.
    fullEnv.insert(fullEnv.end(), env.begin(), env.end());
    pid_ = Spawn(argv, fullEnv, tmp / "orb-output.txt");
    if (pid_ <= 0) return fail("orb did not start");
    // Starts the ten seconds that BoxInTheWay allows without a frame.
    lastFrame_ = std::chrono::steady_clock::now();
    return true;
}

void TWindowRun::FrameSeen() {
    lastFrame_ = std::chrono::steady_clock::now();
}

bool TWindowRun::BoxInTheWay() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    // The polling loops call this on every round, so the search for a box waits for 10 s without a
    // frame and then runs at most once a second.
    if (pid_ <= 0 || now - lastFrame_ < seconds(10) || now - lastLook_ < seconds(1)) return false;
    lastLook_ = now;
    const std::string box = Box();
    if (box.empty()) return false;
    fail("a box " + box + " stands on the display and nobody answers it (no frame for " +
         std::to_string(duration_cast<seconds>(now - lastFrame_).count()) + " s)");
    return true;
}

std::string TWindowRun::Box() const {
    const std::string onDisplay = FindBox(display_.Name());
    return onDisplay.empty() ? OpenBoxInLog(MainLog()) : onDisplay;
}

std::string TWindowRun::MainLog() const {
    std::string text;
    plat::readFile(folder_->Tmp / "Zyv/Logs/!Main log.txt", text);
    return text;
}

bool TWindowRun::WaitForLog(const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (MainLog().find(text) == std::string::npos) {
        // The wait of up to 100 ms also paces the loop. A program that has ended can log nothing
        // more, so waiting on would be useless.
        if (WaitExit(std::chrono::milliseconds(100)) >= 0)
            return fail("orb ended before \"" + text + "\" was logged");
        // BoxInTheWay has put its reason in Why; the longer message is built from it before fail
        // overwrites it.
        if (BoxInTheWay()) return fail("no \"" + text + "\" in the log: " + Why);
        if (std::chrono::steady_clock::now() >= end) return fail("no \"" + text + "\" in the log");
    }
    return true;
}

std::string ShotFolder() {
    const std::filesystem::path dir =
        std::filesystem::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    std::filesystem::create_directories(dir);
    return dir.string();
}

bool ColoursNear(uint32_t a, uint32_t b, int32_t tolerance) {
    // Compares the three low bytes one by one and ignores the top one. With a tolerance of 2,
    // 0x102030 and 0x122030 are near; 0x132030 is not.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

namespace {

// Whether two shots of the same size differ in at most `tolerated` pixels.
bool shotsAlike(const TShot& a, const TShot& b, int64_t tolerated) {
    if (a.Width != b.Width || a.Height != b.Height) return false;
    if (tolerated <= 0) return a == b;
    int64_t differ = 0;
    // Stops at the first pixel over the limit: with 5 tolerated, the sixth differing pixel
    // decides.
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        if (a.Pixels[i] != b.Pixels[i] && ++differ > tolerated) return false;
    return true;
}

}  // namespace

// Each shot is compared with the one taken half a second before, not with the first, so slow
// start-up drawing does not matter once two in a row agree. The condition is asked only of such a
// pair, and shot holds the latest grab even when the wait times out.
bool TWindowRun::WaitForScreen(TShot& shot, std::chrono::milliseconds limit,
                               const std::function<bool(const TShot&)>& condition,
                               int64_t tolerated) {
    const auto end = std::chrono::steady_clock::now() + limit;
    if (!GrabRoot(display_.Name(), shot)) return fail("the root cannot be read");
    TShot again;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!GrabRoot(display_.Name(), again)) return fail("the root cannot be read");
        const bool alike = shotsAlike(again, shot, tolerated);
        if (alike && (!condition || condition(again))) {
            shot = std::move(again);
            return true;
        }
        // A changed screen counts as a sign of life and puts off the search for a box; changes
        // within the tolerance do not.
        if (!alike) FrameSeen();
        shot = std::move(again);
        if (BoxInTheWay()) return false;
        if (std::chrono::steady_clock::now() >= end)
            return fail(condition ? "the screen never showed what was awaited"
                                  : "the screen never settled");
    }
}

TPlace TWindowRun::Window(const std::string& title) const {
    return FindTopLevel(display_.Name(), title);
}

// The point is relative to the window's corner; adding the window's place turns it into display
// coordinates.
bool TWindowRun::Click(const TPlace& window, int32_t x, int32_t y) {
    return ClickAt(display_.Name(), window.X + x, window.Y + y);
}

bool TWindowRun::Key(const TPlace& window, int32_t x, int32_t y, const std::string& key,
                     const std::vector<std::string>& modifiers) {
    return KeyAt(display_.Name(), window.X + x, window.Y + y, key, modifiers);
}

bool TWindowRun::Signal(int signal) {
    // The check on pid_ matters: kill with 0 or a negative number would signal whole process
    // groups, the tests' own among them.
    return pid_ > 0 && ::kill(pid_, signal) == 0;
}

int TWindowRun::WaitExit(std::chrono::milliseconds limit) {
    // waitpid yields a child's status only once, so the code is kept for later calls. While it is
    // still -1, the wait can be repeated.
    if (exitCode_ < 0 && pid_ > 0) exitCode_ = xscreen::WaitExit(pid_, limit);
    return exitCode_;
}

}  // namespace xscreen
