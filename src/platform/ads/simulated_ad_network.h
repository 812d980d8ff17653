#pragma once
// An ad network that runs inside the game, for the headless driver and the tests: deterministic
// from its seed, with settings for fill, load latency, initialisation time and how the next show
// ends. Everything happens on the main thread in frame(); loads, shows and their notifications
// are timed on real seconds, so they go on while the game's time is stopped.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_provider.h"

namespace canopy::ads {

enum class FillMode { Always, Never, Rate };
enum class ShowEnding { Watched, ClosedEarly, FailedToShow };
const char* showEndingName(ShowEnding ending);

struct SimulatedAdSettings {
    FillMode fill = FillMode::Always;
    float fillRate = 1.0f;  // chance of an ad per load with FillMode::Rate
    double loadSeconds = 0.5;
    double initSeconds = 0.2;
    // How long a shown ad plays before it closes (real seconds).
    double showSeconds = 1.0;
    // How every show ends unless the next one is set otherwise.
    ShowEnding ending = ShowEnding::Watched;
    // The earned-reward notification comes before the closed one (else after it).
    bool earnedBeforeClosed = true;
};

class SimulatedAdNetwork final : public AdProvider {
  public:
    explicit SimulatedAdNetwork(std::uint64_t seed = 1, SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;

    std::string name() const override { return "simulated"; }
    bool needsNetwork() const override { return true; }
    void setRequestConfiguration(const RequestConfiguration& config) override;
    void initialize(std::function<void()> onComplete) override;
    void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              ScreenOrientation orientation, LoadCallback onLoaded) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId,
                                             BannerPosition position) override;
    bool openInspector() override { return true; }
    void frame(double realSeconds) override;

    SimulatedAdSettings& settings();
    // The next show only ends this way; later ones follow settings().ending again.
    void setNextShowEnding(ShowEnding ending);

    // What the game asked for so far.
    struct Stats {
        int initializeCalls = 0;
        std::array<int, 5> loadsRequested{};
        std::array<int, 5> loadsInFlight{};
        std::array<int, 5> shows{};
        std::vector<std::string> lastUnitIds = std::vector<std::string>(5);
        std::vector<std::string> lastKeywords;
        RequestConfiguration configuration;
    };
    const Stats& stats() const;

  private:
    struct Core;
    class SimAd;
    class SimBanner;
    std::shared_ptr<Core> core_;
};

}  // namespace canopy::ads
