#pragma once
// Shared pieces of the service tests: a temporary data folder, captured log lines, polling.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "unique_folder.h"

namespace canopy::test {

class TempFolder {
  public:
    TempFolder() { path_ = uniqueTestFolder("canopy_services_"); }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Captures log lines for the life of the object.
class LogCapture {
  public:
    LogCapture() {
        log::setSink([this](log::Level level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { log::resetSink(); }

    std::vector<std::string> containing(const std::string& text) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_) {
            if (l.second.find(text) != std::string::npos) out.push_back(l.second);
        }
        return out;
    }
    int count(log::Level atLeast) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.first >= atLeast ? 1 : 0;
        return n;
    }
    bool contains(const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines_) {
            if (l.second.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<log::Level, std::string>> lines_;
};

// Polls until the condition holds or the limit passes; the result says which.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A port that refuses connections: bound but never listening, so no other process takes it
// while the test runs. (A stopped httplib::Server that never ran keeps listening on its port.)
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ADD_FAILURE() << "cannot reserve a port";
            return;
        }
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return address() + path; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs frames of `step` game seconds until the condition holds, pausing a little between frames
// so worker threads (HTTP, readiness checks) get on. False when maxFrames pass first.
inline bool runFramesUntil(Engine& engine, const std::function<bool()>& condition,
                           float step = 0.05f, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine.tick(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

inline void runFrames(Engine& engine, float seconds, float step = 0.05f) {
    for (float t = 0; t < seconds; t += step) {
        engine.tick(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace canopy::test
