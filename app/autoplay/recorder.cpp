/*
 * Samples a running game from a per-frame hook and turns what it sees into CSV rows, one per
 * minute of life frames. The hook does its set-up on the first frame after the host has started,
 * then looks at the scene, the ads and the customers at fixed frame intervals, adding to counters
 * that a row later prints. Time per activity starts again after each row, while the counts of
 * customers, ads and shortages run on for the whole life. Those counts, the last minute written
 * and the unfinished minute's times go through a state file, so that the next session carries on
 * from them. The header and the rows are built by separate code and must list their columns in the
 * same order.
 */
#include "autoplay/recorder.h"

#include <cmath>
#include <cstdio>

#include "ads/VeltrixAdManager.h"
#include "autoplay/autoplay.h"
#include "autoplay/rewritten_file.h"
#include "core/StoredKeys.h"
#include "game/game_host.h"
#include "growroom/ShelfPot.h"
#include "platform/ads/ad_provider.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/world/first_person_controller.h"
#include "shop/Customer.h"

namespace canopy::autoplay {
namespace {

constexpr int kGameplayScene = 2;
constexpr std::int64_t kFramesPerMinute = 60 * 60;
// The scene is looked at every few frames; each look stands for the frames since the last.
constexpr std::int64_t kLookFrames = 6;
// Customers are compared with the previous look, so a state that comes and goes within 30 frames
// is not seen.
constexpr std::int64_t kCustomerFrames = 30;
constexpr std::int64_t kStateFrames = 600;

// Indexed by Activity, so the order must match the enum. The names are both column titles and the
// keys of the saved partial minute: after a rename the old seconds are not found and read as 0.
const char* const kActivityNames[] = {"walking", "tending", "serving", "panels",
                                      "ads",     "waiting", "menu"};
// The panels that say a purchase or an action could not be paid for, by the row's name.
const std::pair<const char*, const char*> kShortages[] = {{"cash", "Canvas/OutOfCash"},
                                                          {"energy", "Canvas/OutOfEnergy"},
                                                          {"gold", "Canvas/OutofGold"},
                                                          {"pots", "Canvas/NotEnoughPots"}};
const char* const kServingPanels[] = {"Canvas/ShopPanels/OfferPanel", "Canvas/ShopPanels/Accepted",
                                      "Canvas/ShopPanels/Rejected"};
// The four shortage panels are here as well, so the time spent in front of one counts as Panels
// while its appearance is counted separately.
const char* const kPanels[] = {
    "Canvas/StorePanel",      "Canvas/ShopPanel",      "Canvas/PotUI",
    "Canvas/SeadUI",          "Canvas/LevelUpPanel",   "Canvas/NewShelfPanel",
    "Canvas/PausePanel",      "Canvas/OutOfCash",      "Canvas/OutOfEnergy",
    "Canvas/OutofGold",       "Canvas/NotEnoughPots",  "Canvas/TutorialComplete",
    "Canvas/ConnectionError", "Canvas/RvNotAvailable", "Canvas/LoadingAd"};

// Always prints the given number of decimals: fixed(0.5, 4) gives "0.5000".
std::string fixed(double v, int digits) {
    char t[48];
    std::snprintf(t, sizeof t, "%.*f", digits, v);
    return t;
}

bool anyShowing(const VeltrixAdManager& w, std::initializer_list<ads::AdFormat> formats) {
    for (auto f : formats)
        if (w.isShowing(f)) return true;
    return false;
}

}  // namespace

// The epoch comes from a newly made Clock, not the host's, so the day column measures from the
// clock's initial time however far the host's has moved on. The file is not opened until begin().
Recorder::Recorder(GameHost& host, std::filesystem::path file)
    : host_(host), file_(std::move(file)), wallEpoch_(Clock{}.wallClock()) {}

void Recorder::begin() {
    begun_ = true;
    loadState();
    // The strains must be known before the header is written, as they decide how many columns it
    // has.
    readStrains();
    std::error_code ec;
    // Tested before the open below, because opening for append creates a missing file. A file that
    // already has content gets no second header.
    const bool fresh =
        !std::filesystem::exists(file_, ec) || std::filesystem::file_size(file_, ec) == 0;
    out_.open(file_, std::ios::app);
    if (fresh) {
        out_ << "minute,day,session,level,level_grams,level_served,cash,gold,energy,rp";
        for (const auto& s : strainNames_) out_ << ",grams_" << s;
        for (std::size_t i = 0; i < strainKeys_.size(); ++i) out_ << ",seeds_" << i;
        out_ << ",pots,water,pots_placed,plants_growing,plants_ripe,served,lost,ads_rewarded,ads_"
                "interstitial";
        for (const auto& [name, path] : kShortages) out_ << ",short_" << name;
        for (const char* a : kActivityNames) out_ << ",t_" << a;
        out_ << "\n";
    }
}

Recorder::~Recorder() {
    finish();
}

void Recorder::readStrains() {
    // The strain catalogue's stock keys, as the content sets them.
    auto text = files::read(host_.contentDir() / "templates/Scene/GameManager.json");
    // With no readable catalogue the strain lists stay empty, and header and rows both leave out
    // the strain and seed columns.
    auto doc = text ? parseJson(*text) : std::nullopt;
    if (!doc || !(*doc)["components"].is_array()) return;
    for (const auto& c : (*doc)["components"]) {
        if (!c.is_object() || c.value("type", std::string()) != "GameManager1" ||
            !c["BMItems1"].is_array())
            continue;
        for (const auto& item : c["BMItems1"]) {
            const std::string key = item.value("MyPrefName", std::string());
            // Keys are kept in catalogue order, since an entry's index is also the number used for
            // its seed column and its seed key in the store.
            strainKeys_.push_back(key);
            std::string name;
            // Only letters and digits are kept, so a name cannot hold a comma that would split the
            // column: "a-b c" becomes "abc". If nothing is left, the index stands in, "strain0"
            // for the first entry.
            for (char ch : key)
                if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
            strainNames_.push_back(name.empty() ? "strain" + std::to_string(strainKeys_.size() - 1)
                                                : name);
        }
    }
}

void Recorder::loadState() {
    const auto root = host_.dataFolder().root();
    if (auto text = files::read(root / kLifeFile))
        if (auto doc = parseJson(*text); doc && doc->is_object()) {
            lifeFramesBefore_ = doc->value("frames", std::int64_t(0));
            session_ = doc->value("sessions", 0);
        }
    // Counted up even when no life file was read, so the first session is 1.
    ++session_;
    if (auto text = files::read(root / kRecordState))
        if (auto doc = parseJson(*text); doc && doc->is_object()) {
            lastMinute_ = doc->value("lastMinute", std::int64_t(-1));
            served_ = doc->value("served", std::int64_t(0));
            lost_ = doc->value("lost", std::int64_t(0));
            rewarded_ = doc->value("rewarded", std::int64_t(0));
            interstitials_ = doc->value("interstitials", std::int64_t(0));
            if ((*doc)["shortages"].is_object())
                for (auto& [k, v] : (*doc)["shortages"].items())
                    if (v.is_number()) shortages_[k] = v.get<std::int64_t>();
            if ((*doc)["partial"].is_object())
                for (int a = 0; a < ActivityCount; ++a)
                    seconds_[a] = (*doc)["partial"].value(kActivityNames[a], 0.0);
        }
}

void Recorder::writeState() {
    Json doc = Json::object();
    doc["lastMinute"] = lastMinute_;
    doc["served"] = served_;
    doc["lost"] = lost_;
    doc["rewarded"] = rewarded_;
    doc["interstitials"] = interstitials_;
    Json s = Json::object();
    for (const auto& [k, v] : shortages_) s[k] = v;
    doc["shortages"] = s;
    // The play time of the minute not yet written, for the row that ends it next session.
    Json t = Json::object();
    for (int a = 0; a < ActivityCount; ++a) t[kActivityNames[a]] = seconds_[a];
    doc["partial"] = t;
    // Not synced, even at the end: it only has to outlive a killed process, not a lost machine,
    // and it is written every few seconds.
    if (!state_) state_ = std::make_unique<RewrittenFile>(host_.dataFolder().root() / kRecordState);
    state_->rewrite(doc.dump());
}

void Recorder::finish() {
    // Before begin() the saved counts have not been loaded, and writing now would replace them
    // with zeros.
    if (!begun_) return;
    out_.flush();
    writeState();
}

std::function<bool()> Recorder::frameHook(std::function<bool()> next) {
    // The hook captures this recorder, so the recorder must outlive it. The inner hook's answer is
    // passed on unchanged, and an empty inner hook counts as true.
    return [this, next = std::move(next)] {
        const bool holds = next ? next() : true;
        if (!host_.started()) return holds;
        if (!begun_) begin();
        afterFrame();
        return holds;
    };
}

bool Recorder::shown(const char* path) const {
    GameObject* o = host_.engine().find(path);
    return o && o->activeInHierarchy() && !o->isDestroying();
}

void Recorder::afterFrame() {
    const auto frame = static_cast<std::int64_t>(host_.engine().clock().frameCount());
    // The whole gap since the last look is passed on, not a fixed six frames, so no frame is
    // dropped. This runs before the row below so that the row includes this look; frames since the
    // last look, when a row falls between two, go to the next row.
    if (frame - classifiedUpTo_ >= kLookFrames) classify(frame - classifiedUpTo_);
    if (frame % kCustomerFrames == 0) watchCustomers();
    // Often enough that a session killed from within loses little.
    if (frame % kStateFrames == 0) writeState();
    // Minutes run across sessions: with 5000 frames played before, frame 2200 of this session is
    // life frame 7200 and ends minute 2.
    const std::int64_t lifeFrame = lifeFramesBefore_ + frame;
    if (lifeFrame % kFramesPerMinute == 0) {
        const std::int64_t minute = lifeFrame / kFramesPerMinute;
        // A session after a kill may replay frames of a minute already written.
        if (minute > lastMinute_) writeRow(minute);
    }
}

void Recorder::classify(std::int64_t frames) {
    classifiedUpTo_ += frames;
    const double seconds = double(frames) * GameHost::kHeadlessDelta;
    Engine& engine = host_.engine();
    const VeltrixAdManager* w = VeltrixAdManager::Instance();
    // Ads the player watched: each show counted once, when it starts.
    const bool rewarded =
        w && anyShowing(*w, {ads::AdFormat::Rewarded, ads::AdFormat::RewardedInterstitial});
    const bool interstitial =
        w && anyShowing(*w, {ads::AdFormat::Interstitial, ads::AdFormat::AppOpen});
    // Counts only the change from not showing to showing, so an ad that stays up over many looks
    // is one ad.
    if (rewarded && !rewardedShowing_) ++rewarded_;
    if (interstitial && !interstitialShowing_) ++interstitials_;
    rewardedShowing_ = rewarded;
    interstitialShowing_ = interstitial;

    Activity a = Waiting;
    const bool gameplay = engine.activeSceneIndex() == kGameplayScene;
    // An ad takes the time whatever scene is behind it. The shortage flags and the last position
    // are left alone meanwhile, so a shortage panel still open after the ad is not counted again.
    if (rewarded || interstitial) {
        a = Ads;
    } else if (!gameplay) {
        a = Menu;
    } else {
        for (const auto& [name, path] : kShortages) {
            const bool now = shown(path);
            if (now && !shortShown_[name]) ++shortages_[name];
            shortShown_[name] = now;
        }
        bool serving = false, panel = false;
        for (const char* p : kServingPanels) serving = serving || shown(p);
        for (const char* p : kPanels) panel = panel || (!serving && shown(p));
        GameObject* body = engine.find("Player");
        const Vec3 at = body ? body->transform().position() : Vec3(0);
        // Distance on the floor since the last look; height is ignored. Without an earlier
        // position, as on the first look, the player counts as not moved.
        const bool moved = havePosition_ && std::hypot(at.x - lastX_, at.z - lastZ_) > 0.01f;
        lastX_ = at.x, lastZ_ = at.z, havePosition_ = body != nullptr;
        auto* fps = engine.findObjectOfType<FirstPersonController>(true);
        const bool controlled = fps && fps->isActiveAndEnabled() && !fps->movementLocked;
        // The first match wins: an offer on screen is Serving even if the player also moved. A
        // player who stands still with the controls locked or off is Tending, and one who could
        // move but does not stays Waiting.
        if (serving)
            a = Serving;
        else if (panel)
            a = Panels;
        else if (moved)
            a = Walking;
        else if (!controlled)
            a = Tending;
    }
    seconds_[a] += seconds;
}

void Recorder::watchCustomers() {
    Engine& engine = host_.engine();
    if (engine.activeSceneIndex() != kGameplayScene) {
        // The pointers belong to customers of the scene that was left, so none may be matched with
        // a customer of the next one.
        customerStates_.clear();
        return;
    }
    // Customers leaving the shop, each counted once when it turns to walk out; those who leave
    // without a sale are lost.
    std::map<const Customer*, int> now;
    std::int64_t left = 0;
    for (Customer* c : engine.findObjectsOfType<Customer>()) {
        if (c->gameObject().isDestroying()) continue;
        const int state = int(c->customerCurrentState);
        auto it = customerStates_.find(c);
        // An earlier look must have seen the customer in another state, so one first met already
        // walking out is not counted.
        if (state == int(customerState::walkOut) && it != customerStates_.end() &&
            it->second != state)
            ++left;
        now[c] = state;
    }
    // Replacing the map drops customers who are gone. Their pointers serve only as keys and are
    // not followed later.
    customerStates_ = std::move(now);
    const int served = kvStore().getInt(keys::totalCustomerServed);
    // The counter restarts at each level-up; a fall is that, not customers un-served.
    std::int64_t sold = 0;
    // The first look has no earlier value (-1) and only sets the base. If the counter goes from 5
    // to 7 while three customers turn to leave, two are sold to and one is lost.
    if (lastServedKey_ >= 0 && served > lastServedKey_) sold = served - lastServedKey_;
    lastServedKey_ = served;
    served_ += sold;
    lost_ += std::max<std::int64_t>(0, left - sold);
}

void Recorder::writeRow(std::int64_t minute) {
    // Brings the served and lost counts up to this frame. A second look in the same frame adds
    // nothing, as the states and the counter were just stored.
    watchCustomers();
    lastMinute_ = minute;
    std::map<std::string, double> kv;
    for (const auto& e : kvStore().all()) kv[e.key] = e.isFloat ? double(e.f) : double(e.i);
    // A key the store does not hold prints as 0, so the row keeps its full number of columns.
    auto value = [&](std::string_view key) {
        auto it = kv.find(std::string(key));
        return it == kv.end() ? 0.0 : it->second;
    };
    const double day = (host_.engine().clock().wallClock() - wallEpoch_) / 86400;
    // The level, and the grams harvested and customers served towards its quotas.
    out_ << minute << "," << fixed(day, 4) << "," << session_ << "," << value(keys::currentLevel)
         << "," << value(keys::totalWeedExtract) << "," << value(keys::totalCustomerServed) << ","
         << value(keys::TotalCoins) << "," << value(keys::TotalGold) << ","
         << value(keys::TotalEnergy) << "," << value(keys::PlayerRP);
    for (const auto& k : strainKeys_) out_ << "," << fixed(value(k), 1);
    for (std::size_t i = 0; i < strainKeys_.size(); ++i)
        out_ << "," << value(keyWithNumber(keys::TotalSeadsPrefix, int(i)));
    // Sums over every key with the prefix, so all kinds of pot and of bottle share one figure
    // each.
    double pots = 0, water = 0;
    for (const auto& [k, v] : kv) {
        if (k.rfind(keys::TotalPotPrefix, 0) == 0) pots += v;
        if (k.rfind(keys::BottlePrefix, 0) == 0) water += v;
    }
    // Outside the gameplay scene these three stay 0. An empty pot counts only as placed, so placed
    // can exceed growing plus ripe.
    int placed = 0, growing = 0, ripe = 0;
    if (host_.engine().activeSceneIndex() == kGameplayScene)
        for (ShelfPot* pot : host_.engine().findObjectsOfType<ShelfPot>()) {
            if (pot->gameObject().isDestroying()) continue;
            ++placed;
            if (pot->ActionCount == ShelfPot::Empty) continue;
            if (pot->isPlantFullGrow())
                ++ripe;
            else
                ++growing;
        }
    out_ << "," << pots << "," << fixed(water, 2) << "," << placed << "," << growing << "," << ripe
         << "," << served_ << "," << lost_ << "," << rewarded_ << "," << interstitials_;
    for (const auto& [name, path] : kShortages) out_ << "," << shortages_[name];
    for (double& s : seconds_) {
        out_ << "," << fixed(s, 1);
        // Cleared before writeState() below, so the saved partial minute starts from zero and
        // these seconds are not carried into the next row as well.
        s = 0;
    }
    out_ << "\n";
    out_.flush();
    // Saved after the row is flushed: the other way round, a kill in between could mark a minute
    // as written whose row never reached the file.
    writeState();
}

}  // namespace canopy::autoplay
