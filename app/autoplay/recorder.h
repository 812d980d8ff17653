#pragma once
// canopy-sim --record FILE: one CSV row per minute of play (60 s of frames) of a life, appended
// session after session to FILE. A row holds what the store and the scene show at its end
// (level, balances, grams per strain, seeds, pots, plants), what happened during the life so far
// (customers served and lost, ads watched, the out-of-cash/energy/gold panels met) and where the
// minute's play time went. It reads the game as the referee does and never plays; what it
// carries between sessions (the counts, the last minute written) is kRecordState in the data
// folder. The balance lab (tools/balance) reads these files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace canopy {
class GameHost;
class Customer;
}  // namespace canopy

namespace canopy::autoplay {

class RewrittenFile;

inline constexpr const char* kRecordState = "balance-record.json";

class Recorder {
  public:
    // Where each frame's play time goes, in the order of the row's columns.
    enum Activity { Walking, Tending, Serving, Panels, Ads, Waiting, Menu, ActivityCount };

    Recorder(GameHost& host, std::filesystem::path file);
    ~Recorder();

    // Runs after every frame; the given hook (the autoplayer's checks) runs first and decides.
    std::function<bool()> frameHook(std::function<bool()> next);
    // Writes the counts for the next session (also done on every row).
    void finish();

  private:
    void begin();
    void afterFrame();
    void classify(std::int64_t frames);
    void watchCustomers();
    void writeRow(std::int64_t minute);
    void writeState();
    void loadState();
    void readStrains();
    bool shown(const char* path) const;

    GameHost& host_;
    std::filesystem::path file_;
    std::ofstream out_;
    bool begun_ = false;
    std::vector<std::string> strainKeys_, strainNames_;
    // Life frames before this session, and the wall clock's start of every run.
    std::int64_t lifeFramesBefore_ = 0;
    double wallEpoch_ = 0;
    std::int64_t lastMinute_ = -1;
    int session_ = 0;
    // Life counts.
    std::int64_t served_ = 0, lost_ = 0, rewarded_ = 0, interstitials_ = 0;
    std::map<std::string, std::int64_t> shortages_;
    // This session's state between frames.
    std::int64_t classifiedUpTo_ = 0;
    double seconds_[ActivityCount] = {};
    int lastServedKey_ = -1;
    bool rewardedShowing_ = false, interstitialShowing_ = false;
    std::map<std::string, bool> shortShown_;
    std::map<const Customer*, int> customerStates_;
    float lastX_ = 0, lastZ_ = 0;
    bool havePosition_ = false;
    std::unique_ptr<RewrittenFile> state_;
};

}  // namespace canopy::autoplay
