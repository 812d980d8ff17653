/*
 * Turns the words of an "ads" script line into a change of ad behaviour or a one-line report of
 * the ad state. The state and network subcommands work with whichever provider is running, close
 * needs the house provider, and the others need the simulated network, which a dynamic cast
 * checks. Settings are written straight into the simulator's own settings object. The answer goes
 * back as an Outcome with a success flag and a message, and the script runner turns a failure into
 * a script error.
 */
#include "common/ads_command.h"

#include <cstdio>
#include <string>

#include "ads/AdsManager.h"
#include "ads/VeltrixAdManage.h"
#include "common/game_host.h"
#include "core/StaticVariables.h"
#include "platform/ads/house_ad_provider.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device.h"
#include "platform/pauses.h"
#include "platform/world/audio_listener.h"
#include "ui/UIManager.h"

namespace canopy::sim {

namespace {
using ads::AdFormat;

// Shared by adsUsage and the errors below; a new subcommand in adsCommand has to be added here by
// hand.
const char* kUsage =
    "ads state | ads fill always|never|<rate 0..1> | ads latency <seconds> | "
    "ads network on|off | ads next watched|closed|failed | ads plays <seconds> | "
    "ads order earned-first|closed-first | ads close";

// %g drops trailing zeros, so 1.0 prints as "1" and 0.25 as "0.25"; its six significant digits fit
// easily in the buffer.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string formatState(const VeltrixAdManage* w, AdFormat f) {
    if (!w) return "none";
    // Loaded is asked first and wins over showing and loading. A format other than the three named
    // falls to the rewarded interstitial check.
    const bool loaded = f == AdFormat::Interstitial ? w->InterstitialAdLoadedStatus()
                        : f == AdFormat::Rewarded   ? w->RewardAdsLoadedStatus()
                        : f == AdFormat::AppOpen    ? w->IsAppOpenAdAvailable()
                                                    : w->RewardedInterstitialLoadedStatus();
    if (loaded) return "loaded";
    if (w->isShowing(f)) return "showing";
    return w->isLoading(f) ? "loading" : "none";
}

std::string state(GameHost& host) {
    const VeltrixAdManage* w = VeltrixAdManage::Instance();
    const AdsManager* m = AdsManager::Instance();
    const UIManager* ui = UIManager::Instance();
    // The reference is tested before use, and an object under a hidden parent counts as hidden.
    auto shown = [](const Ref<GameObject>& o) { return o.get() && o->activeInHierarchy(); };
    std::string s = "ads provider=" + ads::adProvider().name();
    s += std::string(" network=") + (device().networkReachable ? "on" : "off");
    s += std::string(" init=") + (w && w->isAdManagerInit ? "yes" : "no");
    s += " interstitial=" + formatState(w, AdFormat::Interstitial);
    s += " rewarded=" + formatState(w, AdFormat::Rewarded);
    s += " rewarded-interstitial=" + formatState(w, AdFormat::RewardedInterstitial);
    s += std::string(" gate=") + (StaticVariables::canSHowInterstitial ? "open" : "closed");
    // Without an ads manager both clock fields are left out of the line, so a reader of it must
    // not count on them.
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
    // The counters exist in the simulator only; with another provider the loads and shows fields
    // are absent. Each lists interstitial, rewarded and rewarded interstitial in that order, as in
    // "loads=2/1/0".
    if (auto* sim = dynamic_cast<ads::SimulatedAdNetwork*>(&ads::adProvider())) {
        const auto& st = sim->stats();
        auto at = [](const auto& a, AdFormat f) {
            return std::to_string(a[static_cast<size_t>(f)]);
        };
        s += " loads=" + at(st.loadsRequested, AdFormat::Interstitial) + "/" +
             at(st.loadsRequested, AdFormat::Rewarded) + "/" +
             at(st.loadsRequested, AdFormat::RewardedInterstitial);
        s += " shows=" + at(st.shows, AdFormat::Interstitial) + "/" +
             at(st.shows, AdFormat::Rewarded) + "/" + at(st.shows, AdFormat::RewardedInterstitial);
    }
    // Walks the enum from 0 to Count, so reasons must stay contiguous with Count last. Held
    // reasons are joined with commas, and an empty list prints "none".
    std::string held;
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

Outcome adsCommand(GameHost& host, const ScriptLine& line) {
    const auto& w = line.words;
    // The first word is the command itself, so fewer than two words means no subcommand was given.
    if (w.size() < 2) return {false, std::string("usage: ") + kUsage};
    const std::string& what = w[1];
    // The third field marks the message as a result, which the script runner prints even when it
    // is quiet.
    if (what == "state" && w.size() == 2) return {true, state(host), true};
    if (what == "network" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        // Connectivity belongs to the device, not to a provider, so this comes before the casts.
        device().networkReachable = w[2] == "on";
        return {true, "ads network " + w[2]};
    }
    if (what == "close" && w.size() == 2) {
        auto* house = dynamic_cast<ads::HouseAdProvider*>(&ads::adProvider());
        if (!house) return {false, "ads close: the house provider is not running"};
        if (!house->pressClose()) return {false, "ads close: no close button on screen"};
        return {true, "ads close"};
    }
    // From here on the simulator is required, so without it even an unknown subcommand gets this
    // error and not the usage text.
    auto* sim = dynamic_cast<ads::SimulatedAdNetwork*>(&ads::adProvider());
    if (!sim) return {false, "ads " + what + ": the simulated network is not running"};
    ads::SimulatedAdSettings& s = sim->settings();
    // The subcommands left all take exactly one value, which makes w[2] valid below.
    if (w.size() != 3) return {false, std::string("usage: ") + kUsage};
    const std::string& value = w[2];
    // Stores the number only after it has been parsed and checked, so a refused value leaves the
    // old setting in place. Zero is accepted, "-1" is not, and the exception from stod becomes an
    // ordinary error.
    auto seconds = [&](double& into) -> Outcome {
        try {
            double v = std::stod(value);
            if (v < 0) return {false, "ads " + what + ": seconds must not be negative"};
            into = v;
        } catch (const std::exception&) {
            return {false, "ads " + what + ": not a number: " + value};
        }
        return {true, "ads " + what + " " + value};
    };
    if (what == "fill") {
        if (value == "always") {
            s.fill = ads::FillMode::Always;
        } else if (value == "never") {
            s.fill = ads::FillMode::Never;
        } else {
            // Starting at -1 sends text that does not parse into the same range error as a rate of
            // 1.5.
            double rate = -1;
            try {
                rate = std::stod(value);
            } catch (const std::exception&) {
            }
            if (rate < 0 || rate > 1) return {false, "ads fill: always, never or a rate 0..1"};
            // A rate needs both the mode and the number; always and never leave the stored rate as
            // it was.
            s.fill = ads::FillMode::Rate;
            s.fillRate = static_cast<float>(rate);
        }
        return {true, "ads fill " + value};
    }
    if (what == "latency") return seconds(s.loadSeconds);
    if (what == "plays") return seconds(s.showSeconds);
    if (what == "next") {
        if (value == "watched")
            sim->setNextShowEnding(ads::ShowEnding::Watched);
        else if (value == "closed")
            sim->setNextShowEnding(ads::ShowEnding::ClosedEarly);
        else if (value == "failed")
            sim->setNextShowEnding(ads::ShowEnding::FailedToShow);
        else
            return {false, "ads next: watched, closed or failed"};
        return {true, "ads next " + value};
    }
    if (what == "order") {
        if (value != "earned-first" && value != "closed-first")
            return {false, "ads order: earned-first or closed-first"};
        // Both words were checked above, so false can only mean closed-first.
        s.earnedBeforeClosed = value == "earned-first";
        return {true, "ads order " + value};
    }
    return {false, std::string("usage: ") + kUsage};
}

}  // namespace canopy::sim
