#include "game/util/utility_manager.h"

#include <chrono>
#include <thread>

#include "game/level/game_manager_mine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_wide.h"
#include "platform/core/scene_manager.h"
#include "platform/data/assets.h"
#include "platform/prefs/prefs.h"
#include "tests/game/util/object_count.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// The audio manager as both scenes carry it: the menu scene and the play scene, which can be
// started directly.
constexpr const char* kAudioManager = R"({ "objects": [
  { "name": "AudioManager",
    "components": [ { "type": "UtilityManager", "musicSource": "Music", "soundsfx": "Sfx",
      "menubgSfx": {"asset": "music_menu"}, "GameplaySfx": {"asset": "music_level"},
      "clicksfx": {"asset": "click"}, "backsfx": {"asset": "back"}, "Claimsfx": {"asset": "coin"},
      "nextSfx": {"asset": "next"}, "openpanelSfx": {"asset": "open_panel"},
      "powerUpsSfx": {"asset": "power_up"}, "LevelWin": {"asset": "level_win"},
      "LevelFail": {"asset": "level_fail"} } ],
    "children": [
      { "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
      { "name": "Sfx", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] },
  { "name": "Ground" } ] })";

class AudioManagerTest : public GameTest {
protected:
    // Both scenes, starting on `first`.
    void Boot(const std::string& first) {
        const std::string second = first == "MainMenu" ? "GamePlay" : "MainMenu";
        LoadScenes({{first, kAudioManager}, {second, kAudioManager}});
    }
    // Loads a scene the way a button does: asked for inside a frame, switched at its end.
    void LoadFromFrame(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(1);
        ASSERT_EQ(SceneName(), name);
    }
    int Count(const std::string& name) { return CountNamed(engine(), name); }
    UtilityManager& Manager() { return *UtilityManager::instance.get(); }
    AudioSource& Music() { return *Manager().musicSource; }
    // What the menu and the level do when they start: their music at full volume.
    void StartMusic(const Ref<AudioClip>& clip) {
        Manager().PlaybgMusic(clip, 1);
        Music().SetVolume(1);
    }
};

TEST_F(AudioManagerTest, OneManagerLivesThroughEveryLoadAndTheMenuMusicStartsAgain) {
    for (const char* first : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(first);
        Restart();
        Boot(first);
        Frames(1);
        UtilityManager* const original = &Manager();
        StartMusic(original->menubgSfx);
        Step(3);
        ASSERT_NEAR(Music().time(), 3, 0.05);

        for (const char* next : {"MainMenu", "GamePlay", "MainMenu"}) {
            LoadFromFrame(next);
            Frames(2);
            EXPECT_EQ(&Manager(), original) << next;
            EXPECT_EQ(Count("AudioManager"), 1) << next;
            EXPECT_EQ(Count("Music"), 1) << next;
            EXPECT_EQ(Count("Ground"), 1) << next;  // the scene's own objects did come
        }
        EXPECT_TRUE(Music().isPlaying());  // the loads never cut the music
        StartMusic(original->menubgSfx);
        Frames(1);
        EXPECT_NEAR(Music().time(), kFrame, 1e-4);  // from its beginning
        EXPECT_TRUE(Music().loop);
    }
}

TEST_F(AudioManagerTest, TheLiveManagerEnabledAgainStays) {
    Boot("MainMenu");
    Frames(1);
    GameObject& o = Object("/AudioManager");
    o.SetActive(false);
    o.SetActive(true);
    Frames(2);
    ASSERT_EQ(Count("AudioManager"), 1);
    EXPECT_EQ(UtilityManager::instance.get().get(), o.GetComponent<UtilityManager>());
}

TEST_F(AudioManagerTest, EffectsRequestedInOneFrameAreAllHeard) {
    Boot("MainMenu");
    Frames(1);
    AudioSystem& audio = AudioSystem::Of(engine());
    if (!audio.hasDevice()) GTEST_SKIP() << "no sound device, not even SDL's dummy driver";
    Manager().playSoundsfx(Manager().LevelWin);
    Manager().playSoundsfx(Manager().LevelFail);
    Manager().playSoundsfx(nullptr);  // a clip the scene left unset is no sound, not a failure
    Frames(1);
    EXPECT_EQ(audio.soundingChannels(), 2);
    EXPECT_TRUE(Manager().soundsfx->isPlaying());
}

// The saved volumes are heard everywhere: when the manager starts, at each level start (the
// level manager's music) and after a restart; a store with none saved plays at full volume.
// "Sounds" reaches every effect, not only the manager's: a source on a play-scene object and one
// copied from it after the volume was set; the music follows "Music" alone; nothing is scaled twice.
TEST_F(AudioManagerTest, TheSavedVolumesApplyAtStartAtLevelStartAndAfterARestart) {
    const std::string play = R"({ "objects": [
      { "name": "Level", "components": [ { "type": "GameManager_Mine" } ] },
      { "name": "Splash", "components": [ { "type": "AudioSource", "playOnAwake": false, "volume": 0.5 } ] } ] })";
    struct Case {
        const char* what;
        bool saved;
        float music, sounds;
        float heardMusic, heardSounds;
    };
    for (const Case& c : {Case{"saved", true, 0.3f, 0.4f, 0.3f, 0.4f}, Case{"sounds off", true, 0.8f, 0, 0.8f, 0},
                          Case{"a fresh store", false, 0, 0, 1, 1}, Case{"edited out of range", true, 7, -0.5f, 1, 0}}) {
        SCOPED_TRACE(c.what);
        Prefs::Close();
        Restart();
        if (c.saved) {
            Prefs::SetFloat("Music", c.music);
            Prefs::SetFloat("Sounds", c.sounds);
        }
        LoadScenes({{"MainMenu", kAudioManager}, {"GamePlay", play}});
        Frames(1);
        EXPECT_FLOAT_EQ(Music().volume(), c.heardMusic);
        EXPECT_FLOAT_EQ(Manager().soundsfx->volume(), c.heardSounds);
        for (int start = 0; start < 2; ++start) {  // the level, then the level restarted
            LoadFromFrame("GamePlay");
            Music().SetVolume(0.9f);  // whatever played before
            Get<GameManager_Mine>("/Level").PlayMusic(Manager().GameplaySfx);
            Frames(1);
            EXPECT_EQ(Music().clip.get(), Assets::Find<AudioClip>("music_level"));
            EXPECT_TRUE(Music().isPlaying());
            EXPECT_FLOAT_EQ(Music().volume(), c.heardMusic) << start;
            EXPECT_FLOAT_EQ(Manager().soundsfx->volume(), c.heardSounds) << start;
            const AudioSource& splash = Get<AudioSource>("/Splash");
            const AudioSource& copied = *Instantiate(Object("/Splash")).GetComponent<AudioSource>();
            EXPECT_FLOAT_EQ(splash.heardVolume(), 0.5f * c.heardSounds) << start;
            EXPECT_FLOAT_EQ(copied.heardVolume(), 0.5f * c.heardSounds) << start;
            EXPECT_FLOAT_EQ(Manager().soundsfx->heardVolume(), c.heardSounds) << start;
            EXPECT_FLOAT_EQ(Music().heardVolume(), c.heardMusic) << start;
        }
    }
}

// Captured at "Sounds" 0 in the play scene: an effect on a scene object is silent, the music
// beside it is heard.
TEST_F(AudioManagerTest, AtSoundsZeroTheEffectsAreSilentAndTheMusicPlays) {
    Prefs::SetFloat("Sounds", 0);
    const std::string play = R"({ "objects": [
      { "name": "Splash", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })";
    LoadScenes({{"MainMenu", kAudioManager}, {"GamePlay", play}});
    Frames(1);
    AudioSystem& audio = AudioSystem::Of(engine());
    if (!audio.hasDevice()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    LoadFromFrame("GamePlay");
    AudioSource& splash = Get<AudioSource>("/Splash");
    const auto capture = [&](bool withMusic) {
        if (withMusic) StartMusic(Manager().GameplaySfx);
        audio.StartCapture();
        for (int i = 0; i < 30; ++i) {
            if (i % 10 == 0) splash.PlayOneShot(Manager().LevelWin);
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return audio.StopCapture();
    };
    const AudioCapture effectsOnly = capture(false);
    EXPECT_GT(effectsOnly.samples, 0);
    EXPECT_EQ(effectsOnly.peak, 0);
    EXPECT_GT(capture(true).peak, 0.05f);
}

// What the device plays, captured: the menu music at full volume with the menu's effects over
// it, two at a time as a quick player's clicks and the coin effect layer them, never reaches full
// scale (mixed at full gain, as before, the same run clips).
TEST_F(AudioManagerTest, EffectsOverTheMenuMusicLeaveHeadroom) {
    Boot("MainMenu");
    Frames(1);
    StartMusic(Manager().menubgSfx);
    Frames(1);
    AudioSystem& audio = AudioSystem::Of(engine());
    if (!audio.hasDevice()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    audio.StartCapture();
    // The menu's effects (at most 0.35 s each), two at once every quarter second.
    const Ref<AudioClip> UtilityManager::*effects[] = {&UtilityManager::clicksfx, &UtilityManager::nextSfx,
                                                       &UtilityManager::Claimsfx, &UtilityManager::openpanelSfx,
                                                       &UtilityManager::backsfx};
    // The device plays in real time: the frames keep pace with it.
    for (int i = 0; i < 120; ++i) {
        if (i % 15 == 0) {
            Manager().playSoundsfx(Manager().*effects[(i / 15) % 5]);
            Manager().playSoundsfx(Manager().*effects[(i / 15 + 2) % 5]);
        }
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const AudioCapture mix = audio.StopCapture();
    EXPECT_GT(mix.samples, 0);
    EXPECT_GT(mix.peak, 0.3f);  // heard, not silenced
    EXPECT_EQ(mix.fullScale, 0) << "peak " << mix.peak;
}

}  // namespace
}  // namespace sj::test
