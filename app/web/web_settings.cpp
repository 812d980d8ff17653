#include "web/web_settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "platform/kv_store.h"

namespace canopy::web {
namespace {

std::string key(std::string_view name) {
    return std::string(frontend::kSettingsKeyPrefix) + std::string(name);
}

float readReal(std::string_view name, float def, float lo, float hi) {
    const float v = kvStore().getFloat(key(name), def);
    return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}

frontend::SoundGroup group(bool music) {
    return music ? frontend::SoundGroup::Music : frontend::SoundGroup::Effects;
}

}  // namespace

WebSettings WebSettings::load() {
    WebSettings s;
    s.musicVolume = readReal("MusicVolume", 1, 0, 1);
    s.effectsVolume = readReal("EffectsVolume", 1, 0, 1);
    s.uiScale = readReal("UiScale", 1, kMinUiScale, kMaxUiScale);
    s.lookSensitivity = readReal("MouseSensitivity", 1, kMinSensitivity, kMaxSensitivity);
    s.invertLook = kvStore().getInt(key("InvertMouse"), 0) != 0;
    return s;
}

void WebSettings::save() const {
    KeyValueStore& kv = kvStore();
    kv.setFloat(key("MusicVolume"), musicVolume);
    kv.setFloat(key("EffectsVolume"), effectsVolume);
    kv.setFloat(key("UiScale"), uiScale);
    kv.setFloat(key("MouseSensitivity"), lookSensitivity);
    kv.setInt(key("InvertMouse"), invertLook ? 1 : 0);
}

float WebSettings::shownVolume(Engine& engine, bool music) const {
    if (!frontend::soundOn(engine, group(music))) return 0;
    return music ? musicVolume : effectsVolume;
}

void WebSettings::setVolume(Engine& engine, bool music, float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    const bool on = volume > 0;
    if (on) (music ? musicVolume : effectsVolume) = volume;
    if (on != frontend::soundOn(engine, group(music)))
        frontend::setSoundOn(engine, group(music), on);
}

}  // namespace canopy::web
