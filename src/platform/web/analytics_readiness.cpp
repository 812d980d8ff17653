// The readiness check where the build has no threads (the browser): it completes from the
// main-thread queue, at the first drain after its delay, so nothing ever blocks the page.
#include <chrono>
#include <memory>
#include <utility>

#include "platform/analytics.h"
#include "platform/main_thread.h"

namespace canopy {

namespace {

struct DelayedReadiness {
    std::shared_ptr<bool> alive;
    std::chrono::steady_clock::time_point due;
    std::function<void()> finish;

    void operator()() const {
        if (!*alive) return;
        if (std::chrono::steady_clock::now() < due) {
            mainThread().post(*this);
            return;
        }
        finish();
    }
};

}  // namespace

void FileAnalytics::startReadiness(double delaySeconds, std::function<void()> finish) {
    if (!(delaySeconds > 0)) {
        finish();
        return;
    }
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(delaySeconds));
    mainThread().post(DelayedReadiness{alive_, due, std::move(finish)});
}

// A check without a delay completed when it started; one with a delay completes only from the
// queue, which cannot run while this waits, so there is nothing to wait for.
void FileAnalytics::waitForReadinessChecks() {}

void FileAnalytics::reapWorkersLocked() {}

}  // namespace canopy
