// The error policy's question on a virtual display that has X core fonts,
// where a box of the platform's own would open a window of its own and
// hold the program until someone clicked it: a damaged main-menu form logs
// errors enough to raise the several-errors question, the question shows in
// the game window, and a termination signal ends the program through its
// normal shutdown within five seconds, the box taking its default answer.
//
// The run is not marked unattended: the box is meant to show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "shell/ModuleOverlay.h"
#include "shell/XScreen.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace {

// Where Debian's X core fonts (xfonts-base, from scripts/setup) lie.
const char* const CoreFontFolder = "/usr/share/fonts/X11/misc";

// Xvfb with the core fonts on its font path, on a display it picks itself.
class TFontedDisplay {
public:
    ~TFontedDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (xscreen::WaitExit(pid_, std::chrono::seconds(2)) < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            ::close(fds[0]);
            const int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, 0);
                ::dup2(devNull, 1);
                ::dup2(devNull, 2);
            }
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                    "1920x1080x24", "-nolisten", "tcp", "-noreset", "-fp", CoreFontFolder,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char ch = 0;
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        ::close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The title bar of the box, as the window draws it.
bool showsTheBox(const xscreen::TShot& shot) {
    int64_t title = 0;
    for (uint32_t p : shot.Pixels)
        if (p == 0x263E6Eu) ++title;
    return title > 1000;
}

TEST(ErrorBoxXvfb, ATerminationSignalEndsTheProgramWhileTheStallQuestionShows) {
    ASSERT_TRUE(xscreen::XvfbInstalled()) << "Xvfb is not installed (scripts/setup)";
    ASSERT_TRUE(std::filesystem::is_directory(CoreFontFolder))
        << "the X core fonts are not installed (xfonts-base, scripts/setup)";
    TFontedDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    orbtest::TempDir tmp;
    namespace fs = std::filesystem;
    fs::copy(ORB_MODULES_DIR, tmp.path(), fs::copy_options::recursive);
    orbtest::PlaceProgram(tmp / "orb");
    xscreen::WriteWindowOptions(tmp.path());
    std::string why;
    ASSERT_TRUE(orbtest::LayModuleOverlay(tmp / "Zyv", orbtest::fixture("damaged/freeze"), why))
        << why;
    const pid_t pid = xscreen::Spawn({tmp / "orb"},
                                     {"DISPLAY=" + display.Name(), "SDL_RENDER_DRIVER=software",
                                      "SDL_FRAMEBUFFER_ACCELERATION=0"},
                                     tmp / "orb-output.txt");
    ASSERT_GT(pid, 0);
    struct TReap {
        pid_t pid;
        ~TReap() {
            if (xscreen::WaitExit(pid, std::chrono::milliseconds(0)) < 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } reap{pid};
    // The question shows over the game window.
    xscreen::TShot shot;
    bool shown = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!shown && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_LT(xscreen::WaitExit(pid, std::chrono::milliseconds(0)), 0)
            << "orb ended before the question showed";
        shown = xscreen::GrabRoot(display.Name(), shot) && showsTheBox(shot);
    }
    if (!shot.Pixels.empty()) shot.SavePng(xscreen::ShotFolder() + "/stall-question.png");
    ASSERT_TRUE(shown) << "the several-errors question never showed in the window";
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const int code = xscreen::WaitExit(pid, std::chrono::seconds(5));
    ASSERT_EQ(code, 0) << "orb did not end within 5 s of the termination signal";
    std::string log;
    plat::readFile(tmp / "Zyv/Logs/!Main log.txt", log);
    EXPECT_NE(log.find("(a termination signal came) answer: 7"), std::string::npos) << log;
    EXPECT_NE(log.find("Application ended"), std::string::npos);
    EXPECT_NE(log.find("--- End of Log ---"), std::string::npos);
}

}  // namespace
