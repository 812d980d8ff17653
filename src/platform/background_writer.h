#pragma once
// File writes off the main thread. A save takes its snapshot in the frame and hands the writing
// to one worker, which runs the jobs in the order given; the job's result comes back on the main
// thread through the main-thread queue, with any lines the job logged. Waiting (a quit, a read of
// the same files, a second save) blocks until every job handed over is done and delivers their
// results at once.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace canopy {

class BackgroundWriter {
  public:
    using Job = std::function<bool()>;
    using Done = std::function<void(bool ok)>;

    BackgroundWriter();
    ~BackgroundWriter();  // finishes what was handed over
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Main thread. `job` runs on the worker; `done` later on the main thread with its result.
    void submit(Job job, Done done);
    // Main thread. Blocks until every job handed over has run, then delivers their results.
    void wait();
    // Any thread. Jobs handed over and not yet run.
    std::size_t pending() const;

  private:
    struct Entry;
    void run();
    void deliver();
    // In a child made by fork() the worker is not there: jobs run at once, in the caller.
    bool forkedChild() const;
    void runNow(Entry& entry);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<Entry>> queue_;
    std::deque<std::shared_ptr<Entry>> finished_;  // ran; results not yet delivered
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    long owner_;  // the process the worker belongs to
};

// The process's one writer.
BackgroundWriter& backgroundWriter();

}  // namespace canopy
