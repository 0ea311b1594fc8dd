/*
 * Runs timers on their own threads and checks when their events fire and how they stop. Counters
 * touched by events are atomic, because the test reads them from another thread, and are declared
 * before the timer so that they outlive it. Progress is awaited by bounded polling, while short
 * fixed sleeps check that nothing more happens.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/UChrono.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits (bounded) until the predicate holds.
template <class Pred>
bool eventually(Pred pred) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Chrono, StartsFiresAndStops) {
    std::atomic<int> calls{0};
    std::atomic<bool> senderOk{true};
    {
        TChrono chrono(true, 5);
        EXPECT_TRUE(chrono.Suspended());
        TChrono* self = &chrono;
        // The event is set while the thread is suspended, so the first tick already finds it.
        chrono.SetOnTimer([&](TChrono& sender) {
            if (&sender != self) senderOk = false;
            ++calls;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(calls.load(), 0);  // suspended: nothing runs
        chrono.Resume();
        EXPECT_FALSE(chrono.Suspended());
        ASSERT_TRUE(eventually([&] { return calls.load() >= 3; }));
        chrono.Terminate();
        // Only after this wait is the count final; an event still running could otherwise raise it
        // after it is read.
        chrono.WaitFor();
        const int afterStop = calls.load();
        EXPECT_EQ(chrono.TickCount(), afterStop);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(calls.load(), afterStop);
        chrono.Resume();  // a stopped thread does not start again
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(calls.load(), afterStop);
    }
    EXPECT_TRUE(senderOk);
}

TEST(Chrono, IntervalIsAtLeastTwoAndAnEmptyEventOnlySleeps) {
    TChrono zero(true, 0);
    EXPECT_EQ(zero.Interval(), 2);
    TChrono negative(true, -50);
    EXPECT_EQ(negative.Interval(), 2);
    // Starts running at once, and passes without an event do not count as ticks.
    TChrono idle(false, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(idle.TickCount(), 0);
}

TEST(Chrono, StopsAtOnceEvenWithALongInterval) {
    std::atomic<int> calls{0};
    const auto start = Clock::now();
    {
        // Ten minutes between calls: destruction must not wait for them.
        TChrono chrono(true, 600000);
        chrono.SetOnTimer([&](TChrono&) { ++calls; });
        chrono.Resume();
        // The first call comes soon after Resume, not after a full interval, so the thread is in
        // its long wait when the block ends.
        ASSERT_TRUE(eventually([&] { return calls.load() == 1; }));
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(60));  // a hang, not a speed target
    EXPECT_EQ(calls.load(), 1);
}

TEST(Chrono, AnEventMayStopItsOwnThread) {
    std::atomic<int> calls{0};
    TChrono chrono(true, 2);
    chrono.SetOnTimer([&](TChrono& sender) {
        if (++calls == 2) sender.Terminate();
    });
    chrono.Resume();
    chrono.WaitFor();  // returns once the event asked for the stop
    EXPECT_EQ(calls.load(), 2);
}

}  // namespace
