/*
 * Forwards front-end questions to callbacks stored in a system on the engine, so they last as long
 * as that engine. Each query falls back to a fixed answer when no hooks, or not that one, are
 * installed.
 */
#include "platform/front_end.h"

#include <utility>

#include "platform/engine.h"

namespace canopy::frontend {
namespace {

// The hooks live with the engine they answer for, so a second engine (a test's) has its own.
struct HookSystem : EngineSystem {
    GameHooks hooks;
};

const GameHooks* hooksOf(Engine& engine) {
    const HookSystem* s = engine.system<HookSystem>();
    return s ? &s->hooks : nullptr;
}

}  // namespace

void setGameHooks(Engine& engine, GameHooks hooks) {
    HookSystem* s = engine.system<HookSystem>();
    // A later call reuses the system and replaces the whole set, so a hook left empty returns to
    // its fallback.
    if (!s) s = &engine.addSystem<HookSystem>();
    s->hooks = std::move(hooks);
}

bool panelCoversView(Engine& engine) {
    const GameHooks* h = hooksOf(engine);
    return h && h->panelCoversView && h->panelCoversView(engine);
}

EscapeResult escape(Engine& engine) {
    const GameHooks* h = hooksOf(engine);
    return h && h->escape ? h->escape(engine) : EscapeResult::Nothing;
}

bool soundOn(Engine& engine, SoundGroup group) {
    const GameHooks* h = hooksOf(engine);
    return !h || !h->soundOn || h->soundOn(group);
}

void setSoundOn(Engine& engine, SoundGroup group, bool on) {
    const GameHooks* h = hooksOf(engine);
    if (h && h->setSoundOn) h->setSoundOn(group, on);
}

}  // namespace canopy::frontend
