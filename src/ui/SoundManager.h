#pragma once
// Sound effects and music, with the two stored switches ("sounds", "BgMusic") and music ducking:
// every effect lowers the music, which comes back 2 s after the last effect started.
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class AudioSource;

// The on and off states of the two settings buttons; scenes without them leave all four empty.
struct SettingBtns {
    Ref<GameObject> OnMusic, Offmusic, OnSound, Offsound;
    static void describe(Fields<SettingBtns>& f);
};

class SoundManager : public Singleton<SoundManager> {
  public:
    Ref<AudioSource> AlertSound, BgMusic;
    Ref<GameObject> sounds;  // holds every sound-effect source
    Ref<AudioSource> DoorOpen, DoorClose, ThankYouMale, ThankYouFemale, RejectFemale, RejectMale,
        LeaveAfterWait, HeyMale, HeyFemale, WaterSound, BtnClick, GrosspingSound, AddingSeeds,
        CoinAdding, CashSubtractingSound, CashAddingSound;
    SettingBtns settingBtns;
    Ref<AudioSource> HUDOpening, BoosterSound, EnergyAdd, BudsAdd, AcceptButton, HUDButton;
    float bgMusicVolume = 1;  // the music's normal volume
    float LowVolume = 0.5f;   // the music's ducked volume

    // Plays an effect with the music ducked.
    void PlaySound(AudioSource* audio);
    void UiButtonSound();
    void PlayHUDSound();
    void NoSoundPlaying();
    void FlipSoundState(bool state);
    void FlipMusicState(bool state);

    static void describe(Fields<SoundManager>& f);

  protected:
    void start() override;
    void onEnable() override;
    void onApplicationQuit() override;

  private:
    void duck();
    float musicVolume() const;
    void setMusicVolume(float v);
};

}  // namespace canopy
