#include "foundation/UChrono.h"

#include <algorithm>
#include <chrono>

TChrono::TChrono(bool createSuspended, int32_t interval)
    : interval_(std::max<int32_t>(2, interval)) {
    if (!createSuspended) Resume();
}

TChrono::~TChrono() {
    Terminate();
    WaitFor();
    // Destroyed from its own event: the thread ends by itself once the
    // event returns, and must not touch this object any more.
    if (worker_.joinable()) worker_.detach();
}

void TChrono::SetOnTimer(TChronoEvent event) {
    std::lock_guard<std::mutex> hold(eventLock_);
    event_ = std::move(event);
}

void TChrono::Resume() {
    if (started_) return;
    started_ = true;
    std::lock_guard<std::mutex> hold(startLock_);
    worker_ = std::thread([this, stop = stop_.get_token()] {
        { std::lock_guard<std::mutex> gate(startLock_); }
        Execute(stop);
    });
}

void TChrono::Terminate() {
    stop_.request_stop();
}

void TChrono::WaitFor() {
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

TChrono::TChronoEvent TChrono::currentEvent() {
    std::lock_guard<std::mutex> hold(eventLock_);
    return event_;
}

void TChrono::Execute(std::stop_token stop) {
    while (!stop.stop_requested()) {
        if (TChronoEvent event = currentEvent()) {
            tickCount_.fetch_add(1);
            event(*this);
            // A stop asked for by the event (or meanwhile) ends the thread
            // before it touches this object again.
            if (stop.stop_requested()) return;
        }
        std::unique_lock<std::mutex> hold(sleepLock_);
        // Returns at once when a stop is requested; nothing else wakes it.
        sleep_.wait_for(hold, stop, std::chrono::milliseconds(interval_), [] { return false; });
    }
}
