#pragma once
// What a front end asks of the game without knowing its classes: whether a panel covers the view
// (world labels are then not drawn), what the desktop's Esc does, and the game's own music and
// effects switches that the front end's volume sliders map onto. The game installs the answers on
// its engine at boot; with none installed labels show, Esc does nothing and the switches read on.
#include <functional>
#include <string>
#include <string_view>

namespace canopy {
class Engine;
}

namespace canopy::frontend {

enum class EscapeResult { ClosedPanel, OpenedPause, Nothing };
enum class SoundGroup { Music, Effects };

struct GameHooks {
    std::function<bool(Engine&)> panelCoversView;
    std::function<EscapeResult(Engine&)> escape;
    std::function<bool(SoundGroup)> soundOn;
    std::function<void(SoundGroup, bool on)> setSoundOn;
};

void setGameHooks(Engine& engine, GameHooks hooks);

bool panelCoversView(Engine& engine);
EscapeResult escape(Engine& engine);
bool soundOn(Engine& engine, SoundGroup group);
void setSoundOn(Engine& engine, SoundGroup group, bool on);

// Keys of the front end's own settings start with this; the game's first-run wipe keeps them.
inline constexpr std::string_view kSettingsKeyPrefix = "Settings.";
// The stored key of a front end's setting ("Settings." + name).
std::string settingKey(std::string_view name);
// A stored real setting held to lo..hi; `def` when missing or not a number.
float storedSetting(std::string_view name, float def, float lo, float hi);
bool storedFlag(std::string_view name, bool def);

}  // namespace canopy::frontend
