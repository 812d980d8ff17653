#include "ui/FrontEndHooks.h"

#include <string_view>
#include <utility>

#include "core/StoredKeys.h"
#include "platform/front_end.h"
#include "platform/kv_store.h"
#include "ui/PanelStack.h"
#include "ui/SoundManager.h"

namespace canopy::ui {
namespace {

std::string_view switchKey(frontend::SoundGroup g) {
    return g == frontend::SoundGroup::Music ? keys::BgMusic : keys::sounds;
}

}  // namespace

void installFrontEndHooks(Engine& engine) {
    frontend::GameHooks hooks;
    hooks.panelCoversView = [](Engine& e) { return worldLabelsHidden(e); };
    hooks.escape = [](Engine& e) { return handleEscape(e); };
    // The stored switches hold 1 for off.
    hooks.soundOn = [](frontend::SoundGroup g) { return kvStore().getInt(switchKey(g), 0) != 1; };
    // Through the sound manager when the scene has one, so its objects and buttons follow.
    hooks.setSoundOn = [](frontend::SoundGroup g, bool on) {
        if (SoundManager* sm = SoundManager::Instance()) {
            if (g == frontend::SoundGroup::Music)
                sm->FlipMusicState(on);
            else
                sm->FlipSoundState(on);
            return;
        }
        kvStore().setInt(switchKey(g), on ? 0 : 1);
    };
    frontend::setGameHooks(engine, std::move(hooks));
}

}  // namespace canopy::ui
