#pragma once
// The advertising network as the game sees it: initialise, request configuration, load each
// full-screen format by ad-unit identifier, ask a loaded ad whether it can be shown, show it, and
// hear what happened (opened, closed, earned reward, failed to show, impression, click, paid).
// Providers may call every notification from any thread; callers hand the work to the main
// thread themselves (mainThread().post). A provider never calls a notification of an ad after
// that ad was destroyed, nor any notification once the provider itself is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canopy::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* formatName(AdFormat format);

enum class ScreenOrientation { Portrait, Landscape };
enum class BannerPosition { Top, Bottom };

struct AdError {
    int code = 0;
    std::string message;
};

// What a request carries: the one targeting keyword the game sets, nothing else.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct RequestConfiguration {
    std::optional<bool> childDirected;  // unset: not specified
    std::vector<std::string> testDeviceIds;
};

// Revenue of one paid notification: currency code and value in micro units.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// Notifications of a shown full-screen ad or a banner. Any thread.
struct AdCallbacks {
    std::function<void()> opened, closed, impression, click;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdValue&)> paid;
};

class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    // False once shown: an ad is shown at most once.
    virtual bool canShow() const = 0;
    virtual void setCallbacks(AdCallbacks callbacks) = 0;
    // Rewarded formats call onEarned when the player has earned the reward (any thread).
    virtual void show(std::function<void(const AdReward&)> onEarned = {}) = 0;
    // No notification of this ad follows.
    virtual void destroy() = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    // loaded and failedToLoad join the ad callbacks of a banner.
    virtual void setCallbacks(AdCallbacks callbacks, std::function<void()> loaded,
                              std::function<void(const AdError&)> failedToLoad) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void destroy() = 0;
};

// The ad, or the reason there is none (an empty ad without an error is an empty reply).
using LoadCallback = std::function<void(std::unique_ptr<FullScreenAd>, std::optional<AdError>)>;

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual std::string name() const = 0;
    // Whether ads need the device's network; an offline provider never waits for it.
    virtual bool needsNetwork() const = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& config) = 0;
    // onComplete runs once initialisation finished (any thread).
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                      ScreenOrientation orientation, LoadCallback onLoaded) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId,
                                                     BannerPosition position) = 0;
    // The diagnostic inspector; false when it cannot open.
    virtual bool openInspector() { return false; }
    // A full-screen ad this provider draws over the game is on screen.
    virtual bool fullScreenAdShowing() const { return false; }
    // The player's back key (Esc) over that ad: closes it as its close button would once that
    // button is up, never giving up a reward still being watched; false when the ad stays.
    virtual bool backOverFullScreenAd() { return false; }
    // Main thread, once per frame with the real seconds since start. Providers that work on the
    // main thread (the simulated network, the house ads) advance here; an SDK with its own
    // threads has nothing to do.
    virtual void frame(double /*realSeconds*/) {}
};

// The game's provider. Until one is set, a simulated network with no fill.
AdProvider& adProvider();
// Replaces it (nullptr: back to the default). Main thread, with no ad of the old one held.
void setAdProvider(std::unique_ptr<AdProvider> provider);

// The application came to the foreground or went to the background (window focus and minimise
// on desktop). Listeners run on the calling thread; the front end calls from the main thread.
enum class AppState { Foreground, Background };
const char* appStateName(AppState state);
int addAppStateListener(std::function<void(AppState)> listener);
void removeAppStateListener(int id);
void notifyAppStateChanged(AppState state);

}  // namespace canopy::ads
