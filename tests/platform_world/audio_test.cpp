/*
 * Runs audio sources against a NullAudioBackend, which the tests question about what was played
 * and what can be heard. Each test gets a fresh backend and engine. Sources are built through one
 * helper, and ticks carry field changes and the static AudioListener settings to the backend, so a
 * tick comes between setting a field and reading the backend.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"

using namespace canopy;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto b = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the move hands ownership over, as b is null afterwards.
        backend = b.get();
        setAudioBackend(std::move(b));
    }
    // Built the way a scene file builds it: fields first, then awake and enable.
    AudioSource& source(const char* clip, bool loop, bool playOnAwake = false) {
        // The scope closes as the function returns, after the fields are set, so a playOnAwake
        // source is already playing when the caller gets it.
        Engine::BuildScope scope(e);
        GameObject& o = e.createObject(clip);
        auto& s = o.addComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        return s;
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) e.tick(0.1f);
    }

    Engine e;
    NullAudioBackend* backend = nullptr;
};

}  // namespace

TEST_F(AudioTest, GlobalPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource& music = source("music", true);
    AudioSource& click = source("click", false);
    click.ignoreListenerPause = true;
    // Door lasts half a second, less than the two paused seconds below, so it survives them only
    // if the pause holds its playing time too.
    backend->setClipLength("door", 0.5f);
    music.play();
    e.tick(0.1f);
    EXPECT_EQ(backend->audibleCount(), 1);

    AudioListener::pause = true;
    music.playOneShot("door");  // starts held by the pause
    click.play();
    e.tick(0.1f);
    EXPECT_TRUE(backend->listenerPaused());
    EXPECT_EQ(backend->audibleCount(), 1) << "only the click sounds";
    run(2.0f);
    EXPECT_TRUE(music.isPlaying()) << "paused by the listener, not stopped";
    EXPECT_FALSE(click.isPlaying()) << "ran out while the rest waited";

    AudioListener::pause = false;
    e.tick(0.1f);
    EXPECT_EQ(backend->audibleCount(), 2);  // music and the held one-shot
    run(1.0f);
    EXPECT_EQ(backend->audibleCount(), 1);  // the one-shot played its half second and ended
    // The order is that of the start calls: door counts as played before click although it began
    // in silence.
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"music", "door", "click"}));

    AudioListener::volume = 0.25f;
    e.tick(0.1f);
    EXPECT_FLOAT_EQ(backend->masterVolume(), 0.25f);
}

TEST_F(AudioTest, SourcePauseStopDisableAndMute) {
    AudioSource& steps = source("footsteps", true);
    steps.play();
    steps.pause();
    EXPECT_FALSE(steps.isPlaying());
    steps.unPause();
    EXPECT_TRUE(steps.isPlaying());

    steps.mute = true;
    e.tick(0.1f);
    // Pausing and unpausing kept the first voice, so number 1 is still the footsteps.
    ASSERT_NE(backend->voice(1), nullptr);
    EXPECT_EQ(backend->voice(1)->volume, 0.0f);

    // A disabled source stops and refuses to play until enabled again.
    steps.setEnabled(false);
    EXPECT_FALSE(steps.isPlaying());
    steps.play();
    EXPECT_FALSE(steps.isPlaying());
    steps.setEnabled(true);
    steps.play();
    EXPECT_TRUE(steps.isPlaying());
    steps.stop();
    EXPECT_FALSE(steps.isPlaying());

    // playOnAwake starts the clip whenever the source comes on.
    AudioSource& bg = source("bg", true, true);
    EXPECT_TRUE(bg.isPlaying());
    bg.gameObject().setActive(false);
    EXPECT_FALSE(bg.isPlaying());
    bg.gameObject().setActive(true);
    EXPECT_TRUE(bg.isPlaying());
}
