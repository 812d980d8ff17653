#pragma once
// A listening socket on 127.0.0.1 at a port the system picks, for servers that tests and fuzz
// targets write by hand (behaviours a ready-made server cannot show).
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace canopy::test {

struct LoopbackListener {
    int fd = -1;
    int port = 0;
};

// fd < 0 when the socket cannot be opened.
inline LoopbackListener listenOnLoopback() {
    LoopbackListener out;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(fd, 16) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) ::close(fd);
        return out;
    }
    out.fd = fd;
    out.port = ntohs(addr.sin_port);
    return out;
}

}  // namespace canopy::test
