#include "core/RewardRequest.h"

#include <utility>

#include "platform/engine.h"
#include "platform/engine_local.h"

namespace canopy {

namespace {
using Handler = std::function<void(const RewardRequest&)>;
const EngineLocal<Handler>& handler() {
    static EngineLocal<Handler> installed;
    return installed;
}
}  // namespace

void requestRewardedAd(const RewardRequest& request) {
    // A copy: the handler may install another while it runs.
    if (Handler h = handler().value()) h(request);
}

void setRewardRequestHandler(Engine& engine, Handler h) {
    handler().in(engine.services()) = std::move(h);
}

}  // namespace canopy
