// Work handed to the main thread by other threads: a worker posts a job,
// which wakes a frame loop waiting for window events, and the loop runs the
// posted jobs in order between its events and its frames (also inside the
// frames that long operations run themselves). A worker never waits for a
// job to run, so joining it from the main thread cannot deadlock.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::front {

class TMainQueue {
public:
    using TJob = std::function<void()>;
    // Any thread: appends the job and wakes a loop waiting in
    // TWindow::WaitEvent.
    void Post(TJob job);
    // Main thread: runs the jobs posted so far, in order (a job posted by
    // one of them waits for the next run); the number run.
    size_t Run();
    size_t Pending() const;

private:
    mutable std::mutex lock_;
    std::vector<TJob> jobs_;
};

// The process's queue. A thread that posts keeps its own reference, taken
// on the main thread, so it never reaches the process-wide registry.
std::shared_ptr<TMainQueue> MainQueue();

}  // namespace plat::front
