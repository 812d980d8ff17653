/*
 * Tests the analytics service that writes each event as a JSON line and also keeps it in memory,
 * and the readiness check it runs on a worker thread. Each test takes settings pointing into its
 * own temporary folder, adjusts them and only then constructs the service. Readiness results are
 * queued for the main thread, so a test waits for the worker first and calls drain() afterwards;
 * the callback runs inside that drain.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/main_thread.h"
#include "test_support.h"

using namespace canopy;
using namespace std::chrono_literals;

namespace {

// A missing file gives an empty list. A last line without a newline still counts as a line, which
// the torn-file test relies on.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class FileAnalyticsTest : public ::testing::Test {
  protected:
    FileAnalyticsSettings settings() {
        FileAnalyticsSettings s = FileAnalyticsSettings::inDataFolder(DataFolder(folder.path()));
        // The clock stands still, so times can be compared exactly. The quarter second has an
        // exact double value and shows that milliseconds are written, as .250.
        s.now = [] { return 1798761600.25; };
        return s;
    }

    test::TempFolder folder;
};

}  // namespace

TEST_F(FileAnalyticsTest, EveryEventIsOneJsonLineAndKeptInMemory) {
    FileAnalytics a(settings());
    a.logEvent("Tutorial_Started", "value", "true");
    a.logEvent("B_C_T1_UnitedStates");
    // Names are recorded as composed; odd bytes must not break the one-line-per-event file.
    a.logEvent("odd \"name\"\nwith\xff", "value", "true");

    auto file = folder / "analytics.jsonl";
    auto got = lines(file);
    // Three lines for three events show that the newline inside the last name was escaped and did
    // not split its record.
    ASSERT_EQ(got.size(), 3u);
    auto first = nlohmann::json::parse(got[0]);
    EXPECT_EQ(first["time"], "2027-01-01T00:00:00.250Z");
    EXPECT_EQ(first["name"], "Tutorial_Started");
    EXPECT_EQ(first["param"], "value");
    EXPECT_EQ(first["value"], "true");
    auto second = nlohmann::json::parse(got[1]);
    EXPECT_EQ(second["name"], "B_C_T1_UnitedStates");
    // An event without a parameter has no "param" key in the file, while its record in memory
    // holds empty strings.
    EXPECT_FALSE(second.contains("param"));
    auto third = nlohmann::json::parse(got[2]);
    // The byte that is not UTF-8 becomes U+FFFD; the rest of the name is kept as sent.
    EXPECT_EQ(third["name"], "odd \"name\"\nwith\xEF\xBF\xBD");

    auto events = a.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (AnalyticsEvent{1798761600.25, "Tutorial_Started", "value", "true"}));
    EXPECT_EQ(events[1], (AnalyticsEvent{1798761600.25, "B_C_T1_UnitedStates", "", ""}));
}

TEST_F(FileAnalyticsTest, CollectionOffDropsEvents) {
    FileAnalytics a(settings());
    a.setCollectionEnabled(false);
    a.logEvent("Dropped");
    a.setCollectionEnabled(true);
    a.logEvent("Kept");
    // The event logged while collection was off is missing from memory as well as from the file,
    // and is not made up for when collection returns.
    ASSERT_EQ(a.events().size(), 1u);
    EXPECT_EQ(a.events()[0].name, "Kept");
    EXPECT_EQ(lines(folder / "analytics.jsonl").size(), 1u);
}

TEST_F(FileAnalyticsTest, RotatesAtTheLimitKeepingOneOlderFile) {
    auto s = settings();
    std::string oneLine = FileAnalytics::toJsonLine({1798761600.25, "Event_00", "value", "true"});
    // The extra byte per line is its newline. All ten names have the same length, so one sample
    // line measures them all, and a file that is exactly full still counts as within the limit.
    s.rotateBytes = 3 * (oneLine.size() + 1);  // three lines fit
    FileAnalytics a(s);
    for (int i = 0; i < 10; ++i) {
        a.logEvent("Event_0" + std::to_string(i), "value", "true");
    }
    auto current = folder / "analytics.jsonl";
    auto older = folder / "analytics.jsonl.1";
    EXPECT_LE(std::filesystem::file_size(current), s.rotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), s.rotateBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));

    // The two files hold the newest events, contiguous, oldest first.
    auto all = lines(older);
    for (auto& l : lines(current)) all.push_back(l);
    ASSERT_EQ(all.size(), 4u);  // 6, 7, 8 in the older file, 9 in the new one
    // Events 0 to 2 fill the first file, 3 to 5 the second and 6 to 8 the third, each rotation
    // replacing the older file. With four lines left, k = 0 expects 10 - 4 + 0 = 6 and k = 3
    // expects 9.
    for (size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(nlohmann::json::parse(all[k])["name"],
                  "Event_0" + std::to_string(10 - all.size() + k));
    }
    EXPECT_EQ(a.events().size(), 10u);  // the run's list is not rotated
}

TEST_F(FileAnalyticsTest, AppendsAfterAPreviousRunEvenIfItEndedMidLine) {
    auto file = folder / "analytics.jsonl";
    // The second record is cut off and has no newline. Appending straight to it would spoil the
    // new event too, so the new one must start on a line of its own; the torn piece stays as the
    // middle line.
    ASSERT_TRUE(files::writeAtomic(file, "{\"name\":\"Old\"}\n{\"name\":\"Tor"));
    {
        FileAnalytics a(settings());
        a.logEvent("New");
    }
    auto got = lines(file);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "{\"name\":\"Old\"}");
    EXPECT_EQ(nlohmann::json::parse(got[2])["name"], "New");
}

TEST_F(FileAnalyticsTest, UnwritableFileKeepsEventsInMemoryAndLogsOnce) {
    test::LogCapture logs;
    auto s = settings();
    s.file = folder.path();  // a folder: every append fails
    FileAnalytics a(s);
    for (int i = 0; i < 5; ++i) a.logEvent("E");
    // Memory does not depend on the file: all five events are kept, while the five failed appends
    // log a single error.
    EXPECT_EQ(a.events().size(), 5u);
    EXPECT_EQ(logs.count(log::Level::Error), 1);
}

TEST_F(FileAnalyticsTest, ReadinessResultReachesTheMainThreadOnlyThroughDrain) {
    struct Case {
        bool fail;
        bool ok;
        std::string status;
    };
    for (const Case& c :
         {Case{false, true, "available"}, Case{true, false, "unavailable (other)"}}) {
        SCOPED_TRACE(c.status);
        auto s = settings();
        s.failReadiness = c.fail;
        FileAnalytics a(s);
        int calls = 0;
        // Starts as the opposite of the expected result, so the later check passes only if the
        // callback wrote it.
        bool ok = !c.ok;
        std::string status;
        a.checkReady([&](bool k, const std::string& st) {
            ++calls;
            ok = k;
            status = st;
        });
        // The check has finished on the worker here, yet the callback has not run. That separates
        // completion from delivery, which is left to drain().
        ASSERT_TRUE(test::waitFor([&] { return a.readinessChecksCompleted() == 1; }));
        EXPECT_EQ(calls, 0);
        mainThread().drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(FileAnalyticsTest, SlowReadinessIsNotReadyUntilItsDelayPassed) {
    auto s = settings();
    s.readinessDelaySeconds = 0.3;
    FileAnalytics a(s);
    bool ready = false;
    a.checkReady([&](bool ok, const std::string&) { ready = ok; });
    // The check is still inside its 0.3 second delay, so this drain finds nothing to deliver;
    // started is 1 while completed is 0.
    mainThread().drain();
    EXPECT_FALSE(ready);
    EXPECT_EQ(a.readinessChecksStarted(), 1);
    EXPECT_EQ(a.readinessChecksCompleted(), 0);
    ASSERT_TRUE(test::waitFor([&] { return a.readinessChecksCompleted() == 1; }));
    mainThread().drain();
    EXPECT_TRUE(ready);

    // Switched to failing at run time: the next check reports the failure.
    a.setReadinessDelay(0);
    // Both switches act on the running service, and the given text becomes the status of the next
    // check. The counters keep adding up, so that check is the second completed one.
    a.setReadinessFails(true, "unavailable (updating)");
    std::string status;
    a.checkReady([&](bool ok, const std::string& st) {
        ready = ok;
        status = st;
    });
    ASSERT_TRUE(test::waitFor([&] { return a.readinessChecksCompleted() == 2; }));
    mainThread().drain();
    EXPECT_FALSE(ready);
    EXPECT_EQ(status, "unavailable (updating)");
}

TEST_F(FileAnalyticsTest, DestroyedServiceStopsItsPendingCheckAndNeverCallsBack) {
    bool called = false;
    {
        auto s = settings();
        s.readinessDelaySeconds = 60;  // the destructor must not wait for it
        FileAnalytics a(s);
        a.checkReady([&](bool, const std::string&) { called = true; });
    }
    {
        // Completed on the worker and queued, then the service went away before the drain.
        FileAnalytics a(settings());
        a.checkReady([&](bool, const std::string&) { called = true; });
        // Waiting for the queue entry, not just for the check to finish, makes sure the service is
        // destroyed with its callback already queued.
        ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
    }
    // The queued entry may still be run here, but it must notice that its service is gone and
    // leave the callback alone.
    mainThread().drain();
    EXPECT_FALSE(called);
}

TEST_F(FileAnalyticsTest, GlobalServiceIsReplaceable) {
    // Null does not leave the program without a service: a FileAnalytics that keeps events in
    // memory takes over.
    setAnalytics(nullptr);
    auto* memoryOnly = dynamic_cast<FileAnalytics*>(&analytics());
    ASSERT_NE(memoryOnly, nullptr);
    analytics().logEvent("InMemory");
    EXPECT_EQ(memoryOnly->events().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));

    // The pointer above refers to the service being replaced, so it is not used after this call.
    setAnalytics(std::make_unique<FileAnalytics>(settings()));
    analytics().logEvent("ToFile", "value", "true");
    EXPECT_EQ(lines(folder / "analytics.jsonl").size(), 1u);
}
