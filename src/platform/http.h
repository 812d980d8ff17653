#pragma once
// GET over http and https, blocking or on a worker thread. The body is the reply's bytes as they
// arrived (text or an image alike). The asynchronous form hands its result to the main thread
// through the main-thread queue, so call-backs may touch game state.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace canopy {

struct HttpResult {
    bool ok = false;          // a reply with a 2xx status, within the size cap
    int status = 0;           // the reply's HTTP status; 0 when no reply arrived (network error)
    std::string body;         // the reply body (also for non-2xx replies); empty when over the cap
    std::string contentType;  // the reply's Content-Type, as sent
    // The client itself refused the request: an invalid or non-https address, a redirect it would
    // not follow (or one too many), or a body over the cap. The same request would be refused
    // again.
    bool refused = false;
    // What HttpGetOptions::prepare made of a successful reply, on the worker thread.
    std::any prepared;
    std::string error;  // on failure, e.g. "Cannot connect to destination host", "Request timeout"

    // True when no reply arrived at all (connection, timeout, TLS), as opposed to a server that
    // answered with an error status or an oversized body.
    bool networkError() const { return !ok && status == 0; }
};

struct HttpGetOptions {
    double timeoutSeconds = 10;
    std::size_t maxBodyBytes = 1 << 20;
    // Only https addresses are fetched, and redirects are followed only to https addresses, so a
    // reply cannot move the request onto plain http.
    bool httpsOnly = false;
    // Asynchronous requests: work on a successful reply that should stay off the main thread
    // (decoding an image); runs on the worker, and its result arrives in HttpResult::prepared.
    // It must not touch game state.
    std::function<std::any(const HttpResult&)> prepare;
};

// Blocks for at most about timeoutSeconds, whatever the server does: the whole request, redirects
// included, is stopped when that time is spent, however slowly the server trickles its headers or
// body ("Request timeout", a network error). A redirect refused keeps its 3xx status. A body above
// maxBodyBytes is dropped and reported as a failure, as soon as its Content-Length or its bytes
// so far show it. At most 5 redirects are followed. Never throws.
HttpResult httpGet(const std::string& url, const HttpGetOptions& options);

// httpGet with these limits and any scheme of the two.
HttpResult httpGetText(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes);

namespace detail {
struct HttpRequestState;
}

// The handle of an asynchronous GET. Dropping the handle does not cancel the request; abandon()
// does.
class HttpRequest {
  public:
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state);

    // Main thread. True once the call-back has run or the request was abandoned.
    bool isDone() const;
    bool isAbandoned() const;
    // Main thread. The call-back never runs after this (its captures are released at once), and
    // the transfer is stopped. Use it when the owner of the call-back goes away.
    void abandon();

  private:
    std::shared_ptr<detail::HttpRequestState> state_;
};

// Runs httpGet on a worker thread; onDone runs on the main thread at a later
// mainThread().drain(), once, unless the request is abandoned first.
std::shared_ptr<HttpRequest> httpGetAsync(const std::string& url, const HttpGetOptions& options,
                                          std::function<void(const HttpResult&)> onDone);

// httpGetAsync with these limits and any scheme of the two.
std::shared_ptr<HttpRequest> httpGetTextAsync(const std::string& url, double timeoutSeconds,
                                              std::size_t maxBodyBytes,
                                              std::function<void(const HttpResult&)> onDone);

// Abandons every request in flight and joins their worker threads. Called at exit (also
// automatically when the process ends); later requests still work.
void httpShutdown();
// Worker threads not yet joined (for tests and the shutdown log).
std::size_t httpWorkersRunning();
// Main thread. Blocks until every request in flight has handed its result to the main-thread
// queue (each ends within its timeout) and joins the workers; a headless run then takes the
// replies on the same frame whatever the machine's load.
void httpWaitForRequests();

}  // namespace canopy
