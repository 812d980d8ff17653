/*
 * Runs the HTTP client against a local server and checks the results of blocking and asynchronous
 * requests. Blocking calls return their result directly. Asynchronous ones work on a worker thread
 * and queue the result, so tests wait until the main thread has one pending entry and then call
 * drain(), which runs the callback on the test's own thread. Abandoning a request or shutting the
 * client down must end the transfer without a callback.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/main_thread.h"
#include "test_support.h"

using namespace canopy;
using namespace std::chrono_literals;

namespace {

// A real server on 127.0.0.1 with one route per behaviour under test.
class TestServer {
  public:
    // The routes are registered before the server starts listening, so no request can arrive at a
    // half-built table. The constructor returns once the server is running, and tests can connect
    // straight away.
    TestServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"country\":\"United States\"}", "application/json");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // No Content-Length: the cap must hold while the body streams in.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Eight blocks of 1024 bytes make 8192, well above the cap of 1000 used with this
                // route.
                std::string block(1024, 'y');
                for (int i = 0; i < 8; ++i) sink.write(block.data(), block.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            // The target is not an http address, so a client that followed any redirect would
            // leave the web here.
            res.set_redirect("file:///etc/passwd");
        });
        // Accepts and never answers until the server goes down.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Waiting releases the mutex, so several requests can hang at once and the destructor
            // can still take it. The predicate covers a wake-up without cause and a stop that came
            // before the wait; the 30 seconds bound it in any case.
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 30s, [this] { return stopping_; });
            res.set_content("too late", "text/plain");
        });
        // The system picks a free port, so test runs side by side do not collide. Binding comes
        // before the thread starts because url() needs the port number.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(test::waitFor([this] { return server_.is_running(); }));
    }
    ~TestServer() {
        {
            // Hanging handlers are let go before the server is stopped and its thread joined;
            // otherwise the shutdown could wait for them up to their 30 seconds. The flag changes
            // under the mutex so that a handler about to wait cannot miss it.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    // The scheme can be changed to send a TLS client to this plain server.
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

class HttpTest : public ::testing::Test {
  protected:
    // Runs before the server member is destroyed, so the client's workers are joined while the
    // server is still up. It also keeps a request left by one test from reaching the next.
    void TearDown() override { httpShutdown(); }
    TestServer server;
};

}  // namespace

TEST_F(HttpTest, ReplyStatusAndBodyCases) {
    struct Case {
        const char* path;
        // The cap is inclusive: 4096 bytes pass with a cap of 4096 and fail with 4095. An
        // oversized reply keeps its status of 200 but loses its body.
        size_t cap;
        bool ok;
        int status;
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"/ok", 1000, true, 200, "{\"country\":\"United States\"}", ""},
        // The body of an error reply is kept: the caller tells a server error from a network one.
        {"/fail", 1000, false, 500, "server broke", "HTTP status 500"},
        {"/big", 4096, true, 200, std::string(4096, 'x'), ""},  // exactly at the cap
        {"/big", 4095, false, 200, "", "Reply larger than 4095 bytes"},
        {"/big-chunked", 1000, false, 200, "", "Reply larger than 1000 bytes"},
        {"/redirect", 1000, true, 200, "{\"country\":\"United States\"}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" cap ") + std::to_string(c.cap));
        HttpResult r = httpGetText(server.url(c.path), 5.0, c.cap);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
        // Holds for the failed cases too, because a reply did arrive. A caller that wants to know
        // whether the server was reached asks this and not ok.
        EXPECT_FALSE(r.networkError());
    }
}

TEST_F(HttpTest, NetworkErrorsCarryATextAndNoStatus) {
    struct Case {
        std::string url;
        std::string error;
    };
    // Gives an address where nothing listens, for a connection that is refused.
    test::ClosedPort closed;
    const Case cases[] = {
        {closed.url("/json/"), "Cannot connect to destination host"},
        // TLS against a plain server fails the handshake cleanly.
        {server.url("/ok", "https"), "Unable to complete SSL connection"},
        {"ftp://127.0.0.1/file", "Invalid URL"},
        {"not a url", "Invalid URL"},
        {"http:///nohost", "Invalid URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult r = httpGetText(c.url, 2.0, 1000);
        EXPECT_FALSE(r.ok);
        // Status 0 stands for no HTTP reply at all, whether the address was malformed, the
        // connection failed or the handshake did.
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.networkError());
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(HttpTest, BytesOptionsAndRedirectsThatAreRefused) {
    // The first three options are the timeout in seconds, the size cap and the https-only switch.
    HttpResult r = httpGet(server.url("/ok"), {5.0, 1000, false, {}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.contentType, "application/json");
    struct Case {
        std::string path;
        bool httpsOnly;
        std::string error;
    };
    const Case cases[] = {
        {"/ok", true, "Only https addresses are fetched"},
        {"/loop", false, "Redirect limit reached"},
        {"/away", false, "Redirect to an invalid URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResult refused = httpGet(server.url(c.path), {5.0, 1000, c.httpsOnly, {}});
        EXPECT_FALSE(refused.ok);
        // The flag marks failures that asking again would not change. An unreachable host is also
        // a failure but leaves it false, so a caller can tell when a retry makes sense.
        EXPECT_TRUE(refused.refused);
        EXPECT_EQ(refused.error, c.error);
    }
    // A server that is not there may be there next time.
    test::ClosedPort closed;
    EXPECT_FALSE(httpGet(closed.url("/"), {2.0, 1000, false, {}}).refused);
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
    auto start = std::chrono::steady_clock::now();
    // The route holds its answer for up to 30 seconds, so an error after 0.4 can only come from
    // the client's own timeout.
    HttpResult r = httpGetText(server.url("/hang"), 0.4, 1000);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.networkError());
    EXPECT_EQ(r.error, "Request timeout");
    // Bounded well above the timeout, so a slow machine passes while a hang does not.
    EXPECT_LT(elapsed, 5s);
}

TEST_F(HttpTest, AsyncResultArrivesOnlyThroughDrain) {
    int calls = 0;
    HttpResult got;
    auto callerThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    auto request = httpGetTextAsync(server.url("/ok"), 5.0, 1000, [&](const HttpResult& r) {
        ++calls;
        got = r;
        callbackThread = std::this_thread::get_id();
    });
    // The transfer is over and its result queued, yet neither the callback has run nor does the
    // request count as done. Both happen in drain().
    ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request->isDone());

    mainThread().drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.body, "{\"country\":\"United States\"}");
    // The callback may touch data of the draining thread without a lock, since it runs there and
    // not on the worker.
    EXPECT_EQ(callbackThread, callerThread);
    EXPECT_TRUE(request->isDone());
    // The worker may still be winding down when its result is delivered, so its end is waited for
    // and not checked at once.
    EXPECT_TRUE(test::waitFor([] { return httpWorkersRunning() == 0; }));

    // A second drain shows that the delivered entry has left the queue.
    mainThread().drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, PrepareRunsOnTheWorkerForASuccessfulReplyOnly) {
    const auto mainId = std::this_thread::get_id();
    std::vector<HttpResult> got;
    // Each request is drained before the next one starts, so got[0] belongs to /ok and got[1] to
    // /fail.
    for (const char* path : {"/ok", "/fail"}) {
        HttpGetOptions options{5.0, 1000, false, {}};
        options.prepare = [mainId](const HttpResult& r) -> std::any {
            // The pair records whether prepare ran off the main thread and how large the body was
            // at that moment, so it also shows that the body was complete by then.
            return std::make_pair(std::this_thread::get_id() != mainId, r.body.size());
        };
        // The returned request is not kept, and the callback is still delivered: letting go of the
        // handle does not abandon the transfer.
        httpGetAsync(server.url(path), options, [&](const HttpResult& r) { got.push_back(r); });
        ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
        mainThread().drain();
    }
    ASSERT_EQ(got.size(), 2u);
    // This form of any_cast needs the exact stored type and gives null on a mismatch, which the
    // assertion reports in place of an exception.
    const auto* prepared = std::any_cast<std::pair<bool, std::size_t>>(&got[0].prepared);
    ASSERT_NE(prepared, nullptr);
    EXPECT_TRUE(prepared->first);
    EXPECT_EQ(prepared->second, got[0].body.size());
    // The failed reply carries a body as well, but prepare is skipped for it and the value stays
    // empty.
    EXPECT_FALSE(got[1].prepared.has_value());
}

TEST_F(HttpTest, AsyncFailureIsDeliveredToo) {
    HttpResult got;
    bool called = false;
    test::ClosedPort closed;
    httpGetTextAsync(closed.url("/"), 2.0, 100, [&](const HttpResult& r) {
        got = r;
        called = true;
    });
    ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
    mainThread().drain();
    EXPECT_TRUE(called);
    EXPECT_EQ(got.error, "Cannot connect to destination host");
}

TEST_F(HttpTest, AbandonedRequestNeverCallsBackAndReleasesItsCaptures) {
    // Abandoned after the result was already queued for the main thread: the owner-destroyed case.
    {
        auto owner = std::make_shared<int>(1);
        std::weak_ptr<int> watch = owner;
        bool called = false;
        auto request = httpGetTextAsync(server.url("/ok"), 5.0, 1000,
                                        [&called, owner](const HttpResult&) { called = true; });
        // From here the callback's capture holds the only reference, so watch shows exactly when
        // the callback itself is destroyed.
        owner.reset();
        ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
        request->abandon();
        // Checked before the drain: abandon() has to free the captures itself, even though the
        // result is already queued. An owner that goes away is then not kept alive by its request.
        EXPECT_TRUE(watch.expired());
        EXPECT_TRUE(request->isDone());
        mainThread().drain();
        EXPECT_FALSE(called);
    }
    // Abandoned mid-transfer: the transfer stops instead of running into its timeout.
    {
        bool called = false;
        auto request = httpGetTextAsync(server.url("/hang"), 30.0, 1000,
                                        [&called](const HttpResult&) { called = true; });
        // Gives the worker time to reach the hanging route, so the request is abandoned during the
        // transfer and not before it.
        std::this_thread::sleep_for(50ms);
        request->abandon();
        // The limit of 10 seconds lies below the request's timeout of 30, so waiting that timeout
        // out would fail here.
        EXPECT_TRUE(test::waitFor([] { return httpWorkersRunning() == 0; }, 10s));
        mainThread().drain();
        EXPECT_FALSE(called);
    }
}

TEST_F(HttpTest, ShutdownJoinsRequestsInFlight) {
    bool called = false;
    auto requestA = httpGetTextAsync(server.url("/hang"), 30.0, 1000,
                                     [&called](const HttpResult&) { called = true; });
    auto requestB = httpGetTextAsync(server.url("/hang"), 30.0, 1000,
                                     [&called](const HttpResult&) { called = true; });
    std::this_thread::sleep_for(50ms);
    httpShutdown();
    // Checked without waiting, since httpShutdown() returns only after the workers have been
    // joined. Both transfers were still hanging, so it must have cut them short.
    EXPECT_EQ(httpWorkersRunning(), 0u);
    mainThread().drain();
    EXPECT_FALSE(called);
    // A request ended by the shutdown counts as done although its callback did not run, so code
    // polling isDone() does not wait for ever.
    EXPECT_TRUE(requestA->isDone());

    // Requests work again after a shutdown.
    bool later = false;
    httpGetTextAsync(server.url("/ok"), 5.0, 1000, [&later](const HttpResult& r) { later = r.ok; });
    ASSERT_TRUE(test::waitFor([] { return mainThread().pending() == 1; }));
    mainThread().drain();
    EXPECT_TRUE(later);
}
