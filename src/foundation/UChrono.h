// TChrono: a worker thread that calls an event at a fixed interval.
//
// The event runs on the worker thread, never on the main thread: it must
// touch only what is safe from there (atomics, its own state, a hand-over
// queue that the main thread drains) and never the game model, which lives
// on the main thread without locks.
//
// Stopping is immediate: the sleep between calls waits on the thread's stop
// token, so a stop request (Terminate, or destruction) wakes it at once; an
// event call already under way is waited for.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class TChrono {
public:
    using TChronoEvent = std::function<void(TChrono& sender)>;

    // Starts the thread at once unless createSuspended; the interval is at
    // least 2 milliseconds. A class that overrides Execute creates its
    // object suspended, resumes it once constructed, and stops it
    // (Terminate, WaitFor) in its own destructor.
    TChrono(bool createSuspended, int32_t interval);
    // Asks the thread to stop and waits for it.
    virtual ~TChrono();
    TChrono(const TChrono&) = delete;
    TChrono& operator=(const TChrono&) = delete;

    // The event called at every tick; empty: the thread only sleeps. Set it
    // before Resume; changing it while the thread runs is allowed, but a
    // call already under way finishes with the old one.
    void SetOnTimer(TChronoEvent event);
    // Starts a suspended thread (once: later calls, also after a stop, do
    // nothing).
    void Resume();
    // Asks the thread to stop; it ends without another call of the event.
    void Terminate();
    // Waits for the thread to end (after Terminate).
    void WaitFor();

    bool Suspended() const { return !started_; }
    int32_t Interval() const { return interval_; }
    // Number of event calls made so far.
    int64_t TickCount() const { return tickCount_.load(); }

protected:
    // The thread body: call the event, sleep the interval, until stopped.
    virtual void Execute(std::stop_token stop);

private:
    TChronoEvent currentEvent();

    int32_t interval_;
    bool started_ = false;
    std::atomic<int64_t> tickCount_{0};
    std::mutex eventLock_;
    TChronoEvent event_;
    std::mutex sleepLock_;
    std::condition_variable_any sleep_;
    std::stop_source stop_;
    std::mutex startLock_;  // the thread body waits until worker_ is assigned
    std::thread worker_;
};
