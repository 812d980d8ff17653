/*
 * Runs a text script against the game one line at a time and prints what happens. runScript parses
 * a line and execute carries it out; commands that let time pass go through advance, which applies
 * input, steps the game, reports fresh analytics events and records in stop_ why the run must end.
 * Errors and requested results go through emit, while progress goes through note or timed, which a
 * quiet run drops. finish belongs after the script, since it prints the remaining events and the
 * closing lines.
 */
#include "common/script_runner.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "common/ads_command.h"
#include "common/game_host.h"
#include "platform/analytics.h"
#include "platform/component.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/scene_file.h"

namespace canopy::sim {
namespace {

// The inverse of the fixed step, used to turn seconds into frames: a step of 0.02 s would give 50.
constexpr double kFramesPerSecond = 1.0 / GameHost::kHeadlessDelta;

std::optional<std::int64_t> parseInt(const std::string& s) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be used up, so "12a", an empty string and a number beyond 64 bits are
    // all refused.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(const std::string& s) {
    // Without this test an empty string would pass: strtod reads nothing, end equals the end of
    // the string, and the result is 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The finite check refuses "inf" and "nan" as well as overflow such as "1e999".
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Seconds to whole frames at the headless step; negative or absurd values are refused.
std::optional<std::int64_t> framesOf(const std::string& s) {
    auto seconds = parseReal(s);
    if (!seconds || *seconds < 0 || *seconds > 1e7) return std::nullopt;
    // Rounds to the nearest frame, so a time under half a frame becomes 0: wait accepts that, hold
    // does not. The upper limit above keeps the product well inside 64 bits.
    return static_cast<std::int64_t>(std::llround(*seconds * kFramesPerSecond));
}

std::string typeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails the raw name is used, so a component still shows up in the tree.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string ours = "canopy::";
    if (name.rfind(ours, 0) == 0) name.erase(0, ours.size());
    return name;
}

// The mark tells a stored real from an integer that would otherwise print much the same.
std::string valueText(const KeyValueStore::Entry& e) {
    return e.isFloat ? fmt::realText(e.f) + " (real)" : std::to_string(e.i);
}

std::optional<KeyValueStore::Entry> stored(const std::string& key) {
    // A linear search that returns a copy, so the caller need not keep the store's list.
    for (const auto& e : kvStore().all())
        if (e.key == key) return e;
    return std::nullopt;
}

// Adds the object's own line before those of its children, two spaces deeper per level, which
// gives the tree its order. The inactive mark reflects the object's own flag, so a child under an
// inactive parent is not marked for that.
void dumpObject(const GameObject& o, int depth, std::vector<std::string>& lines) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += o.name();
    if (!o.activeSelf()) line += " [inactive]";
    if (o.tag() != "Untagged") line += " #" + o.tag();
    std::string types;
    for (const auto& c : o.components()) {
        if (c->isDestroying()) continue;
        if (!types.empty()) types += ", ";
        types += typeName(*c);
        if (!c->enabled()) types += " [disabled]";
    }
    if (!types.empty()) line += " (" + types + ")";
    lines.push_back(std::move(line));
    for (const auto& child : o.children())
        if (!child->isDestroying()) dumpObject(*child, depth + 1, lines);
}

// Two decimals, no "-0.00".
std::string vecText(Vec3 v) {
    // The comparison is made on the rounded text, because a value like -0.001 is not zero but
    // still prints as "-0.00".
    auto one = [](float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
        std::string t = buf;
        return t == "-0.00" ? std::string("0.00") : t;
    };
    return "(" + one(v.x) + ", " + one(v.y) + ", " + one(v.z) + ")";
}

// Times are relative to the given start: an event at 12.5 with a start of 10 prints "+2.500".
std::string eventText(const AnalyticsEvent& e, double startClock) {
    char at[32];
    std::snprintf(at, sizeof at, "+%.3f", e.time - startClock);
    std::string line = std::string("event ") + at + " " + e.name;
    if (!e.paramName.empty()) line += " " + e.paramName + "=" + e.paramValue;
    return line;
}

}  // namespace

// The wall clock at construction becomes the zero for event times. emplace adds the "ads" entry
// only when the name is free, which is what lets a front end keep its own. The lambda holds this
// runner's address, so the stored command must not outlive the runner.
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
    // The lock keeps a line whole when another thread prints, and the flush makes it visible at
    // once, even if the process ends abruptly later.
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
    // A scene without a name prints as "?", so the line keeps its number of fields.
    timed("scene " + std::to_string(index) + " " + (name.empty() ? "?" : name) +
          (built ? " loaded" : " failed to load"));
}

void ScriptRunner::logLine(const std::string& level, const std::string& text) {
    std::lock_guard lock(outMutex_);
    if (logOn_) timed("log " + level + ": " + text);
}

void ScriptRunner::reportNewEvents() {
    FileAnalytics* recorder = host_.analyticsRecorder();
    if (!recorder) return;
    auto events = recorder->events();
    // eventsSeen_ is the count already printed, so only the tail of the list is new. This relies
    // on the recorder's list growing at the end.
    for (; eventsSeen_ < events.size(); ++eventsSeen_)
        timed(eventText(events[eventsSeen_], startClock_));
}

// Returns true when every requested frame ran, and false when the limit or a quit request cut it
// short. Callers that still have a release frame to run use this to skip it.
bool ScriptRunner::advance(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        // Checked before the frame runs, so a limit of 100 runs exactly 100 frames and the next
        // request stops at once.
        if (options_.frameLimit && framesRun_ >= *options_.frameLimit) {
            stop_ = Stop::Limit;
            return false;
        }
        // Input is applied first so that the frame about to run sees it.
        input_.beforeFrame();
        // A front end's step function replaces the host's frame call; the two never run together.
        if (options_.step)
            options_.step(GameHost::kHeadlessDelta);
        else
            host_.frame(GameHost::kHeadlessDelta);
        ++framesRun_;
        // Comes before the quit check, so events from the last frame are still printed.
        reportNewEvents();
        if (quitRequested()) {
            stop_ = Stop::Quit;
            return false;
        }
    }
    return true;
}

int ScriptRunner::runIdle() {
    // Runs only what is left of the limit, so after a script that used 40 of 100 frames it runs
    // 60. Without a limit it returns without running a frame.
    if (options_.frameLimit) advance(*options_.frameLimit - framesRun_);
    return kExitOk;
}

int ScriptRunner::runScript(std::istream& script) {
    std::string text;
    int number = 0;
    while (std::getline(script, text)) {
        // Counts every line read, including those that hold no command, so error messages match
        // the script's own numbering.
        ++number;
        ParsedLine parsed = parseScriptLine(text, number);
        if (!parsed.error.empty()) {
            ScriptLine bad;
            bad.number = number;
            return scriptError(bad, parsed.error);
        }
        // Neither an error nor a command: there is nothing to run on this line.
        if (!parsed.line) continue;
        int code = execute(*parsed.line);
        // A script error or a failed expectation ends the script here with its code, whereas a
        // limit or quit request below ends it with success.
        if (code != kExitOk) return code;
        if (stop_ != Stop::None) break;
    }
    return kExitOk;
}

void ScriptRunner::finish() {
    // Events recorded since the last reported frame come out before the closing lines.
    reportNewEvents();
    if (stop_ == Stop::Limit) note("limit reached at frame " + std::to_string(frame()));
    if (stop_ == Stop::Quit) note("quit requested at frame " + std::to_string(frame()));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", host_.engine().clock().time());
    note("end at frame " + std::to_string(frame()) + " (game time " + seconds + " s)");
}

int ScriptRunner::scriptError(const ScriptLine& line, const std::string& what) {
    // Uses emit so that a quiet run still shows the error; expectFailed does the same with its own
    // exit code, which separates a broken script from a game that did not behave as expected.
    emit("ERROR line " + std::to_string(line.number) + ": " + what);
    return kExitScriptError;
}

int ScriptRunner::expectFailed(const ScriptLine& line, const std::string& what) {
    emit("FAIL line " + std::to_string(line.number) + ": " + what);
    return kExitExpectFailed;
}

GameObject* ScriptRunner::object(const std::string& path) {
    GameObject* o = host_.engine().find(path);
    // An object being destroyed counts as absent. Commands look objects up by path each time, so
    // no pointer is kept from one command to the next.
    return o && !o->isDestroying() ? o : nullptr;
}

// Expects at least one word, since the first is read at once. The built-in names are tested before
// the front end's table, so a front end cannot replace them.
int ScriptRunner::execute(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    // The count includes the command word, so "wait 2" needs 2. It prints the error itself, which
    // is why callers only return the code.
    auto needs = [&](std::size_t n, const char* usage) -> bool {
        if (w.size() == n) return true;
        scriptError(line, std::string("usage: ") + usage);
        return false;
    };

    if (cmd == "advance") {
        if (!needs(2, "advance <frames>")) return kExitScriptError;
        auto n = parseInt(w[1]);
        if (!n || *n < 0) return scriptError(line, "not a frame count: " + w[1]);
        // The result is not needed: runScript looks at stop_ after the command.
        advance(*n);
        return kExitOk;
    }
    if (cmd == "wait") {
        if (!needs(2, "wait <seconds>")) return kExitScriptError;
        auto n = framesOf(w[1]);
        if (!n) return scriptError(line, "not a duration: " + w[1]);
        advance(*n);
        return kExitOk;
    }
    if (cmd == "scene") {
        if (!needs(2, "scene <index>")) return kExitScriptError;
        auto n = parseInt(w[1]);
        // The range is checked on the 64-bit value, so the narrowing below cannot change the
        // index.
        if (!n || *n < 0 || *n >= host_.scenes().sceneCount())
            return scriptError(line, "no scene with build index " + w[1]);
        host_.engine().loadSceneNow(static_cast<int>(*n));
        return kExitOk;
    }
    if (cmd == "press") {
        if (!needs(2, "press <object path>")) return kExitScriptError;
        GameObject* o = object(w[1]);
        if (!o) return scriptError(line, "no object " + w[1]);
        Outcome r = pressButton(host_.engine(), *o);
        // A missing button means the script names the wrong object and is an error. Other refusals
        // are only noted, and the script goes on.
        if (!r.ok && r.message == "no button") return scriptError(line, "no button on " + w[1]);
        note("press " + w[1] + ": " + r.message);
        return kExitOk;
    }
    if (cmd == "invoke") return cmdInvoke(line);
    if (cmd == "aim") {
        if (!needs(2, "aim <object path>")) return kExitScriptError;
        GameObject* o = object(w[1]);
        if (!o) return scriptError(line, "no object " + w[1]);
        Outcome r = aimAt(host_.engine(), *o);
        if (!r.ok) return scriptError(line, "cannot aim at " + w[1] + ": " + r.message);
        note("aim " + w[1]);
        return kExitOk;
    }
    if (cmd == "tap") {
        if (!needs(1, "tap")) return kExitScriptError;
        // Down for one frame, released on the next.
        input_.setInteract(true);
        // If the run stops during the first frame, the second is skipped. The release after the
        // block then makes sure the input is not left held in either case.
        if (advance(1)) {
            input_.setInteract(false);
            advance(1);
        }
        input_.setInteract(false);
        return kExitOk;
    }
    if (cmd == "hold") {
        if (!needs(2, "hold <seconds>")) return kExitScriptError;
        auto n = framesOf(w[1]);
        // Unlike wait, zero is refused, because a hold needs at least one frame with the input
        // down.
        if (!n || *n == 0) return scriptError(line, "not a duration: " + w[1]);
        input_.setInteract(true);
        if (advance(*n)) {
            input_.setInteract(false);
            advance(1);
        }
        input_.setInteract(false);
        return kExitOk;
    }
    if (cmd == "move") {
        if (!needs(4, "move <x> <z> <seconds>")) return kExitScriptError;
        auto x = parseReal(w[1]);
        auto z = parseReal(w[2]);
        auto n = framesOf(w[3]);
        if (!x || !z || std::fabs(*x) > 1 || std::fabs(*z) > 1)
            return scriptError(line, "axes run from -1 to 1");
        if (!n) return scriptError(line, "not a duration: " + w[3]);
        input_.setMove(static_cast<float>(*x), static_cast<float>(*z));
        // Remembered across the reset, because the stick must be centred even when the run stopped
        // and no further frame may run.
        const bool more = advance(*n);
        input_.setMove(0, 0);
        if (more) advance(1);  // the stick back in the middle
        return kExitOk;
    }
    if (cmd == "turn") {
        if (!needs(3, "turn <yaw degrees> <pitch degrees>")) return kExitScriptError;
        auto yaw = parseReal(w[1]);
        auto pitch = parseReal(w[2]);
        if (!yaw || !pitch) return scriptError(line, "not an angle");
        // An empty string from turn means success; otherwise it is the reason, which goes into the
        // error.
        if (std::string why = input_.turn(static_cast<float>(*yaw), static_cast<float>(*pitch));
            !why.empty())
            return scriptError(line, "cannot turn: " + why);
        advance(1);
        return kExitOk;
    }
    if (cmd == "clock") {
        if (!needs(2, "clock <seconds>")) return kExitScriptError;
        // Time away from the game: only the wall clock jumps, no frame runs and game time stays.
        auto seconds = parseReal(w[1]);
        if (!seconds || *seconds < 0 || *seconds > 1e10)
            return scriptError(line, "not a duration: " + w[1]);
        Clock& clock = host_.engine().clock();
        // With a start of 100 and a clock at 110, "clock 3600" moves them to 3700 and 3710, so an
        // event now reads +10.000 both before and after the jump.
        clock.setWallClock(clock.wallClock() + *seconds);
        // Event times keep counting time in play.
        startClock_ += *seconds;
        note("clock +" + w[1] + " s");
        return kExitOk;
    }
    if (cmd == "kv") return cmdKv(line);
    if (cmd == "expect") return cmdExpect(line);
    if (cmd == "tree") {
        if (!needs(1, "tree")) return kExitScriptError;
        return cmdTree();
    }
    if (cmd == "events") {
        if (!needs(1, "events")) return kExitScriptError;
        return cmdEvents();
    }
    if (cmd == "print") {
        if (!needs(2, "print <object path>")) return kExitScriptError;
        GameObject* o = object(w[1]);
        if (!o) return scriptError(line, "no object " + w[1]);
        auto text = textOf(*o);
        if (!text) return scriptError(line, "no text on " + w[1]);
        emit("text " + w[1] + " = " + *text);
        return kExitOk;
    }
    if (cmd == "pose") {
        if (!needs(2, "pose <object path>")) return kExitScriptError;
        GameObject* o = object(w[1]);
        if (!o) return scriptError(line, "no object " + w[1]);
        emit("pose " + w[1] + " = position " + vecText(o->transform().position()) + " rotation " +
             vecText(o->transform().eulerAngles()));
        return kExitOk;
    }
    if (cmd == "log") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return scriptError(line, "usage: log on|off");
        // logLine reads the flag under the same lock, so the switch is not changed halfway through
        // its check.
        std::lock_guard lock(outMutex_);
        logOn_ = w[1] == "on";
        return kExitOk;
    }
    if (auto own = options_.commands.find(cmd); own != options_.commands.end()) {
        Outcome r = own->second(line);
        if (!r.ok) return scriptError(line, r.message);
        // A result is what the script asked for and prints even when quiet; another message is
        // progress and can be silenced, and an empty one prints nothing.
        if (r.result)
            emit(r.message);
        else if (!r.message.empty())
            note(r.message);
        return kExitOk;
    }
    return scriptError(line, "unknown command " + cmd);
}

int ScriptRunner::cmdInvoke(const ScriptLine& line) {
    const auto& w = line.words;
    if (w.size() < 4)
        return scriptError(line, "usage: invoke <object path> <Component> <op> [arg]");
    GameObject* o = object(w[1]);
    if (!o) return scriptError(line, "no object " + w[1]);
    const ComponentRegistry& registry = componentRegistry();
    const ComponentRegistry::Entry* entry = registry.find(w[2]);
    if (!entry) return scriptError(line, "no component type " + w[2]);
    Component* target = nullptr;
    for (const auto& c : o->components())
        if (!c->isDestroying() && entry->is(*c)) {
            target = c.get();
            break;
        }
    if (!target) return scriptError(line, "no " + w[2] + " on " + w[1]);
    const OpFn* op = registry.findOp(*target, w[3], w[2]);
    if (!op) return scriptError(line, "no operation " + w[3] + " on " + w[2]);
    // The argument is JSON when it reads as JSON (numbers, true/false, "text"), else plain text.
    Json arg;
    // Takes the rest of the line from the fifth word on, so an argument may contain spaces. 5
    // arrives as a number, "5" in quotes as a string, and plain words as text.
    std::string argText = line.restFrom(4);
    if (!argText.empty()) {
        auto parsed = parseJson(argText);
        arg = parsed ? *parsed : Json(argText);
    }
    // An operation may throw when the argument has the wrong shape; catching it here reports the
    // script line and does not bring down the whole run.
    try {
        (*op)(target, arg);
    } catch (const std::exception& e) {
        return scriptError(line, "bad argument for " + w[3] + ": " + e.what());
    }
    note("invoke " + w[1] + " " + w[2] + "." + w[3] + (argText.empty() ? "" : " " + argText));
    return kExitOk;
}

int ScriptRunner::cmdKv(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string sub = w.size() > 1 ? w[1] : "";
    if (sub == "get" && w.size() == 3) {
        auto e = stored(w[2]);
        emit("kv " + w[2] + (e ? " = " + valueText(*e) : " missing"));
        return kExitOk;
    }
    if (sub == "set" && w.size() == 4) {
        // A value with a decimal point or an exponent is a real, otherwise an integer.
        const std::string& v = w[3];
        // "5" is stored as an integer, while "5.0" and "1e3" are stored as reals. The spelling
        // therefore decides the type, and expect later compares by that type.
        if (v.find_first_of(".eE") == std::string::npos) {
            auto i = parseInt(v);
            // parseInt works in 64 bits, so the range is tested before the cast that would
            // otherwise cut the value.
            if (!i || *i < INT32_MIN || *i > INT32_MAX)
                return scriptError(line, "not a 32-bit integer: " + v);
            kvStore().setInt(w[2], static_cast<int>(*i));
        } else {
            auto r = parseReal(v);
            if (!r) return scriptError(line, "not a real: " + v);
            kvStore().setFloat(w[2], static_cast<float>(*r));
        }
        // Reads the entry back, so the message shows what the store now holds, such as a real
        // after its rounding to float.
        auto e = stored(w[2]);
        note("kv set " + w[2] + (e ? " = " + valueText(*e) : " failed"));
        return kExitOk;
    }
    if (sub == "dump" && w.size() == 2) {
        auto all = kvStore().all();
        if (all.empty()) emit("kv (empty)");
        for (const auto& e : all) emit("kv " + e.key + " = " + valueText(e));
        return kExitOk;
    }
    return scriptError(line, "usage: kv get <key> | kv set <key> <int|real> | kv dump");
}

int ScriptRunner::cmdExpect(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "kv" && w.size() == 4) {
        const std::string& key = w[2];
        const std::string& want = w[3];
        auto e = stored(key);
        bool equal = false;
        if (!e) {
            // For an absent key the only wanted value that passes is the word "missing".
            equal = want == "missing";
        } else if (e->isFloat) {
            auto r = parseReal(want);
            // The wanted value is narrowed to float first: 0.1 as a double differs from the stored
            // 0.1f and would not compare equal.
            equal = r && static_cast<float>(*r) == e->f;
        } else {
            auto i = parseInt(want);
            // An integer entry needs an integer in the script: "5.0" does not match a stored 5,
            // because parseInt refuses the point.
            equal = i && *i == e->i;
        }
        std::string got = e ? valueText(*e) : "missing";
        if (!equal) return expectFailed(line, "kv " + key + ": expected " + want + ", got " + got);
        note("ok kv " + key + " = " + got);
        return kExitOk;
    }
    if (what == "text" && w.size() >= 3) {
        GameObject* o = object(w[2]);
        // A wrong path is a script error, but an object without text is a failed expectation, so
        // the two give different exit codes.
        if (!o) return scriptError(line, "no object " + w[2]);
        // Keeps the remaining words together as one text. With nothing after the path it is empty,
        // which checks for an empty label.
        std::string want = line.restFrom(3);
        auto text = textOf(*o);
        if (!text) return expectFailed(line, "text " + w[2] + ": no text on the object");
        if (*text != want)
            return expectFailed(
                line, "text " + w[2] + ": expected \"" + want + "\", got \"" + *text + "\"");
        note("ok text " + w[2] + " = " + *text);
        return kExitOk;
    }
    return scriptError(line,
                       "usage: expect kv <key> <value|missing> | expect text <object path> <text>");
}

int ScriptRunner::cmdTree() {
    // The lines are gathered before anything is printed, because the heading states how many
    // objects there are.
    std::vector<std::string> lines;
    for (GameObject* root : host_.engine().roots())
        if (!root->isDestroying()) dumpObject(*root, 0, lines);
    emit("tree of scene " + std::to_string(host_.engine().activeSceneIndex()) + ", " +
         std::to_string(lines.size()) + " objects");
    for (const auto& l : lines) emit("  " + l);
    return kExitOk;
}

int ScriptRunner::cmdEvents() {
    FileAnalytics* recorder = host_.analyticsRecorder();
    // Without a recorder the list is empty and the output is "events: 0". eventsSeen_ is not
    // touched, so listing events does not stop new ones from being reported later.
    auto events = recorder ? recorder->events() : std::vector<AnalyticsEvent>{};
    emit("events: " + std::to_string(events.size()));
    for (const auto& e : events) emit("  " + eventText(e, startClock_));
    return kExitOk;
}

}  // namespace canopy::sim
