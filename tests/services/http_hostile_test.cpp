// Requests against servers that misbehave on purpose: each request must end within its own
// time, whatever the server sends or withholds.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "loopback_listener.h"
#include "platform/http.h"
#include "platform/main_thread.h"
#include "test_support.h"

using namespace canopy;
using namespace std::chrono_literals;

namespace {

// One accepted connection, as the behaviour under test sees it.
class Connection {
  public:
    // The descriptor is borrowed: the handler thread that accepted it closes it. The flag belongs
    // to the server and is shared by its connections.
    Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    // False once the client has gone or the server is stopping.
    bool send(std::string_view bytes) {
        // A send may take only part of the bytes, so the rest is offered again.
        while (!bytes.empty()) {
            if (stopping_) return false;
            // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it SIGPIPE
            // could end the whole test program.
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Waits, or returns false as soon as the client hangs up or the server stops. A connection
    // gives up after some seconds, so a client that would wait for ever fails instead of hanging.
    bool pause(std::chrono::milliseconds time) {
        auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            if (stopping_ || std::chrono::steady_clock::now() > giveUp_) return false;
            pollfd p{fd_, POLLIN, 0};
            // Waiting in slices of 10 ms lets the stop flag and the give-up time be noticed soon,
            // however long the pause is.
            if (::poll(&p, 1, 10) > 0) {
                char c;
                // A readable socket means either more request bytes, which are read and dropped,
                // or a hang-up, which shows as 0 or an error.
                if (::recv(fd_, &c, 1, MSG_DONTWAIT) <= 0) return false;
            }
        }
        return true;
    }
    // The request's head, up to its blank line; its path.
    std::string readRequestPath() {
        std::string head;
        char buffer[1024];
        // The head may arrive in pieces, so they are gathered until the blank line. The short poll
        // keeps a silent client from blocking shutdown.
        while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            head.append(buffer, static_cast<std::size_t>(n));
        }
        // The path lies between the first two spaces: "GET /json/ HTTP/1.1" gives "/json/". With
        // no space at all, first + 1 wraps to 0 and the second search fails too, so the result is
        // empty.
        auto first = head.find(' ');
        auto second = head.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) return {};
        return head.substr(first + 1, second - first - 1);
    }

  private:
    int fd_;
    const std::atomic<bool>& stopping_;
    // Counted from the accept and checked in pause(). It lies beyond the 5 seconds the tests
    // allow, so a request ended only by this still fails its time check.
    const std::chrono::steady_clock::time_point giveUp_ = std::chrono::steady_clock::now() + 8s;
};

using Behaviour = std::function<void(Connection&, const std::string& path)>;

// A plain socket server on 127.0.0.1: every connection gets the behaviour, on its own thread.
class HostileServer {
  public:
    explicit HostileServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        const test::LoopbackListener listener = test::listenOnLoopback();
        // On failure listen_ stays -1 and no thread starts, which the destructor allows for.
        if (listener.fd < 0) {
            ADD_FAILURE() << "cannot open the server socket";
            return;
        }
        listen_ = listener.fd;
        port_ = listener.port;
        // Started last, because the loop uses the listening socket at once.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~HostileServer() {
        // The order matters. The flag ends the loops, joining the acceptor ensures that no handler
        // is added any more, and then the handlers can be joined. The listening socket closes once
        // nobody polls it.
        stopping_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : handlers_) t.join();
        if (listen_ >= 0) ::close(listen_);
    }
    // The threads hold a pointer to this object, so it must not be copied.
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            // Polling with a timeout, rather than blocking in accept, lets the loop see the stop
            // flag within about 20 ms.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            // Finished threads stay in the list until the destructor joins them. Each serves one
            // request and closes, so a followed redirect arrives on a new connection.
            handlers_.emplace_back([this, fd] {
                Connection connection(fd, stopping_);
                std::string path = connection.readRequestPath();
                if (!path.empty()) behaviour_(connection, path);
                ::close(fd);
            });
        }
    }

    Behaviour behaviour_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> handlers_;
};

// Ten drops fit into a timeout of half a second, so a time limit that restarted with each byte
// received would not run out.
constexpr std::chrono::milliseconds kDrip{50};

void dripForever(Connection& c, std::string_view head, std::string_view drop) {
    if (!c.send(head)) return;
    // Ends when the client hangs up, the server stops or the connection gives up.
    while (c.pause(kDrip) && c.send(drop)) {
    }
}

// A gzip stream of many megabytes of zeros, a few kilobytes long.
std::string gzipBomb(std::size_t inflated) {
    // Zeroed fields make zlib use its default allocators.
    z_stream z{};
    // Window bits of 31 are 15 for the largest window plus 16, which asks for a gzip header and
    // trailer.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // Input goes in blocks of 1 MB, so the size is rounded up to whole blocks. 64 MB takes 64
    // rounds, and the last one finishes the stream.
    for (std::size_t done = 0; done < inflated; done += zeros.size()) {
        bool last = done + zeros.size() >= inflated;
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        // A completely filled buffer may mean that more output is waiting, so deflate runs again
        // until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

struct Hostile {
    const char* name;
    Behaviour behaviour;
    // The largest reply body the request accepts, in bytes, counted after decompression.
    std::size_t cap;
    std::string error;
    int status;  // what the result reports: 0 when no reply is taken as having arrived
    // True when the client turned down what the server sent, false when time ran out.
    bool refused;
};

}  // namespace

class HttpHostileTest : public ::testing::Test {
  protected:
    // Shuts the client down after each test, so that no request carries over into the next.
    void TearDown() override { httpShutdown(); }
};

TEST_F(HttpHostileTest, EveryRequestEndsWithinItsTimeWhateverTheServerDoes) {
    const double timeout = 0.5;
    // Built once and captured by reference. It outlives the servers, which live inside the loop.
    const std::string bomb = gzipBomb(std::size_t{64} << 20);
    const Hostile cases[] = {
        {"silent after the request",
         [](Connection& c, const std::string&) {
             while (c.pause(kDrip)) {
             }
         },
         1 << 20, "Request timeout", 0, false},
        {"status line, then a header byte at a time",
         [](Connection& c, const std::string&) {
             // The status line has arrived, yet a timeout is reported with status 0, the same as
             // for a silent server.
             dripForever(c, "HTTP/1.1 200 OK\r\nX-Slow: ", "a");
         },
         1 << 20, "Request timeout", 0, false},
        {"headers, then a body byte at a time",
         [](Connection& c, const std::string&) {
             // At 20 bytes a second the promised 100000 would take over an hour, and they are
             // under the cap, so only the time limit can end this.
             dripForever(c, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "b");
         },
         1 << 20, "Request timeout", 0, false},
        {"a body that never ends, under the cap",
         [](Connection& c, const std::string&) {
             // 16 KB about every 5 ms comes to less than 2 MB in half a second, far below the 256
             // MB cap, so time runs out first.
             const std::string block(16 << 10, 'c');
             if (!c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
             while (c.send(block) && c.pause(5ms)) {
             }
         },
         std::size_t{256} << 20, "Request timeout", 0, false},
        {"a body that never ends, past the cap",
         [](Connection& c, const std::string&) {
             // Four blocks make exactly 65536 bytes, so the fifth passes the cap, well before the
             // timeout.
             const std::string block(16 << 10, 'c');
             if (!c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
             while (c.send(block) && c.pause(5ms)) {
             }
         },
         64 << 10, "Reply larger than 65536 bytes", 200, true},
        {"a compressed body that inflates to 64 MB",
         [&bomb](Connection& c, const std::string&) {
             // The declared length is the compressed size, which is under the cap. Only counting
             // the inflated bytes can refuse this reply. The connection is then held open, so the
             // client has to end the request itself.
             c.send("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                    std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
             while (c.pause(kDrip)) {
             }
         },
         1 << 20, "Reply larger than 1048576 bytes", 200, true},
        {"a redirect to itself",
         [](Connection& c, const std::string& path) {
             // The same path comes back each time, so only a limit on the number of redirects ends
             // the chain before the timeout.
             c.send("HTTP/1.1 302 Found\r\nLocation: " + path + "\r\nContent-Length: 0\r\n\r\n");
         },
         1 << 20, "Redirect limit reached", 302, true},
        {"a redirect off the web",
         [](Connection& c, const std::string&) {
             // The redirect leaves HTTP for a local file, so it must be refused, and the result
             // keeps the status of the redirect itself.
             c.send(
                 "HTTP/1.1 301 Moved\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
         },
         1 << 20, "Redirect to an invalid URL", 301, true},
        {"slow redirects, each within the socket's time",
         [](Connection& c, const std::string& path) {
             // Each hop takes 200 ms, so the third would end at 600 ms, past the 500 allowed. The
             // timeout must cover the whole chain, not each hop. The added x makes every address
             // new: /json/x, /json/xx.
             if (!c.pause(200ms)) return;
             c.send("HTTP/1.1 307 Again\r\nLocation: " + path + "x\r\nContent-Length: 0\r\n\r\n");
         },
         1 << 20, "Request timeout", 0, false},
    };
    std::chrono::steady_clock::duration longest{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case. The elapsed time is taken before its destructor runs, so
        // joining its threads does not count.
        HostileServer server(c.behaviour);
        auto start = std::chrono::steady_clock::now();
        HttpResult r = httpGetText(server.url("/json/"), timeout, c.cap);
        auto elapsed = std::chrono::steady_clock::now() - start;
        longest = std::max(longest, elapsed);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.refused, c.refused);
        // A refusal is the server's answer, not a network error to try again.
        EXPECT_EQ(r.networkError(), !c.refused);
        EXPECT_TRUE(r.body.empty());
        // Far above the timeout, so a loaded machine passes while a server-held request fails.
        EXPECT_LT(elapsed, 5s);
    }
    // Keeps the slowest case in the test report, where a drift towards the limit can be seen
    // before it fails.
    RecordProperty(
        "longest_request_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
}

// The headless driver waits for every request in flight each frame: a dripping server must not
// hold that wait past the requests' own times.
TEST_F(HttpHostileTest, WaitingForRequestsEndsWithTheirTimeouts) {
    HostileServer server([](Connection& c, const std::string&) {
        dripForever(c, "HTTP/1.1 200 OK\r\nX-Slow: ", "a");
    });
    std::vector<HttpResult> got;
    // Two requests with different timeouts are in flight together. At a byte every 50 ms, neither
    // comes near the cap of 1000.
    for (double timeout : {0.3, 0.6})
        httpGetTextAsync(server.url("/"), timeout, 1000,
                         [&got](const HttpResult& r) { got.push_back(r); });
    auto start = std::chrono::steady_clock::now();
    httpWaitForRequests();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The callbacks run from the main thread's queue, so it is drained before the results are
    // counted.
    mainThread().drain();
    ASSERT_EQ(got.size(), 2u);
    for (const auto& r : got) {
        EXPECT_EQ(r.error, "Request timeout");
        EXPECT_TRUE(r.networkError());
    }
}
