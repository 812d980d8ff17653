#include "autoplay/referee.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

#include "ads/VeltrixAdManager.h"
#include "autoplay/rewritten_file.h"
#include "core/StoredKeys.h"
#include "game/game_host.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "platform/ads/ad_provider.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/world/audio_listener.h"
#include "ui/UIManager.h"

namespace canopy::autoplay {
namespace {

constexpr int kGameplayScene = 2;
constexpr std::int64_t kFramesPerSecond = 60;
// Frames after the gameplay scene's load by which the room has been rebuilt from its files.
constexpr int kRestoredAfterFrames = 3;
// A sown, watered pot must drink or grow within this many frames of running time.
constexpr std::int64_t kGrowthFrames = 4 * kFramesPerSecond;
// How long after its cause a purchase, an income or a grant may still show in the store.
constexpr std::int64_t kWindowFrames = 3 * kFramesPerSecond;
// Balances beyond this are taken for a wrapped or runaway number.
constexpr double kBalanceCeiling = 2.0e9;

const std::vector<std::string> kBalances{"TotalCoins", "TotalGold", "TotalEnergy", "PlayerRP"};

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Keys whose rise is something bought (stock, upgrades, doors, accessories).
bool isStock(const std::string& key) {
    for (std::string_view p :
         {keys::TotalPotPrefix, keys::TotalSeadsPrefix, keys::TotalNiutrientsPrefix,
          keys::BottlePrefix, keys::AccessoryItemPrefix, keys::GrowItemPrefix, keys::ShopItemPrefix,
          keys::ShopDoor, keys::TotalEnergy})
        if (startsWith(key, p)) return true;
    return false;
}

// The number after a prefix ("TotalPot3" -> 3), or -1.
int suffixNumber(const std::string& key, std::string_view prefix) {
    if (!startsWith(key, prefix) || key.size() == prefix.size()) return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

double valueOf(const std::map<std::string, double>& kv, const std::string& key) {
    auto it = kv.find(key);
    return it == kv.end() ? 0 : it->second;
}

std::map<std::string, double> storeValues() {
    std::map<std::string, double> kv;
    for (const auto& e : kvStore().all())
        kv.emplace_hint(kv.end(), e.key, e.isFloat ? double(e.f) : double(e.i));
    return kv;
}

void addLedger(LifeState& s) {
    if (!s.stored) s.stored = std::make_shared<const StoredValues>(std::map<std::string, double>{});
    s.pots = s.stored->pots;
    s.seeds = s.stored->seeds;
    // A place counts its pot once: a pot kept for another growing session is replaced by a
    // fresh one while the cut plant's is still leaving. A seed is used once its plant is cut.
    std::set<std::pair<int, int>> placed;
    for (const auto& p : s.room) {
        if (placed.insert({p.shelf, p.place}).second) ++s.pots[p.potType];
        if (p.seed >= 0 && !p.harvesting) ++s.seeds[p.seed];
    }
}

std::string num(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%g", v);
    return t;
}

std::string ledgerText(const std::map<int, int>& m) {
    std::string s;
    for (auto [k, v] : m) s += (s.empty() ? "" : ",") + std::to_string(k) + ":" + std::to_string(v);
    return "{" + s + "}";
}

// The pots of the shelf files in the data folder, as the next start will restore them.
std::vector<PotView> filedRoom(const std::filesystem::path& data) {
    std::vector<PotView> room;
    for (int shelf = 0; shelf < storedFiles::ShelfFileCount; ++shelf) {
        auto text = files::read(data / keyWithNumber(storedFiles::PotNumberPrefix, shelf));
        if (!text) continue;
        auto doc = parseJson(*text);
        if (!doc || !(*doc)["Items"].is_array()) continue;
        for (const auto& item : (*doc)["Items"]) {
            if (!item["ShelfPotData"].is_array()) continue;
            for (const auto& pot : item["ShelfPotData"]) {
                PotView p;
                p.shelf = item["ShelfID"].is_number() ? item["ShelfID"].get<int>() : shelf;
                p.place = pot.value("PositionNumber", -1);
                p.potType = pot.value("PotType", -1);
                p.seed = pot.value("SeedType", -1);
                p.water = pot.value("sliderValue", 0.0);
                room.push_back(p);
            }
        }
    }
    return room;
}

}  // namespace

StoredValues::StoredValues(std::map<std::string, double> values) : kv(std::move(values)) {
    for (const auto& [key, v] : kv) {
        if (int k = suffixNumber(key, keys::TotalPotPrefix); k >= 0) pots[k] += int(v);
        if (int k = suffixNumber(key, keys::TotalSeadsPrefix); k >= 0) seeds[k] += int(v);
        if (isStock(key)) ++stockKeys;
    }
}

const std::map<std::string, double>& LifeState::kv() const {
    static const std::map<std::string, double> none;
    return stored ? stored->kv : none;
}

std::string PotView::key() const {
    return "shelf " + std::to_string(shelf) + " place " + std::to_string(place);
}

namespace {
// Counts the scenes unloaded, so the referee knows a reload of the scene it is in.
class SceneUnloads : public EngineSystem {
  public:
    explicit SceneUnloads(std::shared_ptr<int> count) : count_(std::move(count)) {}
    void sceneUnloading(Engine&) override { ++*count_; }

  private:
    std::shared_ptr<int> count_;
};
}  // namespace

Referee::Referee(GameHost& host, std::ostream& out)
    : host_(host), out_(out), unloads_(std::make_shared<int>(0)) {}

Referee::~Referee() = default;

void Referee::watchScenes() {
    host_.engine().addSystem<SceneUnloads>(unloads_);
}

std::shared_ptr<const StoredValues> Referee::storedNow() {
    // The store's revision moves with every change of a value (and differs between stores): a
    // frame that changed nothing costs no read.
    const std::uint64_t revision = kvStore().revision();
    if (!stored_ || revision != storedRevision_) {
        stored_ = std::make_shared<const StoredValues>(storeValues());
        storedRevision_ = revision;
    }
    return stored_;
}

void Referee::heldAgain(std::string_view name, std::int64_t times) {
    if (times <= 0) return;
    auto at = evaluated_.find(name);
    if (at == evaluated_.end()) at = evaluated_.emplace(std::string(name), 0).first;
    at->second += times;
}

LifeState Referee::read() {
    LifeState s;
    s.stored = storedNow();
    if (host_.engine().activeSceneIndex() == kGameplayScene) {
        for (ShelfPot* pot : host_.engine().findObjectsOfType<ShelfPot>()) {
            if (pot->gameObject().isDestroying()) continue;
            PotView p;
            p.shelf = pot->shelf ? pot->shelf->myID : -1;
            p.place = pot->Potnumber;
            p.potType = pot->PotType;
            p.seed = pot->ActionCount == ShelfPot::Empty ? -1 : pot->IdOfSeed;
            p.stage = int(pot->ActionCount);
            p.water = pot->waterLevel();
            p.growth = 100 - pot->blendShape(0);
            p.ripe = pot->isPlantFullGrow();
            // Cut: until the cut (the flight to the pot), the ripe plant is still the room's.
            p.harvesting = pot->harvestUnderWay() && pot->harvest() != ShelfPot::Harvest::Cutting;
            s.room.push_back(p);
        }
        std::sort(s.room.begin(), s.room.end(), [](const PotView& a, const PotView& b) {
            return std::pair(a.shelf, a.place) < std::pair(b.shelf, b.place);
        });
    }
    addLedger(s);
    return s;
}

std::string Referee::describe(const LifeState& s) const {
    std::ostringstream o;
    for (const auto& b : kBalances) o << b << "=" << num(valueOf(s.kv(), b)) << " ";
    o << "pots=" << ledgerText(s.pots) << " seeds=" << ledgerText(s.seeds) << " room=[";
    for (const auto& p : s.room)
        o << " " << p.shelf << "/" << p.place << ":pot" << p.potType << ",seed" << p.seed
          << ",stage" << p.stage << ",water" << num(p.water) << ",growth" << num(p.growth);
    o << " ]";
    return o.str();
}

bool Referee::rule(std::string_view name, bool holds, const std::function<std::string()>& state) {
    // Found without building the name: a frame evaluates some rules once per stock key.
    auto at = evaluated_.find(name);
    if (at == evaluated_.end()) at = evaluated_.emplace(std::string(name), 0).first;
    ++at->second;
    if (holds) return true;
    ++evaluated_[std::string(name) + " broken"];
    out_ << "LIFE CHECK BROKEN @" << host_.engine().clock().frameCount() << " rule " << name << ": "
         << state() << "\n";
    out_.flush();
    failed_ = true;
    return false;
}

void Referee::sessionStarted(const std::filesystem::path& record) {
    committed_ = LifeState{};
    committed_.stored = storedNow();
    committed_.room = filedRoom(host_.dataFolder().root());
    addLedger(committed_);
    haveRecord_ = false;
    if (auto text = files::read(record)) {
        if (auto doc = parseJson(*text); doc && (*doc)["kv"].is_object()) {
            recorded_ = LifeState{};
            std::map<std::string, double> kv;
            for (auto& [k, v] : (*doc)["kv"].items())
                if (v.is_number()) kv[k] = v.get<double>();
            recorded_.stored = std::make_shared<const StoredValues>(std::move(kv));
            for (auto& p : (*doc)["room"]) {
                PotView pv;
                pv.shelf = p.value("shelf", -1);
                pv.place = p.value("place", -1);
                pv.potType = p.value("pot", -1);
                pv.seed = p.value("seed", -1);
                recorded_.room.push_back(pv);
            }
            addLedger(recorded_);
            recordEndedBy_ = doc->value("endedBy", std::string());
            haveRecord_ = true;
        }
    }
}

void Referee::writeRecord(const std::filesystem::path& record, const std::string& endedBy) {
    // The store as it is now, and the room as the player last saw it.
    LifeState s = haveLastPlayed_ ? lastPlayed_ : committed_;
    s.stored = storedNow();
    Json doc = Json::object();
    doc["endedBy"] = endedBy;
    Json kv = Json::object();
    for (const auto& [k, v] : s.kv()) kv[k] = v;
    doc["kv"] = kv;
    Json room = Json::array();
    for (const auto& p : s.room)
        if (!p.harvesting)
            room.push_back(
                {{"shelf", p.shelf}, {"place", p.place}, {"pot", p.potType}, {"seed", p.seed}});
    doc["room"] = room;
    // Mid-session records are not synced: a kill still leaves the old or the new one whole, and
    // only a power cut could lose it, which a lab or a test does not meet.
    if (!record_ || recordPath_ != record) {
        record_ = std::make_unique<RewrittenFile>(record);
        recordPath_ = record;
    }
    if (endedBy == "playing")
        record_->rewrite(doc.dump());
    else
        record_->commit(doc.dump());
    dirty_ = false;
}

bool Referee::afterFrame() {
    const bool gameplay = host_.engine().activeSceneIndex() == kGameplayScene;
    // A scene built again (the tutorial's end and a level up reload the gameplay scene) starts
    // afresh: what its start pays is the game's own (the tutorial's reward, the energy refill).
    if (*unloads_ != unloadsSeen_) gameplayFrames_ = 0;
    unloadsSeen_ = *unloads_;
    gameplayFrames_ = gameplay ? gameplayFrames_ + 1 : 0;
    if (gameplayFrames_ == 1) havePrev_ = false;
    LifeState now = read();
    checkPause();
    if (gameplay && gameplayFrames_ >= kRestoredAfterFrames) {
        if (!restartChecked_) {
            checkRestart(now);
            restartChecked_ = true;
            havePrev_ = false;
        }
        if (havePrev_) {
            checkLedger(now);
            checkAds(now);
        }
        checkGrowth(now);
    } else {
        // Between scenes the room is not there to compare; balances still are.
        for (const auto& b : kBalances) {
            const double v = valueOf(now.kv(), b);
            rule("balances-in-range", v >= 0 && v < kBalanceCeiling,
                 [&] { return b + "=" + num(v); });
        }
        watch_.clear();
    }
    if (!gameplay)
        havePrev_ = false;
    else if (gameplayFrames_ >= kRestoredAfterFrames) {
        const bool changed = !havePrev_ || (now.stored != prev_.stored && now.kv() != prev_.kv()) ||
                             now.pots != prev_.pots || now.seeds != prev_.seeds ||
                             now.room.size() != prev_.room.size();
        prev_ = std::move(now);
        havePrev_ = true;
        if (changed) {
            dirty_ = true;
            lastPlayed_ = prev_;
            haveLastPlayed_ = true;
        }
    }
    return !failed_;
}

void Referee::checkPause() {
    const float scale = host_.engine().clock().timeScale();
    const float volume = AudioListener::volume;
    // The player's own sound switch off is not a pause.
    const bool stopped =
        scale == 0 || (volume == 0 && kvStore().getInt(std::string(keys::sounds), 1) != 0);
    // Running with sound, the rule holds whatever is on screen: nothing to look at.
    auto pausing = [&] {
        auto shown = [&](const std::string& path) {
            GameObject* o = host_.engine().find(path);
            return o && o->activeInHierarchy();
        };
        if (shown("Canvas/PausePanel") || shown("Canvas/TutorialComplete")) return true;
        if (const UIManager* ui = UIManager::Instance())
            if (ui->ConnectionError && ui->ConnectionError->activeInHierarchy()) return true;
        if (const VeltrixAdManager* w = VeltrixAdManager::Instance())
            for (auto f : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                           ads::AdFormat::RewardedInterstitial, ads::AdFormat::AppOpen})
                if (w->isShowing(f)) return true;
        return false;
    };
    rule("pause-only-behind-a-pausing-screen", !stopped || pausing(), [&] {
        return "time scale " + num(scale) + ", volume " + num(volume) +
               ", nothing that pauses on screen (scene " +
               std::to_string(host_.engine().activeSceneIndex()) + ")";
    });
}

void Referee::checkLedger(const LifeState& now) {
    const std::int64_t frame = host_.engine().clock().frameCount();
    const auto& was = prev_.kv();
    const auto& is = now.kv();
    // Most frames change nothing in the store: every difference is then nothing.
    const bool storeSame = now.stored == prev_.stored;
    auto delta = [&](std::string_view k) {
        return storeSame ? 0.0 : valueOf(is, std::string(k)) - valueOf(was, std::string(k));
    };

    if (storeSame)
        heldAgain("balances-in-range", std::int64_t(kBalances.size()));
    else
        for (const auto& b : kBalances) {
            const double v = valueOf(is, b);
            rule("balances-in-range", v >= 0 && v < kBalanceCeiling && std::isfinite(v),
                 [&] { return b + "=" + num(v) + " (was " + num(valueOf(was, b)) + ")"; });
        }
    // One walk over both frames' keys (the maps sort alike): each key's value before and now (0
    // when absent), and whether it is stock, found once a key and a frame.
    bool stocked = false, gramsLeft = false;
    // The same values as last frame: each stock key holds as it did.
    if (storeSame) heldAgain("stock-never-negative", now.stored->stockKeys);
    for (auto w = was.begin(), n = is.begin(); !storeSame && (w != was.end() || n != is.end());) {
        const bool onlyWas = n == is.end() || (w != was.end() && w->first < n->first);
        const bool onlyIs = !onlyWas && (w == was.end() || n->first < w->first);
        const std::string& k = onlyWas ? w->first : n->first;
        const double before = onlyIs ? 0 : w->second, after = onlyWas ? 0 : n->second;
        const bool stock = isStock(k);
        if (!onlyWas && stock) {
            rule("stock-never-negative", after >= 0, [&] { return k + "=" + num(after); });
            if (after > before) stocked = true;
        }
        // Grams leaving the stock are a sale.
        if (!onlyIs && !stock && before > after && k != "TotalCoins" && k != "TotalGold" &&
            k != "PlayerRP")
            gramsLeft = true;
        if (!onlyIs) ++w;
        if (!onlyWas) ++n;
    }

    // What this frame did, as the store shows it.
    bool spent = delta("TotalCoins") < 0 || delta("TotalGold") < 0;
    if (spent) buyWindowUntil_ = frame + kWindowFrames;
    const double harvested = delta(keys::plantsExtracted);
    if (harvested > 0) harvestCredit_ += int(harvested);
    bool earningEvent = harvested > 0 || delta(keys::currentLevel) != 0 ||
                        delta(keys::tuotorialComplete) != 0 ||
                        delta(keys::totalCustomerServed) != 0;
    if (gramsLeft) earningEvent = true;
    // The sale-result popup's OK pays the sale, the level-up popup's button its gold, whenever
    // the player presses them.
    bool saleShown = false;
    for (const char* popup : {"Canvas/ShopPanels/Accepted", "Canvas/LevelUpPanel/Popup"}) {
        GameObject* o = host_.engine().find(popup);
        saleShown = saleShown || (o && o->activeInHierarchy());
    }
    if (saleShown || saleShown_) earningEvent = true;
    saleShown_ = saleShown;
    if (earningEvent) incomeWindowUntil_ = std::max(incomeWindowUntil_, frame + kWindowFrames);
    // The tutorial's end pays when its complete panel's button is pressed, seconds later.
    if (delta(keys::tuotorialComplete) > 0) incomeWindowUntil_ = frame + 20 * kFramesPerSecond;

    // Spending buys something: stock, an upgrade, a door, energy.
    // Gold buys a new shelf (shown seconds later) and a haggle over an offer: the panel it was
    // spent on was on screen when its button was pressed.
    bool spendingPanel = false;
    for (const char* panel : {"Canvas/NewShelfPanel", "Canvas/ShopPanels/OfferPanel",
                              "Canvas/ShopPanels/JointOfferPanel"}) {
        GameObject* o = host_.engine().find(panel);
        spendingPanel = spendingPanel || (o && o->activeInHierarchy());
    }
    const bool spentOnPanel = spendingPanel || spendingPanelShown_;
    spendingPanelShown_ = spendingPanel;
    // Gold for cash (or cash for gold) is bought too.
    const bool exchanged = (delta("TotalCoins") < 0 && delta("TotalGold") > 0) ||
                           (delta("TotalGold") < 0 && delta("TotalCoins") > 0);
    if (spent)
        rule("spending-buys-something",
             stocked || exchanged || spentOnPanel || now.room.size() != prev_.room.size() ||
                 frame <= incomeWindowUntil_,
             [&] {
                 return "cash " + num(delta("TotalCoins")) + ", gold " + num(delta("TotalGold")) +
                        " with nothing bought; " + describe(now);
             });

    // Grams are credited once per harvest: the cut counts the plant, the grams follow once the
    // player has flown to the pot.
    const double grams = delta(keys::totalWeedExtract);
    for (int i = 0; i < int(harvested); ++i) cutsAwaitingGrams_.push_back(frame);
    // A level up takes its quota off the grams counted towards the level.
    if (delta(keys::currentLevel) > 0) levelUpUntil_ = frame + kWindowFrames;
    if (grams < 0)
        rule("grams-credited-once-per-harvest", frame <= levelUpUntil_,
             [&] { return "totalWeedExtract fell by " + num(-grams) + " with no level up"; });
    if (grams > 0) {
        rule("grams-credited-once-per-harvest", !cutsAwaitingGrams_.empty(), [&] {
            return "totalWeedExtract +" + num(grams) + " with no plant cut to credit; " +
                   describe(now);
        });
        if (!cutsAwaitingGrams_.empty()) cutsAwaitingGrams_.erase(cutsAwaitingGrams_.begin());
    }
    if (!cutsAwaitingGrams_.empty() && frame - cutsAwaitingGrams_.front() > kWindowFrames * 2) {
        rule("grams-credited-once-per-harvest", false, [&] {
            return "a plant cut at frame " + std::to_string(cutsAwaitingGrams_.front()) +
                   " was never credited; " + describe(now);
        });
        cutsAwaitingGrams_.erase(cutsAwaitingGrams_.begin());
    }

    // Pots and seeds: in stock, in the room or used by a harvest; more only by buying.
    auto count = [](const std::map<int, int>& m, int k) {
        auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    };
    const bool buying = frame <= buyWindowUntil_ || frame <= grantWindowUntil_;
    const bool ledgerSame = now.pots == prev_.pots && now.seeds == prev_.seeds;
    for (const char* what : {"pot", "seed"}) {
        if (ledgerSame) break;
        const bool pots = what[0] == 'p';
        const auto& a = pots ? prev_.pots : prev_.seeds;
        const auto& b = pots ? now.pots : now.seeds;
        std::set<int> ks;
        for (auto& [k, v] : a) ks.insert(k);
        for (auto& [k, v] : b) ks.insert(k);
        for (int k : ks) {
            const int d = count(b, k) - count(a, k);
            if (d > 0)
                rule(std::string("ledger-") + what + "s", buying, [&] {
                    return std::to_string(d) + " more of " + what + " " + std::to_string(k) +
                           " with nothing bought or granted; " + describe(now);
                });
            if (d < 0)
                rule(std::string("ledger-") + what + "s", harvestCredit_ > 0 || harvested > 0, [&] {
                    return std::to_string(-d) + " " + what + "(s) of kind " + std::to_string(k) +
                           " gone from stock and room with no harvest; before " + describe(prev_) +
                           "; now " + describe(now);
                });
        }
    }
    if (harvestCredit_ > 0 && now.room.size() < prev_.room.size()) harvestCredit_ = 0;
}

void Referee::checkGrowth(const LifeState& now) {
    const std::int64_t frame = host_.engine().clock().frameCount();
    const bool running = host_.engine().clock().timeScale() > 0;
    std::map<std::pair<int, int>, Watch> next;
    for (const auto& p : now.room) {
        // A pot grows while it has a seed, water and is not ripe or cut.
        const bool growing = p.seed >= 0 && p.water > 0.001 && !p.ripe && !p.harvesting &&
                             p.stage == ShelfPot::Planted;
        if (!growing) continue;
        Watch w{frame, p.water, p.growth};
        if (auto it = watch_.find({p.shelf, p.place}); it != watch_.end()) {
            w = it->second;
            if (p.water < w.water - 1e-6 || p.growth > w.growth + 1e-6 || p.water > w.water) {
                w = Watch{frame, p.water, p.growth};
            } else if (!running) {
                w.since = frame;  // paused frames do not count
            } else if (frame - w.since > kGrowthFrames) {
                rule("watered-pots-drink-and-grow", false, [&] {
                    return p.key() + " held water " + num(p.water) + " and growth " +
                           num(p.growth) + " for " +
                           std::to_string((frame - w.since) / kFramesPerSecond) + " s of play; " +
                           describe(now);
                });
                w.since = frame;
            } else {
                ++evaluated_["watered-pots-drink-and-grow"];
            }
        }
        next[{p.shelf, p.place}] = w;
    }
    watch_ = std::move(next);
}

void Referee::checkAds(const LifeState& now) {
    const std::int64_t frame = host_.engine().clock().frameCount();
    const VeltrixAdManager* w = VeltrixAdManager::Instance();
    const bool showing = w && w->isShowing(ads::AdFormat::Rewarded);
    // "Closed early" holds for the next ad shown, whatever its format.
    const bool other = w && (w->isShowing(ads::AdFormat::Interstitial) ||
                             w->isShowing(ads::AdFormat::RewardedInterstitial) ||
                             w->isShowing(ads::AdFormat::AppOpen));
    if (other && !otherShowing_) closedEarlyAsked_ = false;
    otherShowing_ = other;
    if (showing && !rewardedShowing_) {
        lastClosedEarly_ = closedEarlyAsked_;
        closedEarlyAsked_ = false;
    }
    if (!showing && rewardedShowing_) {
        if (lastClosedEarly_) {
            noGrantSince_ = frame;
        } else {
            ++grantsOwed_;
            grantWindowUntil_ = frame + kWindowFrames;
        }
    }
    rewardedShowing_ = showing;

    // A gain: a balance, the stock or the ledger of pots and seeds up, with no money spent
    // (placing a pot or sowing a seed moves one from stock to the room: no gain).
    bool gained = false;
    const bool storeSame = now.stored == prev_.stored;
    for (const auto* m : {&now.pots, &now.seeds})
        for (const auto& [k, v] : *m) {
            const auto& was = m == &now.pots ? prev_.pots : prev_.seeds;
            auto it = was.find(k);
            if (v > (it == was.end() ? 0 : it->second)) gained = true;
        }
    for (const auto& [k, v] : now.kv()) {
        if (storeSame) break;
        const bool balance = std::find(kBalances.begin(), kBalances.end(), k) != kBalances.end();
        // Pots and seeds count through the ledger; a door opens (the tutorial's) without pay.
        const bool counted = startsWith(k, keys::TotalPotPrefix) ||
                             startsWith(k, keys::TotalSeadsPrefix) || k == keys::ShopDoor;
        if ((balance || (isStock(k) && !counted)) && v > valueOf(prev_.kv(), k)) gained = true;
    }
    const bool spent =
        !storeSame && (valueOf(now.kv(), "TotalCoins") < valueOf(prev_.kv(), "TotalCoins") ||
                       valueOf(now.kv(), "TotalGold") < valueOf(prev_.kv(), "TotalGold"));
    if (!gained || spent) {
        if (grantsOwed_ > 0 && frame > grantWindowUntil_) {
            // Some grants pay what the store does not hold (growth); those are judged by the
            // growth rule. A grant left owed is dropped here rather than paid by a later gain.
            grantsOwed_ = 0;
        }
        return;
    }
    const bool explained = frame <= incomeWindowUntil_ || frame <= buyWindowUntil_;
    if (grantsOwed_ > 0 && frame <= grantWindowUntil_) {
        ++evaluated_["ads-pay-once"];
        // One grant per watched ad: the gains of this frame are it.
        grantsOwed_ = 0;
        grantWindowUntil_ = frame;  // a second gain later is not this ad's
        return;
    }
    if (noGrantSince_ >= 0 && !explained)
        rule("ads-closed-early-pay-nothing", false, [&] {
            return "a gain with no watched ad, sale, harvest or level since an ad closed early at "
                   "frame " +
                   std::to_string(noGrantSince_) + "; before " + describe(prev_) + "; now " +
                   describe(now);
        });
    else if (!explained) {
        std::string rose;
        for (const auto& [k, v] : now.kv())
            if (v > valueOf(prev_.kv(), k))
                rose += " " + k + " " + num(valueOf(prev_.kv(), k)) + "->" + num(v);
        rule("ads-pay-once", false, [&] {
            return "a gain with no sale, harvest, level, purchase or watched ad:" + rose +
                   "; before " + describe(prev_) + "; now " + describe(now);
        });
    } else {
        ++evaluated_["ads-pay-once"];
    }
}

void Referee::checkRestart(const LifeState& now) {
    // A restart before the tutorial is finished begins it again from a wiped store.
    if (valueOf(committed_.kv(), std::string(keys::tuotorialComplete)) != 1) {
        ++evaluated_["restart-in-the-tutorial-begins-again"];
        return;
    }
    // The room rebuilt from its files: the same pots on the same places, each at least as grown
    // as it was saved (catch-up growth only adds).
    std::map<std::string, PotView> filed, live;
    for (const auto& p : committed_.room) filed[p.key()] = p;
    for (const auto& p : now.room) live[p.key()] = p;
    std::string missing, extra, changed;
    for (const auto& [k, p] : filed) {
        auto it = live.find(k);
        if (it == live.end())
            missing += " " + k;
        else if (it->second.potType != p.potType || it->second.seed != p.seed)
            changed += " " + k;
    }
    for (const auto& [k, p] : live)
        if (!filed.count(k)) extra += " " + k;
    rule("restart-restores-the-committed-room", missing.empty() && extra.empty() && changed.empty(),
         [&] {
             return "missing [" + missing + " ] extra [" + extra + " ] changed [" + changed +
                    " ]; committed " + describe(committed_) + "; restored " + describe(now);
         });
    for (const auto& b : kBalances)
        if (committed_.kv().count(b))  // a first start sets the defaults
            rule("restart-keeps-the-balances",
                 b == keys::TotalEnergy  // energy refills with time away
                     ? valueOf(now.kv(), b) >= valueOf(committed_.kv(), b)
                     : valueOf(now.kv(), b) == valueOf(committed_.kv(), b),
                 [&] {
                     return b + " committed " + num(valueOf(committed_.kv(), b)) +
                            ", after the restart " + num(valueOf(now.kv(), b));
                 });

    // Against the last state played before the restart: nothing lost, nothing duplicated. A
    // record written by a run killed from outside may be a frame old; it is held to only when
    // the store agrees with it on every balance and stock key.
    if (!haveRecord_) return;
    bool current = true;
    std::string differs;
    for (const auto& [k, v] : recorded_.kv()) {
        if (!isStock(k) && std::find(kBalances.begin(), kBalances.end(), k) == kBalances.end())
            continue;
        const double is = valueOf(committed_.kv(), k);
        // Energy refills with time away.
        if (k == keys::TotalEnergy ? is < v : is != v) {
            current = false;
            differs += " " + k + " " + num(v) + "->" + num(is);
        }
    }
    if (!current && recordEndedBy_ == "playing") {
        ++evaluated_["restart-record-stale"];
        return;
    }
    rule("restart-nothing-lost-or-duplicated",
         now.pots == recorded_.pots && now.seeds == recorded_.seeds && current, [&] {
             return "ended by " + recordEndedBy_ + ";" +
                    (differs.empty() ? "" : " changed" + differs + ";") + " last played " +
                    describe(recorded_) + "; after the restart " + describe(now);
         });
}

}  // namespace canopy::autoplay
