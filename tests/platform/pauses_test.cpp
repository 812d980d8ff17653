/*
 * Plays sequences of holds and releases against a running clock and compares the whole outcome
 * after each step: time scale, sound pause, volume and whether the reason counts as held. A table
 * supplies the steps, and the effect of each hold follows from its reason and the kind of ad.
 * Sound pause and volume are static, not part of the engine object. One case ends with a reason
 * still held, so the table relies on a new Engine starting with no holds left over.
 */
#include "platform/pauses.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/world/audio_listener.h"

using namespace canopy;

namespace {

// One call and the state expected right after it; hold is also the answer expected from pauseHeld.
struct Step {
    bool hold;
    PauseReason reason;
    // Time scale, sound pause and volume after the step.
    float timeScale;
    bool soundPaused;
    float volume;
};

const PauseEffect kFull{};  // time and sound stop
// The flags are, in order: stop time, pause sound, mute. Muting drops the volume to 0 and leaves
// the sound pause alone, so an ad and another reason can overlap without sharing a setting.
const PauseEffect kAdStopsTime{true, false, true};
const PauseEffect kAdMutes{false, false, true};  // an interstitial: time runs

PauseEffect effectOf(PauseReason r, bool interstitial) {
    if (r != PauseReason::FullScreenAd) return kFull;
    return interstitial ? kAdMutes : kAdStopsTime;
}

}  // namespace

// Whatever order reasons take hold and let go in, the game stands still while one holds and
// gets back what it ran at before the first, never what another reason had set.
TEST(Pauses, EachReasonLiftsOnlyItselfInAnyOrder) {
    using R = PauseReason;
    struct Case {
        const char* name;
        bool interstitial;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"offline during a rewarded ad, the ad ends first",
         false,
         {{true, R::FullScreenAd, 0, false, 0},
          {true, R::Offline, 0, true, 0},
          {false, R::FullScreenAd, 0, true, 1},
          {false, R::Offline, 1.5f, false, 1}}},
        {"offline during a rewarded ad, the network returns first",
         false,
         {{true, R::FullScreenAd, 0, false, 0},
          {true, R::Offline, 0, true, 0},
          {false, R::Offline, 0, false, 0},
          {false, R::FullScreenAd, 1.5f, false, 1}}},
        {"the tutorial's freeze during an interstitial",
         true,
         {{true, R::FullScreenAd, 1.5f, false, 0},
          {true, R::TutorialEnd, 0, true, 0},
          {false, R::FullScreenAd, 0, true, 1}}},
        {"the pause panel, then an interstitial over it, then resume",
         true,
         {{true, R::Menu, 0, true, 1},
          {true, R::FullScreenAd, 0, true, 0},
          {false, R::Menu, 1.5f, false, 0},
          {false, R::FullScreenAd, 1.5f, false, 1}}},
        {"a reason let go twice or never held changes nothing",
         false,
         {{false, R::Offline, 1.5f, false, 1},
          {true, R::Menu, 0, true, 1},
          {true, R::Menu, 0, true, 1},
          {false, R::Menu, 1.5f, false, 1},
          {false, R::Menu, 1.5f, false, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        // A scale other than 1 shows that the last release restores the earlier value instead of
        // setting normal speed.
        e.clock().setTimeScale(1.5f);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            if (s.hold)
                holdPause(s.reason, effectOf(s.reason, c.interstitial));
            else
                releasePause(s.reason);
            EXPECT_EQ(e.clock().timeScale(), s.timeScale);
            EXPECT_EQ(static_cast<bool>(AudioListener::pause), s.soundPaused);
            EXPECT_EQ(static_cast<float>(AudioListener::volume), s.volume);
            // Holding the same reason twice still counts as one hold, so a single release must
            // clear it.
            EXPECT_EQ(pauseHeld(s.reason), s.hold);
        }
    }
}
