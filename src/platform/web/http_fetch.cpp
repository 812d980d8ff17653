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
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/http.h"
#include "platform/http_request_state.h"
#include "platform/main_thread.h"

extern "C" void canopy_web_fetch_abort(unsigned int id);  // http_fetch.js

// clang-format off
EM_JS(int, canopy_web_has_network, (), {
    return typeof XMLHttpRequest !== 'undefined';
});
// clang-format on

namespace canopy {

namespace {

// A request on the page's fetch.
struct State : detail::HttpRequestState {
    emscripten_fetch_t* fetch = nullptr;  // while the transfer runs
    std::size_t maxBodyBytes = 0;
    double timeoutSeconds = 0;
    std::function<std::any(const HttpResult&)> prepare;
    std::chrono::steady_clock::time_point start;

    void stopTransfer() override;
};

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

HttpResult offline() {
    HttpResult result;
    result.error = "Cannot connect to destination host";
    return result;
}

// The reply's Content-Type as sent (the fetch gives the headers as one block of lines).
std::string contentTypeOf(emscripten_fetch_t& fetch) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(&fetch);
    if (length == 0) return {};
    std::string block(length + 1, '\0');
    emscripten_fetch_get_response_headers(&fetch, block.data(), block.size());
    char** pairs = emscripten_fetch_unpack_response_headers(block.c_str());
    std::string type;
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "content-type") {
            // The unpacked value keeps the blank after the colon and the line's end.
            type = p[1];
            const auto first = type.find_first_not_of(" \t\r\n");
            type = first == std::string::npos
                       ? std::string()
                       : type.substr(first, type.find_last_not_of(" \t\r\n") - first + 1);
            break;
        }
    }
    if (pairs) emscripten_fetch_free_unpacked_response_headers(pairs);
    return type;
}

// `succeeded`: the fetch called its success handler, not its error one. Its error handler also runs
// for a transfer that broke or timed out after a 2xx header, whose status the fetch does not always
// clear: that is a failure like no reply at all, never an empty success.
HttpResult resultOf(const State& state, emscripten_fetch_t& fetch, bool succeeded) {
    HttpResult result;
    const bool okStatus = fetch.status >= 200 && fetch.status < 300;
    result.status = okStatus && !succeeded ? 0 : fetch.status;
    if (result.status == 0) {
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
    result.contentType = contentTypeOf(fetch);
    result.ok = okStatus;
    if (!result.ok) result.error = "HTTP status " + std::to_string(fetch.status);
    // No worker to run it on: the page's thread prepares the reply before it is delivered.
    if (result.ok && state.prepare) {
        try {
            result.prepared = state.prepare(result);
        } catch (const std::exception& e) {
            result.ok = false;
            result.error = std::string("Cannot prepare the reply: ") + e.what();
        }
    }
    return result;
}

void finished(emscripten_fetch_t* fetch, bool succeeded) {
    const auto id = reinterpret_cast<std::uintptr_t>(fetch->userData);
    auto& all = inFlight().byId;
    auto it = all.find(id);
    // Not ours any more: stopTransfer() is closing it, and closing a transfer in flight calls
    // this.
    if (it == all.end()) return;
    auto state = it->second;
    all.erase(it);
    state->fetch = nullptr;
    if (!state->abandoned) detail::deliverHttpResult(state, resultOf(*state, *fetch, succeeded));
    emscripten_fetch_close(fetch);
}

void onSucceeded(emscripten_fetch_t* fetch) {
    finished(fetch, true);
}

void onFailed(emscripten_fetch_t* fetch) {
    finished(fetch, false);
}

// The reply's announced length (or the bytes so far) already passes the cap: refused now, as the
// threaded form refuses it, rather than after the whole body is in memory.
void progressed(emscripten_fetch_t* fetch) {
    const auto id = reinterpret_cast<std::uintptr_t>(fetch->userData);
    auto& all = inFlight().byId;
    const auto it = all.find(id);
    if (it == all.end()) return;
    const std::shared_ptr<State> state = it->second;
    const std::uint64_t seen = std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (seen <= state->maxBodyBytes) return;
    HttpResult result;
    result.status = fetch->status;
    result.refused = true;
    result.error = "Reply larger than " + std::to_string(state->maxBodyBytes) + " bytes";
    detail::deliverHttpResult(state, std::move(result));
    state->stopTransfer();
}

void State::stopTransfer() {
    if (emscripten_fetch_t* transfer = std::exchange(fetch, nullptr)) {
        inFlight().byId.erase(reinterpret_cast<std::uintptr_t>(transfer->userData));
        canopy_web_fetch_abort(transfer->id);
        emscripten_fetch_close(transfer);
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
        detail::deliverHttpResult(state, std::move(invalid));
        return handle;
    }
    if (!canopy_web_has_network()) {
        detail::deliverHttpResult(state, offline());
        return handle;
    }

    const std::uint64_t id = inFlight().nextId++;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(state->timeoutSeconds * 1000.0);
    attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    attr.onsuccess = onSucceeded;
    attr.onerror = onFailed;
    attr.onprogress = progressed;
    inFlight().byId.emplace(id, state);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    // A fetch refused at once has already run its call-back and is gone.
    if (inFlight().byId.count(id)) state->fetch = fetch;
    return handle;
}

void httpShutdown() {
    auto all = std::move(inFlight().byId);
    inFlight().byId.clear();
    for (auto& [id, state] : all) {
        state->abandoned = true;
        state->onDone = nullptr;
        state->stopTransfer();
    }
}

// Nothing can block the page's one thread: replies arrive between frames. (Under node, where
// there is no network, every request has already posted its failure.)
void httpWaitForRequests() {}

std::size_t httpWorkersRunning() {
    return inFlight().byId.size();
}

}  // namespace canopy
