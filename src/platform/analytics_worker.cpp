// The readiness check on a worker thread, as the phone SDKs answer it.
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/analytics.h"
#include "platform/log.h"

namespace canopy {

// Each worker gets its own done flag, set as its last step on both exits, so reapWorkersLocked()
// joins just the threads that are about to return.
void FileAnalytics::startReadiness(double delaySeconds, std::function<void()> finish) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto work = [this, done, delaySeconds, finish = std::move(finish)] {
        {
            std::unique_lock lock(workersMutex_);
            if (delaySeconds > 0) {
                // The wait releases workersMutex_ and ends early once stopping_ is set and
                // signalled, so shutdown need not sit out the delay.
                stopSignal_.wait_for(lock, std::chrono::duration<double>(delaySeconds),
                                     [this] { return stopping_; });
            }
            if (stopping_) {
                *done = true;
                return;
            }
        }
        // Called with workersMutex_ released, so other checks can start or end meanwhile.
        finish();
        *done = true;
    };
    std::lock_guard lock(workersMutex_);
    reapWorkersLocked();
    if (stopping_) return;
    try {
        workers_.push_back(Worker{std::thread(std::move(work)), done});
    } catch (const std::system_error& e) {
        // Never answered, so no longer waited for.
        --checksStarted_;
        log::error(log::line("analytics: cannot start the readiness check: ", e.what()));
    }
}

// Stopping also ends the wait, because a worker that sees stopping_ returns without calling
// finish.
void FileAnalytics::waitForReadinessChecks() {
    std::unique_lock lock(workersMutex_);
    checkCompleted_.wait(lock, [this] { return stopping_ || checksCompleted_ >= checksStarted_; });
}

// The caller holds workersMutex_. Joining under it cannot deadlock, as a worker takes no lock
// after setting done.
void FileAnalytics::reapWorkersLocked() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace canopy
