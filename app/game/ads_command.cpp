/*
 * Runs one "ads" script line against the running game: the line's form and values are checked
 * first, then it either reports the ad state or changes something. The report reads the manager
 * singletons, the device, the engine clock and the ad provider. Changes go to the device, the
 * house provider or the simulated network's settings, depending on the word after "ads". The check
 * and the run parse numbers with the same function, so a value that passed converts again without
 * a second test.
 */
#include "game/ads_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/VeltrixAdManager.h"
#include "core/StaticVariables.h"
#include "game/game_host.h"
#include "platform/ads/house_ad_provider.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device.h"
#include "platform/pauses.h"
#include "platform/world/audio_listener.h"
#include "ui/UIManager.h"

namespace canopy::sim {

namespace {
using ads::AdFormat;

// Also the tail of adsCheck's refusals, so a new form has to be added here as well as in adsCheck
// and adsCommand.
const char* kUsage =
    "ads state | ads fill always|never|<rate 0..1> | ads latency <seconds> | "
    "ads network on|off | ads next watched|closed|failed | ads plays <seconds> | "
    "ads order earned-first|closed-first | ads close";

// The whole word as a finite number, no trailing letters.
std::optional<double> numberIn(const std::string& text) {
    // For empty text strtod stops where it began, which is also the end of the text, so the test
    // below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // "5s" stops at the s and is refused. "inf", "nan" and an overflowing "1e999" are consumed
    // whole, so they need the finite test.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Simulated seconds of a load or a show: up to the 1e7 s a wait may last.
constexpr double kMaxSeconds = 1e7;

// Six significant digits without trailing zeros: 1 gives "1" and 0.25 gives "0.25".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One word per format, the first that holds: a loaded ad hides that one is showing, and showing
// hides loading. Without a manager the answer is "none".
std::string formatState(const VeltrixAdManager* w, AdFormat f) {
    if (!w) return "none";
    const bool loaded = f == AdFormat::Interstitial ? w->InterstitialAdLoadedStatus()
                        : f == AdFormat::Rewarded   ? w->RewardAdsLoadedStatus()
                        : f == AdFormat::AppOpen    ? w->IsAppOpenAdAvailable()
                                                    : w->RewardedInterstitialLoadedStatus();
    if (loaded) return "loaded";
    if (w->isShowing(f)) return "showing";
    return w->isLoading(f) ? "loading" : "none";
}

// Builds the line as space-separated key=value fields. The clock fields need an AdsManager and the
// loads and shows fields need the simulated network, so a reader should look for keys, not
// positions.
std::string state(GameHost& host) {
    const VeltrixAdManager* w = VeltrixAdManager::Instance();
    const AdsManager* m = AdsManager::Instance();
    const UIManager* ui = UIManager::Instance();
    // An unset reference counts as hidden, and so does an object whose parent is inactive.
    auto shown = [](const Ref<GameObject>& o) { return o.get() && o->activeInHierarchy(); };
    std::string s = "ads provider=" + ads::adProvider().name();
    s += std::string(" network=") + (device().networkReachable ? "on" : "off");
    s += std::string(" init=") + (w && w->isAdManagerInit ? "yes" : "no");
    s += " interstitial=" + formatState(w, AdFormat::Interstitial);
    s += " rewarded=" + formatState(w, AdFormat::Rewarded);
    s += " rewarded-interstitial=" + formatState(w, AdFormat::RewardedInterstitial);
    s += std::string(" gate=") + (StaticVariables::canSHowInterstitial ? "open" : "closed");
    if (m) {
        s += " clock=" + std::to_string(m->secondsPassed);
        s += " gate-clock=" + std::to_string(m->SecondPassedforNonIntruptive);
    }
    s += " timescale=" + number(host.engine().clock().timeScale());
    s += " volume=" + number(AudioListener::volume);
    s += std::string(" not-available=") +
         (ui && shown(ui->Rv_NotAvailablePanel) ? "shown" : "hidden");
    s +=
        std::string(" connection-error=") + (ui && shown(ui->ConnectionError) ? "shown" : "hidden");
    if (auto* sim = dynamic_cast<ads::SimulatedAdNetwork*>(&ads::adProvider())) {
        const auto& st = sim->stats();
        auto at = [](const auto& a, AdFormat f) {
            return std::to_string(a[static_cast<size_t>(f)]);
        };
        // Counts stand in the order interstitial/rewarded/rewarded-interstitial: 2/1/0 means two
        // interstitial loads, one rewarded and none of the third.
        s += " loads=" + at(st.loadsRequested, AdFormat::Interstitial) + "/" +
             at(st.loadsRequested, AdFormat::Rewarded) + "/" +
             at(st.loadsRequested, AdFormat::RewardedInterstitial);
        s += " shows=" + at(st.shows, AdFormat::Interstitial) + "/" +
             at(st.shows, AdFormat::Rewarded) + "/" + at(st.shows, AdFormat::RewardedInterstitial);
    }
    std::string held;
    // Relies on the reasons being numbered from 0 without gaps, with Count last. Held ones are
    // joined by commas, with no comma before the first.
    for (int r = 0; r < static_cast<int>(PauseReason::Count); ++r)
        if (pauseHeld(static_cast<PauseReason>(r)))
            held += (held.empty() ? "" : ",") +
                    std::string(pauseReasonName(static_cast<PauseReason>(r)));
    s += " paused-by=" + (held.empty() ? std::string("none") : held);
    return s;
}
}  // namespace

const char* adsUsage() {
    return kUsage;
}

// Looks at the words alone, never at the game, so it can run before there is one. Which provider
// is running is left to adsCommand.
std::string adsCheck(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string usage = std::string("usage: ") + kUsage;
    if (w.size() < 2) return usage;
    const std::string& what = w[1];
    if (what == "state" || what == "close") return w.size() == 2 ? "" : usage;
    // From here on w[2] exists; "state" and "close" have already returned because they take no
    // value.
    if (w.size() != 3) return usage;
    const std::string& value = w[2];
    if (what == "network") return value == "on" || value == "off" ? "" : usage;
    if (what == "fill") {
        if (value == "always" || value == "never") return "";
        auto rate = numberIn(value);
        // Both ends are allowed, so 0 and 1 pass while 1.5 is refused.
        return rate && *rate >= 0 && *rate <= 1 ? "" : "ads fill: always, never or a rate 0..1";
    }
    if (what == "latency" || what == "plays") {
        auto v = numberIn(value);
        if (!v) return "ads " + what + ": not a number: " + value;
        if (*v < 0) return "ads " + what + ": seconds must not be negative";
        return *v <= kMaxSeconds ? "" : "ads " + what + ": at most 1e7 seconds";
    }
    if (what == "next")
        return value == "watched" || value == "closed" || value == "failed"
                   ? ""
                   : "ads next: watched, closed or failed";
    if (what == "order")
        return value == "earned-first" || value == "closed-first"
                   ? ""
                   : "ads order: earned-first or closed-first";
    return usage;
}

Outcome adsCommand(GameHost& host, const ScriptLine& line) {
    // Everything below depends on this: w[1] and, where used, w[2] exist, and numberIn can be
    // dereferenced unchecked.
    if (std::string why = adsCheck(line); !why.empty()) return {false, why};
    const auto& w = line.words;
    const std::string& what = w[1];
    if (what == "state") return {true, state(host), true};
    // Handled before any provider is looked up, since the switch belongs to the device and works
    // with either provider.
    if (what == "network") {
        device().networkReachable = w[2] == "on";
        return {true, "ads network " + w[2]};
    }
    if (what == "close") {
        auto* house = dynamic_cast<ads::HouseAdProvider*>(&ads::adProvider());
        if (!house) return {false, "ads close: the house provider is not running"};
        if (!house->pressClose()) return {false, "ads close: no close button on screen"};
        return {true, "ads close"};
    }
    // The remaining forms change simulated settings, so under the house provider they fail here
    // with nothing altered.
    auto* sim = dynamic_cast<ads::SimulatedAdNetwork*>(&ads::adProvider());
    if (!sim) return {false, "ads " + what + ": the simulated network is not running"};
    ads::SimulatedAdSettings& s = sim->settings();
    const std::string& value = w[2];
    if (what == "fill") {
        if (value == "always") {
            s.fill = ads::FillMode::Always;
        } else if (value == "never") {
            s.fill = ads::FillMode::Never;
        } else {
            // The rate is stored only together with this mode; "always" and "never" leave the
            // earlier rate in place.
            s.fill = ads::FillMode::Rate;
            s.fillRate = static_cast<float>(*numberIn(value));
        }
    } else if (what == "latency") {
        s.loadSeconds = *numberIn(value);
    } else if (what == "plays") {
        s.showSeconds = *numberIn(value);
    } else if (what == "next") {
        // The last branch needs no test of its own: adsCheck lets through only "watched", "closed"
        // and "failed".
        sim->setNextShowEnding(value == "watched"  ? ads::ShowEnding::Watched
                               : value == "closed" ? ads::ShowEnding::ClosedEarly
                                                   : ads::ShowEnding::FailedToShow);
    } else if (what == "order") {
        s.earnedBeforeClosed = value == "earned-first";
    }
    return {true, "ads " + what + " " + value};
}

}  // namespace canopy::sim
