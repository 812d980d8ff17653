/*
 * Gives out the ad provider kept in the current Services and keeps the application-state
 * listeners. The first adProvider() call on an empty slot builds a simulated network that never
 * fills a load, and setting nullptr empties the slot so that the next call builds it again.
 * Listeners are told of a change in the order they were added.
 */
#include "platform/ads/ad_provider.h"

#include <utility>

#include "platform/ads/simulated_ad_network.h"
#include "platform/engine_local.h"

namespace canopy::ads {

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::AppOpen:
            return "app-open";
    }
    return "?";
}

const char* appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

namespace {
std::unique_ptr<AdProvider>& slot() {
    return Services::current().adProvider;
}

std::unique_ptr<AdProvider> noFill() {
    SimulatedAdSettings settings;
    settings.fill = FillMode::Never;
    return std::make_unique<SimulatedAdNetwork>(1, settings);
}

struct AppStateListeners {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(AppState)>>> list;
};
AppStateListeners& listeners() {
    static EngineLocal<AppStateListeners> l;
    return l;
}
}  // namespace

AdProvider& adProvider() {
    auto& p = slot();
    if (!p) p = noFill();
    return *p;
}

// The old provider is destroyed here, so a reference kept from adProvider() dangles afterwards.
void setAdProvider(std::unique_ptr<AdProvider> provider) {
    slot() = std::move(provider);
}

int addAppStateListener(std::function<void(AppState)> listener) {
    auto& l = listeners();
    l.list.emplace_back(l.nextId, std::move(listener));
    return l.nextId++;
}

void removeAppStateListener(int id) {
    std::erase_if(listeners().list, [id](const auto& e) { return e.first == id; });
}

void notifyAppStateChanged(AppState state) {
    // Iterating over a copy lets a listener add or remove listeners while it runs; one removed
    // during the round is still called in it.
    auto snapshot = listeners().list;
    for (auto& [id, fn] : snapshot)
        if (fn) fn(state);
}

}  // namespace canopy::ads
