/*
 * Keeps the game supplied with ads and turns what the ad provider reports into rewards, events and
 * restored sound. Each request passes through load(), whose reply ends in loaded() or
 * loadFailed(); a polling task repeats the interstitial and rewarded requests under a back-off.
 * The per-format arrays loading_ and showing_ stop a request from replacing an ad that is in
 * flight or on screen. Provider callbacks reach the main thread through poster(), and a closed
 * rewarded ad starts GiveRewardTimed, which pays or skips. The provider must be initialised before
 * polling does anything.
 */
#include "ads/VeltrixAdManager.h"

#include "ads/AdResponseHandler.h"
#include "ads/AdsManager.h"
#include "ads/AdsSeams.h"
#include "core/StaticVariables.h"
#include "platform/ads/house_ad_provider.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/random.h"

namespace canopy {

using ads::AdFormat;

namespace {
#ifdef CANOPY_RELEASE_BUILD
// Held as a constant and passed to useTestUnits as an argument, so the rule itself does not depend
// on how the build is made.
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

// The log sentence for a paid event. The empty string after the switch covers a format without a
// case.
const char* paidSentence(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial ad received a paid event.";
        case AdFormat::Rewarded:
            return "Rewarded ad received a paid event.";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial ad received a paid event.";
        case AdFormat::AppOpen:
            return "App open ad received a paid event.";
        case AdFormat::Banner:
            return "Banner ad received a paid event.";
    }
    return "";
}
}  // namespace

// Test units are used only when the switch is on outside a release build: (true, false) gives
// true, (true, true) logs an error and gives false, and (false, either) gives false.
bool VeltrixAdManager::useTestUnits(bool isTesing, bool releaseBuild) {
    if (isTesing && releaseBuild) {
        log::error("ads: isTesing is set in a release build; the live ad units are used");
        return false;
    }
    return isTesing;
}

// The answer is settled once in awake(), so changing isTesing later does not move a running game
// to other ad units.
bool VeltrixAdManager::testing() const {
    return testing_;
}

void VeltrixAdManager::awake() {
    // One wrapper for the life of the app: the splash's. A scene started directly brings its own.
    for (VeltrixAdManager* other : engine().findObjectsOfType<VeltrixAdManager>(true))
        if (other != this && !other->duplicate_) {
            // The flag makes start() and update() return early on this copy, and it keeps another
            // wrapper's awake() from taking this one for the survivor and destroying itself too.
            duplicate_ = true;
            engine().destroy(gameObject());
            return;
        }
    engine().dontDestroyOnLoad(gameObject());
    testing_ = useTestUnits(isTesing, kReleaseBuild);
    // A provider that already has the wanted name is kept with its state; a new one is made only
    // when the kind changes. Any other value of the setting, the empty one included, leaves the
    // installed provider alone.
    if (provider == "simulated" && ads::adProvider().name() != "simulated")
        ads::setAdProvider(std::make_unique<ads::SimulatedAdNetwork>(gameRandom().nextU64()));
    else if (provider == "house" && ads::adProvider().name() != "house")
        ads::setAdProvider(std::make_unique<ads::HouseAdProvider>());
    // The cast tests what is running, not what was configured, so a house provider installed by
    // the front end receives the scene's settings too. The cards are cleared first because that
    // provider may already hold some.
    if (auto* house = dynamic_cast<ads::HouseAdProvider*>(&ads::adProvider())) {
        ads::HouseAdSettings& s = house->settings();
        s.interstitialCountdown = houseInterstitialCountdown;
        s.rewardedSeconds = houseRewardedSeconds;
        s.cards.clear();
        for (const auto& c : houseCards) s.cards.push_back({c.picture, c.title, c.line});
    }
    // The listener holds a Ref instead of this, so a state change that arrives after the wrapper
    // is gone finds null and is dropped.
    Ref<VeltrixAdManager> self(this);
    appStateListener_ = ads::addAppStateListener([self](ads::AppState state) {
        if (VeltrixAdManager* m = self.get()) m->OnAppStateChanged(state);
    });
}

void VeltrixAdManager::start() {
    if (duplicate_) return;
    // The polling loop may start before the network does: it passes over its turns until
    // isAdManagerInit is set.
    startTask(RewardAdAndInterstitialAdLoadWithWait());
    // The splash starts the network at 30 % of its bar; a game started past it starts it here.
    if (engine().activeSceneIndex() > 0) InitializeMobileAds();
}

// The provider is driven by real time, so its countdowns go on while an ad has the game's own time
// stopped.
void VeltrixAdManager::update() {
    if (duplicate_) return;
    ads::adProvider().frame(engine().clock().realTime());
}

void VeltrixAdManager::onDestroy() {
    // An id of 0 means no listener was registered, as on a duplicate, which leaves awake() before
    // that step.
    if (appStateListener_) ads::removeAppStateListener(appStateListener_);
    for (auto* ad : {&appOpenAd, &interstitialAd, &rewardedAd, &rewardedInterstitialAd})
        if (*ad) (*ad)->destroy();
    if (bannerView) bannerView->destroy();
}

// The Ref is tested when the posted function runs, not when it is posted. Functions sent through
// here can therefore use their own captured self without a null check; a callback that bypasses
// the poster has to check for itself.
std::function<void(std::function<void()>)> VeltrixAdManager::poster() {
    Ref<VeltrixAdManager> self(this);
    return [self](std::function<void()> fn) {
        mainThread().post([self, fn = std::move(fn)] {
            if (self.get()) fn();
        });
    };
}

ads::AdRequest VeltrixAdManager::request() const {
    ads::AdRequest r;
    // An empty keyword is left out, so the request carries no keyword at all instead of a blank
    // one.
    if (!keyword.empty()) r.keywords.push_back(keyword);
    return r;
}

// --- Start-up -----------------------------------------------------------------------------------

bool VeltrixAdManager::CheckInternetConnection() const {
    return !ads::adProvider().needsNetwork() || device().networkReachable;
}

// Offline, the start is handed to the waiting task, which calls InitAdManager() as soon as the
// connection check passes.
void VeltrixAdManager::InitializeMobileAds() {
    if (CheckInternetConnection()) {
        InitAdManager();
    } else {
        // Cleared before the wait begins, because the waiting task reads this flag to choose
        // between a full initialisation and a mere reload.
        isAdManagerInit = false;
        isInternetAvailable = false;
        startTask(WaitForInternetConnection());
    }
}

// The configuration goes to the provider before initialize(), so the first loads already run with
// the test devices set.
void VeltrixAdManager::InitAdManager() {
    ads::RequestConfiguration config;
    config.testDeviceIds = testDeviceIds;
    ads::adProvider().setRequestConfiguration(config);
    auto post = poster();
    Ref<VeltrixAdManager> self(this);
    ads::adProvider().initialize([post, self] {
        post([self] {
            VeltrixAdManager* m = self.get();
            // From here on the polling task is active. The first two loads are asked for directly,
            // so they need not wait for its next five-second turn.
            m->isAdManagerInit = true;
            m->isInternetAvailable = true;
            m->RequestAndLoadInterstitialAd();
            m->RequestAndLoadRewardedAd();
        });
    });
}

// --- Loading ------------------------------------------------------------------------------------

void VeltrixAdManager::load(AdFormat format, const std::string& unit) {
    // One request of a format at a time: a second one would only replace the first.
    if (loading_[slot(format)]) return;
    // The ad on screen stays until it closes (its close reloads); replacing it would lose the
    // close and leave the game muted.
    if (showing_[slot(format)]) return;
    // A reference to the member itself, so reset() below really empties the slot. The callers pass
    // only the four full-screen formats, and the last branch takes the app-open ad.
    auto& held = format == AdFormat::Interstitial           ? interstitialAd
                 : format == AdFormat::Rewarded             ? rewardedAd
                 : format == AdFormat::RewardedInterstitial ? rewardedInterstitialAd
                                                            : appOpenAd;
    // A showable ad is what the request asks for: throwing it away would only make the player
    // wait for the next one. (An app-open ad also expires, so its request always loads.)
    if (format != AdFormat::AppOpen && held && held->canShow()) return;
    if (format != AdFormat::AppOpen && !CheckInternetConnection()) {
        // The request turned away here is not queued. When the network returns, the waiting task
        // asks for the interstitial and rewarded ads, whichever format started it.
        startTask(WaitForInternetConnection());
        return;
    }
    if (format == AdFormat::AppOpen) log::info("Requesting App Open ad.");
    // The rewarded interstitial is simply replaced when the new one arrives.
    if (held && format != AdFormat::RewardedInterstitial) {
        // For the interstitial and rewarded formats, an ad that gets this far can no longer be
        // shown, so nothing usable is lost. It is told to release its resources before its object
        // goes.
        held->destroy();
        held.reset();
    }
    // Set before the provider is called and cleared by loaded() or loadFailed(). Each reply has to
    // reach one of the two, or this format would never load again.
    loading_[slot(format)] = true;
    auto post = poster();
    Ref<VeltrixAdManager> self(this);
    ads::adProvider().load(
        format, unit, request(), ads::ScreenOrientation::Portrait,
        [post, self, format](std::unique_ptr<ads::FullScreenAd> ad,
                             std::optional<ads::AdError> error) {
            // The posted function is stored in a std::function, which must be copyable, while a
            // unique_ptr can only be moved; the shared holder bridges the two. If the wrapper is
            // gone by then, the ad is freed along with the holder.
            auto shared = std::make_shared<std::unique_ptr<ads::FullScreenAd>>(std::move(ad));
            std::string message = error ? error->message : std::string();
            post([self, format, shared, message] {
                VeltrixAdManager* m = self.get();
                // The ad itself decides, not the error: a reply with neither an ad nor an error
                // counts as a failure with an empty message.
                if (*shared) {
                    m->loaded(format, std::move(*shared));
                } else {
                    m->loadFailed(format, message);
                }
            });
        });
}

void VeltrixAdManager::loaded(AdFormat format, std::unique_ptr<ads::FullScreenAd> ad) {
    loading_[slot(format)] = false;
    // One success wipes the back-off, so the next failure starts again at 5 seconds and not where
    // the last series ended.
    backoff_[slot(format)] = 0;
    retryAt_[slot(format)] = 0;
    // The callbacks are attached before the ad becomes reachable through its member, so it cannot
    // be shown without them.
    registerNotifications(*ad);
    auto& held = format == AdFormat::Interstitial           ? interstitialAd
                 : format == AdFormat::Rewarded             ? rewardedAd
                 : format == AdFormat::RewardedInterstitial ? rewardedInterstitialAd
                                                            : appOpenAd;
    // Mostly of use to the rewarded interstitial, whose old ad stays available while the new one
    // loads; load() empties the other slots beforehand.
    if (held) held->destroy();
    held = std::move(ad);
    if (format == AdFormat::AppOpen) {
        // The timeout is 4 * 60 * 60 = 14400 seconds: an ad loaded at wall-clock second 1000
        // counts as available until just before 15400.
        appOpenExpireTime = engine().clock().wallClock() + APPOPEN_TIMEOUT;
        log::info("App Open ad loaded. Please background the app and return.");
    }
}

void VeltrixAdManager::loadFailed(AdFormat format, const std::string& message) {
    loading_[slot(format)] = false;
    double& wait = backoff_[slot(format)];
    // The waits run 5, 10, 20, 40, 60, 60 seconds: after 40 the doubled value 80 is cut to the
    // cap. A wait of zero marks the first failure since a success.
    wait = wait <= 0 ? kFirstRetrySeconds : std::min(wait * 2, kMaxRetrySeconds);
    retryAt_[slot(format)] = engine().clock().realTime() + wait;
    if (format == AdFormat::AppOpen) {
        log::info(message.empty() ? std::string("App open ad failed to load.")
                                  : "App open ad failed to load with error: " + message);
    } else {
        log::info(log::line("ads: ", ads::formatName(format), " failed to load",
                            message.empty() ? "" : ": ", message, "; next try in ", wait, " s"));
    }
}

// Only the polling task asks this. A direct RequestAndLoad call ignores the back-off and is held
// back just by the checks in load().
bool VeltrixAdManager::mayRetry(AdFormat format) const {
    return !loading_[slot(format)] && engine().clock().realTime() >= retryAt_[slot(format)];
}

void VeltrixAdManager::RequestAndLoadInterstitialAd() {
    load(AdFormat::Interstitial, testing() ? testInterstitialAdId : androidInterstitialAdId);
}

void VeltrixAdManager::RequestAndLoadRewardedAd() {
    load(AdFormat::Rewarded, testing() ? testRewardAdId : androidRewardAdId);
}

// The test switch covers the interstitial and rewarded units; this format, the app-open ad and the
// banner each use one configured unit in every build.
void VeltrixAdManager::RequestAndLoadRewardedInterstitialAd() {
    load(AdFormat::RewardedInterstitial, rewardedInterstitialAdId);
}

void VeltrixAdManager::RequestAndLoadAppOpenAd() {
    load(AdFormat::AppOpen, appOpenAdId);
}

void VeltrixAdManager::RequestBannerAd() {
    // There is one banner at a time: the old one is taken down before the member is overwritten.
    if (bannerView) bannerView->destroy();
    bannerView = ads::adProvider().createBanner(bannerAdId, ads::BannerPosition::Top);
    auto post = poster();
    Ref<VeltrixAdManager> self(this);
    ads::AdCallbacks cb;
    cb.opened = [post, self] { post([self] { self->OnAdOpeningEvent.invoke(); }); };
    cb.closed = [post, self] { post([self] { self->OnAdClosedEvent.invoke(); }); };
    cb.paid = [post, self](const ads::AdValue& v) {
        post([self, v] { self->paid(AdFormat::Banner, v); });
    };
    // The callbacks are in place before load() below, so even an immediate reply finds its
    // listener.
    bannerView->setCallbacks(
        cb, [post, self] { post([self] { self->OnAdLoadedEvent.invoke(); }); },
        [post, self](const ads::AdError&) {
            post([self] { self->OnAdFailedToLoadEvent.invoke(); });
        });
    bannerView->load(request());
}

bool VeltrixAdManager::InterstitialAdLoadedStatus() const {
    return interstitialAd && interstitialAd->canShow();
}

bool VeltrixAdManager::RewardAdsLoadedStatus() const {
    return rewardedAd && rewardedAd->canShow();
}

bool VeltrixAdManager::RewardedInterstitialLoadedStatus() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->canShow();
}

// A loaded app-open ad can still be too old: it has to be showable and also inside the time limit
// set when it arrived.
bool VeltrixAdManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->canShow() && engine().clock().wallClock() < appOpenExpireTime;
}

void VeltrixAdManager::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->destroy();
    // Emptying the member after destroy() makes the availability check fail and leaves the slot
    // free for the next load.
    appOpenAd.reset();
}

// --- Notifications ------------------------------------------------------------------------------

void VeltrixAdManager::registerNotifications(ads::FullScreenAd& ad) {
    // The format is copied out so the callbacks never have to touch the ad, which may be destroyed
    // before a posted one runs.
    const AdFormat format = ad.format();
    auto post = poster();
    Ref<VeltrixAdManager> self(this);
    ads::AdCallbacks cb;
    cb.opened = [post, self, format] {
        post([self, format] {
            if (format == AdFormat::AppOpen) log::info("App open ad opened.");
            self->OnAdOpeningEvent.invoke();
        });
    };
    cb.closed = [post, self, format] { post([self, format] { self->fullScreenClosed(format); }); };
    cb.paid = [post, self, format](const ads::AdValue& v) {
        post([self, format, v] { self->paid(format, v); });
    };
    cb.failedToShow = [post, self, format](const ads::AdError& e) {
        // The text is copied because the error is only a reference, while the function runs later
        // on the main thread.
        post([self, format, message = e.message] {
            // Without this the format would count as on screen for good, and load() would refuse
            // every later request for it.
            self->showing_[slot(format)] = false;
            if (format == AdFormat::AppOpen)
                log::info("App open ad failed to show with error: " + message);
            else
                log::info(
                    log::line("ads: ", ads::formatName(format), " failed to show: ", message));
            // The show stopped time and sound; they come back at once, and a reward that
            // cannot be watched sends the player to the not-available panel.
            AdResponseHandler* handle = AdResponseHandler::Instance();
            const bool rewarded =
                format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
            // Without a handler in the scene a failed rewarded ad is treated like the others: time
            // and sound return, and no panel is opened from here.
            if (handle && rewarded)
                handle->RewardedAdFailToShowEvent();
            else
                AdResponseHandler::restoreAfterAd();
        });
    };
    if (format == AdFormat::AppOpen) {
        cb.impression = [post, self] {
            post([] { log::info("App open ad recorded an impression."); });
        };
        cb.click = [post, self] { post([] { log::info("App open ad recorded a click."); }); };
    }
    ad.setCallbacks(std::move(cb));
}

void VeltrixAdManager::fullScreenClosed(AdFormat format) {
    // This has to come first: the reload of the rewarded ad further down is refused while the
    // format still counts as on screen.
    showing_[slot(format)] = false;
    // Showing an app-open ad holds neither time nor sound in this class, so there is nothing to
    // restore and no reward to settle.
    if (format == AdFormat::AppOpen) {
        log::info("App open ad closed.");
        OnAdClosedEvent.invoke();
        return;
    }
    if (AdResponseHandler* handle = AdResponseHandler::Instance())
        handle->ResetVoiceAndTime();
    else
        AdResponseHandler::restoreAfterAd();
    if (format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial)
        startTask(GiveRewardTimed());
    // Only the rewarded format reloads directly at its close. The interstitial waits for the
    // polling task, and the rewarded interstitial is requested from GiveRewardTimed.
    if (format == AdFormat::Rewarded) RequestAndLoadRewardedAd();
    OnAdClosedEvent.invoke();
}

void VeltrixAdManager::paid(AdFormat format, const ads::AdValue& value) const {
    // Revenue figures stay out of a release log.
    log::debug(fmt::formatTemplate("{0} (currency: {1}, value: {2}", paidSentence(format),
                                   value.currencyCode, value.valueMicros));
}

// --- Showing ------------------------------------------------------------------------------------

void VeltrixAdManager::ShowInterstitialAd() {
    // Two conditions, and a call that fails either does nothing: an ad must be ready, and the
    // game's own switch must allow interstitials at this moment.
    if (!InterstitialAdLoadedStatus() || !StaticVariables::canSHowInterstitial) return;
    // The game's sound waits while the ad plays; the close (or a failed show) brings it back.
    AdResponseHandler::holdForAd(false);
    // Marked before show(), so a load request made while the ad is up leaves it in place; the
    // close or a failed show clears the mark.
    showing_[slot(AdFormat::Interstitial)] = true;
    interstitialAd->show();
}

void VeltrixAdManager::ShowRewardedAd() {
    if (!rewardedAd) return;
    // Both rewarded formats share this one flag. Clearing it before each show keeps a reward
    // earned on an earlier ad from paying for this one.
    rewardEarned = false;
    showing_[slot(AdFormat::Rewarded)] = true;
    // The flag is atomic and written right where the provider reports the reward, not posted, so
    // it need not wait for a main-thread drain before GiveRewardTimed reads it.
    rewardedAd->show([this](const ads::AdReward&) { rewardEarned = true; });
}

void VeltrixAdManager::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    rewardEarned = false;
    showing_[slot(AdFormat::RewardedInterstitial)] = true;
    rewardedInterstitialAd->show([this](const ads::AdReward&) { rewardEarned = true; });
}

// Without a loaded, unexpired ad this returns quietly, so each return to the app may call it.
void VeltrixAdManager::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    showing_[slot(AdFormat::AppOpen)] = true;
    appOpenAd->show();
}

void VeltrixAdManager::OnAppStateChanged(ads::AppState state) {
    log::info(log::line("App State is ", ads::appStateName(state)));
    // The state may be reported on another thread, so the show is posted. Only coming to the
    // foreground leads to an ad; going to the background is just logged.
    poster()([self = Ref<VeltrixAdManager>(this), state] {
        if (state == ads::AppState::Foreground) self->ShowAppOpenAd();
    });
}

void VeltrixAdManager::OpenAdInspector() {
    const bool opened = ads::adProvider().openInspector();
    log::info(opened ? "Ad inspector opened." : "Ad inspector failed to open.");
}

// --- Panels -------------------------------------------------------------------------------------

void VeltrixAdManager::CloseLoadingAdPanel() {
    adseams::hideNotAvailable();
    CloseAllOutOfPanels();
}

void VeltrixAdManager::CloseAllOutOfPanels() {
    adseams::closeShortagePanels();
}

// --- Tasks --------------------------------------------------------------------------------------

Task VeltrixAdManager::GiveRewardTimed() {
    // The grant waits a frame, so the rest of fullScreenClosed, including the reload and the
    // closed event, has run before the player is paid.
    co_await NextFrame{};
    if (AdsManager* manager = AdsManager::Instance()) {
        // Either way the grant goes: an ad closed early pays nothing, now or with a later ad.
        GameEvent grant = std::exchange(manager->rewardedAdEvent, GameEvent{});
        if (rewardEarned) {
            grant.invoke();
        } else if (manager->skipEvent) {
            // Taken out before it runs for the same reason as the grant, so a skip handler can set
            // up the next offer.
            auto fired = std::move(manager->skipEvent);
            manager->skipEvent.reset();
            fired->invoke();
        }
    }
    // With no rewarded ad ready a frame after the close, the other rewarding format is requested
    // as well.
    if (!RewardAdsLoadedStatus()) RequestAndLoadRewardedInterstitialAd();
}

// Runs for the life of the wrapper and looks every five seconds. A failed format is asked for
// again at the first turn at or after its retryAt_, so the real gap can be somewhat longer than
// the back-off.
Task VeltrixAdManager::RewardAdAndInterstitialAdLoadWithWait() {
    for (;;) {
        co_await WaitForSeconds{5.0f};
        if (!isAdManagerInit) continue;
        if (!RewardAdsLoadedStatus() && mayRetry(AdFormat::Rewarded)) RequestAndLoadRewardedAd();
        if (!InterstitialAdLoadedStatus() && mayRetry(AdFormat::Interstitial))
            RequestAndLoadInterstitialAd();
    }
}

Task VeltrixAdManager::WaitForInternetConnection() {
    // One waiter is enough: each load attempted offline starts this task, and the later ones end
    // here at once.
    if (isInternetCheckingStart) co_return;
    log::info("Internet Waiting Start");
    isInternetCheckingStart = true;
    while (!CheckInternetConnection()) co_await NextFrame{};
    // A network lost after initialisation needs only the missing ads. Before it, InitAdManager()
    // does the whole start and its callback makes the first loads.
    if (isAdManagerInit) {
        if (!InterstitialAdLoadedStatus()) RequestAndLoadInterstitialAd();
        if (!RewardAdsLoadedStatus()) RequestAndLoadRewardedAd();
    } else {
        InitAdManager();
    }
    // Cleared once the requests are out, so the next loss of the network can start a new wait.
    isInternetCheckingStart = false;
}

// The strings are the outside names of the fields and operations, so renaming a member must leave
// them alone. They need not match: "CloseALLOutOffPanels" calls CloseAllOutOfPanels.
void VeltrixAdManager::describe(Fields<VeltrixAdManager>& f) {
    f.field("provider", &VeltrixAdManager::provider)
        .field("androidInterstitialAdId", &VeltrixAdManager::androidInterstitialAdId)
        .field("androidRewardAdId", &VeltrixAdManager::androidRewardAdId)
        .field("testInterstitialAdId", &VeltrixAdManager::testInterstitialAdId)
        .field("testRewardAdId", &VeltrixAdManager::testRewardAdId)
        .field("bannerAdId", &VeltrixAdManager::bannerAdId)
        .field("rewardedInterstitialAdId", &VeltrixAdManager::rewardedInterstitialAdId)
        .field("appOpenAdId", &VeltrixAdManager::appOpenAdId)
        .field("keyword", &VeltrixAdManager::keyword)
        .field("testDeviceIds", &VeltrixAdManager::testDeviceIds)
        .field("isTesing", &VeltrixAdManager::isTesing)
        .field("houseInterstitialCountdown", &VeltrixAdManager::houseInterstitialCountdown)
        .field("houseRewardedSeconds", &VeltrixAdManager::houseRewardedSeconds)
        .field("houseCards", &VeltrixAdManager::houseCards)
        .field("OnAdLoadedEvent", &VeltrixAdManager::OnAdLoadedEvent)
        .field("OnAdFailedToLoadEvent", &VeltrixAdManager::OnAdFailedToLoadEvent)
        .field("OnAdOpeningEvent", &VeltrixAdManager::OnAdOpeningEvent)
        .field("OnAdClosedEvent", &VeltrixAdManager::OnAdClosedEvent)
        .op("InitializeMobileAds", &VeltrixAdManager::InitializeMobileAds)
        .op("InitAdManager", &VeltrixAdManager::InitAdManager)
        .op("RequestAndLoadInterstitialAd", &VeltrixAdManager::RequestAndLoadInterstitialAd)
        .op("RequestAndLoadRewardedAd", &VeltrixAdManager::RequestAndLoadRewardedAd)
        .op("RequestAndLoadRewardedInterstitialAd",
            &VeltrixAdManager::RequestAndLoadRewardedInterstitialAd)
        .op("RequestAndLoadAppOpenAd", &VeltrixAdManager::RequestAndLoadAppOpenAd)
        .op("RequestBannerAd", &VeltrixAdManager::RequestBannerAd)
        .op("DestroyAppOpenAd", &VeltrixAdManager::DestroyAppOpenAd)
        .op("ShowInterstitialAd", &VeltrixAdManager::ShowInterstitialAd)
        .op("ShowRewardedAd", &VeltrixAdManager::ShowRewardedAd)
        .op("ShowRewardedInterstitialAd", &VeltrixAdManager::ShowRewardedInterstitialAd)
        .op("ShowAppOpenAd", &VeltrixAdManager::ShowAppOpenAd)
        .op("OpenAdInspector", &VeltrixAdManager::OpenAdInspector)
        .op("CloseLoadingAdPanel", &VeltrixAdManager::CloseLoadingAdPanel)
        .op("CloseALLOutOffPanels", &VeltrixAdManager::CloseAllOutOfPanels);
}

}  // namespace canopy
