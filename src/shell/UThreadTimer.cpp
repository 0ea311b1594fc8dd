#include "shell/UThreadTimer.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "foundation/UChrono.h"
#include "platform/front/MainQueue.h"

// What a worker and the ticks it posted share with the timer.
struct TThreadTimer::TShared {
    std::atomic<int32_t> Interval{0};
    std::atomic<bool> Pending{false};
    std::atomic<int64_t> Ticks{0};
    // Main thread only: the timer while this worker is its current one.
    TThreadTimer* Owner = nullptr;
};

class TThreadTimer::TTimerThread final : public TChrono {
public:
    TTimerThread(std::shared_ptr<TShared> shared, std::shared_ptr<plat::front::TMainQueue> queue,
                 TThreadPriority priority)
        : TChrono(true, 2),
          shared_(std::move(shared)),
          queue_(std::move(queue)),
          priority_(priority) {
        Resume();
    }
    ~TTimerThread() override {
        Terminate();
        WaitFor();
    }

protected:
    void Execute(std::stop_token stop) override {
        applyPriority();
        using Clock = std::chrono::steady_clock;
        while (!stop.stop_requested()) {
            const Clock::time_point start = Clock::now();
            shared_->Ticks.fetch_add(1);
            if (!shared_->Pending.exchange(true))
                queue_->Post([shared = shared_] { runTick(shared); });
            const int64_t spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            int64_t wait = shared_->Interval.load() - spent;
            if (wait < 2) wait = 2;
            std::unique_lock<std::mutex> hold(sleepLock_);
            // Returns at once when a stop is requested.
            sleep_.wait_for(hold, stop, std::chrono::milliseconds(wait), [] { return false; });
        }
    }

private:
    void applyPriority() const {
        static constexpr int niceOf[] = {19, 10, 5, 0, 0, 0, 0};
        const int nice = niceOf[priority_ <= tpTimeCritical ? priority_ : tpNormal];
        if (nice != 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice);
    }

    std::shared_ptr<TShared> shared_;
    std::shared_ptr<plat::front::TMainQueue> queue_;
    TThreadPriority priority_;
    std::mutex sleepLock_;
    std::condition_variable_any sleep_;
};

TThreadTimer::TThreadTimer() = default;

TThreadTimer::~TThreadTimer() {
    stop();
}

void TThreadTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) {
        stop();
        return;
    }
    enabled_ = true;
    shared_ = std::make_shared<TShared>();
    shared_->Interval.store(interval_);
    shared_->Owner = this;
    worker_ = std::make_unique<TTimerThread>(shared_, plat::front::MainQueue(), ThreadPriority);
}

void TThreadTimer::SetInterval(int32_t interval) {
    interval_ = interval;
    if (shared_) shared_->Interval.store(interval);
}

int64_t TThreadTimer::WorkerTicks() const {
    return shared_ ? shared_->Ticks.load() : 0;
}

void TThreadTimer::stop() {
    enabled_ = false;
    // The ticks this worker posted find no owner any more.
    if (shared_) shared_->Owner = nullptr;
    shared_.reset();
    // Wakes the worker from its pause and joins it: it never waits on
    // this thread, so the join ends as soon as its current step does.
    worker_.reset();
}

void TThreadTimer::runTick(const std::shared_ptr<TShared>& shared) {
    // The worker may post again from here on.
    shared->Pending.store(false);
    TThreadTimer* timer = shared->Owner;
    if (!timer || !timer->OnTimer) return;
    // A copy: the handler may replace itself, or free the timer.
    const TNotifyEvent handler = timer->OnTimer;
    handler(*timer);
}
