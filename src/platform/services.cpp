#include "platform/services.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/ads/ad_provider.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/kv_store.h"
#include "platform/main_thread.h"
#include "platform/notifications.h"
#include "platform/random.h"
#include "platform/review.h"
#include "platform/save_status.h"

namespace canopy {
namespace {

thread_local Services* t_scoped = nullptr;
// Installed while no engine is alive on this thread; the next engine takes it over.
thread_local std::shared_ptr<Services> t_waiting;

}  // namespace

Services::Services() = default;

Services::~Services() {
    // Game state first: it may still hold on to a service. Destroyed outside the lock, since a
    // value going may still read another.
    std::vector<std::shared_ptr<void>> locals;
    {
        std::lock_guard lock(localsMutex_);
        locals.swap(owned_);
        for (auto& v : values_) v.store(nullptr, std::memory_order_relaxed);
    }
    // Newest first, as statics go.
    while (!locals.empty()) locals.pop_back();
    // Answers still queued for this engine will never be taken.
    mainThread().dropOrphans();
}

Services& Services::current() {
    if (t_scoped) return *t_scoped;
    if (Engine* e = Engine::currentOrNull()) return e->services();
    if (!t_waiting) t_waiting = std::make_shared<Services>();
    return *t_waiting;
}

std::weak_ptr<Services> Services::currentHandle() {
    if (t_scoped) return t_scoped->weak_from_this();
    if (Engine* e = Engine::currentOrNull()) return e->services().weak_from_this();
    return t_waiting;  // empty on a plain worker thread: its posts belong to no engine
}

std::shared_ptr<Services> Services::takeWaiting() {
    if (t_waiting) return std::exchange(t_waiting, nullptr);
    return std::make_shared<Services>();
}

void Services::dropWaiting() {
    t_waiting.reset();
}

std::size_t Services::newLocalSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= kMaxLocals) {
        std::fputs("canopy: more engine-local values than Services::kMaxLocals\n", stderr);
        std::abort();
    }
    return slot;
}

ServicesScope::ServicesScope(std::shared_ptr<Services> services)
    : services_(std::move(services)), previous_(t_scoped) {
    if (services_) t_scoped = services_.get();
}

ServicesScope::~ServicesScope() {
    t_scoped = previous_;
}

}  // namespace canopy
