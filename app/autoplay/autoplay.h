#pragma once
// canopy-sim --autoplay PERSONA: one session of a player's life, played through the driver's
// player commands by a persona, held to the life checks on every frame. A life is a sequence of
// these sessions on one data folder (tools/life.sh); what carries from one to the next (the
// wall clock, the referee's last state, the figures) is the file kLifeFile in the data folder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace canopy {
class GameHost;
}
namespace canopy::sim {
class ScriptRunner;
}

namespace canopy::autoplay {

class Referee;
class Persona;
class RewrittenFile;

// The personas by name: newcomer, steady, casual, ads, chaos.
const std::vector<std::string>& personaNames();

inline constexpr const char* kLifeFile = "autoplay-life.json";

struct AutoplayOptions {
    std::string persona;
    std::uint64_t seed = 1;
    // How the session ends: home, quit or kill; empty: drawn (half home, a quarter each other).
    std::string end;
};

class Autoplay {
  public:
    Autoplay(GameHost& host, std::ostream& out, AutoplayOptions options);
    ~Autoplay();

    // For the runner's after-frame hook: the life checks of the frame.
    std::function<bool()> frameHook();
    // Plays one session; the driver's exit code (1 when a life check broke).
    int run(sim::ScriptRunner& runner);

  private:
    void writeLife(const std::string& endedBy);
    std::string figures() const;

    GameHost& host_;
    std::ostream& out_;
    AutoplayOptions options_;
    std::unique_ptr<Referee> referee_;
    std::unique_ptr<Persona> persona_;
    // Carried between sessions.
    int session_ = 0;
    double wallAtStart_ = 0, lifeWall_ = 0, lifeGameSeconds_ = 0;
    std::int64_t lifeFrames_ = 0, kills_ = 0, outsideKills_ = 0;
    std::map<std::string, std::int64_t> pastEvaluations_;
    std::int64_t framesSinceWrite_ = 0;
    std::unique_ptr<RewrittenFile> lifeFile_;
};

}  // namespace canopy::autoplay
