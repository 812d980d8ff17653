#pragma once
// What an asynchronous GET keeps in every build: its call-back, whether that ran, whether the
// request was abandoned. Each build's transfer (a worker's socket in http.cpp, the page's fetch in
// web/http_fetch.cpp) derives from it and says how it is stopped.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/http.h"
#include "platform/services.h"

namespace canopy::detail {

struct HttpRequestState {
    HttpRequestState() = default;
    HttpRequestState(const HttpRequestState&) = delete;
    HttpRequestState& operator=(const HttpRequestState&) = delete;
    virtual ~HttpRequestState() = default;

    // Main thread. Stops the transfer under way, if any.
    virtual void stopTransfer() = 0;
    // Main thread. The call-back never runs after this, and the transfer stops.
    void abandon();

    std::atomic<bool> abandoned{false};
    // Main thread only.
    bool delivered = false;
    std::function<void(const HttpResult&)> onDone;
    // The engine that asked: the answer goes to it, and is dropped once it is gone.
    std::weak_ptr<Services> owner = Services::currentHandle();
};

// Any thread. Hands the result to the main-thread queue, where the call-back runs once unless the
// request is abandoned before.
void deliverHttpResult(const std::shared_ptr<HttpRequestState>& state, HttpResult result);

}  // namespace canopy::detail
