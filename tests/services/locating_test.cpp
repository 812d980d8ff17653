// The country look-up against a real HTTP server on 127.0.0.1.
#include "services/Locating.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/StoredKeys.h"
#include "platform/component.h"
#include "platform/scene_file.h"
#include "services/AnalyticsManager.h"
#include "services_fixture.h"

using namespace canopy;
using namespace std::chrono_literals;

namespace {

// Answers /json/ with whatever the test set; "hang" holds the request until the server stops.
class GeoServer {
  public:
    GeoServer() {
        server_.Get("/json/", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            std::unique_lock lock(mutex_);
            lastQuery_ = req.get_param_value("fields");
            if (hang_) {
                released_.wait_for(lock, 30s, [this] { return stopping_; });
                return;
            }
            if (redirectLoop_) {
                res.set_redirect("/json/?fields=country");
                return;
            }
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(test::waitFor([this] { return server_.is_running(); }));
    }
    ~GeoServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    void answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    void hang() {
        std::lock_guard lock(mutex_);
        hang_ = true;
    }
    // Every request is sent back to itself.
    void redirectLoop() {
        std::lock_guard lock(mutex_);
        redirectLoop_ = true;
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }
    std::string lastQuery() {
        std::lock_guard lock(mutex_);
        return lastQuery_;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::string body_;
    int status_ = 200;
    bool hang_ = false;
    bool redirectLoop_ = false;
    bool stopping_ = false;
    std::string lastQuery_;
    std::atomic<int> requests_{0};
};

class LocatingTest : public test::ServicesTest {
  protected:
    // The base set-up goes first because SceneFiles is built on the engine it leaves in place.
    void SetUp() override {
        ServicesTest::SetUp();
        // The tier lists come from the game's content, by name, as in the game.
        files = std::make_unique<SceneFiles>(*engine, componentRegistry(),
                                             std::string(CANOPY_SOURCE_DIR) + "/content");
        setSceneFiles(files.get());
    }
    void TearDown() override {
        engine.reset();  // before the scene files its services point to
        files.reset();
        ServicesTest::TearDown();
    }
    // The look-up component as the services template sets it up; its start runs on the next frame.
    Locating& place(const std::string& address, float timeout = 5) {
        GameObject& o = engine->createObject("Services");
        // The fields are filled in while the scope is open, before any frame can run the
        // component's start.
        Engine::BuildScope scope(*engine);
        auto& locating = o.addComponent<Locating>();
        locating.serviceAddress = address;
        locating.requestTimeoutSeconds = timeout;
        locating.countryTiersFile = kTiers;
        return locating;
    }
    // An absent key reads as 0, so 0 means that no country was recorded.
    int storedFlag() const { return kvStore().getInt(keys::FirstTimeCountryGet); }

    static constexpr const char* kTiers = "services/country_tiers.json";
    std::unique_ptr<SceneFiles> files;
    // Being a member, it starts before SetUp and stops after TearDown has destroyed the engine.
    // Each test has its own server, with the request count at zero.
    GeoServer server;
};

}  // namespace

TEST_F(LocatingTest, ReplyBecomesTierEventsOrNothing) {
    struct Case {
        const char* reply;
        int status;
        std::vector<std::string> events;  // empty: the look-up ends without a trace
    };
    // A reply that counts gives two events: the tier alone, then the tier with the country's name,
    // from which unsuitable characters are dropped rather than replaced. In the forged reply the
    // accented letter, apostrophe, spaces, line break, semicolon and angle brackets vanish,
    // leaving CtedIvoireB_C_T1x. The long name keeps its 26 letters and the digits 0 to 6, which
    // makes 33.
    const Case cases[] = {
        {R"({"country":"United States"})", 200, {"B_C_T1", "B_C_T1_UnitedStates"}},
        {R"({"country":"Bosnia and Herzegovina"})", 200, {"B_C_T2", "B_C_T2_BosniaandHerzegovina"}},
        {R"({"country":"Trinidad and Tobago"})", 200, {"B_C_T3", "B_C_T3_TrinidadandTobago"}},
        {R"({"country":"Atlantis"})", 200, {"B_C_T4", "B_C_T4_Atlantis"}},
        // The match is exact: another spelling is tier 4.
        {R"({"country":"united states"})", 200, {"B_C_T4", "B_C_T4_unitedstates"}},
        // A forged reply cannot compose an arbitrary name: only [A-Za-z0-9_], at most 33 of them.
        {R"({"country":"C\u00f4te d'Ivoire\n; B_C_T1 <x>"})",
         200,
         {"B_C_T4", "B_C_T4_CtedIvoireB_C_T1x"}},
        {R"({"country":"Abcdefghijklmnopqrstuvwxyz0123456789_TooLong"})",
         200,
         {"B_C_T4", "B_C_T4_Abcdefghijklmnopqrstuvwxyz0123456"}},
        {R"({"country":""})", 200, {}},
        {R"({"status":"fail"})", 200, {}},
        {R"({"country":7})", 200, {}},
        {R"(["United States"])", 200, {}},
        {"{\"country\":\"United Sta", 200, {}},
        {R"({"country":"France"})", 503, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Without this the flag stored by an earlier case would keep the next look-up from
        // starting.
        kvStore().deleteAll();
        installAnalytics({});
        server.answer(c.reply, c.status);
        // One server serves all the cases and its count runs on, so each case measures from here.
        const int before = server.requests();
        Locating& locating = place(server.address());
        // The event test compares two booleans: events have appeared exactly when the case expects
        // them. For a case without events it holds from the start, so the wait then rests on the
        // request having arrived, the main-thread queue being empty and the HTTP workers having
        // finished.
        ASSERT_TRUE(test::runFramesUntil(*engine, [&] {
            return server.requests() > before && !eventNames().empty() == !c.events.empty() &&
                   mainThread().pending() == 0 && httpWorkersRunning() == 0;
        }));
        test::runFrames(*engine, 0.2f);
        EXPECT_EQ(eventNames(), c.events);
        for (const auto& e : recordedAnalyticsEvents()) EXPECT_EQ(e.paramName, "");
        EXPECT_EQ(storedFlag(), c.events.empty() ? 0 : 1);
        EXPECT_EQ(server.lastQuery(), "country");
        EXPECT_EQ(server.requests(), before + 1);  // a reply, good or bad, is never retried
        engine->destroy(locating.gameObject());
    }
}

TEST_F(LocatingTest, RunsOnlyUntilACountryWasStored) {
    server.answer(R"({"country":"Canada"})");
    kvStore().setInt(keys::FirstTimeCountryGet, 1);
    place(server.address());
    test::runFrames(*engine, 3);
    EXPECT_EQ(server.requests(), 0);

    // The other bring-up path looks the country up once the service is ready, whatever is stored.
    GameObject& o = engine->createObject("Analytics");
    {
        Engine::BuildScope scope(*engine);
        o.addComponent<AnalyticsManager>();
        auto& locating = o.addComponent<Locating>();
        locating.serviceAddress = server.address();
        locating.countryTiersFile = kTiers;
    }
    ASSERT_TRUE(test::runFramesUntil(*engine, [&] { return eventNames().size() == 2; }));
    EXPECT_TRUE(AnalyticsManager::Instance()->isAnalyticsInitialized);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"B_C_T1", "B_C_T1_Canada"}));
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(LocatingTest, ServerDownMeansThreeAttemptsSpacedOutThenNothing) {
    test::ClosedPort closed;
    place(closed.address());
    std::vector<double> failedAt;
    const std::string line = "DD--Error : Cannot connect to destination host";
    ASSERT_TRUE(test::runFramesUntil(*engine, [&] {
        // Notes the engine time at which each new error line is first seen. The loop, rather than
        // a single test, keeps the two counts equal if a frame logs more than one line.
        while (failedAt.size() < logs.containing(line).size())
            failedAt.push_back(engine->clock().time());
        return failedAt.size() == 3;
    }));
    // Each retry waits 1.2 s, and every attempt 1 s before its request.
    EXPECT_GE(failedAt[0], 1.0);
    // The bounds are lower limits, since connecting and frame steps add time: the earliest
    // failures are at about 1.0, 3.2 and 5.4 s. The small allowance absorbs rounding in the summed
    // frame times.
    EXPECT_GE(failedAt[1] - failedAt[0], 2.2 - 1e-3);
    EXPECT_GE(failedAt[2] - failedAt[1], 2.2 - 1e-3);

    // Ten seconds is far beyond the 2.2 s between attempts, so a fourth would show up here.
    test::runFrames(*engine, 10);
    EXPECT_EQ(logs.containing("DD--Error : ").size(), 3u);
    // Counts retries, not attempts: the first try plus two retries make the three errors.
    EXPECT_EQ(Locating::count, 2);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(storedFlag(), 0);
}

TEST_F(LocatingTest, TwoLookUpsWithTheServerDownShareTheRunsThreeAttempts) {
    test::ClosedPort closed;
    Locating& locating = place(closed.address());
    // Two chains of attempts now run side by side. The limit holds for both together because
    // attempts is static, not a field of one component or one call.
    locating.GetCountryData();  // the analytics bring-up's look-up, beside the start's own
    ASSERT_TRUE(
        test::runFramesUntil(*engine, [&] { return logs.containing("DD--Error : ").size() >= 3; }));
    test::runFrames(*engine, 8);  // time for a fourth attempt, were one booked
    EXPECT_EQ(logs.containing("DD--Error : ").size(), 3u);
    EXPECT_EQ(Locating::attempts, Locating::kMaxAttempts);
}

TEST_F(LocatingTest, WithoutItsTierTableTheLookUpIsSkippedAndAskedAgainNextRun) {
    server.answer(R"({"country":"Canada"})");
    Locating& locating = place(server.address());
    // Set before the first frame, so the start, which has not run yet, uses this path; the logged
    // name confirms it.
    locating.countryTiersFile = "services/no_such_table.json";
    test::runFrames(*engine, 3);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(logs.containing("no country tiers in \"services/no_such_table.json\"").size(), 1u);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(storedFlag(), 0);

    // A table of another form is refused whole and leaves the lists as they were.
    ASSERT_TRUE(locating.readTiers(Json::parse(R"({"tier1":["A"],"tier2":[],"tier3":["C"]})")));
    for (const char* bad :
         {R"([])", R"({"tier1":["B"],"tier2":[]})", R"({"tier1":["B"],"tier2":[],"tier3":[7]})",
          R"({"tier1":"B","tier2":[],"tier3":[]})"}) {
        EXPECT_FALSE(locating.readTiers(Json::parse(bad))) << bad;
        EXPECT_EQ(locating.tierOf("A"), 1) << bad;
        EXPECT_EQ(locating.tierOf("B"), 4) << bad;
    }
}

TEST_F(LocatingTest, AServerThatNeverAnswersTimesOutAsANetworkError) {
    server.hang();
    Locating::count = 2;  // the run's retries are used up: this attempt is the last
    place(server.address(), 0.3f);
    ASSERT_TRUE(
        test::runFramesUntil(*engine, [&] { return !logs.containing("DD--Error : ").empty(); }));
    EXPECT_EQ(logs.containing("DD--Error : Request timeout").size(), 1u);
    // Longer than the 2.2 s a retry would need, so a count still at one means the timeout booked
    // none.
    test::runFrames(*engine, 5);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(storedFlag(), 0);
}

// A redirect loop is the server's answer, refused by the client: not a network error to retry.
TEST_F(LocatingTest, ARefusedRedirectIsAnAnswerAndNotRetried) {
    server.redirectLoop();
    place(server.address());
    ASSERT_TRUE(test::runFramesUntil(*engine, [&] {
        return server.requests() >= 6 && httpWorkersRunning() == 0 && mainThread().pending() == 0;
    }));
    test::runFrames(*engine, 6);      // time for two retries, were they booked
    EXPECT_EQ(server.requests(), 6);  // the request and the five redirects it followed
    EXPECT_TRUE(logs.containing("DD--Error : ").empty());
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(storedFlag(), 0);
}

TEST_F(LocatingTest, NoAddressSkipsTheLookUpWithOneLine) {
    Locating& locating = place("");
    test::runFrames(*engine, 0.5f);
    // Asks again after the start's own look-up; the total stays at one line, so a repeated skip
    // does not fill the log.
    locating.GetCountryData();
    test::runFrames(*engine, 3);
    EXPECT_EQ(logs.containing("country look-up skipped").size(), 1u);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(server.requests(), 0);
}
