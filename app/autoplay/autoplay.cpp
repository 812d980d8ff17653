#include "autoplay/autoplay.h"

#include <csignal>
#include <cstdio>
#include <random>

#include "autoplay/persona.h"
#include "autoplay/player.h"
#include "autoplay/referee.h"
#include "autoplay/rewritten_file.h"
#include "game/game_host.h"
#include "game/script_runner.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json.h"

namespace canopy::autoplay {
namespace {

constexpr const char* kRefereeFile = "autoplay-referee.json";
// The life file's wall clock and figures are rewritten this often (frames) while playing, so a
// run killed from outside loses little of them.
constexpr std::int64_t kLifeWriteFrames = 600;

std::string fixed(double v, int digits) {
    char t[48];
    std::snprintf(t, sizeof t, "%.*f", digits, v);
    return t;
}

// The bot's own stream: seeded from the run's seed and the session, apart from the game's.
std::uint64_t botSeed(std::uint64_t seed, int session) {
    std::seed_seq seq{std::uint32_t(seed), std::uint32_t(seed >> 32), std::uint32_t(session),
                      0x6175746fu};
    std::uint64_t out = 0;
    std::array<std::uint32_t, 2> words{};
    seq.generate(words.begin(), words.end());
    out = (std::uint64_t(words[0]) << 32) | words[1];
    return out;
}

}  // namespace

Autoplay::Autoplay(GameHost& host, std::ostream& out, AutoplayOptions options)
    : host_(host),
      out_(out),
      options_(std::move(options)),
      referee_(std::make_unique<Referee>(host, out)),
      persona_(makePersona(options_.persona)) {}

Autoplay::~Autoplay() = default;

std::function<bool()> Autoplay::frameHook() {
    return [this] {
        if (!host_.started()) return true;
        const bool holds = referee_->afterFrame();
        const auto root = host_.dataFolder().root();
        if (referee_->dirty()) referee_->writeRecord(root / kRefereeFile, "playing");
        if (++framesSinceWrite_ >= kLifeWriteFrames) writeLife("playing");
        return holds;
    };
}

void Autoplay::writeLife(const std::string& endedBy) {
    framesSinceWrite_ = 0;
    const Clock& clock = host_.engine().clock();
    Json doc = Json::object();
    doc["persona"] = options_.persona;
    doc["sessions"] = session_;
    doc["endedBy"] = endedBy;
    doc["wall"] = lifeWall_ + (clock.wallClock() - wallAtStart_);
    doc["gameSeconds"] = lifeGameSeconds_ + double(clock.frameCount()) * GameHost::kHeadlessDelta;
    doc["frames"] = lifeFrames_ + std::int64_t(clock.frameCount());
    doc["kills"] = kills_;
    doc["outsideKills"] = outsideKills_;
    Json rules = Json::object();
    auto all = pastEvaluations_;
    for (const auto& [k, v] : referee_->evaluations()) all[k] += v;
    for (const auto& [k, v] : all) rules[k] = v;
    doc["rules"] = rules;
    // As the referee's record: unsynced while playing, synced at the session's end.
    if (!lifeFile_)
        lifeFile_ = std::make_unique<RewrittenFile>(host_.dataFolder().root() / kLifeFile);
    if (endedBy == "playing")
        lifeFile_->rewrite(doc.dump());
    else
        lifeFile_->commit(doc.dump());
}

std::string Autoplay::figures() const {
    const Clock& clock = host_.engine().clock();
    std::string s =
        "autoplay life: sessions " + std::to_string(session_) + ", day " +
        fixed((lifeWall_ + clock.wallClock() - wallAtStart_) / 86400, 2) + ", game time played " +
        fixed(lifeGameSeconds_ + double(clock.frameCount()) * GameHost::kHeadlessDelta, 0) +
        " s, frames " + std::to_string(lifeFrames_ + std::int64_t(clock.frameCount())) +
        ", kills " + std::to_string(kills_) + " (from outside " + std::to_string(outsideKills_) +
        ")\n";
    auto all = pastEvaluations_;
    for (const auto& [k, v] : referee_->evaluations()) all[k] += v;
    for (const auto& [k, v] : all) s += "autoplay rule " + k + " " + std::to_string(v) + "\n";
    return s;
}

int Autoplay::run(sim::ScriptRunner& runner) {
    if (!persona_) {
        out_ << "ERROR unknown persona " << options_.persona << "\n";
        return sim::kExitScriptError;
    }
    const auto root = host_.dataFolder().root();
    std::string lastEnd;
    if (auto text = files::read(root / kLifeFile)) {
        if (auto doc = parseJson(*text); doc && doc->is_object()) {
            session_ = doc->value("sessions", 0);
            lifeWall_ = doc->value("wall", 0.0);
            lifeGameSeconds_ = doc->value("gameSeconds", 0.0);
            lifeFrames_ = doc->value("frames", std::int64_t(0));
            kills_ = doc->value("kills", std::int64_t(0));
            outsideKills_ = doc->value("outsideKills", std::int64_t(0));
            lastEnd = doc->value("endedBy", std::string());
            if ((*doc)["rules"].is_object())
                for (auto& [k, v] : (*doc)["rules"].items())
                    if (v.is_number()) pastEvaluations_[k] = v.get<std::int64_t>();
        }
    }
    if (lastEnd == "playing") ++outsideKills_, ++kills_;
    ++session_;
    Player p(host_, runner, botSeed(options_.seed, session_));
    referee_->watchScenes();
    referee_->sessionStarted(root / kRefereeFile);

    // Time away since the last session, the network and the ads of this one.
    const double away = session_ == 1 ? 0 : persona_->awaySeconds(p);
    const double fills[] = {1.0, 1.0, 0.5, 0.0};
    const double fill = fills[p.pick(4)];
    p.environment("clock " + fixed(lifeWall_ + away, 0));
    wallAtStart_ = host_.engine().clock().wallClock();
    lifeWall_ += away;
    p.environment("ads fill " + fixed(fill, 2));
    p.environment("ads latency " + fixed(0.2 + 1.5 * p.chance(), 2));
    const double length = persona_->sessionSeconds(p);
    const double dropAt = p.chance() < 0.4 ? length * p.chance() : -1;
    const double dropFor = 5 + 25 * p.chance();
    out_ << "autoplay " << options_.persona << " session " << session_ << ": away "
         << fixed(away, 0) << " s, plays " << fixed(length, 0) << " s, ad fill " << fixed(fill, 2)
         << (dropAt >= 0 ? ", network drops at " + fixed(dropAt, 0) + " s" : "") << "\n";
    // Every persona but the newcomer went through the tutorial before this life began: the store
    // holds its end (the flag, and about the cash the tutorial leaves) before the game first
    // starts.
    if (session_ == 1 && options_.persona != "newcomer") {
        runner.runLine("kv set tuotorialComplete 1");
        runner.runLine("kv set TotalCoins 200");
    }

    if (!enterGame(p) && p.running()) out_ << "autoplay: could not get into the game\n";
    bool dropped = false, restored = false;
    while (p.running() && p.playedSeconds() < length) {
        const double t = p.playedSeconds();
        if (dropAt >= 0 && !dropped && t >= dropAt) {
            p.environment("ads network off");
            dropped = true;
        }
        if (dropped && !restored && t >= dropAt + dropFor) {
            p.environment("ads network on");
            restored = true;
        }
        if (p.scene() != 2) {
            enterGame(p);
            continue;
        }
        const double before = p.playedSeconds();
        persona_->play(p, *referee_);
        // A stretch in which nothing could be done still lets time pass.
        if (p.playedSeconds() == before) p.wait(0.5);
    }
    if (dropped && !restored) p.environment("ads network on");

    int code = referee_->failed() ? sim::kExitExpectFailed : sim::kExitOk;
    if (p.stuckTurns() > 0)
        out_ << "autoplay finding: the view did not turn " << p.stuckTurns()
             << " times when the player dragged to look\n";
    if (!p.running()) {
        // The game quit (a persona pressed Quit), a check broke or the frame limit came.
        writeLife(runner.stopped() && !referee_->failed() ? "quit" : "stopped");
        referee_->writeRecord(root / kRefereeFile, "quit");
        out_ << figures();
        return code;
    }
    // The end of the session: home, quit or killed.
    const int how = p.pick(4);
    std::string endedBy = !options_.end.empty() ? options_.end
                          : how < 2             ? "home"
                          : how == 2            ? "quit"
                                                : "kill";
    // An ad or a camera flight in front ends first.
    settle(p);
    if (endedBy == "home") {
        dismissAll(p, persona_->taste(), referee_.get());
        // Leaving a panel may bring an interstitial: it plays out first.
        settle(p);
        if (!p.press("Canvas/HomeBtn")) {
            p.trace("no home button to press");
            endedBy = "kill";
        } else
            p.wait(1);
    } else if (endedBy == "quit") {
        dismissAll(p, persona_->taste(), referee_.get());
        settle(p);
        if (p.press("Canvas/PauseBtn") && p.wait(0.3) && p.press("Canvas/PausePanel/Window/Quit"))
            p.wait(0.1);
        else {
            p.trace("no way to quit");
            endedBy = "kill";
        }
    }
    if (referee_->failed()) code = sim::kExitExpectFailed;
    if (endedBy == "kill") ++kills_;
    writeLife(endedBy);
    referee_->writeRecord(root / kRefereeFile, endedBy);
    out_ << "autoplay session " << session_ << " ended by " << endedBy << " at frame "
         << host_.engine().clock().frameCount() << "\n"
         << figures();
    out_.flush();
    if (endedBy == "kill" && code == sim::kExitOk) {
        // As the system kills an app: no quit, no save, at once.
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }
    return code;
}

}  // namespace canopy::autoplay
