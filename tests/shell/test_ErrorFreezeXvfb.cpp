// The error policy's question on a virtual display that has X core fonts,
// where a box of the platform's own would open a window of its own and
// hold the program until someone clicked it: a damaged main-menu form logs
// errors enough to raise the several-errors question, the question shows in
// the game window, and a termination signal ends the program through its
// normal shutdown within five seconds, the box taking its default answer.
//
// The run is not marked unattended: the box is meant to show.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "shell/ModuleOverlay.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// The title bar of the box, as the window draws it.
bool showsTheBox(const xscreen::TShot& shot) {
    int64_t title = 0;
    for (uint32_t p : shot.Pixels)
        if (p == 0x263E6Eu) ++title;
    return title > 1000;
}

TEST(ErrorFreezeXvfb, ATerminationSignalEndsTheProgramWhileTheStallQuestionShows) {
    ASSERT_TRUE(xscreen::XvfbInstalled()) << "Xvfb is not installed (scripts/setup)";
    ASSERT_TRUE(xscreen::BoxFontsInstalled())
        << "the X core fonts are not installed (xfonts-base, scripts/setup)";
    // The display has the core fonts on its font path (the harness starts
    // every one so): a box of the platform's own could show there too.
    xscreen::TWindowRun run;
    run.Attended = true;
    ASSERT_TRUE(run.Start(1920, 1080, 24, {},
                          {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"},
                          [](const std::string& folder) {
                              xscreen::WriteWindowOptions(folder);
                              std::string why;
                              EXPECT_TRUE(orbtest::LayModuleOverlay(
                                  folder + "Zyv", orbtest::fixture("damaged/freeze"), why))
                                  << why;
                          }))
        << run.Why;
    // The question shows over the game window.
    xscreen::TShot shot;
    bool shown = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!shown && std::chrono::steady_clock::now() < end) {
        ASSERT_LT(run.WaitExit(std::chrono::milliseconds(200)), 0)
            << "orb ended before the question showed";
        shown = xscreen::GrabRoot(run.Display(), shot) && showsTheBox(shot);
    }
    if (!shot.Pixels.empty()) shot.SavePng(xscreen::ShotFolder() + "/stall-question.png");
    ASSERT_TRUE(shown) << "the several-errors question never showed in the window";
    EXPECT_NE(run.Box().find("in the program's window"), std::string::npos) << run.Box();
    ASSERT_TRUE(run.Signal(SIGTERM));
    const int code = run.WaitExit(std::chrono::seconds(5));
    ASSERT_EQ(code, 0) << "orb did not end within 5 s of the termination signal";
    const std::string log = run.MainLog();
    EXPECT_NE(log.find("(a termination signal came) answer: 7"), std::string::npos) << log;
    EXPECT_NE(log.find("Application ended"), std::string::npos);
    EXPECT_NE(log.find("--- End of Log ---"), std::string::npos);
}

}  // namespace
