#pragma once
// The desktop client's settings, kept in the key-value store under "Settings." keys (which the
// first-run wipe leaves alone): music and effects volume, full screen, vertical sync or a frame
// cap, UI scale, mouse sensitivity and invert, the key and mouse bindings, and whether the house
// ads show interstitials.
//
// The game's own sound switches ("BgMusic", "sounds") stay the truth for on and off: a volume
// set to 0 turns its switch off, a volume raised from 0 turns it on again, and a switch that is
// off shows its volume as 0.
#include <SDL.h>

#include <array>
#include <string>

namespace canopy::desktop {

// What a key or mouse button can be bound to.
enum class Action { Forward, Back, Left, Right, Interact, FreePointer, Count };
inline constexpr int kActionCount = static_cast<int>(Action::Count);

// A key (scancode) or a mouse button.
struct Binding {
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    int mouseButton = 0;  // SDL_BUTTON_LEFT..., 0: none
    bool operator==(const Binding&) const = default;
};

struct DesktopSettings {
    float musicVolume = 1;    // 0..1
    float effectsVolume = 1;  // 0..1
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 0;  // frames per second without vertical sync; 0: none
    float uiScale = 1;
    float mouseSensitivity = 1;
    bool invertMouse = false;
    // Interstitials of the house ads (rewarded ones always play).
    bool houseInterstitials = false;
    // Primary and secondary binding of each action.
    std::array<std::array<Binding, 2>, kActionCount> bindings = defaultBindings();

    static constexpr float kMinUiScale = 0.75f, kMaxUiScale = 1.5f;
    static constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 3.0f;
    static constexpr std::array<int, 5> kFrameCaps{0, 30, 60, 120, 144};

    static std::array<std::array<Binding, 2>, kActionCount> defaultBindings();
    static const char* actionName(Action a);
    static std::string bindingName(const Binding& b);

    // From the store (defaults for missing or out-of-range values), and back.
    static DesktopSettings load();
    void save() const;

    // Binds `b` as the primary binding of `a`; whatever else held it loses it.
    void bind(Action a, Binding b);
    bool matches(Action a, const Binding& b) const;

    // The volumes as the game's switches allow them (0 when the switch is off).
    float shownMusicVolume() const;
    float shownEffectsVolume() const;
    // Sets a volume and flips the game's switch where it crosses 0.
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
};

}  // namespace canopy::desktop
