#pragma once
// The reasons the game stands still, and the one place that stops and restarts it. Time stops
// while any reason that stops it holds, sound pauses or mutes likewise; the time scale, pause and
// volume the first such reason interrupted come back only when the last one lets go. So one
// reason's end (an ad closing, the network returning) never undoes another's (the pause panel,
// the tutorial's end, the connection-error panel), and none restores what it did not set.
#include <cstddef>

namespace canopy {

enum class PauseReason : unsigned char {
    Menu,          // the pause panel
    TutorialEnd,   // the tutorial-complete panel's freeze
    Offline,       // the connection-error panel
    FullScreenAd,  // an ad on screen
    Count
};

struct PauseEffect {
    bool stopTime = true;
    bool pauseSound = true;   // every audio source that does not ignore the pause
    bool muteVolume = false;  // the listener's volume to 0
};

// Takes hold for `reason`; a reason already held keeps its first effect.
void holdPause(PauseReason reason, PauseEffect effect);
// Lets go of `reason` (nothing when it does not hold).
void releasePause(PauseReason reason);
bool pauseHeld(PauseReason reason);
// Any reason stops time.
bool timeStopped();
// "menu", "tutorial-end", "offline", "ad".
const char* pauseReasonName(PauseReason reason);

}  // namespace canopy
