#include "platform/main_thread.h"

#include <exception>
#include <utility>

#include "platform/log.h"

namespace canopy {

void MainThreadQueue::post(std::function<void()> fn, std::weak_ptr<Services> owner) {
    if (!fn) return;
    // An empty handle is one that was never set; an expired one belonged to an engine.
    const bool owned = owner.owner_before(std::weak_ptr<Services>{}) ||
                       std::weak_ptr<Services>{}.owner_before(owner);
    if (owned && owner.expired()) return;  // its engine is gone
    std::lock_guard lock(mutex_);
    queue_.push_back(Call{std::move(fn), std::move(owner), owned});
}

void MainThreadQueue::drain() {
    std::vector<Call> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& call : batch) {
        std::shared_ptr<Services> owner = call.owner.lock();
        if (call.owned && !owner) continue;
        ServicesScope scope(std::move(owner));
        try {
            call.fn();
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

void MainThreadQueue::dropOrphans() {
    std::vector<Call> dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (it->owned && it->owner.expired()) {
                dropped.push_back(std::move(*it));
                it = queue_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Destroyed outside the lock, as in clear().
}

void MainThreadQueue::clear() {
    std::vector<Call> dropped;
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
