/*
 * Draws full-screen ads from a scene template and times them by the real seconds passed to frame.
 * Load, show and close queue their notifications in the shared Core, and frame runs them after it
 * has updated the ad on screen. Core::showing holds at most one ad at a time. Ads and close-button
 * listeners refer to the Core weakly, so they may outlive the provider, and each ad's life flag
 * silences what is still queued once it is destroyed.
 */
#include "platform/ads/house_ad_provider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/one_shot_ad.h"
#include "platform/engine.h"
#include "platform/front_end.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace canopy::ads {

namespace {
// A null root or an unknown path gives null, so callers can skip parts that a template lacks.
GameObject* childAt(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}
template <class T>
T* componentAt(GameObject* root, std::string_view path) {
    GameObject* o = childAt(root, path);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

// The ad on screen, if any.
struct HouseAdProvider::Core {
    // Keeps its own copies of the life flag and callbacks instead of a pointer to the ad, so the
    // ad object may go away while its picture is still up.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::shared_ptr<bool> alive;
        AdCallbacks callbacks;
        std::function<void(const AdReward&)> onEarned;
        Ref<GameObject> root;
        double startedAt = -1;  // set on the first frame
        bool earned = false;
    };
    HouseAdSettings settings;
    double now = 0;
    std::size_t nextCard = 0;
    std::optional<Showing> showing;
    // Notifications wait for the next frame, as a network's would.
    std::vector<std::function<void()>> pending;

    bool rewarded() const {
        return showing && (showing->format == AdFormat::Rewarded ||
                           showing->format == AdFormat::RewardedInterstitial);
    }
    // Stays 0 until the first frame after show sets startedAt, so the wait for that frame counts
    // towards neither the countdown nor the reward.
    double elapsed() const {
        return showing && showing->startedAt >= 0 ? now - showing->startedAt : 0;
    }
    // A rewarded ad can be closed from the start, as a skip. An interstitial with a countdown of 5
    // becomes closable once 5 seconds have elapsed.
    bool closeAvailable() const {
        return showing && (rewarded() || elapsed() >= settings.interstitialCountdown);
    }
    void draw();
    void close();
};

void HouseAdProvider::Core::draw() {
    GameObject* root = showing ? showing->root.get() : nullptr;
    if (!root) return;
    const double t = elapsed();
    Text* countdown = componentAt<Text>(root, "Card/Countdown");
    GameObject* progress = childAt(root, "Card/Progress");
    if (rewarded()) {
        // The lower bound keeps the division below valid when rewardedSeconds is 0.
        const double length = std::max(0.01, settings.rewardedSeconds);
        if (Image* fill = componentAt<Image>(root, "Card/Progress/Fill"))
            fill->setFillAmount(static_cast<float>(std::min(1.0, t / length)));
        if (progress) progress->setActive(true);
        if (countdown)
            countdown->text =
                showing->earned
                    ? "Reward earned"
                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(length - t))) + " s";
    } else {
        if (progress) progress->setActive(false);
        // Rounded up, so the text disappears just when the close button appears: 4.1 seconds into
        // a countdown of 5 it reads "Close in 1", at 5 it is empty.
        const int left = static_cast<int>(std::ceil(settings.interstitialCountdown - t));
        if (countdown) countdown->text = left > 0 ? "Close in " + std::to_string(left) : "";
    }
    if (GameObject* close = childAt(root, "Card/Close")) close->setActive(closeAvailable());
}

// Empties `showing` before anything else, so a second close does nothing and another ad can be
// shown at once. The closed notification goes through the queue.
void HouseAdProvider::Core::close() {
    if (!showing) return;
    Showing done = std::move(*showing);
    showing.reset();
    if (GameObject* root = done.root.get())
        if (Engine* e = Engine::currentOrNull()) e->destroy(*root);
    // The flag is read when the notification runs, not here: an ad destroyed in between stays
    // silent.
    pending.push_back([done] {
        if (*done.alive && done.callbacks.closed) done.callbacks.closed();
    });
}

class HouseAdProvider::HouseAd final : public OneShotAd {
  public:
    HouseAd(AdFormat format, std::weak_ptr<Core> core)
        : OneShotAd(format), core_(std::move(core)) {}

    // An interstitial loaded before the setting went off is not shown either.
    bool canShow() const override {
        return OneShotAd::canShow() &&
               (format_ != AdFormat::Interstitial || HouseAdProvider::interstitialsOn());
    }

    // Does nothing if the provider is gone or the ad was destroyed. An ad already shown, another
    // ad on screen, or a template that cannot be instantiated ends in a queued failedToShow
    // instead.
    void show(std::function<void(const AdReward&)> onEarned) override {
        auto core = core_.lock();
        if (!core || !*alive_) return;
        AdCallbacks cb = callbacks_;
        auto alive = alive_;
        SceneFiles* files = sceneFiles();
        GameObject* root = !shown_ && !core->showing && files
                               ? files->instantiate(core->settings.templateName)
                               : nullptr;
        // Set even when drawing failed: the attempt uses up the ad, and a new one has to be
        // loaded.
        shown_ = true;
        if (!root) {
            core->pending.push_back([alive, cb] {
                if (*alive && cb.failedToShow)
                    cb.failedToShow({1, "The house ad cannot be drawn."});
            });
            return;
        }
        if (Engine* e = Engine::currentOrNull()) e->dontDestroyOnLoad(*root);
        // Cards take turns across ads: with 3 cards, nextCard values 0, 1, 2, 3 pick cards 0, 1,
        // 2, 0. An empty list must be skipped, as the modulo would divide by zero.
        if (!core->settings.cards.empty()) {
            const HouseAdCard& card =
                core->settings.cards[core->nextCard++ % core->settings.cards.size()];
            if (Image* pic = componentAt<Image>(root, "Card/Picture")) pic->sprite = card.picture;
            if (Text* title = componentAt<Text>(root, "Card/Title")) title->text = card.title;
            if (Text* line = componentAt<Text>(root, "Card/Line")) line->text = card.line;
        }
        std::weak_ptr<Core> weak = core_;
        if (Button* close = componentAt<Button>(root, "Card/Close"))
            close->onClick.addListener([weak] {
                if (auto c = weak.lock(); c && c->closeAvailable()) c->close();
            });
        core->showing =
            Core::Showing{format_, alive, cb, std::move(onEarned), Ref<GameObject>(root)};
        // Drawn at once so that the countdown and the close button are right before the first
        // frame call.
        core->draw();
        core->pending.push_back([alive, cb] {
            if (!*alive) return;
            if (cb.opened) cb.opened();
            if (cb.impression) cb.impression();
        });
    }

  private:
    std::weak_ptr<Core> core_;
};

HouseAdProvider::HouseAdProvider(HouseAdSettings settings) : core_(std::make_shared<Core>()) {
    core_->settings = std::move(settings);
}

// Removes the picture without reporting the ad as closed.
HouseAdProvider::~HouseAdProvider() {
    if (core_->showing)
        if (GameObject* root = core_->showing->root.get())
            if (Engine* e = Engine::currentOrNull()) e->destroy(*root);
}

HouseAdSettings& HouseAdProvider::settings() {
    return core_->settings;
}

void HouseAdProvider::initialize(std::function<void()> onComplete) {
    core_->pending.push_back(std::move(onComplete));
}

bool HouseAdProvider::interstitialsOn() {
    return kvStore().getInt(std::string(frontend::kSettingsKeyPrefix) + kInterstitialsSetting, 0) ==
           1;
}

void HouseAdProvider::load(AdFormat format, const std::string&, const AdRequest&, ScreenOrientation,
                           LoadCallback onLoaded) {
    std::weak_ptr<Core> weak = core_;
    if (format == AdFormat::Interstitial && !interstitialsOn()) {
        // Captured weakly because the closure sits in that Core's own queue; a shared pointer
        // would make the Core keep itself alive.
        core_->pending.push_back([weak, onLoaded] {
            if (weak.lock()) onLoaded(nullptr, AdError{3, "house interstitials are off"});
        });
        return;
    }
    // Drawn from content: there is always one, offline.
    core_->pending.push_back([weak, format, onLoaded] {
        if (weak.lock()) onLoaded(std::make_unique<HouseAd>(format, weak), std::nullopt);
    });
}

std::unique_ptr<BannerView> HouseAdProvider::createBanner(const std::string&, BannerPosition) {
    // No house banners: the banner reports that it found nothing.
    class NoBanner final : public BannerView {
      public:
        void setCallbacks(AdCallbacks, std::function<void()>,
                          std::function<void(const AdError&)> failed) override {
            failed_ = std::move(failed);
        }
        // Reports the failure inside the call, not on the next frame, so the callbacks have to be
        // set before load.
        void load(const AdRequest&) override {
            if (failed_) failed_({3, "No house banner."});
        }
        void destroy() override {}

      private:
        std::function<void(const AdError&)> failed_;
    };
    return std::make_unique<NoBanner>();
}

// The reward is handled before the queue, so a close queued since the last frame cannot overtake
// it. An ad first seen at second 100 with 15 seconds to play is earned on the first frame at or
// after 115.
void HouseAdProvider::frame(double realSeconds) {
    auto core = core_;  // a notification may replace the provider
    core->now = realSeconds;
    if (core->showing) {
        if (core->showing->startedAt < 0) core->showing->startedAt = realSeconds;
        if (!core->showing->root.get()) {
            core->close();  // taken down from outside (a scene change): counts as closed
        } else {
            if (core->rewarded() && !core->showing->earned &&
                core->elapsed() >= core->settings.rewardedSeconds) {
                // Marked before the callback so that no later frame pays again. It is marked for a
                // destroyed ad too, but then nothing is paid.
                core->showing->earned = true;
                if (core->showing->onEarned && *core->showing->alive)
                    core->showing->onEarned({"reward", 1});
            }
            core->draw();
        }
    }
    // The queue is swapped out first, because a callback may add to it, for instance by loading
    // the next ad. Such additions run on the next frame and cannot disturb this loop.
    auto due = std::exchange(core->pending, {});
    for (auto& fn : due)
        if (fn) fn();
}

bool HouseAdProvider::pressClose() {
    if (!core_->closeAvailable()) return false;
    core_->close();
    return true;
}

bool HouseAdProvider::backOverFullScreenAd() {
    // A rewarded ad's close is a skip that forfeits the reward: the back key waits for the end.
    const bool watched = !core_->rewarded() || core_->showing->earned;
    // With no ad on screen rewarded() is false, so the line above does not read the empty
    // `showing`, and pressClose returns false.
    return watched && pressClose();
}

bool HouseAdProvider::showing() const {
    return core_->showing.has_value();
}

}  // namespace canopy::ads
