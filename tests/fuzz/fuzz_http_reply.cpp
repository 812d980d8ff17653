// An HTTP server's reply, as the client reads it: the input is sent back on a socket of
// 127.0.0.1 to every request, so the status line, the headers, chunked and compressed bodies and
// redirects all reach the client's own parser. The request ends with a reply within its cap or a
// failure, never more. Addresses in the input are made unusable ("://" becomes ":/_"), so a
// redirect stays on the local server.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "fuzz_support.h"
#include "loopback_listener.h"
#include "platform/http.h"

namespace {

class ReplyServer {
  public:
    ReplyServer() {
        const canopy::test::LoopbackListener listener = canopy::test::listenOnLoopback();
        if (listener.fd < 0) std::abort();
        listen_ = listener.fd;
        port_ = listener.port;
        // Runs for the life of the process; the fuzzer exits without joining it.
        std::thread([this] { serve(); }).detach();
    }
    void setReply(std::string reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/r"; }

  private:
    void serve() {
        for (;;) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // The request's head, then the reply, then the end of the connection.
            std::string head;
            char buffer[2048];
            while (head.find("\r\n\r\n") == std::string::npos) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 1000) <= 0) break;
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            for (std::size_t at = 0; at < reply.size();) {
                const ssize_t n = ::send(fd, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    static ReplyServer server;
    std::string reply(fuzz::bytes(data, size));
    for (std::size_t at = reply.find("://"); at != std::string::npos; at = reply.find("://", at))
        reply.replace(at, 3, ":/_");
    server.setReply(std::move(reply));
    constexpr std::size_t kCap = 4096;
    const HttpResult r = httpGetText(server.url(), 2.0, kCap);
    if (r.ok && (r.status < 200 || r.status > 299)) std::abort();
    if (r.body.size() > kCap) std::abort();
    if (!r.ok && r.error.empty()) std::abort();
    return 0;
}
