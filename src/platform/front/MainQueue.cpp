/*
 * Keeps posted jobs in a list under a mutex; Post appends and then wakes the event wait, while Run
 * takes the whole list and calls the jobs with the mutex released.
 */
#include "platform/front/MainQueue.h"

#include <iterator>

#include "platform/Global.h"
#include "platform/front/Window.h"

namespace plat::front {
namespace {

struct TMainQueueSlot {
    std::shared_ptr<TMainQueue> Queue = std::make_shared<TMainQueue>();
};

}  // namespace

void TMainQueue::Post(TJob job) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        jobs_.push_back(std::move(job));
    }
    WakeEventWait();
}

size_t TMainQueue::Run() {
    std::vector<TJob> batch;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Leaves the shared list empty, so a running job can itself call Post without deadlock.
        batch.swap(jobs_);
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i]();
        } catch (...) {
            // The jobs after the one that threw keep their turn.
            std::lock_guard<std::mutex> hold(lock_);
            // If B of A, B, C throws, C goes back ahead of jobs posted meanwhile; A and B are not
            // run again.
            jobs_.insert(jobs_.begin(), std::make_move_iterator(batch.begin() + i + 1),
                         std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return batch.size();
}

size_t TMainQueue::Pending() const {
    std::lock_guard<std::mutex> hold(lock_);
    return jobs_.size();
}

std::shared_ptr<TMainQueue> MainQueue() {
    return plat::Global<TMainQueueSlot>().Queue;
}

}  // namespace plat::front
