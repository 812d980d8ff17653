#pragma once
// Work handed back to the main thread. Worker threads (HTTP, service call-backs) post closures
// here; the engine drains the queue once per frame on the main thread, so game state and scene
// objects are only ever touched there.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace canopy {

class MainThreadQueue {
  public:
    // Any thread. The closure runs at the next drain().
    void post(std::function<void()> fn);
    // Main thread only. Runs the closures posted before this call, in posting order; closures they
    // post wait for the next drain, so a closure that re-posts itself cannot stall a frame. A
    // closure that throws is logged and the rest still run.
    void drain();
    // Any thread.
    std::size_t pending() const;
    // Drops everything not yet run (shutdown, tests).
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// The process's one queue.
MainThreadQueue& mainThread();

}  // namespace canopy
