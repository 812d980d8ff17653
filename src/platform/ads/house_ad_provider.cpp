#include "platform/ads/house_ad_provider.h"

namespace canopy::ads {

struct HouseAdProvider::Core {
    HouseAdSettings settings;
    double now = 0;
    std::vector<std::function<void()>> pending;
};

class HouseAdProvider::HouseAd final : public FullScreenAd {
  public:
    HouseAd(AdFormat format, std::weak_ptr<Core> core) : format_(format), core_(std::move(core)) {}
    AdFormat format() const override { return format_; }
    bool canShow() const override { return alive_ && !shown_; }
    void setCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void show(std::function<void(const AdReward&)> onEarned) override {
        shown_ = true;
        if (callbacks_.opened) callbacks_.opened();
        if (onEarned) onEarned({"reward", 1});
        if (callbacks_.closed) callbacks_.closed();
    }
    void destroy() override { alive_ = false; }

  private:
    AdFormat format_;
    std::weak_ptr<Core> core_;
    AdCallbacks callbacks_;
    bool alive_ = true, shown_ = false;
};

HouseAdProvider::HouseAdProvider(HouseAdSettings settings) : core_(std::make_shared<Core>()) {
    core_->settings = std::move(settings);
}
HouseAdProvider::~HouseAdProvider() = default;
HouseAdSettings& HouseAdProvider::settings() {
    return core_->settings;
}
void HouseAdProvider::initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void HouseAdProvider::load(AdFormat format, const std::string&, const AdRequest&, ScreenOrientation,
                           LoadCallback onLoaded) {
    onLoaded(std::make_unique<HouseAd>(format, core_), std::nullopt);
}
std::unique_ptr<BannerView> HouseAdProvider::createBanner(const std::string&, BannerPosition) {
    return nullptr;
}
void HouseAdProvider::frame(double realSeconds) {
    core_->now = realSeconds;
}
bool HouseAdProvider::pressClose() {
    return false;
}
bool HouseAdProvider::showing() const {
    return false;
}

}  // namespace canopy::ads
