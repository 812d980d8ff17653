#pragma once
// The autoplayer's eyes and hands. The hands are the driver's own player commands (turn, move,
// tap, hold, press, wait), run through the script runner exactly as a script line would be; the
// eyes read only what is on screen: active objects, the texts they show, which buttons a tap at
// their centre would reach, where a visible object is relative to the view. A persona sees the
// game through this class alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace canopy {
class GameHost;
class GameObject;
}  // namespace canopy

namespace canopy::sim {
class ScriptRunner;
}

namespace canopy::autoplay {

class Player {
  public:
    Player(GameHost& host, sim::ScriptRunner& runner, std::uint64_t seed);

    // --- hands (each runs frames) ---------------------------------------------------------------
    // False once the run has stopped (frame limit, the game's quit, a failed check).
    bool wait(double seconds);
    bool tap();
    bool hold(double seconds);
    // The stick: x right, z forward, -1..1.
    bool move(double x, double z, double seconds);
    // Look motion; false when the view did not turn (the look is switched off).
    bool turn(double yawDegrees, double pitchDegrees);
    // A tap on a button the player sees; false when it is not there to tap.
    bool press(const std::string& path);
    // The environment around the player, not the player: the wall clock, the network, the ads.
    bool environment(const std::string& line);

    // Turns the view to a visible world object; false when it is not visible or the view did
    // not turn.
    bool face(const std::string& path, double pitchOffset = 0);
    // Walks up to `distance` metres of the object's position on the floor; false when the walk
    // makes no progress.
    bool walkTo(const std::string& path, double distance = 0.3, double maxSeconds = 12);
    bool walkToPoint(Vec3 target, double distance, double maxSeconds);

    // --- eyes -----------------------------------------------------------------------------------
    bool shown(const std::string& path) const;
    // A button that is shown, interactable and not covered where a tap would land.
    bool tappable(const std::string& path) const;
    // Every button the player could tap now, by path.
    std::vector<std::string> tappableButtons() const;
    // The same, of the buttons whose path `among` accepts: only those are looked at closely.
    std::vector<std::string> tappableButtons(
        const std::function<bool(const std::string&)>& among) const;
    // The first of those, in the same order; none when no such button can be tapped.
    std::optional<std::string> firstTappable(
        const std::function<bool(const std::string&)>& among) const;
    std::string text(const std::string& path) const;
    // A full-screen ad is in front of everything.
    bool adOnScreen() const;
    // The number a balance or counter text shows (digits only; 0 when none).
    long number(const std::string& path) const;
    // Where a shown world object is; unset when it is not shown.
    std::optional<Vec3> seen(const std::string& path) const;
    Vec3 eye() const;
    int scene() const;
    bool running() const { return running_; }
    void stopped() { running_ = false; }

    // A line of what the bot meant to do and could not, when $CANOPY_AUTOPLAY_TRACE is set.
    void trace(const std::string& what) const;

    std::mt19937_64& rng() { return rng_; }
    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Seconds of this session (paused or not), and the views that did not turn when asked.
    double playedSeconds() const;
    int stuckTurns() const { return stuckTurns_; }

  private:
    bool line(const std::string& text);
    // Forgets what the eyes saw once a frame or a command has run since.
    void freshEyes() const;
    bool looksTappable(const std::string& path) const;
    GameObject* object(const std::string& path) const;
    GameObject* camera() const;

    GameHost& host_;
    sim::ScriptRunner& runner_;
    std::mt19937_64 rng_;
    bool running_ = true;
    int stuckTurns_ = 0;
    // What the eyes saw at one frame and command: the buttons a tap reaches, by path.
    std::uint64_t lines_ = 0;
    mutable std::uint64_t seenFrame_ = ~std::uint64_t(0), seenLines_ = 0;
    mutable std::unordered_map<std::string, bool> seenTappable_;
    mutable std::optional<std::vector<std::string>> seenButtons_;
    // Every button shown, by path, in the order of the canvas tree.
    mutable std::optional<std::vector<std::string>> seenButtonPaths_;
    const std::vector<std::string>& buttonPaths() const;
};

// Canvas paths the personas share.
namespace ui {
inline const std::string kCanvas = "Canvas/";
inline const std::string kStore = "Canvas/StorePanel/Window/";
inline const std::string kCards = "Canvas/StorePanel/Window/Strip/Content/";
inline const std::string kLine = "Canvas/InstructionBar/Text";
}  // namespace ui

}  // namespace canopy::autoplay
