#pragma once
// What the in-game providers' ads share: a format, notifications, shown at most once, and a
// life flag that the notifications still on their way check.
#include <memory>
#include <utility>

#include "platform/ads/ad_provider.h"

namespace canopy::ads {

class OneShotAd : public FullScreenAd {
  public:
    explicit OneShotAd(AdFormat format) : format_(format) {}
    ~OneShotAd() override { destroy(); }
    AdFormat format() const override { return format_; }
    bool canShow() const override { return *alive_ && !shown_; }
    void setCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void destroy() override { *alive_ = false; }

  protected:
    AdFormat format_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AdCallbacks callbacks_;
    bool shown_ = false;
};

}  // namespace canopy::ads
