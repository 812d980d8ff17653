#pragma once
// Runs a driver script against a started GameHost, one command per line, and writes what happens
// as single lines. Output depends only on the seed, the content and the script, never on the
// wall clock or the data folder's location. The headless driver runs it as it is; a front end
// with a window runs its own frame (events, drawing) in `step` and may add commands of its own.
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "common/script_line.h"
#include "common/sim_access.h"

namespace canopy {
class GameHost;
class GameObject;
}  // namespace canopy

namespace canopy::sim {

// Exit codes of the driver.
enum ExitCode : int {
    kExitOk = 0,
    kExitExpectFailed = 1,
    kExitScriptError = 2,
    kExitStartFailed = 3,
    kExitGameFailed = 4,
};

struct RunnerOptions {
    // Frames the run may last; unset: no limit.
    std::optional<std::int64_t> frameLimit;
    // Only command results and failures; no progress, scene, event or log lines.
    bool quiet = false;
    // Runs one frame of that many seconds; unset: the host's frame alone.
    std::function<void(float delta)> step;
    // Commands of the front end by name, given the whole line: a failed outcome is a script
    // error with its message, a message on success is printed like the runner's own notes.
    std::map<std::string, std::function<Outcome(const ScriptLine&)>> commands;
};

class ScriptRunner {
  public:
    ScriptRunner(GameHost& host, std::ostream& out, RunnerOptions options);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the script to its end, the first failure, the frame limit or the game's quit request.
    int runScript(std::istream& script);
    // Runs frames with no input until the frame limit or the game's quit request.
    int runIdle();
    // The closing line.
    void finish();

    // For the host's scene listener and the log sink (any thread).
    void sceneBuilt(int index, bool built);
    void logLine(const std::string& level, const std::string& text);

  private:
    enum class Stop { None, Limit, Quit };

    // Runs `frames` frames; false when the run had to stop early.
    bool advance(std::int64_t frames);
    int execute(const ScriptLine& line);
    int scriptError(const ScriptLine& line, const std::string& what);
    int expectFailed(const ScriptLine& line, const std::string& what);
    GameObject* object(const std::string& path);
    void reportNewEvents();
    std::uint64_t frame() const;
    void emit(const std::string& text);
    void note(const std::string& text);   // skipped when quiet
    void timed(const std::string& text);  // "@<frame> text", skipped when quiet

    int cmdKv(const ScriptLine& line);
    int cmdExpect(const ScriptLine& line);
    int cmdInvoke(const ScriptLine& line);
    int cmdTree();
    int cmdEvents();

    GameHost& host_;
    std::ostream& out_;
    RunnerOptions options_;
    InputDriver input_;
    double startClock_;  // the simulated wall clock when the run began; event times count from it
    std::recursive_mutex outMutex_;
    std::int64_t framesRun_ = 0;
    std::size_t eventsSeen_ = 0;
    bool logOn_ = true;
    Stop stop_ = Stop::None;
};

}  // namespace canopy::sim
