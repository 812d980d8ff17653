/*
 * Fetches a URL with GET, on the calling thread or on a worker, under one time limit, a cap on the
 * body and address checks repeated for each redirect. Both ways run perform, which makes a new
 * client per hop and publishes it in the request's state, so another thread can stop the transfer:
 * the DeadlineWatch when time is up, or Workers at shutdown. An asynchronous result leaves through
 * deliverHttpResult. Finished threads are joined when the next request starts or when the running
 * ones are counted.
 */
#include "platform/http.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/http_request_state.h"
#include "platform/main_thread.h"

namespace canopy {

namespace {

using Clock = std::chrono::steady_clock;

// A request on a worker thread: its live client, so abandon() can shut the socket down.
struct WorkerRequest : detail::HttpRequestState {
    // Set as the worker's last step, after delivery, so joining a finished worker waits for little
    // more than the thread's exit.
    std::atomic<bool> finished{false};  // the worker has returned
    // Held while the pointer is set, cleared or used, so perform can't clear it and go on to
    // destroy the client in the middle of a stop().
    std::mutex clientMutex;
    httplib::Client* client = nullptr;

    void stopTransfer() override {
        std::lock_guard lock(clientMutex);
        if (client) client->stop();
    }
};

struct ParsedUrl {
    std::string schemeHostPort;
    std::string path;
};

bool parseUrl(const std::string& url, ParsedUrl& out) {
    // Spaces and control characters are refused before anything is split, so no line break can get
    // from the address into the request's headers.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    std::string rest = url.substr(sep + 3);
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    auto slash = rest.find_first_of("/?");
    std::string hostPort = rest.substr(0, slash);
    // Only the part before the first "/" or "?" is searched, so a user name in front of the host
    // is refused while an "@" in the path is accepted.
    if (hostPort.empty() || hostPort.find('@') != std::string::npos) return false;
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (path.front() == '?') path.insert(path.begin(), '/');
    out.schemeHostPort = scheme + "://" + hostPort;
    out.path = path;
    return true;
}

std::string errorText(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout:
            return "Request timeout";
        case httplib::Error::Read:
            return "Cannot read from destination host";
        case httplib::Error::Write:
            return "Cannot write to destination host";
        case httplib::Error::ExceedRedirectCount:
            return "Redirect limit reached";
        case httplib::Error::SSLConnection:
            return "Unable to complete SSL connection";
        case httplib::Error::SSLLoadingCerts:
            return "Cannot load CA certificates";
        case httplib::Error::SSLServerVerification:
            return "SSL CA certificate error";
        case httplib::Error::Compression:
            return "Cannot decompress the reply";
        default:
            return "Unknown error";
    }
}

// Where a redirect's Location points, resolved against the address it came from: an absolute
// address, or a path on the same scheme, host and port. Empty when it is neither.
std::string redirectTarget(const ParsedUrl& from, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    if (!location.empty() && location.front() == '/' && (location.size() < 2 || location[1] != '/'))
        return from.schemeHostPort + location;
    return {};
}

constexpr int kMaxRedirects = 5;

// Stops the transfer once the request's whole time is spent. The socket's own timeouts restart
// with every byte, so a server sending a byte at a time (in the headers as well as the body)
// would otherwise hold the request for as long as it likes. A stop that comes while the client
// is still connecting finds no socket yet, so it is repeated until the request returns.
class DeadlineWatch {
  public:
    DeadlineWatch(WorkerRequest& live, Clock::time_point deadline)
        : thread_([this, &live, deadline] { watch(live, deadline); }) {}
    DeadlineWatch(const DeadlineWatch&) = delete;
    DeadlineWatch& operator=(const DeadlineWatch&) = delete;
    ~DeadlineWatch() {
        {
            std::lock_guard lock(mutex_);
            // Changed under the mutex, so the watching thread can't miss it between testing done_
            // and going to sleep.
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool fired() const { return fired_; }

  private:
    void watch(WorkerRequest& live, Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        // True means the request ended first; false means the deadline passed with done_ still
        // unset.
        if (wake_.wait_until(lock, deadline, [this] { return done_; })) return;
        fired_ = true;
        do {
            // Takes clientMutex while mutex_ is held. perform has let go of clientMutex by the
            // time it destroys the watch, so the two locks aren't taken in opposite orders.
            live.stopTransfer();
        } while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }));
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    // Declared last, so the mutex, the condition and the flags exist before the thread that uses
    // them starts.
    std::thread thread_;
};

// Runs one request to its end, following redirects in a loop, and reports failures in the result,
// including standard exceptions. `refused` is set when the address, a redirect or the reply's size
// breaks a rule kept here, and not for timeouts, network errors, abandoned requests or HTTP error
// statuses.
HttpResult perform(const std::string& firstUrl, const HttpGetOptions& options,
                   WorkerRequest* state) {
    // A blocking request has no handle, but the deadline still needs its live client.
    WorkerRequest local;
    if (!state) state = &local;
    HttpResult result;
    const std::size_t maxBodyBytes = options.maxBodyBytes;
    double timeoutSeconds = options.timeoutSeconds;
    // Written as a negated test so that NaN is caught along with zero and negative values; they
    // all become one millisecond. The upper bound of an hour keeps a huge or infinite value out of
    // the conversion to clock ticks.
    if (!(timeoutSeconds > 0.0)) timeoutSeconds = 0.001;
    timeoutSeconds = std::min(timeoutSeconds, 3600.0);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(timeoutSeconds));
    auto cancelled = [state] { return state->abandoned.load(); };
    auto timeout = [&] {
        // Starts from an empty result, so a status gathered on the way isn't reported with the
        // timeout.
        result = HttpResult{};
        result.error = "Request timeout";
        return result;
    };

    std::string url = firstUrl;
    int redirectStatus = 0;  // of the last redirect followed; 0 before the first
    try {
        // Built once outside the loop, so one deadline covers all hops together. It is destroyed
        // on leaving the try block, which joins its thread while the state it refers to still
        // exists.
        DeadlineWatch watch(*state, deadline);
        for (int hop = 0;; ++hop) {
            if (hop > 0 && Clock::now() >= deadline) return timeout();
            ParsedUrl parsed;
            if (!parseUrl(url, parsed)) {
                result.error = hop == 0 ? "Invalid URL" : "Redirect to an invalid URL";
                // Zero on the first hop; later it is the status of the redirect that led to this
                // address.
                result.status = redirectStatus;
                result.refused = true;
                return result;
            }
            if (options.httpsOnly && parsed.schemeHostPort.rfind("https://", 0) != 0) {
                result.error = hop == 0 ? "Only https addresses are fetched"
                                        : "Redirect to a non-https address refused";
                result.status = redirectStatus;
                result.refused = true;
                return result;
            }
            httplib::Client client(parsed.schemeHostPort);
            if (!client.is_valid()) {
                result.error = "Invalid URL";
                result.refused = true;
                return result;
            }
            // Each hop's socket waits at most for what is left of the whole time.
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                std::max(deadline - Clock::now(), Clock::duration(std::chrono::milliseconds(1))));
            // With 2.5 seconds left the count is 2500000, split into 2 seconds and 500000
            // microseconds.
            const auto sec = static_cast<time_t>(left.count() / 1000000);
            const auto usec = static_cast<time_t>(left.count() % 1000000);
            client.set_connection_timeout(sec, usec);
            client.set_read_timeout(sec, usec);
            client.set_write_timeout(sec, usec);
            // Redirects are followed here, so every hop passes the checks above.
            client.set_follow_location(false);
            client.set_keep_alive(false);
            {
                std::lock_guard lock(state->clientMutex);
                // Tested under the same lock that publishes the client. Workers::shutdown sets the
                // flag before it calls stopTransfer, so either the flag is seen here or
                // stopTransfer finds the client.
                if (state->abandoned) {
                    result.error = "Request abandoned";
                    return result;
                }
                state->client = &client;
            }

            bool overCap = false;
            bool late = false;
            int status = 0;
            std::string body;
            auto onResponse = [&](const httplib::Response& response) {
                status = response.status;
                // A redirect skips the test of its declared length, but a body it sends is still
                // counted by onContent.
                if (status >= 300 && status < 400 && response.has_header("Location")) return true;
                if (response.has_header("Content-Length")) {
                    const auto& text = response.get_header_value("Content-Length");
                    char* end = nullptr;
                    unsigned long long length = std::strtoull(text.c_str(), &end, 10);
                    // A declared length over the cap ends the transfer before the body is read.
                    // When the header is missing or has no number, onContent's own count decides.
                    if (end != text.c_str() && length > maxBodyBytes) {
                        overCap = true;
                        return false;
                    }
                }
                return !cancelled();
            };
            auto onContent = [&](const char* data, std::size_t size) {
                if (cancelled()) return false;
                if (Clock::now() > deadline) {
                    late = true;
                    return false;
                }
                // The body never grows past the cap, so the subtraction can't wrap around. With a
                // cap of 100 and 90 bytes held, a piece of 10 fits and one of 11 is refused.
                if (size > maxBodyBytes - body.size()) {
                    overCap = true;
                    return false;
                }
                body.append(data, size);
                return true;
            };
            auto response = client.Get(parsed.path, httplib::Headers{}, onResponse, onContent);
            {
                std::lock_guard lock(state->clientMutex);
                state->client = nullptr;
            }
            // Asked first because a stop by the watch otherwise looks like an ordinary network
            // error. It also wins over a reply that was completed just as the deadline fired, but
            // not over an abandoned request.
            if (watch.fired() && !cancelled()) return timeout();

            // A callback that returns false makes Get fail with an error of its own, so the
            // reasons noted in these flags are looked at before response.error().
            if (overCap) {
                result.status = status;
                result.error = "Reply larger than " + std::to_string(maxBodyBytes) + " bytes";
                result.refused = true;
            } else if (cancelled()) {
                result.error = "Request abandoned";
            } else if (late) {
                result.error = "Request timeout";
            } else if (!response) {
                auto error = response.error();
                // Measured from the start of the whole request: with a limit of 10 seconds, a read
                // error after 9 or more is reported as a timeout, an earlier one as a read
                // failure.
                bool timedOut =
                    Clock::now() - start >= std::chrono::duration<double>(timeoutSeconds * 0.9);
                result.error = (error == httplib::Error::Read && timedOut) ? "Request timeout"
                                                                           : errorText(error);
            } else if (response->status >= 300 && response->status < 400 &&
                       response->has_header("Location")) {
                // The server answered: a redirect refused is not a network error to retry.
                redirectStatus = response->status;
                result.status = redirectStatus;
                // Hops count from 0, so those numbered 0 to 4 may each lead on, five redirects in
                // all; a further redirect at hop 5 is refused.
                if (hop == kMaxRedirects) {
                    result.error = errorText(httplib::Error::ExceedRedirectCount);
                    result.refused = true;
                    return result;
                }
                url = redirectTarget(parsed, response->get_header_value("Location"));
                if (url.empty()) {
                    result.error = "Redirect to an invalid URL";
                    result.refused = true;
                    return result;
                }
                // The status was set for the refusals above. It is cleared so that a network error
                // at the next address isn't reported with this redirect's status.
                result.status = 0;
                continue;
            } else {
                result.status = response->status;
                // A 3xx reply without a Location ends up here as well and is not ok. Replies with
                // an error status keep their body and content type beside the error text.
                result.ok = response->status >= 200 && response->status < 300;
                result.body = std::move(body);
                result.contentType = response->get_header_value("Content-Type");
                if (!result.ok) result.error = "HTTP status " + std::to_string(response->status);
            }
            return result;
        }
    } catch (const std::exception& e) {
        result = HttpResult{};
        result.error = std::string("Unknown error: ") + e.what();
    }
    return result;
}

// Every worker thread, so none outlives the process's statics.
class Workers {
  public:
    ~Workers() { shutdown(); }

    void start(std::shared_ptr<WorkerRequest> state, std::function<void()> work) {
        std::lock_guard lock(mutex_);
        reapLocked();
        Worker worker;
        worker.state = std::move(state);
        // When no thread can be made this throws before the list has changed, and httpGetAsync
        // turns the exception into a failed result.
        worker.thread = std::thread(std::move(work));
        workers_.push_back(std::move(worker));
    }

    void shutdown() {
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex_);
            // The list is emptied under the lock and joined outside it, so a slow worker doesn't
            // block start or running, and no two callers join the same thread.
            all.swap(workers_);
        }
        // All requests are stopped before the first join, so their endings overlap and the waits
        // don't add up.
        for (auto& w : all) {
            w.state->abandoned = true;
            w.state->stopTransfer();
        }
        for (auto& w : all) {
            if (w.thread.joinable()) w.thread.join();
        }
    }

    // Waits without stopping anything, for as long as the requests take. One started after the
    // swap is not waited for.
    void joinAll() {
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        for (auto& w : all)
            if (w.thread.joinable()) w.thread.join();
    }

    // Finished workers are joined and dropped first. Those that shutdown or joinAll has already
    // taken out of the list are not counted, even if they still run.
    std::size_t running() {
        std::lock_guard lock(mutex_);
        reapLocked();
        return workers_.size();
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<WorkerRequest> state;
    };

    void reapLocked() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->state->finished) {
                it->thread.join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mutex_;
    std::list<Worker> workers_;
};

Workers& workers() {
    // Built after the main-thread queue, so it is destroyed (and its threads joined) before it.
    mainThread();
    static Workers instance;
    return instance;
}

}  // namespace

// Blocks until the request ends. options.prepare is not called on this path, and there is no
// handle to abandon the request with.
HttpResult httpGet(const std::string& url, const HttpGetOptions& options) {
    return perform(url, options, nullptr);
}

std::shared_ptr<HttpRequest> httpGetAsync(const std::string& url, const HttpGetOptions& options,
                                          std::function<void(const HttpResult&)> onDone) {
    auto state = std::make_shared<WorkerRequest>();
    state->onDone = std::move(onDone);
    auto handle = std::make_shared<HttpRequest>(state);

    auto deliver = [state](HttpResult result) {
        detail::deliverHttpResult(state, std::move(result));
    };
    // Holds its own copies of the address and the options, since the caller's may be gone before
    // the worker runs.
    auto work = [state, deliver, url, options] {
        HttpResult result = perform(url, options, state.get());
        // Runs on the worker thread, and only for a successful reply that is still wanted. An
        // exception from it turns the result into a failure, with the HTTP status left in place.
        if (result.ok && options.prepare && !state->abandoned) {
            try {
                result.prepared = options.prepare(result);
            } catch (const std::exception& e) {
                result.ok = false;
                result.error = std::string("Cannot prepare the reply: ") + e.what();
            }
        }
        deliver(std::move(result));
        state->finished = true;
    };
    try {
        workers().start(state, std::move(work));
    } catch (const std::exception& e) {
        // A request that couldn't start is delivered the same way as a finished one, and the
        // caller gets a handle in both cases.
        HttpResult failed;
        failed.error = std::string("Cannot start request: ") + e.what();
        deliver(std::move(failed));
        state->finished = true;
    }
    return handle;
}

void httpShutdown() {
    workers().shutdown();
}

std::size_t httpWorkersRunning() {
    return workers().running();
}

void httpWaitForRequests() {
    workers().joinAll();
}

}  // namespace canopy
