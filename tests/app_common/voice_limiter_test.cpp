// The sound back ends' shared gains: voice levels, the gain that holds the sum of the sounding
// voices' peaks under the ceiling, and its slow way back once voices end.
#include "common/voice_limiter.h"

#include <gtest/gtest.h>

using namespace canopy;

namespace {

TEST(VoiceLimiter, LevelIsVolumeTimesMasterTimesGroupUnderHeadroom) {
    struct Case {
        float volume, master, group, level;
    } cases[] = {
        {1, 1, 1, VoiceLimiter::kHeadroom},
        {0.5f, 1, 1, 0.3f},
        {1, 0.5f, 0.5f, 0.15f},
        {1, 1, 0, 0},   // the group turned down
        {0, 1, 1, 0},   // a muted source
        {3, 1, 1, 1},   // a source asking for more than full scale
        {-1, 1, 1, 0},  // nor less than nothing
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VoiceLimiter::level(c.volume, c.master, c.group), c.level)
            << c.volume << " " << c.master << " " << c.group;
}

TEST(VoiceLimiter, SafeGainHoldsThePeakSumAtTheCeiling) {
    struct Case {
        float peakSum, gain;
    } cases[] = {
        {0, 1}, {0.5f, 1}, {VoiceLimiter::kCeiling, 1}, {1.8f, 0.5f}, {9, 0.1f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(VoiceLimiter::safeGain(c.peakSum), c.gain) << c.peakSum;
        EXPECT_LE(c.peakSum * VoiceLimiter::safeGain(c.peakSum), VoiceLimiter::kCeiling + 1e-6f);
    }
}

// From a gain lowered for a sum of 1.8 (0.5), one release step.
TEST(VoiceLimiter, ReleaseComesBackSlowlyAndNeverPastWhatIsSafe) {
    struct Case {
        const char* what;
        float peakSum, seconds, gain;
        bool changed;
    } cases[] = {
        {"voices ended: a fifth of a second back", 0, 0.2f, 0.5f + 0.2f * 0.5f, true},
        {"voices ended: a long frame back to 1 only", 0, 5, 1, true},
        {"some still sound: up to what they allow", 1.2f, 1, 0.75f, true},
        {"as loud as before: stays", 1.8f, 1, 0.5f, false},
        {"louder: down at once, however short the step", 3.6f, 0, 0.25f, true},
        {"no time passed: stays", 0, 0, 0.5f, false},
        {"a clock gone backwards does not count", 0, -1, 0.5f, false},
    };
    for (const Case& c : cases) {
        VoiceLimiter limiter;
        ASSERT_TRUE(limiter.lower(1.8f));
        EXPECT_EQ(limiter.release(c.peakSum, c.seconds), c.changed) << c.what;
        EXPECT_FLOAT_EQ(limiter.gain(), c.gain) << c.what;
    }
}

TEST(VoiceLimiter, LowerNeverRaisesTheGain) {
    VoiceLimiter limiter;
    EXPECT_FALSE(limiter.lower(0.5f));  // under the ceiling already
    EXPECT_FLOAT_EQ(limiter.gain(), 1);
    EXPECT_TRUE(limiter.lower(1.8f));
    EXPECT_FALSE(limiter.lower(0.9f));  // a quieter moment waits for the release
    EXPECT_FLOAT_EQ(limiter.gain(), 0.5f);
    EXPECT_TRUE(limiter.lower(3.6f));
    EXPECT_FLOAT_EQ(limiter.gain(), 0.25f);
}

TEST(GroupVolumes, MusicClipsFollowTheMusicVolumeAndVolumesStayInRange) {
    GroupVolumes groups;
    groups.set(0.25f, 2);
    EXPECT_FLOAT_EQ(groups.of(GroupVolumes::isMusic("music/menu")), 0.25f);
    EXPECT_FLOAT_EQ(groups.of(GroupVolumes::isMusic("sfx/click")), 1);
    EXPECT_FALSE(GroupVolumes::isMusic("sfx/music/box"));
    groups.set(-1, 0.5f);
    EXPECT_FLOAT_EQ(groups.music, 0);
    EXPECT_FLOAT_EQ(groups.effects, 0.5f);
}

}  // namespace
