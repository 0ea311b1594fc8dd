// The thread timer: its ticks reach the main thread through the main
// queue, at most one pending; its worker is one per timer, stopped and
// joined when the timer is disabled (also from its own handler) or freed;
// a tick posted before that never runs. A tick wakes a loop waiting for
// window events. The game object's timer is reached through the front
// service.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/UFrontService.h"
#include "platform/front/MainQueue.h"
#include "platform/front/Window.h"
#include "shell/OffscreenScreen.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UThreadTimer.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The process's threads now.
int threadCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') ++n;
        ::closedir(d);
    }
    return n;
}

// Waits (up to 10 s) until the condition holds; whether it did.
template <class F>
bool waitUntil(F&& holds) {
    const Clock::time_point end = Clock::now() + 10s;
    while (!holds()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A joined thread can still be listed for a moment after the join returns
// (the kernel reaps it a little later), so a count is awaited, not read
// once: a worker too many stays and the wait fails.
bool threadsSettleAt(int n) {
    return waitUntil([n] { return threadCount() == n; });
}

// The count once an earlier joined thread is gone: two reads 20 ms apart
// agree.
int settledThreadCount() {
    int n = threadCount();
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(20ms);
        const int again = threadCount();
        if (again == n) break;
        n = again;
    }
    return n;
}

size_t runQueue() {
    return plat::front::MainQueue()->Run();
}

struct ThreadTimer : ::testing::Test {
    orbtest::FreshProcess fresh;
    int ran = 0;
    std::unique_ptr<TThreadTimer> timer = std::make_unique<TThreadTimer>();
    ThreadTimer() {
        timer->OnTimer = [this](TThreadTimer&) { ++ran; };
    }
};

TEST_F(ThreadTimer, TicksRunOnTheMainThreadAtMostOnePending) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    timer->OnTimer = [&](TThreadTimer&) {
        ++ran;
        ranOn = std::this_thread::get_id();
    };
    timer->SetInterval(0);
    timer->SetEnabled(true);
    // The first tick comes at once; the worker goes on ticking while the
    // main thread is busy, but only one tick waits to run.
    ASSERT_TRUE(waitUntil([&] { return timer->WorkerTicks() >= 5; }));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(plat::front::MainQueue()->Pending(), 1u);
    EXPECT_EQ(runQueue(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, main);
    // Once it ran, the next tick is posted again.
    ASSERT_TRUE(waitUntil([&] { return plat::front::MainQueue()->Pending() == 1; }));
    runQueue();
    EXPECT_EQ(ran, 2);
}

// Interval 0 (and a handler slower than the interval) leaves 2 ms between
// two ticks: the worker keeps ticking, never faster than every 2 ms. A
// loaded machine may run the worker seldom, so the ticks are awaited and
// only their pace's upper bound is judged.
TEST_F(ThreadTimer, IntervalZeroPausesTwoMilliseconds) {
    timer->SetInterval(0);
    const Clock::time_point start = Clock::now();
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return timer->WorkerTicks() >= 3; }));
    std::this_thread::sleep_for(50ms);
    const int64_t ticks = timer->WorkerTicks();
    const int64_t elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LE(ticks, elapsedMs / 2 + 1);
    // A long interval ticks once, at the start, and not again.
    timer->SetEnabled(false);
    timer->SetInterval(60000);
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return timer->WorkerTicks() >= 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(timer->WorkerTicks(), 1);
}

TEST_F(ThreadTimer, NoTickRunsAfterTheTimerIsFreedOrDisabled) {
    timer->SetInterval(60000);
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([] { return plat::front::MainQueue()->Pending() == 1; }));
    // Freed while its tick waits and its worker sleeps for a minute: the
    // worker is woken and joined, the tick finds no timer.
    const int withWorker = settledThreadCount();
    timer.reset();
    EXPECT_TRUE(threadsSettleAt(withWorker - 1)) << threadCount();
    EXPECT_EQ(runQueue(), 1u);
    EXPECT_EQ(ran, 0);

    // Disabled the same way, then enabled again: only the new worker's
    // tick runs.
    timer = std::make_unique<TThreadTimer>();
    timer->OnTimer = [this](TThreadTimer&) { ++ran; };
    timer->SetInterval(60000);
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([] { return plat::front::MainQueue()->Pending() == 1; }));
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Enabled());
    runQueue();
    EXPECT_EQ(ran, 0);
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([] { return plat::front::MainQueue()->Pending() == 1; }));
    runQueue();
    EXPECT_EQ(ran, 1);
}

TEST_F(ThreadTimer, EnablingTwiceLeavesOneWorker) {
    const int before = settledThreadCount();
    timer->SetInterval(60000);
    timer->SetEnabled(true);
    timer->SetEnabled(true);
    EXPECT_TRUE(threadsSettleAt(before + 1)) << threadCount();
    // Re-enabled while the worker sleeps: the old one is gone first.
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    EXPECT_TRUE(threadsSettleAt(before + 1)) << threadCount();
    timer->SetEnabled(false);
    EXPECT_TRUE(threadsSettleAt(before)) << threadCount();
}

// The handler stops its own timer (the worker is joined from the main
// thread, which it never waits for), or frees it.
TEST_F(ThreadTimer, TheHandlerMayDisableOrFreeItsTimer) {
    const int before = settledThreadCount();
    timer->SetInterval(0);
    timer->OnTimer = [this](TThreadTimer& sender) {
        ++ran;
        sender.SetEnabled(false);
    };
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([] { return plat::front::MainQueue()->Pending() == 1; }));
    runQueue();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_TRUE(threadsSettleAt(before)) << threadCount();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(runQueue(), 0u);

    timer->OnTimer = [this](TThreadTimer&) {
        ++ran;
        timer.reset();
    };
    timer->SetEnabled(true);
    ASSERT_TRUE(waitUntil([] { return plat::front::MainQueue()->Pending() == 1; }));
    runQueue();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(timer, nullptr);
    EXPECT_TRUE(threadsSettleAt(before)) << threadCount();
}

// A loop waiting for window events is woken by the tick.
TEST_F(ThreadTimer, ATickWakesTheWaitingLoop) {
    orbtest::LogCapture log;
    plat::front::TWindow w;
    ASSERT_TRUE(orbtest::OpenOffscreen(w, 320, 200));
    timer->SetInterval(60000);
    const Clock::time_point start = Clock::now();
    timer->SetEnabled(true);
    // A wait may also end early for an earlier wake: the loop waits again.
    plat::front::WindowEvent ev;
    while (ran == 0 && Clock::now() - start < 20s) {
        while (w.WaitEvent(ev, 30000)) {
        }
        runQueue();
    }
    EXPECT_LT(Clock::now() - start, 20s);
    EXPECT_EQ(ran, 1);
    timer->SetEnabled(false);
    orbtest::CloseOffscreen(w);
}

// The game object's timer lives with the front end: headless, the calls
// are recorded; the window's front service runs a worker while enabled.
TEST_F(ThreadTimer, TheGameObjectsTimerIsTheFrontServices) {
    FrontService().ThreadTimerEnabled(true, 15000);
    FrontService().ThreadTimerEnabled(false, 15000);
    EXPECT_EQ(HeadlessFrontService()->Calls,
              (std::vector<std::string>{"ThreadTimer on 15000", "ThreadTimer off"}));

    const int before = settledThreadCount();
    InstallShellFrontService();
    FrontService().ThreadTimerEnabled(true, 60000);
    EXPECT_TRUE(threadsSettleAt(before + 1)) << threadCount();
    FrontService().ThreadTimerEnabled(false, 60000);
    EXPECT_TRUE(threadsSettleAt(before)) << threadCount();
    FrontService().ThreadTimerEnabled(true, 60000);
    InstallFrontService(nullptr);
    EXPECT_TRUE(threadsSettleAt(before)) << threadCount();
}

}  // namespace
