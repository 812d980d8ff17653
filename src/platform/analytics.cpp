/*
 * Records analytics events in memory and as JSON lines in a file that is moved aside when it grows
 * too large. logEvent stamps the time and hands the event to record, which stores and appends it
 * under mutex_. Readiness checks run apart from this: their result is posted to the main thread
 * and then counted. mutex_ covers the events, the file state and the readiness settings, while
 * workersMutex_ covers the workers and the completed count.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/iso_time.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/persist.h"
#include "platform/services.h"

namespace canopy {
namespace fs = std::filesystem;

namespace {

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Negative, infinite or NaN times become the epoch itself, since they have no usable whole second
// to convert. A time of 12.3456 gives 12 seconds and 345 milliseconds.
std::string isoTime(double epochSeconds) {
    using namespace std::chrono;
    if (!std::isfinite(epochSeconds) || epochSeconds < 0) epochSeconds = 0;
    const double whole = std::floor(epochSeconds);
    // Milliseconds cut, not rounded: an event never reads as later than it was.
    int millis = static_cast<int>((epochSeconds - whole) * 1000.0);
    if (millis > 999) millis = 999;
    return isoUtcText(UtcMillis{seconds{static_cast<long long>(whole)}} + milliseconds{millis});
}

// One write may take only part of the data, so the loop goes on from the first unwritten byte. An
// interrupted call is repeated; other errors give up.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileAnalyticsSettings FileAnalyticsSettings::inDataFolder(const DataFolder& folder) {
    FileAnalyticsSettings settings;
    settings.file = folder.pathOf("analytics.jsonl");
    return settings;
}

// An empty path keeps events in memory only. Otherwise the size left by earlier runs is read, so
// that it counts towards rotation.
FileAnalytics::FileAnalytics(FileAnalyticsSettings settings)
    : settings_(std::move(settings)),
      collectionEnabled_(settings_.collectionEnabled),
      alive_(std::make_shared<bool>(true)) {
    if (!settings_.now) settings_.now = systemNow;
    if (settings_.file.empty()) return;
    std::error_code ec;
    auto size = fs::file_size(settings_.file, ec);
    // Failing here is normal when the file does not exist yet: append creates it with the first
    // event.
    if (ec) return;
    fileSize_ = size;
    // A run that ended mid-line must not glue its fragment to our first event.
    if (size > 0) {
        std::ifstream in(settings_.file, std::ios::binary);
        in.seekg(-1, std::ios::end);
        char last = 0;
        if (in.get(last) && last != '\n') needsNewline_ = true;
    }
}

FileAnalytics::~FileAnalytics() {
    *alive_ = false;
    std::vector<Worker> workers;
    {
        std::lock_guard lock(workersMutex_);
        stopping_ = true;
        workers.swap(workers_);
    }
    stopSignal_.notify_all();
    // Joined without holding workersMutex_: a finishing check locks it to raise the count, and
    // joining under the lock would deadlock.
    for (auto& w : workers) w.thread.join();
}

// Outcome, status and delay are copied under the lock when the check starts, so later calls to
// setReadinessFails or setReadinessDelay affect only later checks.
void FileAnalytics::checkReady(ReadyCallback onMainThread) {
    bool fails;
    std::string status;
    double delay;
    {
        std::lock_guard lock(mutex_);
        fails = settings_.failReadiness;
        status = fails ? settings_.failStatus : "available";
        delay = settings_.readinessDelaySeconds;
    }
    ++checksStarted_;
    // The posted result can run after this object is gone. It captures the shared flag, not
    // `this`, and skips the callback once the destructor has cleared it.
    auto alive = alive_;
    auto finish = [this, alive, ok = !fails, status, callback = std::move(onMainThread),
                   owner = Services::currentHandle()]() mutable {
        // Posted before it is counted: whoever sees the count can drain the result at once.
        mainThread().post(
            [alive, ok, status, callback = std::move(callback)] {
                if (*alive && callback) callback(ok, status);
            },
            owner);
        {
            std::lock_guard lock(workersMutex_);
            ++checksCompleted_;
        }
        checkCompleted_.notify_all();
    };
    startReadiness(delay, std::move(finish));
}

void FileAnalytics::setCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void FileAnalytics::setReadinessFails(bool fails, std::string status) {
    std::lock_guard lock(mutex_);
    settings_.failReadiness = fails;
    settings_.failStatus = std::move(status);
}

void FileAnalytics::setReadinessDelay(double seconds) {
    std::lock_guard lock(mutex_);
    settings_.readinessDelaySeconds = seconds;
}

void FileAnalytics::logEvent(std::string_view name) {
    record(AnalyticsEvent{settings_.now(), std::string(name), {}, {}});
}

void FileAnalytics::logEvent(std::string_view name, std::string_view paramName,
                             std::string_view paramValue) {
    record(AnalyticsEvent{settings_.now(), std::string(name), std::string(paramName),
                          std::string(paramValue)});
}

std::vector<AnalyticsEvent> FileAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AnalyticsEvent> FileAnalytics::eventsFrom(std::size_t first) const {
    std::lock_guard lock(mutex_);
    // Without this check an index past the end would form an invalid iterator. With 5 events, 3
    // returns the last two and 5 returns none.
    if (first >= events_.size()) return {};
    return {events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end()};
}

std::size_t FileAnalytics::eventCount() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

// Keys keep the order in which they are set here. A parameter value without a name is left out.
// Line breaks inside values are escaped, so an event stays on one line.
std::string FileAnalytics::toJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = isoTime(event.time);
    line["name"] = event.name;
    if (!event.paramName.empty()) {
        line["param"] = event.paramName;
        line["value"] = event.paramValue;
    }
    // Names are recorded as sent; bytes that are not UTF-8 are replaced rather than refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalytics::record(AnalyticsEvent event) {
    if (!collectionEnabled_) return;
    // Built before the event is moved into the list, and outside the lock. The list and the file
    // are then updated under one lock, so both keep the same order.
    std::string line = toJsonLine(event) + "\n";
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    append(line);
}

// Needs mutex_ held by the caller, as record does, because it changes the file size and newline
// state.
void FileAnalytics::append(const std::string& line) {
    if (settings_.file.empty()) return;
    std::error_code ec;
    // With a limit of 1000 bytes and 950 in the file, a line of 60 rotates first. An empty file is
    // not rotated, so a line longer than the limit is still written.
    if (fileSize_ > 0 && fileSize_ + line.size() > settings_.rotateBytes) {
        fs::path older = settings_.file;
        older += ".1";
        // Only one older file is kept, as the rename replaces the previous one. If it fails,
        // events go on into the current file.
        fs::rename(settings_.file, older, ec);
        if (!ec) {
            fileSize_ = 0;
            needsNewline_ = false;
        }
    }
    if (settings_.file.has_parent_path()) fs::create_directories(settings_.file.parent_path(), ec);
    std::string data = needsNewline_ ? "\n" + line : line;
    int fd = ::open(settings_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, data);
    // Closing can report a write error that came late, so it counts as a failed write.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) {
        // Logged once per failure streak: the in-memory list still holds the events.
        if (!writeFailureLogged_) {
            log::error(log::line("analytics: cannot write ", settings_.file.string()));
            writeFailureLogged_ = true;
        }
        return;
    }
    writeFailureLogged_ = false;
    needsNewline_ = false;
    fileSize_ += data.size();
    requestPersist();
}

namespace {
std::unique_ptr<AnalyticsService>& analyticsSlot() {
    // The queue is built first so it outlives the service's workers at exit.
    mainThread();
    return Services::current().analytics;
}
}  // namespace

// Creates the default service on first use, or again after setAnalytics was given null. The
// reference is valid only until the service is replaced.
AnalyticsService& analytics() {
    auto& slot = analyticsSlot();
    if (!slot) slot = std::make_unique<FileAnalytics>();
    return *slot;
}

void setAnalytics(std::unique_ptr<AnalyticsService> service) {
    analyticsSlot() = std::move(service);
}

std::vector<AnalyticsEvent> recordedAnalyticsEvents() {
    // Looks at the slot directly so that asking does not create a service. No service, or one of
    // another type, gives an empty list.
    if (auto* recorder = dynamic_cast<const FileAnalytics*>(analyticsSlot().get()))
        return recorder->events();
    return {};
}

}  // namespace canopy
