// The parts of http.h both builds share: the request handle and the delivery of results.
#include <utility>

#include "platform/http_request_state.h"
#include "platform/main_thread.h"

namespace canopy {

namespace detail {

// Does nothing once the call-back has run or the request is already abandoned. The flag is set
// before stopTransfer(), so a worker about to start a transfer sees it even if there is no client
// to stop yet.
void HttpRequestState::abandon() {
    if (delivered || abandoned) return;
    abandoned = true;
    onDone = nullptr;
    stopTransfer();
}

// Tests abandoned twice: here to spare the queue an unwanted result, and again on the main thread,
// since abandon() may come between posting and running.
void deliverHttpResult(const std::shared_ptr<HttpRequestState>& state, HttpResult result) {
    if (state->abandoned) return;
    mainThread().post(
        [state, result = std::move(result)] {
            if (state->abandoned || state->delivered) return;
            // Marked and moved out before the call, so an abandon() from inside the call-back
            // returns at once and cannot destroy the function while it runs.
            state->delivered = true;
            auto callback = std::move(state->onDone);
            state->onDone = nullptr;
            if (callback) callback(result);
        },
        state->owner);
}

}  // namespace detail

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpRequestState> state)
    : state_(std::move(state)) {}

bool HttpRequest::isDone() const {
    return state_->delivered || state_->abandoned;
}

bool HttpRequest::isAbandoned() const {
    return state_->abandoned;
}

void HttpRequest::abandon() {
    state_->abandon();
}

HttpResult httpGetText(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    return httpGet(url, {timeoutSeconds, maxBodyBytes, false, {}});
}

std::shared_ptr<HttpRequest> httpGetTextAsync(const std::string& url, double timeoutSeconds,
                                              std::size_t maxBodyBytes,
                                              std::function<void(const HttpResult&)> onDone) {
    return httpGetAsync(url, {timeoutSeconds, maxBodyBytes, false, {}}, std::move(onDone));
}

}  // namespace canopy
