/*
 * Follows the audio system through the life of an engine: which driver it ends up with, when the
 * SDL device opens and closes, how a scene's source finds its clip, and shutdown in the middle of
 * playback. Several tests drop the fixture's engine themselves. TearDown then resets an empty
 * pointer, which does nothing.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "tests/platform/audio/audio_fixture.h"

namespace sj {
namespace {

TEST_F(AudioTest, ADriverThatWontOpenFallsBackToTheDummyOne) {
    engine.reset();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may not survive the setenv that
    // follows.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // as ALSA without a sound card
    engine = std::make_unique<Engine>();
    // The fixture's audio pointer was taken from the engine just dropped, so this test must use
    // the new system.
    AudioSystem& system = AudioSystem::Of(*engine);
    EXPECT_TRUE(system.hasDevice());
    EXPECT_EQ(system.driver(), "dummy");

    AudioSource& s = Source(Tone(10));
    s.Play();
    Frames(1);
    EXPECT_EQ(system.soundingChannels(), 1);
    // The environment outlasts the test, and the fixture's SetUp doesn't overwrite a value that is
    // already set, so the bad name would reach later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

// No audio thread for a run that plays nothing; the first sound opens the device.
TEST_F(AudioTest, TheDeviceOpensForTheFirstSound) {
    // An assertion that ends the test, since the later checks prove nothing if SDL audio is
    // already running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioSource& s = Source(Tone(1));
    Frames(3);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(audio->soundingChannels(), 0);
    s.Play();
    Frames(1);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(audio->soundingChannels(), 1);
    engine.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // and closes with the engine
}

TEST_F(AudioTest, ScenesNameClipsAsAssets) {
    std::string error;
    Assets::Add<AudioClip>("music_menu", AudioClip::FromFloat("music_menu", std::vector<float>(8 * 22050, 0.1f), 1, 22050, error));
    auto files = SceneFiles::InMemory();
    const PreparedScene scene = PrepareSceneText(files, "speaker.json", R"({ "objects": [
        { "name": "Music", "components": [
            { "type": "AudioSource", "clip": {"asset": "music_menu"}, "loop": true, "volume": 0.4,
              "pitch": 1, "mute": false, "playOnAwake": true } ] } ] })");
    ASSERT_TRUE(scene.ok()) << scene.ErrorText();
    scene.Build(*engine);
    auto* source = GameObject::Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.get(), Assets::Find<AudioClip>("music_menu"));
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    // True before any frame has run: playOnAwake starts the clip while the scene is being built.
    EXPECT_TRUE(source->isPlaying());
    Frames(90);  // 9 s of an 8 s loop
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0, 1e-5);

    source->CallOperation("Stop");
    EXPECT_FALSE(source->isPlaying());
    // The engine goes first, so the source is gone before the clip it refers to.
    engine.reset();
    Assets::Clear();
}

TEST_F(AudioTest, TheEngineCanEndWhileSoundsPlay) {
    AudioSource& s = Source(Tone(10));
    s.loop = true;
    s.Play();
    // A loop, a one-shot and a global pause are all pending at shutdown. The fixture's clips
    // vector still owns both tones after the engine has gone.
    s.PlayOneShot(Tone(5));
    AudioListener::SetPause(true);
    Frames(2);
    engine.reset();  // shuts the device with sources still live: no crash, no leak
}

}  // namespace
}  // namespace sj
