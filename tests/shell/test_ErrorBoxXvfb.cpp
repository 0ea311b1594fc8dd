// A box nobody answers ends a window check's wait at once: the program,
// run as a person would meet it (not marked unattended), on a module whose
// form logs six errors at start-up, asks the several-errors question in a
// box (drawn in its own window, or one of the platform's on the display);
// the harness's wait gives up within seconds of the box, naming it,
// instead of waiting out its limit.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/ModuleOverlay.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ErrorBoxXvfb, AWaitGivesUpOnABoxNobodyAnswersAndNamesIt) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWindowRun run;
    run.Attended = true;
    ASSERT_TRUE(run.Start(
        1920, 1080, 24, {},
        {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"},
        [](const std::string& folder) {
            xscreen::WriteWindowOptions(folder);
            std::string why;
            EXPECT_TRUE(
                orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("errorbox"), why))
                << why;
        }))
        << run.Why;

    std::string box;
    const auto until = Clock::now() + std::chrono::seconds(180);
    while ((box = run.Box()).empty() && Clock::now() < until)
        if (run.WaitExit(std::chrono::milliseconds(100)) >= 0) break;
    ASSERT_FALSE(box.empty()) << "no box came up; the main log:\n" << run.MainLog();
    const auto shown = Clock::now();

    // A line no run writes: only the box or the limit can end the wait.
    EXPECT_FALSE(run.WaitForLog("no run of the program logs this", std::chrono::seconds(120)));
    EXPECT_LT(Clock::now() - shown, std::chrono::seconds(15));
    EXPECT_NE(run.Why.find("a box " + box), std::string::npos) << run.Why;
}

}  // namespace
