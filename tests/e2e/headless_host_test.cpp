// A headless host takes the answers of background work on the frame after it was started, however
// long the worker takes: a run with a seed and a script repeats exactly on a loaded machine too.
// The workers here are made slow on purpose, as a busy machine makes them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/game_host.h"
#include "platform/analytics.h"
#include "platform/http.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

class HeadlessHost : public ::testing::Test {
  protected:
    void SetUp() override {
        GameHostOptions options;
        options.dataDir = dir.path();
        options.contentDir = fixtureContent();
        options.headless = true;
        host = std::make_unique<GameHost>(options);
        ASSERT_TRUE(host->start());
        host->frame(GameHost::kHeadlessDelta);
    }
    void TearDown() override {
        host.reset();
        httpShutdown();
    }

    DataDir dir;
    std::unique_ptr<GameHost> host;
};

TEST_F(HeadlessHost, ASlowReadinessCheckAnswersOnTheNextFrame) {
    FileAnalytics* recorder = host->analyticsRecorder();
    ASSERT_NE(recorder, nullptr);
    // Longer than any wall-clock allowance a waiting loop might give a worker.
    recorder->setReadinessDelay(2.5);
    int answers = 0;
    analytics().checkReady([&](bool ok, const std::string& status) {
        EXPECT_TRUE(ok) << status;
        ++answers;
    });
    host->frame(GameHost::kHeadlessDelta);
    EXPECT_EQ(answers, 1);
}

TEST_F(HeadlessHost, ASlowReplyArrivesOnTheNextFrame) {
    httplib::Server server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("{\"country\":\"Norway\"}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    std::string body;
    auto request = httpGetTextAsync("http://127.0.0.1:" + std::to_string(port) + "/slow", 10.0,
                                    1024, [&](const HttpResult& r) { body = r.body; });
    host->frame(GameHost::kHeadlessDelta);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(body, "{\"country\":\"Norway\"}");
    server.stop();
    serving.join();
}

}  // namespace
}  // namespace canopy::e2e
