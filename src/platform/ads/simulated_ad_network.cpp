/*
 * Simulates an ad network with a queue of timed work. Initialisation, loads, shows and banners
 * each put a closure with a due time into the shared Core, and frame() sets the clock and runs
 * what has come due. Whether the network is reachable is read when a load is requested, but fill
 * is decided when the load comes due. Ads and banners hold the Core weakly, and their queued work
 * checks a life flag before it notifies.
 */
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <utility>

#include "platform/ads/one_shot_ad.h"
#include "platform/device.h"
#include "platform/random.h"

namespace canopy::ads {

const char* showEndingName(ShowEnding ending) {
    switch (ending) {
        case ShowEnding::Watched:
            return "watched";
        case ShowEnding::ClosedEarly:
            return "closed";
        case ShowEnding::FailedToShow:
            return "failed";
    }
    return "?";
}

namespace {
// The enumerator's value is the index into the five-element arrays of Stats, so a new AdFormat
// needs those arrays enlarged too.
std::size_t slot(AdFormat f) {
    return static_cast<std::size_t>(f);
}
}  // namespace

// Shared by the network and its ads, so an ad still held by the game after the network was
// replaced schedules nothing.
struct SimulatedAdNetwork::Core {
    struct Pending {
        double due;
        // Breaks ties between equal due times, so work scheduled first runs first.
        std::uint64_t order;
        std::function<void()> fn;
    };
    SimulatedAdSettings settings;
    Stats stats;
    Random random;
    std::vector<Pending> pending;
    std::optional<ShowEnding> nextEnding;
    double now = 0;
    std::uint64_t nextOrder = 0;

    // Due times count from the last frame's clock: with now at 10.0, a delay of 0.5 is due at 10.5
    // and runs in the first frame that reaches it. A negative delay counts as 0.
    void at(double delay, std::function<void()> fn) {
        pending.push_back({now + std::max(0.0, delay), nextOrder++, std::move(fn)});
    }
    bool drawFill() {
        switch (settings.fill) {
            case FillMode::Always:
                return true;
            case FillMode::Never:
                return false;
            case FillMode::Rate:
                // Only Rate takes a number from the random stream; Always and Never leave it where
                // it was.
                return random.value() < settings.fillRate;
        }
        return false;
    }
    // An ending set for the next show is used up here, and later shows fall back to
    // settings.ending.
    ShowEnding takeEnding() {
        ShowEnding e = nextEnding.value_or(settings.ending);
        nextEnding.reset();
        return e;
    }
};

class SimulatedAdNetwork::SimAd final : public OneShotAd {
  public:
    SimAd(AdFormat format, std::weak_ptr<Core> core) : OneShotAd(format), core_(std::move(core)) {}

    void show(std::function<void(const AdReward&)> onEarned) override {
        auto core = core_.lock();
        if (!core || !*alive_) return;
        auto alive = alive_;
        AdCallbacks cb = callbacks_;
        // A repeated show is refused before the counter and takeEnding(), so it neither counts as
        // a show nor uses up an ending set for the next one.
        if (shown_) {
            core->at(0, [alive, cb] {
                if (*alive && cb.failedToShow)
                    cb.failedToShow({1, "The ad has already been shown."});
            });
            return;
        }
        shown_ = true;
        // Counted before the ending is known, so a show that ends in FailedToShow is included.
        ++core->stats.shows[slot(format_)];
        const ShowEnding ending = core->takeEnding();
        if (ending == ShowEnding::FailedToShow) {
            core->at(0, [alive, cb] {
                if (*alive && cb.failedToShow) cb.failedToShow({3, "The ad could not be shown."});
            });
            return;
        }
        core->at(0, [alive, cb] {
            if (!*alive) return;
            if (cb.opened) cb.opened();
            if (cb.impression) cb.impression();
            if (cb.paid) cb.paid({"USD", 1200});
        });
        const bool rewarded =
            format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
        const bool earns = rewarded && ending == ShowEnding::Watched;
        // An ad closed early plays half the time: 0.5 seconds with the default showSeconds of 1.0.
        const double playFor = ending == ShowEnding::Watched ? core->settings.showSeconds
                                                             : core->settings.showSeconds / 2;
        const bool earnedFirst = core->settings.earnedBeforeClosed;
        // Reward and close share one closure, so both come in the same frame and
        // earnedBeforeClosed alone sets their order.
        core->at(playFor, [alive, cb, earns, earnedFirst, onEarned] {
            if (!*alive) return;
            auto earn = [&] {
                if (earns && onEarned) onEarned({"reward", 1});
            };
            if (earnedFirst) earn();
            if (cb.closed) cb.closed();
            if (!earnedFirst) earn();
        });
    }

  private:
    std::weak_ptr<Core> core_;
};

class SimulatedAdNetwork::SimBanner final : public BannerView {
  public:
    explicit SimBanner(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    ~SimBanner() override { destroy(); }
    void setCallbacks(AdCallbacks callbacks, std::function<void()> loaded,
                      std::function<void(const AdError&)> failedToLoad) override {
        callbacks_ = std::move(callbacks);
        loaded_ = std::move(loaded);
        failed_ = std::move(failedToLoad);
    }
    void load(const AdRequest&) override {
        auto core = core_.lock();
        if (!core) return;
        ++core->stats.loadsRequested[slot(AdFormat::Banner)];
        auto alive = alive_;
        // Read at request time, so a connection lost or regained during loadSeconds does not
        // change the result.
        const bool reachable = device().networkReachable;
        // The plain pointer holds because this closure lives in that Core's queue and frame()
        // keeps the Core alive while it runs; a strong one would form a cycle. The loaded and
        // failed callbacks are those set at the time of this call.
        core->at(core->settings.loadSeconds,
                 [alive, core = core.get(), reachable, loaded = loaded_, failed = failed_] {
                     if (!*alive) return;
                     // An unreachable network skips drawFill(), so a failed request takes no
                     // number from the random stream.
                     if (reachable && core->drawFill()) {
                         if (loaded) loaded();
                     } else if (failed) {
                         failed({reachable ? 3 : 2, reachable ? "No fill." : "Network error."});
                     }
                 });
    }
    void destroy() override { *alive_ = false; }

  private:
    std::weak_ptr<Core> core_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AdCallbacks callbacks_;
    std::function<void()> loaded_;
    std::function<void(const AdError&)> failed_;
};

SimulatedAdNetwork::SimulatedAdNetwork(std::uint64_t seed, SimulatedAdSettings settings)
    : core_(std::make_shared<Core>()) {
    core_->settings = settings;
    // Its own stream, so ad traffic never shifts the game's draws.
    core_->random.seed(seed ^ 0x5eed'ad5'0000ULL);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

SimulatedAdSettings& SimulatedAdNetwork::settings() {
    return core_->settings;
}

const SimulatedAdNetwork::Stats& SimulatedAdNetwork::stats() const {
    return core_->stats;
}

void SimulatedAdNetwork::setNextShowEnding(ShowEnding ending) {
    core_->nextEnding = ending;
}

void SimulatedAdNetwork::setRequestConfiguration(const RequestConfiguration& config) {
    core_->stats.configuration = config;
}

void SimulatedAdNetwork::initialize(std::function<void()> onComplete) {
    ++core_->stats.initializeCalls;
    core_->at(core_->settings.initSeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& adUnitId,
                              const AdRequest& request, ScreenOrientation, LoadCallback onLoaded) {
    Stats& stats = core_->stats;
    ++stats.loadsRequested[slot(format)];
    ++stats.loadsInFlight[slot(format)];
    stats.lastUnitIds[slot(format)] = adUnitId;
    stats.lastKeywords = request.keywords;
    // Reachability counts when the request goes out.
    const bool reachable = device().networkReachable;
    std::weak_ptr<Core> weak = core_;
    core_->at(core_->settings.loadSeconds, [weak, format, reachable, onLoaded] {
        auto core = weak.lock();
        if (!core) return;
        // Lowered before onLoaded runs, so a callback that requests the next ad at once sees this
        // load as finished.
        --core->stats.loadsInFlight[slot(format)];
        if (!reachable) {
            onLoaded(nullptr, AdError{2, "Network error."});
        } else if (!core->drawFill()) {
            onLoaded(nullptr, AdError{3, "No fill."});
        } else {
            onLoaded(std::make_unique<SimAd>(format, weak), std::nullopt);
        }
    });
}

std::unique_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string&, BannerPosition) {
    return std::make_unique<SimBanner>(core_);
}

void SimulatedAdNetwork::frame(double realSeconds) {
    core_->now = realSeconds;
    // Due work in the order it was scheduled; work it schedules waits for a later frame.
    std::vector<Core::Pending> due;
    auto& pending = core_->pending;
    // Waiting work is gathered at the front in its old order and due work at the back. Work due
    // exactly at realSeconds counts as due.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [&](const Core::Pending& p) { return p.due > realSeconds; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    // Removed before any callback runs, because callbacks add to pending through at(). Even work
    // with a delay of 0 added there waits for the next frame.
    pending.erase(split, pending.end());
    // Earlier due time first, then scheduling order: work due at 10.5 with order 7 runs before
    // work due at 10.6 with order 3.
    std::sort(due.begin(), due.end(), [](const Core::Pending& a, const Core::Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    auto keep = core_;  // a call-back may replace the provider
    for (auto& p : due) p.fn();
}

}  // namespace canopy::ads
