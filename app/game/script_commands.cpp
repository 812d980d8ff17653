// The driver's script commands: one table of names, word counts and usages, one handler each.
// docs/sim.md describes them for script writers.
#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/ads_command.h"
#include "game/game_host.h"
#include "game/script_runner.h"
#include "platform/analytics.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/scene_file.h"

namespace canopy::sim {
namespace {

// The delta is a float, so this comes out just under 60 (about 59.999997).
constexpr double kFramesPerSecond = 1.0 / GameHost::kHeadlessDelta;
constexpr std::size_t kAnyWords = std::numeric_limits<std::size_t>::max();

// Accepts a decimal integer that fills the whole word and fits 64 bits. Trailing characters
// ("12x"), an empty word, a leading plus sign and an overflowing number give nothing.
std::optional<std::int64_t> parseInt(const std::string& s) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(const std::string& s) {
    // For an empty word strtod would leave the end pointer at the start, and the whole-text test
    // below would pass. That test refuses partly read text; isfinite refuses "inf", "nan" and
    // overflow.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Seconds to whole frames at the headless step; negative or absurd values are refused.
std::optional<std::int64_t> framesOf(const std::string& s) {
    auto seconds = parseReal(s);
    if (!seconds || *seconds < 0 || *seconds > 1e7) return std::nullopt;
    // Rounds to the nearest frame: 0.5 s is about 29.999998 frames and becomes 30, where
    // truncating would give 29. Anything under about 0.0083 s gives 0 frames.
    return static_cast<std::int64_t>(std::llround(*seconds * kFramesPerSecond));
}

// The longest run a command may ask for: the 1e7 s `wait` allows, in frames.
constexpr std::int64_t kMaxFrames = 600'000'000;

// A 32-bit integer, or a real a float holds, as `kv set` stores them.
bool storableValue(const std::string& v) {
    // "3" is checked as an integer, "3.0" and "3e0" as reals. cmdKv picks the type by the same
    // test and narrows without checking again, so both have to agree.
    if (v.find_first_of(".eE") == std::string::npos) {
        auto i = parseInt(v);
        return i && *i >= INT32_MIN && *i <= INT32_MAX;
    }
    auto r = parseReal(v);
    return r && std::fabs(*r) <= std::numeric_limits<float>::max();
}

// The argument checks of the command table: "" when the line is fine, "usage" for the command's
// usage, else the error's text.
std::string checkFrameCount(const ScriptLine& l, const ScriptContext&) {
    auto n = parseInt(l.words[1]);
    return n && *n >= 0 && *n <= kMaxFrames ? "" : "not a frame count: " + l.words[1];
}

std::string checkDuration(const ScriptLine& l, const ScriptContext&) {
    return framesOf(l.words[1]) ? "" : "not a duration: " + l.words[1];
}

std::string checkHold(const ScriptLine& l, const ScriptContext&) {
    // Unlike checkDuration this wants at least one frame after rounding: 0.005 s gives 0 frames
    // and is refused, 0.01 s gives 1 and passes.
    auto n = framesOf(l.words[1]);
    return n && *n > 0 ? "" : "not a duration: " + l.words[1];
}

std::string checkSceneIndex(const ScriptLine& l, const ScriptContext& context) {
    auto n = parseInt(l.words[1]);
    // With a scene count of 3 the valid indexes are 0 to 2. A count of 0 means the content has not
    // been read, so the test falls back to what fits the int that cmdScene casts to.
    const bool listed =
        n && *n >= 0 && (context.sceneCount > 0 ? *n < context.sceneCount : *n <= INT32_MAX);
    return listed ? "" : "no scene with build index " + l.words[1];
}

std::string checkClock(const ScriptLine& l, const ScriptContext&) {
    auto seconds = parseReal(l.words[1]);
    return seconds && *seconds >= 0 && *seconds <= 1e10 ? "" : "not a duration: " + l.words[1];
}

std::string checkPath(const ScriptLine& l, const ScriptContext&) {
    // A quoted empty word ("") passes the word count, so it is caught here. Whether the object
    // exists is left to the handler, since that depends on the scene at that moment.
    return l.words[1].empty() ? "no object given" : "";
}

std::string checkMove(const ScriptLine& l, const ScriptContext& context) {
    auto x = parseReal(l.words[1]);
    auto z = parseReal(l.words[2]);
    if (!x || !z || std::fabs(*x) > 1 || std::fabs(*z) > 1) return "axes run from -1 to 1";
    // checkDuration reads word 1, while move has its seconds in word 3, so a small line with just
    // the command name and the seconds is handed on.
    return checkDuration(ScriptLine{l.number, {l.words[0], l.words[3]}, {}, {}}, context);
}

std::string checkTurn(const ScriptLine& l, const ScriptContext&) {
    auto yaw = parseReal(l.words[1]);
    auto pitch = parseReal(l.words[2]);
    return yaw && pitch && std::fabs(*yaw) <= 1e6 && std::fabs(*pitch) <= 1e6 ? "" : "not an angle";
}

// The table lets kv through with one word or more, so the forms are told apart here. cmdKv repeats
// the same shape tests; a new form has to be added in both.
std::string checkKv(const ScriptLine& l, const ScriptContext&) {
    const auto& w = l.words;
    const std::string sub = w.size() > 1 ? w[1] : "";
    if (sub == "get" && w.size() == 3) return "";
    if (sub == "dump" && w.size() == 2) return "";
    if (sub != "set" || w.size() != 4) return "usage";
    if (storableValue(w[3])) return "";
    return w[3].find_first_of(".eE") == std::string::npos ? "not a 32-bit integer: " + w[3]
                                                          : "not a real: " + w[3];
}

// "missing" stands for a key that is not stored; other wanted values must read as a number. A text
// expectation may have just three words, which means an empty text.
std::string checkExpect(const ScriptLine& l, const ScriptContext&) {
    const auto& w = l.words;
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "kv" && w.size() == 4) {
        const std::string& want = w[3];
        return want == "missing" || parseInt(want) || parseReal(want) ? "" : "not a value: " + want;
    }
    if (what == "text" && w.size() >= 3) return "";
    if (what == "active" && w.size() == 4 && (w[3] == "true" || w[3] == "false")) return "";
    return "usage";
}

std::string checkLog(const ScriptLine& l, const ScriptContext&) {
    return l.words[1] == "on" || l.words[1] == "off" ? "" : "usage";
}

// The scene's name for a registered type; the C++ name for the engine's own.
std::string typeName(const Component& c) {
    if (const std::string* scene = componentRegistry().nameOf(c)) return *scene;
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the pointer frees it with std::free and not
    // delete. If demangling fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string ours = "canopy::";
    if (name.rfind(ours, 0) == 0) name.erase(0, ours.size());
    return name;
}

std::string valueText(const KeyValueStore::Entry& e) {
    return e.isFloat ? fmt::realText(e.f) + " (real)" : std::to_string(e.i);
}

std::optional<KeyValueStore::Entry> stored(const std::string& key) {
    for (const auto& e : kvStore().all())
        if (e.key == key) return e;
    return std::nullopt;
}

// Adds a line for the object, then walks its children one level deeper, so parents come before
// children. The destroying test covers components and children, not the object passed in; callers
// test that themselves. A line may read "Door [inactive] #Exit (Hinge [disabled])".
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
    auto one = [](float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
        std::string t = buf;
        // -0.004 prints as "-0.00" and becomes "0.00", so rounding noise around zero does not make
        // two outputs differ. -0.01 keeps its sign.
        return t == "-0.00" ? std::string("0.00") : t;
    };
    return "(" + one(v.x) + ", " + one(v.y) + ", " + one(v.z) + ")";
}

}  // namespace

// Word counts include the command's own name.
std::span<const ScriptRunner::Command> ScriptRunner::commandTable() {
    using R = ScriptRunner;
    // A null check leaves the word count as the sole test. Handlers index words up to the minimum
    // without looking, so lowering a minimum means going through the check and the handler too.
    // The array size has to follow the rows: too small does not compile, too large leaves empty
    // rows that findCommand would visit.
    static const std::array<Command, 18> commands{{
        {"advance", 2, 2, "advance <frames>", &R::cmdAdvance, checkFrameCount},
        {"wait", 2, 2, "wait <seconds>", &R::cmdWait, checkDuration},
        {"scene", 2, 2, "scene <index>", &R::cmdScene, checkSceneIndex},
        {"clock", 2, 2, "clock <seconds>", &R::cmdClock, checkClock},
        {"press", 2, 2, "press <object path>", &R::cmdPress, checkPath},
        {"invoke", 4, kAnyWords, "invoke <object path> <Component> <op> [arg]", &R::cmdInvoke,
         checkPath},
        {"aim", 2, 2, "aim <object path>", &R::cmdAim, checkPath},
        {"tap", 1, 1, "tap", &R::cmdTap, nullptr},
        {"hold", 2, 2, "hold <seconds>", &R::cmdHold, checkHold},
        {"move", 4, 4, "move <x> <z> <seconds>", &R::cmdMove, checkMove},
        {"turn", 3, 3, "turn <yaw degrees> <pitch degrees>", &R::cmdTurn, checkTurn},
        {"pose", 2, 2, "pose <object path>", &R::cmdPose, checkPath},
        {"kv", 1, kAnyWords, "kv get <key> | kv set <key> <int|real> | kv dump", &R::cmdKv,
         checkKv},
        {"expect", 1, kAnyWords,
         "expect kv <key> <value|missing> | expect text <object path> <text> | "
         "expect active <object path> true|false",
         &R::cmdExpect, checkExpect},
        {"tree", 1, 1, "tree", &R::cmdTree, nullptr},
        {"events", 1, 1, "events", &R::cmdEvents, nullptr},
        {"print", 2, 2, "print <object path>", &R::cmdPrint, checkPath},
        {"log", 2, 2, "log on|off", &R::cmdLog, checkLog},
    }};
    return commands;
}

const ScriptRunner::Command* ScriptRunner::findCommand(const std::string& name) {
    const auto commands = commandTable();
    auto it = std::find_if(commands.begin(), commands.end(),
                           [&](const Command& c) { return name == c.name; });
    return it == commands.end() ? nullptr : &*it;
}

std::string ScriptRunner::commandSummary() {
    // One line per form: a usage's " | " alternatives each get their own line.
    std::string out;
    auto add = [&out](std::string_view usage) {
        // Splits at the bar with a blank on both sides, three characters, hence bar + 3. The kv
        // usage gives three lines, while the bare bar in "<int|real>" or "on|off" stays inside its
        // line.
        for (std::size_t at = 0;;) {
            const std::size_t bar = usage.find(" | ", at);
            out += "  ";
            out += usage.substr(at, bar == std::string_view::npos ? bar : bar - at);
            out += '\n';
            if (bar == std::string_view::npos) break;
            at = bar + 3;
        }
    };
    for (const Command& c : commandTable()) add(c.usage);
    add(adsUsage());
    return out;
}

int ScriptRunner::usageError(const ScriptLine& line) {
    // The table entry is dereferenced unchecked, so this overload is for lines whose first word is
    // a table command.
    return usageError(line, *findCommand(line.words[0]));
}

int ScriptRunner::cmdAdvance(const ScriptLine& line) {
    // The dereference holds because execute runs checkLine, and with it checkFrameCount, before
    // the handler. The result is ok even if the run stopped midway; runLoaded looks at stop_ for
    // that.
    advance(*parseInt(line.words[1]));
    return kExitOk;
}

int ScriptRunner::cmdWait(const ScriptLine& line) {
    advance(*framesOf(line.words[1]));
    return kExitOk;
}

int ScriptRunner::cmdScene(const ScriptLine& line) {
    auto n = parseInt(line.words[1]);
    host_.engine().loadSceneNow(static_cast<int>(*n));
    return kExitOk;
}

int ScriptRunner::cmdClock(const ScriptLine& line) {
    // Time away from the game: only the wall clock jumps, no frame runs and game time stays.
    const std::string& text = line.words[1];
    auto seconds = parseReal(text);
    Clock& clock = host_.engine().clock();
    clock.setWallClock(clock.wallClock() + *seconds);
    // Event times keep counting time in play.
    startClock_ += *seconds;
    note("clock +" + text + " s");
    return kExitOk;
}

int ScriptRunner::cmdPress(const ScriptLine& line) {
    const std::string& path = line.words[1];
    GameObject* o = object(path);
    if (!o) return scriptError(line, "no object " + path);
    Outcome r = pressButton(host_.engine(), *o);
    // The message is compared literally, so it must stay the same as the one pressButton gives;
    // otherwise the general error below is printed.
    if (!r.ok && r.message == "no button") return scriptError(line, "no button on " + path);
    // A tap that clicked nothing (inactive, not interactable, covered) fails the run: a script
    // must not pass without having pressed what it names.
    if (!r.ok) return scriptError(line, "press " + path + ": " + r.message);
    note("press " + path + ": " + r.message);
    return kExitOk;
}

int ScriptRunner::cmdInvoke(const ScriptLine& line) {
    const auto& w = line.words;
    GameObject* o = object(w[1]);
    if (!o) return scriptError(line, "no object " + w[1]);
    const ComponentRegistry& registry = componentRegistry();
    const ComponentRegistry::Entry* entry = registry.find(w[2]);
    if (!entry) return scriptError(line, "no component type " + w[2]);
    Component* target = nullptr;
    // The first live component of the type, in the object's order, gets the call; invoke cannot
    // reach a second one of the same type.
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
    std::string argText = line.restFrom(4);
    if (!argText.empty()) {
        // A single quoted argument has lost its quotes in restFrom, so "5" arrives as 5 and is
        // read as a number. To pass the text 5, the script writes "\"5\"", which leaves JSON
        // quotes for the parser.
        auto parsed = parseJson(argText);
        arg = parsed ? *parsed : Json(argText);
    }
    try {
        (*op)(target, arg);
    } catch (const std::exception& e) {
        return scriptError(line, "bad argument for " + w[3] + ": " + e.what());
    }
    note("invoke " + w[1] + " " + w[2] + "." + w[3] + (argText.empty() ? "" : " " + argText));
    return kExitOk;
}

int ScriptRunner::cmdAim(const ScriptLine& line) {
    const std::string& path = line.words[1];
    GameObject* o = object(path);
    if (!o) return scriptError(line, "no object " + path);
    Outcome r = aimAt(host_.engine(), *o);
    if (!r.ok) return scriptError(line, "cannot aim at " + path + ": " + r.message);
    note("aim " + path);
    return kExitOk;
}

// Keeps interact down for the given frames, then runs one more with it up so the game gets a frame
// after the release: 0.5 s takes 31 frames. If the run stops during the hold, the release frame is
// skipped and the last setInteract clears the input.
int ScriptRunner::holdInteract(std::int64_t frames) {
    input_.setInteract(true);
    if (advance(frames)) {
        input_.setInteract(false);
        advance(1);
    }
    input_.setInteract(false);
    return kExitOk;
}

int ScriptRunner::cmdTap(const ScriptLine&) {
    // Down for one frame, released on the next.
    return holdInteract(1);
}

int ScriptRunner::cmdHold(const ScriptLine& line) {
    return holdInteract(*framesOf(line.words[1]));
}

int ScriptRunner::cmdMove(const ScriptLine& line) {
    const auto& w = line.words;
    auto x = parseReal(w[1]);
    auto z = parseReal(w[2]);
    auto n = framesOf(w[3]);
    input_.setMove(static_cast<float>(*x), static_cast<float>(*z));
    // The axes go back to 0 even when the run stopped, but then without the extra frame. With 0 s
    // no frame sees the stick moved, and the extra frame still runs.
    const bool more = advance(*n);
    input_.setMove(0, 0);
    if (more) advance(1);  // the stick back in the middle
    return kExitOk;
}

int ScriptRunner::cmdTurn(const ScriptLine& line) {
    auto yaw = parseReal(line.words[1]);
    auto pitch = parseReal(line.words[2]);
    if (std::string why = input_.turn(static_cast<float>(*yaw), static_cast<float>(*pitch));
        !why.empty())
        return scriptError(line, "cannot turn: " + why);
    advance(1);
    return kExitOk;
}

int ScriptRunner::cmdPose(const ScriptLine& line) {
    const std::string& path = line.words[1];
    GameObject* o = object(path);
    if (!o) return scriptError(line, "no object " + path);
    // Printed with emit and not note, so the answer appears in quiet runs too.
    emit("pose " + path + " = position " + vecText(o->transform().position()) + " rotation " +
         vecText(o->transform().eulerAngles()));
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
        if (v.find_first_of(".eE") == std::string::npos)
            kvStore().setInt(w[2], static_cast<int>(*parseInt(v)));
        else
            kvStore().setFloat(w[2], static_cast<float>(*parseReal(v)));
        // Read back from the store, so the line shows what is held after narrowing, with its type,
        // and not the text the script gave.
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
    return usageError(line);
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
            equal = want == "missing";
        } else if (e->isFloat) {
            auto r = parseReal(want);
            // The wanted value is narrowed to float before comparing: 0.1 as a double differs from
            // the float 0.1 in the store and would not match. A plain "5" also matches a stored
            // real 5.
            equal = r && static_cast<float>(*r) == e->f;
        } else {
            auto i = parseInt(want);
            // An integer entry wants an integer text, so "5.0" does not match a stored 5.
            equal = i && *i == e->i;
        }
        std::string got = e ? valueText(*e) : "missing";
        if (!equal) return expectFailed(line, "kv " + key + ": expected " + want + ", got " + got);
        note("ok kv " + key + " = " + got);
        return kExitOk;
    }
    if (what == "text" && w.size() >= 3) {
        GameObject* o = object(w[2]);
        // An object that does not exist is a script error, not a failed expectation, and ends the
        // run with the other exit code.
        if (!o) return scriptError(line, "no object " + w[2]);
        std::string want = line.restFrom(3);
        auto text = textOf(*o);
        if (!text) return expectFailed(line, "text " + w[2] + ": no text on the object");
        if (*text != want)
            return expectFailed(
                line, "text " + w[2] + ": expected \"" + want + "\", got \"" + *text + "\"");
        note("ok text " + w[2] + " = " + *text);
        return kExitOk;
    }
    if (what == "active" && w.size() == 4 && (w[3] == "true" || w[3] == "false")) {
        GameObject* o = object(w[2]);
        if (!o) return scriptError(line, "no object " + w[2]);
        const bool want = w[3] == "true";
        const bool got = o->activeInHierarchy();
        if (got != want)
            return expectFailed(line, "active " + w[2] + ": expected " + w[3] + ", got " +
                                          (got ? "true" : "false"));
        note("ok active " + w[2] + " = " + w[3]);
        return kExitOk;
    }
    return usageError(line);
}

int ScriptRunner::cmdTree(const ScriptLine&) {
    // Collected before printing, since the header states the count; one object gives one line.
    std::vector<std::string> lines;
    for (GameObject* root : host_.engine().roots())
        if (!root->isDestroying()) dumpObject(*root, 0, lines);
    emit("tree of scene " + std::to_string(host_.engine().activeSceneIndex()) + ", " +
         std::to_string(lines.size()) + " objects");
    for (const auto& l : lines) emit("  " + l);
    return kExitOk;
}

int ScriptRunner::cmdEvents(const ScriptLine&) {
    FileAnalytics* recorder = host_.analyticsRecorder();
    // Lists the run's events from the first one and leaves eventsSeen_ alone. Without a recorder
    // the answer is "events: 0".
    auto events = recorder ? recorder->events() : std::vector<AnalyticsEvent>{};
    emit("events: " + std::to_string(events.size()));
    for (const auto& e : events) emit("  " + eventLine(e));
    return kExitOk;
}

int ScriptRunner::cmdPrint(const ScriptLine& line) {
    const std::string& path = line.words[1];
    GameObject* o = object(path);
    if (!o) return scriptError(line, "no object " + path);
    auto text = textOf(*o);
    if (!text) return scriptError(line, "no text on " + path);
    emit("text " + path + " = " + *text);
    return kExitOk;
}

int ScriptRunner::cmdLog(const ScriptLine& line) {
    const std::string& state = line.words[1];
    // logLine reads logOn_ under the same mutex, so the switch cannot fall in the middle of a log
    // line.
    std::lock_guard lock(outMutex_);
    logOn_ = state == "on";
    return kExitOk;
}

}  // namespace canopy::sim
