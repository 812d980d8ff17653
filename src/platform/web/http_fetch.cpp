// HTTP in the browser: the page's own fetch, asynchronous on the one thread. Replies reach their
// call-backs through the main-thread queue, as the threaded form's do. Where the runtime has no
// network interface (the headless driver under node) every request fails as a host that cannot
// be reached does, so the game takes its offline path.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/http.h"
#include "platform/main_thread.h"

// clang-format off
EM_JS(int, canopy_web_has_network, (), {
    return typeof XMLHttpRequest !== 'undefined';
});
// clang-format on

namespace canopy {

namespace detail {

struct HttpRequestState {
    bool abandoned = false;
    bool delivered = false;
    std::function<void(const HttpResult&)> onDone;
    emscripten_fetch_t* fetch = nullptr;  // while the transfer runs
    std::size_t maxBodyBytes = 0;
    double timeoutSeconds = 0;
    std::function<std::any(const HttpResult&)> prepare;
    std::chrono::steady_clock::time_point start;
};

}  // namespace detail

namespace {

using State = detail::HttpRequestState;

// Transfers in flight by id: the fetch carries the id, never a pointer, so a reply to an
// abandoned request finds nothing and is dropped.
struct InFlight {
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<State>> byId;
};

InFlight& inFlight() {
    static InFlight instance;
    return instance;
}

bool acceptableUrl(const std::string& url, bool httpsOnly) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "https" && (httpsOnly || scheme != "http")) return false;
    const std::string hostPort = url.substr(sep + 3, url.find_first_of("/?#", sep + 3) - sep - 3);
    return !hostPort.empty() && hostPort.find('@') == std::string::npos;
}

void deliver(const std::shared_ptr<State>& state, HttpResult result) {
    mainThread().post([state, result = std::move(result)] {
        if (state->abandoned || state->delivered) return;
        state->delivered = true;
        auto callback = std::move(state->onDone);
        state->onDone = nullptr;
        if (callback) callback(result);
    });
}

HttpResult offline() {
    HttpResult result;
    result.error = "Cannot connect to destination host";
    return result;
}

HttpResult resultOf(const State& state, const emscripten_fetch_t& fetch) {
    HttpResult result;
    result.status = fetch.status;
    if (fetch.status == 0) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - state.start;
        result.error =
            took.count() >= state.timeoutSeconds * 0.9 ? "Request timeout" : offline().error;
        return result;
    }
    const auto size = static_cast<std::size_t>(fetch.numBytes);
    if (size > state.maxBodyBytes) {
        result.refused = true;
        result.error = "Reply larger than " + std::to_string(state.maxBodyBytes) + " bytes";
        return result;
    }
    result.body.assign(fetch.data, size);
    result.ok = fetch.status >= 200 && fetch.status < 300;
    if (!result.ok) result.error = "HTTP status " + std::to_string(fetch.status);
    // No worker to run it on: the page's thread prepares the reply before it is delivered.
    if (result.ok && state.prepare) result.prepared = state.prepare(result);
    return result;
}

void finished(emscripten_fetch_t* fetch) {
    const auto id = reinterpret_cast<std::uintptr_t>(fetch->userData);
    auto& all = inFlight().byId;
    auto it = all.find(id);
    // Not ours any more: stop() is closing it, and closing a transfer in flight calls this.
    if (it == all.end()) return;
    auto state = it->second;
    all.erase(it);
    state->fetch = nullptr;
    if (!state->abandoned) deliver(state, resultOf(*state, *fetch));
    emscripten_fetch_close(fetch);
}

void stop(State& state) {
    state.abandoned = true;
    state.onDone = nullptr;
    if (emscripten_fetch_t* fetch = std::exchange(state.fetch, nullptr)) {
        inFlight().byId.erase(reinterpret_cast<std::uintptr_t>(fetch->userData));
        emscripten_fetch_close(fetch);
    }
}

}  // namespace

HttpResult httpGet(const std::string& url, const HttpGetOptions& options) {
    HttpResult result;
    result.refused = true;
    result.error = acceptableUrl(url, options.httpsOnly)
                       ? "Blocking requests are not available in the browser"
                       : "Invalid URL";
    return result;
}

HttpResult httpGetText(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    return httpGet(url, HttpGetOptions{timeoutSeconds, maxBodyBytes, false, {}});
}

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpRequestState> state)
    : state_(std::move(state)) {}

bool HttpRequest::isDone() const {
    return state_->delivered || state_->abandoned;
}

bool HttpRequest::isAbandoned() const {
    return state_->abandoned;
}

void HttpRequest::abandon() {
    if (state_->delivered || state_->abandoned) return;
    stop(*state_);
}

std::shared_ptr<HttpRequest> httpGetAsync(const std::string& url, const HttpGetOptions& options,
                                          std::function<void(const HttpResult&)> onDone) {
    const double timeoutSeconds = options.timeoutSeconds;
    auto state = std::make_shared<State>();
    state->onDone = std::move(onDone);
    state->maxBodyBytes = options.maxBodyBytes;
    state->prepare = options.prepare;
    state->timeoutSeconds =
        std::clamp(timeoutSeconds > 0.0 ? timeoutSeconds : 0.001, 0.001, 3600.0);
    state->start = std::chrono::steady_clock::now();
    auto handle = std::make_shared<HttpRequest>(state);

    if (!acceptableUrl(url, options.httpsOnly)) {
        HttpResult invalid;
        invalid.refused = true;
        invalid.error = "Invalid URL";
        deliver(state, std::move(invalid));
        return handle;
    }
    if (!canopy_web_has_network()) {
        deliver(state, offline());
        return handle;
    }

    const std::uint64_t id = inFlight().nextId++;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(state->timeoutSeconds * 1000.0);
    attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    attr.onsuccess = finished;
    attr.onerror = finished;
    inFlight().byId.emplace(id, state);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    // A fetch refused at once has already run its call-back and is gone.
    if (inFlight().byId.count(id)) state->fetch = fetch;
    return handle;
}

std::shared_ptr<HttpRequest> httpGetTextAsync(const std::string& url, double timeoutSeconds,
                                              std::size_t maxBodyBytes,
                                              std::function<void(const HttpResult&)> onDone) {
    return httpGetAsync(url, HttpGetOptions{timeoutSeconds, maxBodyBytes, false, {}},
                        std::move(onDone));
}

void httpShutdown() {
    auto all = std::move(inFlight().byId);
    inFlight().byId.clear();
    for (auto& [id, state] : all) stop(*state);
}

// Nothing can block the page's one thread: replies arrive between frames. (Under node, where
// there is no network, every request has already posted its failure.)
void httpWaitForRequests() {}

std::size_t httpWorkersRunning() {
    return inFlight().byId.size();
}

}  // namespace canopy
