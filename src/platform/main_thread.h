#pragma once
// Work handed back to the main thread. Worker threads (HTTP, service call-backs) post closures
// here; the engine drains the queue once per frame on the main thread, so game state and scene
// objects are only ever touched there.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/services.h"

namespace canopy {

class MainThreadQueue {
  public:
    // Any thread. The closure runs at the next drain(), for the engine whose services `owner`
    // are (by default those the posting code works for; see Services::current()). Once that
    // engine is gone the closure is dropped, so an answer never reaches the next engine.
    void post(std::function<void()> fn, std::weak_ptr<Services> owner = Services::currentHandle());
    // Main thread only. Runs the closures posted before this call, in posting order; closures they
    // post wait for the next drain, so a closure that re-posts itself cannot stall a frame. A
    // closure that throws is logged and the rest still run.
    void drain();
    // Any thread.
    std::size_t pending() const;
    // Drops everything not yet run (shutdown).
    void clear();
    // Drops the closures posted for an engine that is gone.
    void dropOrphans();

  private:
    struct Call {
        std::function<void()> fn;
        std::weak_ptr<Services> owner;
        bool owned;  // posted for an engine
    };
    mutable std::mutex mutex_;
    std::vector<Call> queue_;
};

// The process's one queue.
MainThreadQueue& mainThread();

}  // namespace canopy
