/*
 * Plays effects over background music and keeps the two sound switches in step with the key-value
 * store. The music's own volume is read once in start and gives the normal and the ducked level;
 * an effect then goes through duck, which sets the low level and schedules NoSoundPlaying to bring
 * the normal one back. The switches are stored inverted, 1 for off and 0 for on, so a missing key
 * means on. onEnable reads them back and applies the ones that are off.
 */
#include "ui/SoundManager.h"

#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"

namespace canopy {

namespace {
// Counted from the start of an effect, whatever its length, so a longer one plays on over music at
// normal volume.
constexpr float kDuckSeconds = 2.0f;
constexpr int kEnergyOnQuit = 30;

}  // namespace

// Without a music source this gives 0, and start then records 0 for both levels; setMusicVolume
// ignores them in that case.
float SoundManager::musicVolume() const {
    const AudioSource* music = BgMusic.get();
    return music ? music->volume : 0.0f;
}

void SoundManager::setMusicVolume(float v) {
    if (AudioSource* music = BgMusic.get()) music->volume = v;
}

// Replaces whatever the two fields held: music at 0.8 gives 0.8 as normal and 0.4 as ducked. It
// has to read the volume before any duck, or 0.4 would be taken as normal and 0.2 as ducked.
void SoundManager::start() {
    LowVolume = musicVolume() * 0.5f;
    bgMusicVolume = musicVolume();
}

void SoundManager::onEnable() {
    // The listener's pause is static and so outlives a scene; clearing it here keeps an earlier
    // pause from silencing this one.
    AudioListener::pause = false;
    // Only the off state is applied. With 0 or no key the objects and buttons stay as the scene
    // has them.
    if (kvStore().getInt(keys::sounds, 0) == 1) FlipSoundState(false);
    if (kvStore().getInt(keys::BgMusic, 0) == 1) FlipMusicState(false);
}

void SoundManager::onApplicationQuit() {
    // Energy is full again on the next start, whatever was left.
    kvStore().setInt(keys::TotalEnergy, kEnergyOnQuit);
}

// Sets a fixed level instead of scaling the current one, so overlapping effects do not push the
// music lower and lower.
void SoundManager::duck() {
    setMusicVolume(LowVolume);
    invoke("NoSoundPlaying", kDuckSeconds, [this] { NoSoundPlaying(); });
}

// A null source still ducks the music; only the play is skipped.
void SoundManager::PlaySound(AudioSource* audio) {
    duck();
    if (audio) audio->play();
}

void SoundManager::UiButtonSound() {
    duck();
    // A click source that is inactive or disabled is not played, though the music has already
    // dipped by then.
    if (AudioSource* click = BtnClick.get(); click && click->isActiveAndEnabled()) click->play();
}

// The one effect here that leaves the music at its level.
void SoundManager::PlayHUDSound() {
    if (AudioSource* hud = HUDOpening.get()) hud->play();
}

void SoundManager::NoSoundPlaying() {
    setMusicVolume(bgMusicVolume);
}

// The stored value is the reverse of `state`: switching on writes 0, switching off writes 1.
// onEnable depends on this.
void SoundManager::FlipSoundState(bool state) {
    setActive(sounds, state);
    kvStore().setInt(keys::sounds, state ? 0 : 1);
    setActive(settingBtns.OnSound, state);
    setActive(settingBtns.Offsound, !state);
}

// Switches the music's whole object, not its volume, so ducking and the recorded levels carry on
// unchanged while it is off.
void SoundManager::FlipMusicState(bool state) {
    if (AudioSource* music = BgMusic.get()) music->gameObject().setActive(state);
    kvStore().setInt(keys::BgMusic, state ? 0 : 1);
    setActive(settingBtns.OnMusic, state);
    setActive(settingBtns.Offmusic, !state);
}

void SettingBtns::describe(Fields<SettingBtns>& f) {
    f.field("OnMusic", &SettingBtns::OnMusic)
        .field("Offmusic", &SettingBtns::Offmusic)
        .field("OnSound", &SettingBtns::OnSound)
        .field("Offsound", &SettingBtns::Offsound);
}

// The strings are the names the data uses and need not match the members: "LowVolum" is bound to
// LowVolume. Changing a string breaks that link, while renaming a member does not.
void SoundManager::describe(Fields<SoundManager>& f) {
    f.field("AlertSound", &SoundManager::AlertSound)
        .field("BgMusic", &SoundManager::BgMusic)
        .field("sounds", &SoundManager::sounds)
        .field("DoorOpen", &SoundManager::DoorOpen)
        .field("DoorClose", &SoundManager::DoorClose)
        .field("ThankYouMale", &SoundManager::ThankYouMale)
        .field("ThankYouFemale", &SoundManager::ThankYouFemale)
        .field("RejectFemale", &SoundManager::RejectFemale)
        .field("RejectMale", &SoundManager::RejectMale)
        .field("LeaveAfterWait", &SoundManager::LeaveAfterWait)
        .field("HeyMale", &SoundManager::HeyMale)
        .field("HeyFemale", &SoundManager::HeyFemale)
        .field("WaterSound", &SoundManager::WaterSound)
        .field("BtnClick", &SoundManager::BtnClick)
        .field("GrosspingSound", &SoundManager::GrosspingSound)
        .field("AddingSeeds", &SoundManager::AddingSeeds)
        .field("CoinAdding", &SoundManager::CoinAdding)
        .field("CashSubtractingSound", &SoundManager::CashSubtractingSound)
        .field("CashAddingSound", &SoundManager::CashAddingSound)
        .field("settingBtns", &SoundManager::settingBtns)
        .field("HUDOpening", &SoundManager::HUDOpening)
        .field("BoosterSound", &SoundManager::BoosterSound)
        .field("EnergyAdd", &SoundManager::EnergyAdd)
        .field("BudsAdd", &SoundManager::BudsAdd)
        .field("AcceptButton", &SoundManager::AcceptButton)
        .field("HUDButton", &SoundManager::HUDButton)
        .field("bgMusicVolume", &SoundManager::bgMusicVolume)
        .field("LowVolum", &SoundManager::LowVolume)
        .op("UiButtonSound", &SoundManager::UiButtonSound)
        .op("PlayHUDSound", &SoundManager::PlayHUDSound)
        .op("NoSoundPlaying", &SoundManager::NoSoundPlaying)
        .op("FlipSoundState", &SoundManager::FlipSoundState)
        .op("FlipMusicState", &SoundManager::FlipMusicState);
}

}  // namespace canopy
