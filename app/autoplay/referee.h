#pragma once
// The life checks: named rules the autoplayer's run is held to on every frame and after every
// restart. The referee reads the store, the shelf files and the live scene (it judges, it does
// not play); a broken rule prints the frame, the rule and the state, and fails the run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace canopy {
class GameHost;
}

namespace canopy::autoplay {

class RewrittenFile;

// One pot as the room or a shelf file holds it.
struct PotView {
    int shelf = -1, place = -1, potType = -1, seed = -1, stage = 0;
    double water = 0, growth = 0;  // the water bar 0..1; growth 0 (sown) .. 100 (ripe)
    bool ripe = false;
    bool harvesting = false;  // cut, its plant being cleared away (no longer the room's)
    std::string key() const;
};

// One read of the store: its values and what the checks take from them. Frames in which the
// store did not change share one.
struct StoredValues {
    std::map<std::string, double> kv;  // balances, stock and counters the rules read
    std::map<int, int> pots, seeds;    // in stock, per pot type and per seed
    int stockKeys = 0;                 // keys whose rise is something bought
    explicit StoredValues(std::map<std::string, double> values);
};

// What the referee compares from frame to frame and across restarts.
struct LifeState {
    std::shared_ptr<const StoredValues> stored;
    std::vector<PotView> room;
    // Stock plus the room, per pot type and per seed (the ledger the restart is held to).
    std::map<int, int> pots, seeds;
    const std::map<std::string, double>& kv() const;
};

class Referee {
  public:
    Referee(GameHost& host, std::ostream& out);
    ~Referee();

    // What the autoplayer tells the referee of its own choices (the ads it closes early).
    void nextRewardedClosedEarly() { closedEarlyAsked_ = true; }

    // Once the engine is there: the referee hears of every scene unloaded.
    void watchScenes();
    // Before the first frame: what the store and the shelf files hold now (the last commit).
    void sessionStarted(const std::filesystem::path& record);
    // After every frame; false when a rule broke.
    bool afterFrame();
    // The last state the referee saw, for the next session's restart check.
    void writeRecord(const std::filesystem::path& record, const std::string& endedBy);

    // The stock, the balances or the room changed since the record was last written.
    bool dirty() const { return dirty_; }
    // How often each rule was evaluated, and broken.
    const std::map<std::string, std::int64_t, std::less<>>& evaluations() const {
        return evaluated_;
    }
    bool failed() const { return failed_; }

  private:
    // The state is described only when the rule broke: a frame's checks build no text.
    bool rule(std::string_view name, bool holds, const std::function<std::string()>& state);
    LifeState read();
    // The store's values, read again only when it changed.
    std::shared_ptr<const StoredValues> storedNow();
    // Counts evaluations of a rule whose inputs did not change since it last held.
    void heldAgain(std::string_view name, std::int64_t times);
    void checkPause();
    void checkLedger(const LifeState& now);
    void checkGrowth(const LifeState& now);
    void checkAds(const LifeState& now);
    void checkRestart(const LifeState& now);
    std::string describe(const LifeState& s) const;

    GameHost& host_;
    std::ostream& out_;
    std::map<std::string, std::int64_t, std::less<>> evaluated_;
    bool failed_ = false;
    bool dirty_ = true;
    std::unique_ptr<RewrittenFile> record_;
    std::filesystem::path recordPath_;

    std::shared_ptr<const StoredValues> stored_;
    std::uint64_t storedRevision_ = 0;

    bool havePrev_ = false;
    LifeState prev_;
    bool haveLastPlayed_ = false;
    LifeState lastPlayed_;
    // The last commit (store and shelf files before the first frame) and the previous
    // session's last state, for the restart check.
    LifeState committed_;
    bool haveRecord_ = false;
    LifeState recorded_;
    std::string recordEndedBy_;
    bool restartChecked_ = false;
    int gameplayFrames_ = 0;
    std::shared_ptr<int> unloads_;
    int unloadsSeen_ = 0;

    // Ledger credits: what a harvest or a purchase may still move, and until which frame.
    int harvestCredit_ = 0;
    std::vector<std::int64_t> cutsAwaitingGrams_;
    std::int64_t buyWindowUntil_ = -1, incomeWindowUntil_ = -1, levelUpUntil_ = -1;
    // Growth: per pot key, the frame it was last seen to drink or grow, and its values then.
    struct Watch {
        std::int64_t since = 0;
        double water = 0, growth = 0;
    };
    std::map<std::pair<int, int>, Watch> watch_;  // by shelf and place
    // Rewarded ads: shown now, how the last one ended, grants left to pay.
    bool rewardedShowing_ = false, otherShowing_ = false, saleShown_ = false,
         spendingPanelShown_ = false;
    bool closedEarlyAsked_ = false, lastClosedEarly_ = false;
    int grantsOwed_ = 0;
    std::int64_t grantWindowUntil_ = -1;
    std::int64_t noGrantSince_ = -1;
};

}  // namespace canopy::autoplay
