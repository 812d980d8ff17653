/*
 * Every message passes through write(), which either keeps it for this thread's innermost Capture
 * or sends it to the sink or standard error under one mutex. Captured lines are stored as given;
 * escaping and the level test happen only when replay() sends them through write() again.
 */
#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace canopy::log {
namespace {

Level initialLevel() {
    const char* env = std::getenv("CANOPY_LOG_LEVEL");
    if (!env) return Level::Info;
    if (std::strcmp(env, "debug") == 0) return Level::Debug;
    if (std::strcmp(env, "warning") == 0) return Level::Warning;
    if (std::strcmp(env, "error") == 0) return Level::Error;
    if (std::strcmp(env, "off") == 0) return Level::Off;
    return Level::Info;
}

struct State {
    std::mutex mutex;
    Level level = initialLevel();
    Sink sink;
};

// Built on first use, so other static initialisers can log, and the environment is read just once.
State& state() {
    static State s;
    return s;
}

thread_local Capture* t_capture = nullptr;

const char* tag(Level l) {
    switch (l) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warn";
        case Level::Error:
            return "error";
        case Level::Off:
            break;
    }
    return "?";
}

}  // namespace

void setLevel(Level l) {
    std::lock_guard lock(state().mutex);
    state().level = l;
}

Level level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

void setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void resetSink() {
    setSink(nullptr);
}

// Captures nest through previous_, so they must be destroyed on their own thread in reverse order
// of creation.
Capture::Capture() : previous_(t_capture) {
    t_capture = this;
}

Capture::~Capture() {
    t_capture = previous_;
}

std::vector<Capture::Line> Capture::take() {
    // Leaves lines_ empty, so a second take() returns only what was logged in between.
    return std::exchange(lines_, {});
}

void replay(const std::vector<Capture::Line>& lines) {
    for (const auto& l : lines) write(l.level, l.text);
}

void write(Level l, std::string_view message) {
    if (Capture* c = t_capture) {
        c->lines_.push_back({l, std::string(message)});
        return;
    }
    std::string oneLine;
    oneLine.reserve(message.size());
    for (char c : message) {
        if (c == '\n')
            oneLine += "\\n";
        else if (c == '\r')
            oneLine += "\\r";
        else
            oneLine += c;
    }
    std::lock_guard lock(state().mutex);
    if (l < state().level) return;
    if (state().sink) {
        // Runs with the mutex held: sink calls never overlap, and a sink must not log or call
        // setLevel() itself.
        state().sink(l, oneLine);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", tag(l), oneLine.c_str());
}

}  // namespace canopy::log
