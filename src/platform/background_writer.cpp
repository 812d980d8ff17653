#include "platform/background_writer.h"

#include <unistd.h>

#include <exception>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/services.h"

namespace canopy {

struct BackgroundWriter::Entry {
    Job job;
    Done done;
    // The services of the engine that handed the job over: the job writes into its data folder
    // and reports to its save status, the result goes to its store.
    std::weak_ptr<Services> owner;
    bool ok = false;
    std::vector<log::Capture::Line> lines;
};

BackgroundWriter::BackgroundWriter() : owner_(static_cast<long>(::getpid())) {}

void BackgroundWriter::runNow(Entry& entry) {
    log::Capture capture;
    ServicesScope scope(entry.owner.lock());
    try {
        entry.ok = entry.job && entry.job();
    } catch (const std::exception& e) {
        log::error(log::line("background write failed: ", e.what()));
        entry.ok = false;
    }
    entry.lines = capture.take();
}

BackgroundWriter::~BackgroundWriter() {
    if (runsInCaller()) {
        if (worker_.joinable()) worker_.detach();  // not this process's thread
        return;
    }
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::submit(Job job, Done done) {
    auto entry = std::make_shared<Entry>();
    entry->job = std::move(job);
    entry->done = std::move(done);
    entry->owner = Services::current().weak_from_this();
    if (runsInCaller()) {
        runNow(*entry);
        log::replay(entry->lines);
        if (entry->done) entry->done(entry->ok);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(entry));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void BackgroundWriter::run() {
    for (;;) {
        std::shared_ptr<Entry> entry;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            entry = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        runNow(*entry);
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(entry);
        }
        // Delivered at the next drain of the main-thread queue, unless a wait did it first;
        // posted before the job stops counting as pending, so a drain after that finds it.
        // For no engine in particular: each result is delivered to the engine of its own job.
        mainThread().post([this] { deliver(); }, {});
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

void BackgroundWriter::deliver() {
    std::deque<std::shared_ptr<Entry>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (auto& e : ready) {
        std::shared_ptr<Services> owner = e->owner.lock();
        log::replay(e->lines);
        if (!owner) continue;  // its engine is gone, and the store the result was for
        ServicesScope scope(std::move(owner));
        if (e->done) e->done(e->ok);
    }
}

void BackgroundWriter::wait() {
    if (runsInCaller()) return;  // every job ran when it was handed over
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }
    deliver();
}

std::size_t BackgroundWriter::pending() const {
    if (runsInCaller()) return 0;
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

BackgroundWriter& backgroundWriter() {
    mainThread();  // made first, so it outlives the writer's last post
    static BackgroundWriter writer;
    return writer;
}

}  // namespace canopy
