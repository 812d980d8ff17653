/*
 * Loads, saves and edits the desktop client's settings. load() and save() go through the same key
 * and binding encodings, so what one writes the other can read, and a stored binding or frame cap
 * that makes no sense falls back to its default. Volumes have two sources: the level lives in the
 * struct, while on and off belongs to the running game's sound switches, which the volume getters
 * and setters consult each time. Changes stay in memory until save() is called.
 */
#include "desktop/settings.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/house_ad_provider.h"
#include "platform/engine.h"
#include "platform/front_end.h"
#include "platform/kv_store.h"

namespace canopy::desktop {
namespace {

// For direct calls on kvStore(). The front end's own helpers, used by readReal and readFlag, are
// given the bare name instead.
std::string key(std::string_view name) {
    return frontend::settingKey(name);
}

float readReal(std::string_view name, float def, float lo, float hi) {
    return frontend::storedSetting(name, def, lo, hi);
}

bool readFlag(std::string_view name, bool def) {
    return frontend::storedFlag(name, def);
}

// Gives names such as "Bind.Interact.1" for the secondary binding of Interact. The action goes in
// by name and not by number, so reordering the enum leaves stored bindings attached to the right
// action.
std::string bindingKey(Action a, int slot) {
    return std::string("Bind.") + DesktopSettings::actionName(a) + "." + std::to_string(slot);
}

// A binding is stored as one integer: a scancode, or 1000 + a mouse button; -1 for none.
int encode(const Binding& b) {
    // The offset keeps the two kinds apart, as scancodes stay below SDL_NUM_SCANCODES (512). The
    // left button, 1, becomes 1001 and the E key is stored as 8.
    if (b.mouseButton > 0) return 1000 + b.mouseButton;
    return b.key == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(b.key);
}

// The reverse of encode: 1001 gives button 1, and -1 gives an empty binding, so a slot the player
// left empty does not get its default back. A number outside the known ranges, such as 0 or 700,
// yields def.
Binding decode(int v, const Binding& def) {
    if (v == -1) return {};
    if (v > 1000 && v <= 1005) return {SDL_SCANCODE_UNKNOWN, v - 1000};
    if (v > 0 && v < SDL_NUM_SCANCODES) return {static_cast<SDL_Scancode>(v), 0};
    return def;
}

// The game's own on/off switches, as the running game answers for them.
using frontend::SoundGroup;

void setSwitch(SoundGroup group, bool on) {
    if (Engine* e = Engine::currentOrNull()) frontend::setSoundOn(*e, group, on);
}

// Without a running engine the switch counts as on, so the stored volume is shown as it is.
bool switchOn(SoundGroup group) {
    Engine* e = Engine::currentOrNull();
    return !e || frontend::soundOn(*e, group);
}

}  // namespace

std::array<std::array<Binding, 2>, kActionCount> DesktopSettings::defaultBindings() {
    std::array<std::array<Binding, 2>, kActionCount> b{};
    auto set = [&b](Action a, Binding first, Binding second) {
        b[static_cast<size_t>(a)] = {first, second};
    };
    set(Action::Forward, {SDL_SCANCODE_W, 0}, {SDL_SCANCODE_UP, 0});
    set(Action::Back, {SDL_SCANCODE_S, 0}, {SDL_SCANCODE_DOWN, 0});
    set(Action::Left, {SDL_SCANCODE_A, 0}, {SDL_SCANCODE_LEFT, 0});
    set(Action::Right, {SDL_SCANCODE_D, 0}, {SDL_SCANCODE_RIGHT, 0});
    set(Action::Interact, {SDL_SCANCODE_E, 0}, {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT});
    set(Action::FreePointer, {SDL_SCANCODE_TAB, 0}, {});
    return b;
}

// These strings are part of the stored keys. Renaming one would cut players off from the binding
// they saved under the old name.
const char* DesktopSettings::actionName(Action a) {
    switch (a) {
        case Action::Forward:
            return "Forward";
        case Action::Back:
            return "Back";
        case Action::Left:
            return "Left";
        case Action::Right:
            return "Right";
        case Action::Interact:
            return "Interact";
        case Action::FreePointer:
            return "FreePointer";
        case Action::Count:
            break;
    }
    return "";
}

std::string DesktopSettings::bindingName(const Binding& b) {
    switch (b.mouseButton) {
        case SDL_BUTTON_LEFT:
            return "Left mouse";
        case SDL_BUTTON_MIDDLE:
            return "Middle mouse";
        case SDL_BUTTON_RIGHT:
            return "Right mouse";
        case SDL_BUTTON_X1:
            return "Mouse 4";
        case SDL_BUTTON_X2:
            return "Mouse 5";
        default:
            break;
    }
    if (b.key == SDL_SCANCODE_UNKNOWN) return "-";
    const char* name = SDL_GetScancodeName(b.key);
    // SDL gives an empty string for a scancode it has no name for; the number then keeps such a
    // key recognisable.
    return name && *name ? name : "key " + std::to_string(static_cast<int>(b.key));
}

DesktopSettings DesktopSettings::load() {
    DesktopSettings s;
    s.musicVolume = readReal("MusicVolume", 1, 0, 1);
    s.effectsVolume = readReal("EffectsVolume", 1, 0, 1);
    s.fullscreen = readFlag("Fullscreen", false);
    s.vsync = readFlag("VSync", true);
    const int cap = kvStore().getInt(key("FrameCap"), 0);
    // Only a listed cap is taken: a stored 60 stays 60, a stored 75 becomes 0, no limit.
    s.frameCap = std::find(kFrameCaps.begin(), kFrameCaps.end(), cap) != kFrameCaps.end() ? cap : 0;
    s.uiScale = readReal("UiScale", 1, kMinUiScale, kMaxUiScale);
    s.mouseSensitivity = readReal("MouseSensitivity", 1, kMinSensitivity, kMaxSensitivity);
    s.invertMouse = readFlag("InvertMouse", false);
    s.houseInterstitials = readFlag(ads::HouseAdProvider::kInterstitialsSetting, false);
    const auto defaults = defaultBindings();
    for (int a = 0; a < kActionCount; ++a)
        for (int slot = 0; slot < 2; ++slot) {
            const Binding& def = defaults[static_cast<size_t>(a)][static_cast<size_t>(slot)];
            // A missing entry reads as the encoded default, which decode turns back into that
            // default, so a first start needs no special case.
            const int stored =
                kvStore().getInt(key(bindingKey(static_cast<Action>(a), slot)), encode(def));
            s.bindings[static_cast<size_t>(a)][static_cast<size_t>(slot)] = decode(stored, def);
        }
    return s;
}

void DesktopSettings::save() const {
    KeyValueStore& kv = kvStore();
    kv.setFloat(key("MusicVolume"), musicVolume);
    kv.setFloat(key("EffectsVolume"), effectsVolume);
    kv.setInt(key("Fullscreen"), fullscreen ? 1 : 0);
    kv.setInt(key("VSync"), vsync ? 1 : 0);
    kv.setInt(key("FrameCap"), frameCap);
    kv.setFloat(key("UiScale"), uiScale);
    kv.setFloat(key("MouseSensitivity"), mouseSensitivity);
    kv.setInt(key("InvertMouse"), invertMouse ? 1 : 0);
    kv.setInt(key(ads::HouseAdProvider::kInterstitialsSetting), houseInterstitials ? 1 : 0);
    for (int a = 0; a < kActionCount; ++a)
        for (int slot = 0; slot < 2; ++slot)
            kv.setInt(key(bindingKey(static_cast<Action>(a), slot)),
                      encode(bindings[static_cast<size_t>(a)][static_cast<size_t>(slot)]));
}

// Replaces the primary binding and leaves the secondary one, unless that was b itself. Binding
// Interact to the left button, its default secondary, ends with the left button first and the
// second slot empty.
void DesktopSettings::bind(Action a, Binding b) {
    // Runs before the assignment below; the other way round it would clear the new binding as
    // well.
    for (auto& pair : bindings)
        for (Binding& held : pair)
            if (held == b) held = {};
    bindings[static_cast<size_t>(a)][0] = b;
}

bool DesktopSettings::matches(Action a, const Binding& b) const {
    // Empty slots equal an empty Binding, so without this an unknown key would trigger
    // FreePointer, whose second slot is empty by default.
    if (b == Binding{}) return false;
    for (const Binding& held : bindings[static_cast<size_t>(a)])
        if (held == b) return true;
    return false;
}

float DesktopSettings::shownMusicVolume() const {
    return switchOn(SoundGroup::Music) ? musicVolume : 0.0f;
}

float DesktopSettings::shownEffectsVolume() const {
    return switchOn(SoundGroup::Effects) ? effectsVolume : 0.0f;
}

// A volume of 0 only turns the switch off and leaves musicVolume at its last audible level. After
// 0.6 and then 0, musicVolume is still 0.6, and that is what shows once the game's switch is on
// again.
void DesktopSettings::setMusicVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool on = v > 0;
    if (on) musicVolume = v;
    // The switch is touched only when its state has to change, so dragging from 0.4 to 0.5 with
    // the sound on leaves it alone.
    if (on != switchOn(SoundGroup::Music)) setSwitch(SoundGroup::Music, on);
}

void DesktopSettings::setEffectsVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool on = v > 0;
    if (on) effectsVolume = v;
    if (on != switchOn(SoundGroup::Effects)) setSwitch(SoundGroup::Effects, on);
}

}  // namespace canopy::desktop
