#pragma once
// Runs a driver script against a started GameHost, one command per line, and writes what happens
// as single lines. Output depends only on the seed, the content and the script, never on the
// wall clock or the data folder's location. The headless driver runs it as it is; a front end
// with a window runs its own frame (events, drawing) in `step` and may add commands of its own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "game/script_line.h"
#include "game/sim_access.h"

namespace canopy {
struct AnalyticsEvent;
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

// What a line's check knows before the game starts.
struct ScriptContext {
    int sceneCount = 0;  // the scenes the content lists; 0 when not known
};

struct RunnerOptions {
    // Frames the run may last; unset: no limit.
    std::optional<std::int64_t> frameLimit;
    // Only command results and failures; no progress, scene, event or log lines.
    bool quiet = false;
    // Runs one frame of that many seconds; unset: the host's frame alone.
    std::function<void(float delta)> step;
    // Told after every frame; false stops the run there (the autoplayer's life checks).
    std::function<bool()> afterFrame;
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
    // Every line is read and checked first (loadScript), so a bad line runs nothing.
    int runScript(std::istream& script);
    // Reads the whole script and checks every line's command and arguments, before the game
    // starts: the first bad line is reported (exit 2) and nothing of the script runs.
    int loadScript(std::istream& script);
    // Runs the script loadScript read.
    int runLoaded();
    // Runs frames with no input until the frame limit or the game's quit request.
    int runIdle();
    // Runs one command as a script line would; its exit code (the autoplayer's hands).
    int runLine(const std::string& text);
    // The run stopped: frame limit, the game's quit request or the after-frame hook.
    bool stopped() const { return stop_ != Stop::None; }
    // The closing line.
    void finish();

    // Every script command's forms, one per line, from the command table itself (for --help).
    static std::string commandSummary();

    // For the host's scene listener and the log sink (any thread).
    void sceneBuilt(int index, bool built);
    void logLine(const std::string& level, const std::string& text);
    // For the host's device listener: "@<frame> device <request>", skipped when quiet.
    void deviceRequest(const std::string& request);

  private:
    enum class Stop { None, Limit, Quit, Hook };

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

    std::string eventLine(const AnalyticsEvent& event) const;

    // The script commands (script_commands.cpp): a table of names, word counts, argument checks
    // and handlers. The check needs no game: it runs over the whole script before the game
    // starts, and again before the handler.
    struct Command {
        const char* name;
        std::size_t minWords, maxWords;  // the command's own name included
        const char* usage;
        int (ScriptRunner::*run)(const ScriptLine& line);
        // Why the line's arguments are wrong ("" when they are fine, "usage" for the usage).
        std::string (*check)(const ScriptLine& line, const ScriptContext& context);
    };
    // The first fault of the line as a script error's text, "" when none.
    std::string checkLine(const ScriptLine& line) const;
    static std::span<const Command> commandTable();
    static const Command* findCommand(const std::string& name);
    int usageError(const ScriptLine& line, const Command& command);
    int usageError(const ScriptLine& line);
    int holdInteract(std::int64_t frames);

    int cmdAdvance(const ScriptLine& line);
    int cmdWait(const ScriptLine& line);
    int cmdScene(const ScriptLine& line);
    int cmdClock(const ScriptLine& line);
    int cmdPress(const ScriptLine& line);
    int cmdInvoke(const ScriptLine& line);
    int cmdAim(const ScriptLine& line);
    int cmdTap(const ScriptLine& line);
    int cmdHold(const ScriptLine& line);
    int cmdMove(const ScriptLine& line);
    int cmdTurn(const ScriptLine& line);
    int cmdPose(const ScriptLine& line);
    int cmdKv(const ScriptLine& line);
    int cmdExpect(const ScriptLine& line);
    int cmdTree(const ScriptLine& line);
    int cmdEvents(const ScriptLine& line);
    int cmdPrint(const ScriptLine& line);
    int cmdLog(const ScriptLine& line);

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
    std::vector<ScriptLine> loaded_;
};

}  // namespace canopy::sim
