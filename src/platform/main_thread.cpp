#include "platform/main_thread.h"

#include <exception>
#include <utility>

#include "platform/log.h"

namespace canopy {

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::error(log::line("main-thread call failed: ", e.what()));
        } catch (...) {
            log::error("main-thread call failed: unknown exception");
        }
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: a closure's captures may post on destruction.
}

MainThreadQueue& mainThread() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace canopy
