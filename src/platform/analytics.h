#pragma once
// The analytics service: a readiness check, a collection switch and named events with an optional
// text parameter. The default implementation writes JSON lines into the data folder, so a player
// or a test can see every event the game sent.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace canopy {

class DataFolder;

struct AnalyticsEvent {
    double time = 0;  // seconds since the Unix epoch
    std::string name;
    std::string paramName;  // empty for an event without a parameter
    std::string paramValue;

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
  public:
    // status is "available" on success, else the reason.
    using ReadyCallback = std::function<void(bool ok, const std::string& status)>;

    virtual ~AnalyticsService() = default;
    // Starts the readiness check. It completes on a worker thread, which writes nothing but atomic
    // flags; onMainThread then runs at a later mainThread().drain(). It never runs once the service
    // is destroyed.
    virtual void checkReady(ReadyCallback onMainThread) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    // Main thread. Names and texts are recorded exactly as given.
    virtual void logEvent(std::string_view name) = 0;
    virtual void logEvent(std::string_view name, std::string_view paramName,
                          std::string_view paramValue) = 0;
};

struct FileAnalyticsSettings {
    // The JSON-lines file; empty keeps the events in memory only.
    std::filesystem::path file;
    // When the next line would pass this size, the file becomes file + ".1" (replacing the older
    // one) and a new file starts.
    std::uintmax_t rotateBytes = 1024 * 1024;
    // The readiness check fails with failStatus (to exercise the dropped-before-ready rule).
    bool failReadiness = false;
    std::string failStatus = "unavailable (other)";
    // The readiness check takes this many real seconds.
    double readinessDelaySeconds = 0;
    // Collection starts switched on, as the phone SDKs do; while off, events are dropped.
    bool collectionEnabled = true;
    // Event time in seconds since the epoch; default the system clock. Front ends pass the
    // engine's wall clock.
    std::function<double()> now;

    // "analytics.jsonl" in the data folder, other values default.
    static FileAnalyticsSettings inDataFolder(const DataFolder& folder);
};

class FileAnalytics final : public AnalyticsService {
  public:
    explicit FileAnalytics(FileAnalyticsSettings settings = {});
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void checkReady(ReadyCallback onMainThread) override;
    void setCollectionEnabled(bool enabled) override;
    void logEvent(std::string_view name) override;
    void logEvent(std::string_view name, std::string_view paramName,
                  std::string_view paramValue) override;

    // The events recorded in this run, oldest first; those from the `first`th on; how many.
    std::vector<AnalyticsEvent> events() const;
    std::vector<AnalyticsEvent> eventsFrom(std::size_t first) const;
    std::size_t eventCount() const;
    bool collectionEnabled() const { return collectionEnabled_; }
    // How many readiness checks were started, and how many have completed (on the worker).
    int readinessChecksStarted() const { return checksStarted_; }
    int readinessChecksCompleted() const { return checksCompleted_; }
    // Main thread. Blocks until every readiness check started so far has posted its call-back
    // (a check given a delay takes that long): a headless run takes the answers on the same
    // frame however loaded the machine is.
    void waitForReadinessChecks();
    // Change the readiness behaviour of later checks.
    void setReadinessFails(bool fails, std::string status = "unavailable (other)");
    void setReadinessDelay(double seconds);

    // One line of the file, without the newline:
    // {"time":"2027-01-01T00:00:00.000Z","name":"...","param":"value","value":"true"}
    static std::string toJsonLine(const AnalyticsEvent& event);

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // Runs finish after delaySeconds unless the service is destroyed first: on a worker thread
    // (analytics_worker.cpp), or from the main-thread queue where the build has no threads
    // (web/analytics_readiness.cpp).
    void startReadiness(double delaySeconds, std::function<void()> finish);
    void record(AnalyticsEvent event);
    void append(const std::string& line);
    void reapWorkersLocked();

    FileAnalyticsSettings settings_;
    std::atomic<bool> collectionEnabled_;
    std::atomic<int> checksStarted_{0};
    std::atomic<int> checksCompleted_{0};
    std::condition_variable checkCompleted_;  // with workersMutex_
    // False once destroyed; posted call-backs check it on the main thread.
    std::shared_ptr<bool> alive_;

    mutable std::mutex mutex_;  // events_, the file, the readiness settings
    std::vector<AnalyticsEvent> events_;
    std::uintmax_t fileSize_ = 0;
    bool needsNewline_ = false;
    bool writeFailureLogged_ = false;

    std::mutex workersMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::vector<Worker> workers_;
};

// The game's analytics service. Until one is set, a memory-only FileAnalytics.
AnalyticsService& analytics();
// Replaces it (nullptr: back to the memory-only default). Main thread, not while an event is sent.
void setAnalytics(std::unique_ptr<AnalyticsService> service);
// The events the game's service recorded in this run, oldest first, for dumps of a run; empty
// when the service in place keeps none (a phone SDK's).
std::vector<AnalyticsEvent> recordedAnalyticsEvents();

}  // namespace canopy
