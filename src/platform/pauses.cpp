/*
 * Keeps one optional effect per reason and works out from all of them together what must stand
 * still. Holding or releasing a reason changes its slot, then settle() folds the slots into three
 * wishes, for time, sound and volume, and apply() acts only where a wish has just begun or ended.
 * A saved value doubles as the mark that its stop is in force.
 */
#include "platform/pauses.h"

#include <array>
#include <optional>

#include "platform/engine.h"
#include "platform/engine_local.h"
#include "platform/world/audio_listener.h"

namespace canopy {

namespace {
struct PauseState {
    std::array<std::optional<PauseEffect>, static_cast<std::size_t>(PauseReason::Count)> held;
    // What the first reason of each kind interrupted, while one holds.
    std::optional<float> timeScale;
    std::optional<bool> soundPaused;
    std::optional<float> volume;
};

PauseState& state() {
    static EngineLocal<PauseState> s;
    return s;
}

template <class T, class Set>
void apply(bool wanted, std::optional<T>& saved, T current, T stopped, Set set) {
    // Saving only while nothing is saved keeps a second reason from recording the stopped value as
    // the one to restore. From a time scale of 0.5, the first hold saves 0.5 and sets 0, a second
    // changes nothing, and the last release sets 0.5 again.
    if (wanted && !saved) {
        saved = current;
        set(stopped);
    } else if (!wanted && saved) {
        set(*saved);
        saved.reset();
    }
}

void settle() {
    PauseState& s = state();
    bool time = false, sound = false, mute = false;
    for (const auto& e : s.held)
        if (e) {
            time = time || e->stopTime;
            sound = sound || e->pauseSound;
            mute = mute || e->muteVolume;
        }
    Engine* engine = Engine::currentOrNull();
    // With no engine the time scale waits for a later settle(), so timeStopped() can be false
    // although a reason that stops time holds.
    if (engine)
        apply(time, s.timeScale, engine->clock().timeScale(), 0.0f,
              [engine](float v) { engine->clock().setTimeScale(v); });
    apply(sound, s.soundPaused, static_cast<bool>(AudioListener::pause), true,
          [](bool v) { AudioListener::pause = v; });
    apply(mute, s.volume, static_cast<float>(AudioListener::volume), 0.0f,
          [](float v) { AudioListener::volume = v; });
}
}  // namespace

void holdPause(PauseReason reason, PauseEffect effect) {
    auto& slot = state().held[static_cast<std::size_t>(reason)];
    if (slot) return;
    slot = effect;
    settle();
}

void releasePause(PauseReason reason) {
    auto& slot = state().held[static_cast<std::size_t>(reason)];
    if (!slot) return;
    slot.reset();
    settle();
}

bool pauseHeld(PauseReason reason) {
    return state().held[static_cast<std::size_t>(reason)].has_value();
}

bool timeStopped() {
    return state().timeScale.has_value();
}

const char* pauseReasonName(PauseReason reason) {
    switch (reason) {
        case PauseReason::Menu:
            return "menu";
        case PauseReason::TutorialEnd:
            return "tutorial-end";
        case PauseReason::Offline:
            return "offline";
        case PauseReason::FullScreenAd:
            return "ad";
        case PauseReason::Count:
            break;
    }
    return "";
}

}  // namespace canopy
