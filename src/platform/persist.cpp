#include "platform/persist.h"

#include <atomic>
#include <utility>

namespace canopy {
namespace {

struct Persist {
    std::function<void()> hook;
    std::atomic<bool> requested{false};
};

Persist& persist() {
    static Persist instance;
    return instance;
}

}  // namespace

void setPersistHook(std::function<void()> hook) {
    persist().hook = std::move(hook);
}

void requestPersist() {
    persist().requested.store(true, std::memory_order_release);
}

void runRequestedPersist() {
    Persist& p = persist();
    // Without a hook the request stays, for the hook installed later.
    if (!p.hook || !p.requested.exchange(false, std::memory_order_acq_rel)) return;
    p.hook();
}

}  // namespace canopy
