/*
 * Runs script lines against the game host and writes the results as text lines. A line is parsed,
 * checked and then executed; a script is checked whole before its first command runs. Commands
 * that take time go through advance, the one place here that runs frames, which counts them
 * against the limit and records in stop_ why the run ended. Output goes through emit under one
 * mutex, with note and timed silent in quiet runs.
 */
#include "game/script_runner.h"

#include <cstdio>

#include "game/ads_command.h"
#include "game/game_host.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_file.h"

namespace canopy::sim {

// Dereferences the host's engine, so the host must have one by now. The wall time read here is the
// zero point of event times. The ads handler captures this, so the runner must stay at its
// address.
ScriptRunner::ScriptRunner(GameHost& host, std::ostream& out, RunnerOptions options)
    : host_(host),
      out_(out),
      options_(options),
      input_(host.engine()),
      startClock_(host.engine().clock().wallClock()) {
    // The ad network's state and settings (docs/sim.md), unless the front end has its own.
    options_.commands.emplace("ads", [this](const ScriptLine& l) { return adsCommand(host_, l); });
}

ScriptRunner::~ScriptRunner() = default;

std::uint64_t ScriptRunner::frame() const {
    return host_.engine().clock().frameCount();
}

void ScriptRunner::emit(const std::string& text) {
    std::lock_guard lock(outMutex_);
    out_ << text << '\n';
    out_.flush();
}

void ScriptRunner::note(const std::string& text) {
    if (!options_.quiet) emit(text);
}

void ScriptRunner::timed(const std::string& text) {
    if (!options_.quiet) emit("@" + std::to_string(frame()) + " " + text);
}

void ScriptRunner::sceneBuilt(int index, bool built) {
    std::string name = host_.scenes().sceneName(index);
    timed("scene " + std::to_string(index) + " " + (name.empty() ? "?" : name) +
          (built ? " loaded" : " failed to load"));
}

void ScriptRunner::logLine(const std::string& level, const std::string& text) {
    // emit locks outMutex_ again on the same thread, so this needs a mutex that allows it.
    std::lock_guard lock(outMutex_);
    if (logOn_) timed("log " + level + ": " + text);
}

void ScriptRunner::deviceRequest(const std::string& request) {
    timed("device " + request);
}

void ScriptRunner::reportNewEvents() {
    FileAnalytics* recorder = host_.analyticsRecorder();
    if (!recorder) return;
    // Copies only what is new: the run's list only grows.
    if (recorder->eventCount() <= eventsSeen_) return;
    // eventsSeen_ is both the count printed and the index of the next event: with 3 seen and 5
    // recorded, events 3 and 4 are printed and it ends at 5.
    for (const AnalyticsEvent& event : recorder->eventsFrom(eventsSeen_)) {
        timed(eventLine(event));
        ++eventsSeen_;
    }
}

// Returns false when the run has to stop. The limit is tested before a frame, so a limit of 100
// allows at most 100 frames over all commands together; the hook and then quit are tested after
// it. stop_ is not looked at on entry, so callers must not ask for more frames after false.
bool ScriptRunner::advance(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        if (options_.frameLimit && framesRun_ >= *options_.frameLimit) {
            stop_ = Stop::Limit;
            return false;
        }
        input_.beforeFrame();
        if (options_.step)
            options_.step(GameHost::kHeadlessDelta);
        else
            host_.frame(GameHost::kHeadlessDelta);
        ++framesRun_;
        reportNewEvents();
        if (options_.afterFrame && !options_.afterFrame()) {
            stop_ = Stop::Hook;
            return false;
        }
        if (quitRequested()) {
            stop_ = Stop::Quit;
            return false;
        }
    }
    return true;
}

int ScriptRunner::runIdle() {
    // Asks for just the rest, 60 frames for a limit of 100 after 40; without a limit no frame
    // runs.
    if (options_.frameLimit) advance(*options_.frameLimit - framesRun_);
    return kExitOk;
}

int ScriptRunner::loadScript(std::istream& script) {
    loaded_.clear();
    std::string text;
    int number = 0;
    while (std::getline(script, text)) {
        ++number;
        ParsedLine parsed = parseScriptLine(text, number);
        if (!parsed.error.empty()) {
            ScriptLine bad;
            bad.number = number;
            return scriptError(bad, parsed.error);
        }
        if (!parsed.line) continue;
        if (std::string why = checkLine(*parsed.line); !why.empty())
            return scriptError(*parsed.line, why);
        loaded_.push_back(std::move(*parsed.line));
    }
    // getline also ends at the end of the file, so bad() tells a read error apart from it.
    if (script.bad()) {
        ScriptLine bad;
        bad.number = number + 1;
        return scriptError(bad, "the script cannot be read");
    }
    return kExitOk;
}

int ScriptRunner::runLoaded() {
    for (const ScriptLine& line : loaded_) {
        int code = execute(line);
        if (code != kExitOk) return code;
        // A stop skips the remaining lines but counts as a good end.
        if (stop_ != Stop::None) break;
    }
    return kExitOk;
}

int ScriptRunner::runLine(const std::string& text) {
    ParsedLine parsed = parseScriptLine(text, 0);
    if (!parsed.error.empty()) {
        ScriptLine bad;
        return scriptError(bad, parsed.error);
    }
    return parsed.line ? execute(*parsed.line) : kExitOk;
}

int ScriptRunner::runScript(std::istream& script) {
    if (int code = loadScript(script); code != kExitOk) return code;
    return runLoaded();
}

void ScriptRunner::finish() {
    // Picks up events recorded since the last frame, such as by a command that ran none.
    reportNewEvents();
    if (stop_ == Stop::Limit) note("limit reached at frame " + std::to_string(frame()));
    if (stop_ == Stop::Quit) note("quit requested at frame " + std::to_string(frame()));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", host_.engine().clock().time());
    note("end at frame " + std::to_string(frame()) + " (game time " + seconds + " s)");
}

std::string ScriptRunner::eventLine(const AnalyticsEvent& e) const {
    char at[32];
    std::snprintf(at, sizeof at, "+%.3f", e.time - startClock_);
    std::string line = std::string("event ") + at + " " + e.name;
    if (!e.paramName.empty()) line += " " + e.paramName + "=" + e.paramValue;
    return line;
}

int ScriptRunner::scriptError(const ScriptLine& line, const std::string& what) {
    emit("ERROR line " + std::to_string(line.number) + ": " + what);
    return kExitScriptError;
}

int ScriptRunner::expectFailed(const ScriptLine& line, const std::string& what) {
    emit("FAIL line " + std::to_string(line.number) + ": " + what);
    return kExitExpectFailed;
}

GameObject* ScriptRunner::object(const std::string& path) {
    GameObject* o = host_.engine().find(path);
    return o && !o->isDestroying() ? o : nullptr;
}

std::string ScriptRunner::checkLine(const ScriptLine& line) const {
    const std::string& name = line.words[0];
    if (const Command* command = findCommand(name)) {
        const std::size_t n = line.words.size();
        // The word count is tested first, as the checks index words directly: "move 1 0" has 3
        // words of 4 and does not get to checkMove, which reads word 3.
        std::string why = n < command->minWords || n > command->maxWords ? "usage"
                          : command->check ? command->check(line, {host_.contentSceneCount()})
                                           : "";
        return why == "usage" ? std::string("usage: ") + command->usage : why;
    }
    if (name == "ads") return adsCheck(line);
    if (options_.commands.count(name)) return {};
    return "unknown command " + name;
}

int ScriptRunner::execute(const ScriptLine& line) {
    const std::string& name = line.words[0];
    // Checked again here because runLine comes without loadScript, and handlers dereference parsed
    // values unchecked.
    if (std::string why = checkLine(line); !why.empty()) return scriptError(line, why);
    if (const Command* command = findCommand(name)) return (this->*command->run)(line);
    // Cannot be the end iterator: checkLine passed, so the name is a key of the map, ads having
    // been put there by the constructor.
    auto own = options_.commands.find(name);
    Outcome r = own->second(line);
    if (!r.ok) return scriptError(line, r.message);
    if (r.result)
        emit(r.message);
    else if (!r.message.empty())
        note(r.message);
    return kExitOk;
}

int ScriptRunner::usageError(const ScriptLine& line, const Command& command) {
    return scriptError(line, std::string("usage: ") + command.usage);
}

}  // namespace canopy::sim
