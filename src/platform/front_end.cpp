/*
 * Passes a front end's questions to functions the game installed on the engine, and reads front
 * end settings from the key-value store. The hooks sit in an engine system made by the first
 * setGameHooks call; a later call replaces the whole set. A question looks up the system and then
 * tests its one function, so a missing system and an empty function give the same default.
 */
#include "platform/front_end.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/kv_store.h"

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

std::string settingKey(std::string_view name) {
    return std::string(kSettingsKeyPrefix) + std::string(name);
}

float storedSetting(std::string_view name, float def, float lo, float hi) {
    const float v = kvStore().getFloat(settingKey(name), def);
    // Tested before clamping because NaN would pass through clamp; an infinity gives def too, not
    // the nearer bound.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}

bool storedFlag(std::string_view name, bool def) {
    return kvStore().getInt(settingKey(name), def ? 1 : 0) != 0;
}

}  // namespace canopy::frontend
