/*
 * Checks how the sound manager applies and stores the sound and music switches, lowers the music
 * under effects and refills the energy on quit. build() makes a small scene with the manager wired
 * to its sources and buttons; stored switches have to be set before it, because the manager reads
 * them as it starts. Their values are inverted: 1 means off and 0 means on. Playback is judged by
 * the clip names in the list of played sounds, and ducking by the music source's volume.
 */
#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "ui/SoundManager.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

class SoundTest : public test::UiTest {
  protected:
    // A sound manager with music at 0.8, two effects and both settings buttons.
    SoundManager& build() {
        // The first test checks the stored switches right after build() with no frame run, so they
        // must be applied by the time this scope closes, when all the references below are set.
        Engine::BuildScope scope(engine);
        GameObject& root = engine.createObject("Managers");
        GameObject& music = engine.createObject("Music", &root);
        auto& bg = music.addComponent<AudioSource>();
        bg.clip = "music";
        bg.loop = true;
        bg.volume = 0.8f;
        GameObject& effects = engine.createObject("Effects", &root);
        GameObject& clickObj = engine.createObject("Click", &effects);
        auto& click = clickObj.addComponent<AudioSource>();
        click.clip = "click";
        // Otherwise the clip could be in the played list without the manager having played it.
        click.playOnAwake = false;
        GameObject& coinObj = engine.createObject("Coin", &effects);
        auto& coin = coinObj.addComponent<AudioSource>();
        coin.clip = "coin";
        coin.playOnAwake = false;
        auto& sm = root.addComponent<SoundManager>();
        sm.BgMusic = &bg;
        sm.sounds = &effects;
        sm.BtnClick = &click;
        sm.CoinAdding = &coin;
        sm.settingBtns.OnMusic = &engine.createObject("OnMusic", &root);
        sm.settingBtns.Offmusic = &engine.createObject("Offmusic", &root);
        sm.settingBtns.OnSound = &engine.createObject("OnSound", &root);
        sm.settingBtns.Offsound = &engine.createObject("Offsound", &root);
        return sm;
    }
};

TEST_F(SoundTest, StoredSwitchesApplyWhenTheManagerStarts) {
    kvStore().setInt(keys::sounds, 1);
    kvStore().setInt(keys::BgMusic, 1);
    AudioListener::pause = true;
    SoundManager& sm = build();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(sm.sounds->activeSelf());
    EXPECT_FALSE(sm.settingBtns.OnSound->activeSelf());
    EXPECT_TRUE(sm.settingBtns.Offsound->activeSelf());
    EXPECT_FALSE(sm.BgMusic->gameObject().activeSelf());
    EXPECT_FALSE(sm.settingBtns.OnMusic->activeSelf());
    EXPECT_TRUE(sm.settingBtns.Offmusic->activeSelf());

    sm.FlipSoundState(true);
    sm.FlipMusicState(true);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(kvStore().getInt(keys::sounds, -1), 0);
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, -1), 0);
    EXPECT_TRUE(sm.sounds->activeSelf());
    EXPECT_TRUE(sm.BgMusic->gameObject().activeSelf());
    EXPECT_TRUE(sm.settingBtns.OnSound->activeSelf());
    EXPECT_FALSE(sm.settingBtns.Offmusic->activeSelf());
}

TEST_F(SoundTest, SwitchesWorkWithoutSettingsButtons) {
    kvStore().setInt(keys::sounds, 1);
    SoundManager& sm = build();
    // Drops all the button references; the flips must still switch the objects and store the
    // value.
    sm.settingBtns = SettingBtns{};
    sm.FlipSoundState(true);
    sm.FlipMusicState(false);
    EXPECT_TRUE(sm.sounds->activeSelf());
    EXPECT_EQ(kvStore().getInt(keys::BgMusic, -1), 1);
}

TEST_F(SoundTest, MusicStaysDuckedUntilTwoSecondsAfterTheLastEffect) {
    SoundManager& sm = build();
    run(0.1f);
    EXPECT_FLOAT_EQ(sm.bgMusicVolume, 0.8f);
    EXPECT_FLOAT_EQ(sm.LowVolume, 0.4f);

    sm.PlaySound(sm.CoinAdding.get());
    run(1.0f);
    // This effect, at 1.0 s, restarts the two seconds, so the music returns at 3.0 s instead of
    // 2.0 s: still 0.4 at 2.9 s, back to 0.8 at 3.1 s.
    sm.UiButtonSound();
    EXPECT_FLOAT_EQ(sm.BgMusic->volume, 0.4f);
    run(1.9f);  // 2.9 s after the first effect, 1.9 s after the second
    EXPECT_FLOAT_EQ(sm.BgMusic->volume, 0.4f);
    run(0.2f);
    EXPECT_FLOAT_EQ(sm.BgMusic->volume, 0.8f);
    const auto& played = audio().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "coin"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "click"), played.end());
}

TEST_F(SoundTest, ButtonClickIsSilentWhileItsSourceIsOff) {
    SoundManager& sm = build();
    sm.BtnClick->setEnabled(false);
    sm.UiButtonSound();
    const auto& played = audio().played();
    EXPECT_EQ(std::find(played.begin(), played.end(), "click"), played.end());
    EXPECT_FLOAT_EQ(sm.BgMusic->volume, sm.LowVolume);  // the music still ducks
}

TEST_F(SoundTest, QuittingLeavesFullEnergyForTheNextStart) {
    build();
    // Set after the manager has started, so the 30 read back can only come from the quit.
    kvStore().setInt(keys::TotalEnergy, 3);
    engine.quit();
    EXPECT_EQ(kvStore().getInt(keys::TotalEnergy, 0), 30);
}

}  // namespace
