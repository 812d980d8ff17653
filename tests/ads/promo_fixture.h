#pragma once
// The cross-promotion tests' world: a real HTTP server on 127.0.0.1 serving the sample document
// and banners of tests/ads/sample/ (or whatever a test puts on a path), a data folder with the
// SQLite store, a cache folder, an XDG application folder for "installed" apps, and the
// house-ad objects as the menu scene sets them up.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/HouseAdServerData.h"
#include "ads/ShowHouseAdAnimation.h"
#include "ads/WebRequests.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/kv_store.h"
#include "platform/main_thread.h"
#include "platform/texture.h"
#include "platform/ui/image.h"
#include "platform/world/animator.h"
#include "services/test_support.h"

namespace canopy::test {

namespace fs = std::filesystem;

inline fs::path sampleDir() {
    return fs::path(CANOPY_SOURCE_DIR) / "tests/ads/sample";
}

inline std::string readFile(const fs::path& file) {
    return files::read(file).value_or("");
}

// Serves "/AndroidCrossPromotion.json" and "/img/<anything>"; a test may put its own reply on
// any path, make a path hang until the server stops, or hold it until released.
class PromoServer {
  public:
    struct Reply {
        std::string body;
        std::string contentType = "image/png";
        int status = 200;
        bool hang = false;              // never answers
        bool gated = false;             // answers once release() was called
        std::size_t streamedBytes = 0;  // instead of body: this many bytes with a Content-Length
    };

    PromoServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::unique_lock lock(mutex_);
                ++requests_[req.path];
                reply = replyFor(req.path);
                if (reply.hang)
                    released_.wait_for(lock, std::chrono::seconds(30),
                                       [this] { return stopping_; });
                if (reply.gated)
                    released_.wait_for(lock, std::chrono::seconds(30),
                                       [this] { return stopping_ || open_; });
                if (reply.hang || stopping_) return;
            }
            res.status = reply.status;
            if (reply.streamedBytes > 0) {
                const std::size_t total = reply.streamedBytes;
                res.set_content_provider(
                    total, reply.contentType,
                    [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        std::string block(std::min<std::size_t>(length, 64 * 1024), '\x89');
                        (void)offset;
                        return sink.write(block.data(), block.size());
                    });
                return;
            }
            res.set_content(reply.body, reply.contentType);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(waitFor([this] { return server_.is_running(); }));
    }
    ~PromoServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }
    std::string documentUrl() const { return url("/AndroidCrossPromotion.json"); }
    // The sample document with its addresses on this server.
    std::string sampleDocument() const {
        std::string text = readFile(sampleDir() / "AndroidCrossPromotion.json");
        for (std::size_t at; (at = text.find("@BASE@")) != std::string::npos;)
            text.replace(at, 6, base());
        return text;
    }

    void put(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        custom_[path] = std::move(reply);
    }
    void putDocument(std::string text) {
        Reply r;
        r.body = std::move(text);
        r.contentType = "application/json";
        put("/AndroidCrossPromotion.json", std::move(r));
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    int requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }
    int imageRequests() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [path, count] : requests_) n += path.rfind("/img/", 0) == 0 ? count : 0;
        return n;
    }

  private:
    // Main lock held.
    Reply replyFor(const std::string& path) {
        if (auto it = custom_.find(path); it != custom_.end()) return it->second;
        Reply r;
        if (path == "/AndroidCrossPromotion.json") {
            r.body = sampleDocument();
            r.contentType = "application/json";
        } else if (path.rfind("/img/", 0) == 0 &&
                   fs::is_regular_file(sampleDir() / path.substr(5))) {
            r.body = readFile(sampleDir() / path.substr(5));
        } else {
            r.status = 404;
            r.body = "not here";
            r.contentType = "text/plain";
        }
        return r;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Reply> custom_;
    std::map<std::string, int> requests_;
    bool stopping_ = false;
    bool open_ = false;
};

class PromoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "xdg/applications");
        setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
        setenv("XDG_DATA_DIRS", (folder / "no-system-apps").c_str(), 1);
        startGame();
    }
    void TearDown() override {
        stopGame();
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
    }

    // A run of the game: the store in the data folder, the picture folders, a fresh engine.
    void startGame() {
        openStore();
        WebRequests::settings().cacheFolder = cacheFolder();
        WebRequests::settings().bundledFolder = folder / "bundled";
        engine = std::make_unique<Engine>();
        engine->addFrameHook([] { mainThread().drain(); });
    }
    // The game's end: scene, requests in flight, pictures and the store let go.
    void stopGame() {
        engine.reset();
        httpShutdown();
        textures::releaseUnused();
    }
    fs::path dataFolder() const { return folder / "data"; }
    fs::path cacheFolder() const { return folder / "cache/promo"; }
    void openStore() { setKvStore(KeyValueStore::open(dataFolder() / "prefs.db")); }
    // The app counts as installed: its desktop entry is in the XDG application folder.
    void install(const std::string& id) {
        std::ofstream(folder / "xdg/applications" / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << id << "\n";
    }
    // A new run of the game: a fresh engine (and so a fresh scene), the same folders.
    void restart() {
        stopGame();
        startGame();
    }

    // The house-ad objects of the menu: the server component with its panel animation, and the
    // panel whose first child is the animated window holding the banner.
    HouseAdServerData& place(const std::string& documentUrl) {
        Engine::BuildScope scope(*engine);
        GameObject& canvas = engine->createObject("Canvas");
        GameObject& panel = engine->createObject("HouseAdPanel", &canvas);
        GameObject& window = engine->createObject("Window", &panel);
        window.addComponent<Animator>();
        GameObject& banner = engine->createObject("Banner", &window);
        banner.addComponent<Image>();
        panel.setActive(false);
        window.setActive(false);
        GameObject& host = engine->createObject("HouseAds");
        auto& server = host.addComponent<HouseAdServerData>();
        server.URL_Android = documentUrl;
        server.allowPlainHttp = true;
        server.panel = &panel;
        server.AdImage = &banner;
        host.addComponent<ShowHouseAdAnimation>().adPanel = &window;
        return server;
    }
    Animator& windowAnimator(HouseAdServerData& s) {
        return *s.panel->child(0)->getComponent<Animator>();
    }
    const std::string& bannerSprite(HouseAdServerData& s) {
        return s.AdImage->getComponent<Image>()->sprite;
    }

    // One frame. With `settle` the requests in flight are first given time to finish, so a reply
    // lands on the same frame in every run; without, the frame waits a little for the workers.
    // The background worker's jobs (a cached banner's decode) settle as the headless host
    // settles them.
    void frame(float step = 0.05f) {
        if (backgroundWriter().pending() > 0) backgroundWriter().wait();
        if (settle)
            waitFor([] { return httpWorkersRunning() == 0; }, std::chrono::seconds(3));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine->tick(step);
    }
    bool runUntil(const std::function<bool()>& condition, float seconds = 30) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) frame();
    }
    // Files under a folder, as paths relative to it.
    static std::vector<std::string> filesIn(const fs::path& root) {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder folder;
    LogCapture logs;
    PromoServer server;
    std::unique_ptr<Engine> engine;
    bool settle = true;
};

}  // namespace canopy::test
