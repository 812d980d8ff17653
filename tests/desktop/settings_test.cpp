// The desktop settings in the key-value store: kept as set, refused back to their defaults when
// a stored value is out of range, bindings moved rather than doubled, and the volumes mapped
// onto the game's own sound switches.
#include "desktop/settings.h"

#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "platform/ads/house_ad_provider.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "ui/FrontEndHooks.h"

using namespace canopy;
using namespace canopy::desktop;

namespace {

class Settings : public ::testing::Test {
  protected:
    void SetUp() override { setKvStore(KeyValueStore::openInMemory()); }
};

TEST_F(Settings, SavedSettingsComeBackAsSet) {
    DesktopSettings s;
    s.musicVolume = 0.4f;
    s.effectsVolume = 0.7f;
    s.fullscreen = true;
    s.vsync = false;
    s.frameCap = 30;
    s.uiScale = 1.25f;
    s.mouseSensitivity = 2;
    s.invertMouse = true;
    s.houseInterstitials = true;
    s.bind(Action::Interact, {SDL_SCANCODE_F, 0});
    s.bind(Action::FreePointer, {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT});
    s.save();
    const DesktopSettings back = DesktopSettings::load();
    EXPECT_FLOAT_EQ(back.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(back.effectsVolume, 0.7f);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_EQ(back.frameCap, 30);
    EXPECT_FLOAT_EQ(back.uiScale, 1.25f);
    EXPECT_FLOAT_EQ(back.mouseSensitivity, 2);
    EXPECT_TRUE(back.invertMouse);
    EXPECT_TRUE(back.houseInterstitials);
    EXPECT_TRUE(ads::HouseAdProvider::interstitialsOn());  // the key the house ads read
    EXPECT_FALSE(DesktopSettings{}.houseInterstitials);
    EXPECT_EQ(back.bindings, s.bindings);
    EXPECT_TRUE(back.matches(Action::Interact, {SDL_SCANCODE_F, 0}));
    EXPECT_TRUE(back.matches(Action::FreePointer, {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT}));
}

TEST_F(Settings, StoredValuesOutOfRangeFallBack) {
    kvStore().setFloat("Settings.UiScale", 9);
    kvStore().setFloat("Settings.MouseSensitivity", -1);
    kvStore().setFloat("Settings.MusicVolume", 3);
    kvStore().setInt("Settings.FrameCap", 77);
    kvStore().setInt("Settings.Bind.Forward.0", 99999);
    const DesktopSettings s = DesktopSettings::load();
    EXPECT_FLOAT_EQ(s.uiScale, DesktopSettings::kMaxUiScale);
    EXPECT_FLOAT_EQ(s.mouseSensitivity, DesktopSettings::kMinSensitivity);
    EXPECT_FLOAT_EQ(s.musicVolume, 1);
    EXPECT_EQ(s.frameCap, 0);
    EXPECT_TRUE(s.matches(Action::Forward, {SDL_SCANCODE_W, 0}));
}

TEST_F(Settings, ABindingMovesFromTheActionThatHeldIt) {
    DesktopSettings s;
    ASSERT_TRUE(s.matches(Action::Interact, {SDL_SCANCODE_E, 0}));
    s.bind(Action::Forward, {SDL_SCANCODE_E, 0});
    EXPECT_TRUE(s.matches(Action::Forward, {SDL_SCANCODE_E, 0}));
    EXPECT_FALSE(s.matches(Action::Interact, {SDL_SCANCODE_E, 0}));
    EXPECT_FALSE(s.matches(Action::Forward, {SDL_SCANCODE_W, 0}));
    EXPECT_TRUE(s.matches(Action::Forward, {SDL_SCANCODE_UP, 0}));  // the second one stays
    EXPECT_FALSE(s.matches(Action::Interact, Binding{}));           // nothing matches "none"
}

TEST_F(Settings, VolumesMapOntoTheGamesSoundSwitches) {
    // The switches are the game's: its boot installs them on the engine.
    Engine engine;
    ui::installFrontEndHooks(engine);
    DesktopSettings s;
    s.setMusicVolume(0.5f);
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, 0), 0);
    s.setMusicVolume(0);
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, 0), 1);
    EXPECT_FLOAT_EQ(s.shownMusicVolume(), 0);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.5f);  // kept for when the music comes back
    s.setMusicVolume(0.8f);
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, 0), 0);
    EXPECT_FLOAT_EQ(s.shownMusicVolume(), 0.8f);
    // The game's own switch turned off (the pause panel's button) shows as 0.
    kvStore().setInt(keys::sounds, 1);
    EXPECT_FLOAT_EQ(s.shownEffectsVolume(), 0);
    s.setEffectsVolume(0.3f);
    EXPECT_EQ(kvStore().getInt(keys::sounds, 0), 0);
    EXPECT_FLOAT_EQ(s.shownEffectsVolume(), 0.3f);
}

}  // namespace
