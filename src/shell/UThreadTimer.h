// TThreadTimer: a timer whose ticks come from a worker thread of its own,
// so that it keeps its rhythm while the main thread is busy; each tick runs
// the handler on the main thread.
//
// The worker only posts the tick to the main thread's queue
// (platform/front/MainQueue.h), which the frame loop runs; it never waits
// for the handler. At most one tick is pending: while one waits to run,
// the worker's further ticks fall away. Ticks start Interval ms apart (the
// pause after a tick is never below 2 ms, so Interval 0 ticks every 2 ms).
//
// Each enabling starts one worker; disabling (also from inside the handler)
// and destruction wake it from its pause and join it, and a tick still
// pending for a stopped worker does not run. The worker reads only a small
// state of its own, never the timer object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plat::front {
class TMainQueue;
}

enum TThreadPriority : uint8_t {
    tpIdle,
    tpLowest,
    tpLower,
    tpNormal,
    tpHigher,
    tpHighest,
    tpTimeCritical,
};

class TThreadTimer {
public:
    using TNotifyEvent = std::function<void(TThreadTimer& sender)>;

    TThreadTimer();
    ~TThreadTimer();
    TThreadTimer(const TThreadTimer&) = delete;
    TThreadTimer& operator=(const TThreadTimer&) = delete;

    bool Enabled() const { return enabled_; }
    // True: starts a worker unless one runs. False: stops and joins it.
    void SetEnabled(bool enabled);
    int32_t Interval() const { return interval_; }
    // Read by the worker at every tick.
    void SetInterval(int32_t interval);
    // The worker's priority, given when it starts. The processor scheduler
    // of this platform only lowers a thread's priority without privileges:
    // the priorities above tpNormal leave it normal.
    TThreadPriority ThreadPriority = tpNormal;
    // Run on the main thread at every tick; may be changed at any time,
    // also from inside itself, and may disable or free the timer.
    TNotifyEvent OnTimer;

    // The worker's ticks since it started, run or fallen away (0 when
    // stopped).
    int64_t WorkerTicks() const;

private:
    struct TShared;
    class TTimerThread;
    // Runs one posted tick on the main thread.
    static void runTick(const std::shared_ptr<TShared>& shared);
    void stop();

    bool enabled_ = false;
    int32_t interval_ = 1000;
    std::shared_ptr<TShared> shared_;
    std::unique_ptr<TTimerThread> worker_;
};
