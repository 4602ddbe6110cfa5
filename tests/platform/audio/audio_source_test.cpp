#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "tests/platform/audio/audio_fixture.h"

namespace sj {
namespace {

TEST_F(AudioTest, PlayRunsTheClockAndStopSilences) {
    AudioSource& s = Source(Tone(10));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
    Frames(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    EXPECT_EQ(audio->soundingChannels(), 1);

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
    EXPECT_EQ(audio->soundingChannels(), 0);  // at once, not at the end of the frame

    s.Play();  // again from the start
    Frames(2);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
}

TEST_F(AudioTest, ANonLoopingClipEndsAfterItsLength) {
    struct Case {
        double step;
        float pitch;
        int framesToEnd;
    };
    const Case cases[] = {{0.1, 1, 10}, {0.05, 1, 20}, {1.0 / 60, 1, 60}, {0.1, 2, 5}, {0.1, 0.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " pitch " << c.pitch);
        AudioSource& s = Source(Tone(1));
        s.pitch = c.pitch;
        s.Play();
        Frames(c.framesToEnd - 1, c.step);
        EXPECT_TRUE(s.isPlaying());
        Frames(1, c.step);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_FLOAT_EQ(s.time(), 0);
    }
    EXPECT_EQ(audio->soundingChannels(), 0);
}

TEST_F(AudioTest, SoundKeepsRealTimeWhileTheGameIsFrozen) {
    AudioSource& s = Source(Tone(1));
    Time::SetTimeScale(0);  // a pause panel still clicks and plays its music
    s.Play();
    Frames(10);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ALoopKeepsPlayingAndWraps) {
    AudioSource& s = Source(Tone(1));
    s.Play();
    s.loop = true;  // the game sets the loop after Play, in the same frame
    Frames(25);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    EXPECT_EQ(audio->soundingChannels(), 1);

    s.loop = false;  // lets it run out at the end of the current turn
    Frames(4);
    EXPECT_TRUE(s.isPlaying());
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotsLayerOverEachOtherAndTheMainSound) {
    // Long clips and long frames: the dummy device plays in wall-clock time and must not run
    // out before the frames do.
    AudioSource& s = Source(Tone(30));
    s.loop = true;
    s.Play();
    s.PlayOneShot(Tone(5));
    s.PlayOneShot(Tone(10), 0.5f);
    Frames(1, 1.0);
    EXPECT_EQ(audio->soundingChannels(), 3);
    Frames(5, 1.0);
    EXPECT_EQ(audio->soundingChannels(), 2);  // the short one is over, nothing else was cut
    Frames(5, 1.0);
    EXPECT_EQ(audio->soundingChannels(), 1);
    EXPECT_NEAR(s.time(), 11, 1e-6);

    // One-shots alone count as playing; Stop ends them too.
    AudioSource& fx = Source();
    fx.PlayOneShot(Tone(10));
    fx.PlayOneShot(Tone(10));
    EXPECT_TRUE(fx.isPlaying());
    Frames(1);
    EXPECT_EQ(audio->soundingChannels(), 3);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(audio->soundingChannels(), 1);
}

TEST_F(AudioTest, VolumesStayWithinZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {2, 1}, {nan, 0}};
    AudioSource& s = Source();
    const FieldInfo* field = Registry::Of<AudioSource>().FindField("volume");
    ASSERT_NE(field, nullptr);
    for (const auto& [given, seen] : cases) {
        SCOPED_TRACE(given);
        s.SetVolume(given);
        EXPECT_FLOAT_EQ(s.volume(), seen);
        *static_cast<float*>(field->address(static_cast<Component*>(&s))) = given;  // as scene data writes it
        EXPECT_FLOAT_EQ(s.volume(), seen);
        AudioListener::SetVolume(given);
        EXPECT_FLOAT_EQ(AudioListener::volume(), seen);
    }
}

TEST_F(AudioTest, GlobalPauseHoldsEverythingAndResumesWhereItWas) {
    AudioSource& music = Source(Tone(1));
    music.Play();
    Frames(3);
    AudioListener::SetPause(true);
    Frames(10);
    EXPECT_TRUE(music.isPlaying());  // held, not stopped
    EXPECT_NEAR(music.time(), 0.3, 1e-6);
    EXPECT_EQ(audio->pausedChannels(), 1);

    AudioSource& fx = Source();
    fx.PlayOneShot(Tone(0.2f));  // waits for the pause to lift, off the device
    Frames(5);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(audio->soundingChannels(), 1);

    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_EQ(audio->pausedChannels(), 0);
    EXPECT_EQ(audio->soundingChannels(), 2);
    EXPECT_NEAR(music.time(), 0.4, 1e-6);
    Frames(1);
    EXPECT_FALSE(fx.isPlaying());
    Frames(5);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, PausingOneSourceHoldsOnlyIt) {
    AudioSource& a = Source(Tone(1));
    AudioSource& b = Source(Tone(1));
    a.Play();
    b.Play();
    Frames(2);
    a.Pause();
    Frames(3);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.2, 1e-6);
    EXPECT_NEAR(b.time(), 0.5, 1e-6);
    EXPECT_EQ(audio->pausedChannels(), 1);
    a.UnPause();
    Frames(1);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.3, 1e-6);
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsSound) {
    AudioSource& s = Source(Tone(10));
    s.loop = true;
    s.Play();
    s.PlayOneShot(Tone(10));
    Frames(1);
    EXPECT_EQ(audio->soundingChannels(), 2);

    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->soundingChannels(), 0);
    s.Play();  // an inactive source can't play
    EXPECT_FALSE(s.isPlaying());

    s.gameObject().SetActive(true);  // stays silent without playOnAwake
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(false);
    s.playOnAwake = true;
    s.gameObject().SetActive(true);  // starts over with it
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
    Frames(1);
    EXPECT_EQ(audio->soundingChannels(), 1);

    Destroy(s.gameObject());
    Frames(1);
    EXPECT_EQ(audio->soundingChannels(), 0);
    Frames(2);  // nothing left that points at it
}

TEST_F(AudioTest, ADestroyedClipEndsItsSounds) {
    AudioSource& s = Source(Tone(10));
    s.Play();
    s.PlayOneShot(Tone(10));
    Frames(1);
    clips.clear();  // the assets went
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->soundingChannels(), 0);
}

TEST_F(AudioTest, WithoutAClipNothingHappensAndNothingIsSaid) {
    LogCapture log;
    AudioSource& s = Source();
    s.Play();
    s.PlayOneShot(nullptr);
    s.Pause();
    s.UnPause();
    s.SetTime(0.5f);
    Frames(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
    s.Stop();

    GameObject& o = engine->CreateObject("Quiet");
    o.AddComponent<AudioSource>();  // plays on awake, but has nothing to play
    Frames(1);
    EXPECT_EQ(audio->soundingChannels(), 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenTheObjectWakes) {
    GameObject& o = engine->CreateObject("Music");
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = Tone(2);
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    Frames(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.0, 1e-6);
}

TEST_F(AudioTest, SeekingMovesTheClockWithinTheClip) {
    AudioSource& s = Source(Tone(1));
    s.Play();
    s.SetTime(0.75f);
    Frames(2);
    EXPECT_NEAR(s.time(), 0.95, 1e-6);
    EXPECT_EQ(audio->soundingChannels(), 1);
    s.SetTime(5);  // past the end: ends with the next frame
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace sj
