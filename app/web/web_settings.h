#pragma once
// The page's settings, kept in the key-value store under the desktop client's "Settings." keys
// (so one store reads the same on both): music and effects volume, interface size, look
// sensitivity and invert. Full screen is the browser's to grant at a tap, so it is not kept.
//
// As on the desktop the game's own sound switches stay the truth for on and off: a volume set to
// 0 turns its switch off, a volume raised from 0 turns it on again, and a switch that is off
// shows its volume as 0.
namespace canopy {
class Engine;
}

namespace canopy::web {

struct WebSettings {
    float musicVolume = 1;    // 0..1
    float effectsVolume = 1;  // 0..1
    float uiScale = 1;
    float lookSensitivity = 1;
    bool invertLook = false;

    static constexpr float kMinUiScale = 0.75f, kMaxUiScale = 1.5f;
    static constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 3.0f;

    // From the store (defaults for missing or out-of-range values), and back.
    static WebSettings load();
    void save() const;

    // The volumes as the game's switches show them, and set through them.
    float shownVolume(Engine& engine, bool music) const;
    void setVolume(Engine& engine, bool music, float volume);
};

}  // namespace canopy::web
