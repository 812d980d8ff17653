/*
 * Carries the page's settings between a plain struct and the key-value store, and splits a volume
 * into a remembered level and the game's on/off switch. setVolume changes only the level and the
 * switch, so the level lasts only once save has run.
 */
#include "web/web_settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "platform/kv_store.h"

namespace canopy::web {
namespace {

frontend::SoundGroup group(bool music) {
    return music ? frontend::SoundGroup::Music : frontend::SoundGroup::Effects;
}

}  // namespace

WebSettings WebSettings::load() {
    WebSettings s;
    using frontend::storedSetting;
    s.musicVolume = storedSetting("MusicVolume", 1, 0, 1);
    s.effectsVolume = storedSetting("EffectsVolume", 1, 0, 1);
    s.uiScale = storedSetting("UiScale", 1, kMinUiScale, kMaxUiScale);
    // This key differs from the field's name; load and save must spell it alike or the setting is
    // lost.
    s.lookSensitivity = storedSetting("MouseSensitivity", 1, kMinSensitivity, kMaxSensitivity);
    s.invertLook = frontend::storedFlag("InvertMouse", false);
    return s;
}

void WebSettings::save() const {
    using frontend::settingKey;
    KeyValueStore& kv = kvStore();
    kv.setFloat(settingKey("MusicVolume"), musicVolume);
    kv.setFloat(settingKey("EffectsVolume"), effectsVolume);
    kv.setFloat(settingKey("UiScale"), uiScale);
    kv.setFloat(settingKey("MouseSensitivity"), lookSensitivity);
    kv.setInt(settingKey("InvertMouse"), invertLook ? 1 : 0);
}

float WebSettings::shownVolume(Engine& engine, bool music) const {
    if (!frontend::soundOn(engine, group(music))) return 0;
    return music ? musicVolume : effectsVolume;
}

void WebSettings::setVolume(Engine& engine, bool music, float volume) {
    // NaN would pass through clamp, so any non-finite volume becomes 1.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    const bool on = volume > 0;
    // Zero leaves the level alone: after 0.6 then 0, switching the sound back on shows 0.6 again.
    if (on) (music ? musicVolume : effectsVolume) = volume;
    if (on != frontend::soundOn(engine, group(music)))
        frontend::setSoundOn(engine, group(music), on);
}

}  // namespace canopy::web
