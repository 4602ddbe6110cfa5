#pragma once
// The fixture for game behaviours: the engine as a fresh run of the program finds it (class-wide
// values at their first values, no input held, fresh advert stand-ins, prefs on an empty store in
// memory), with the systems the program installs when headless (real physics, navigation,
// animation, UI, audio on SDL's dummy driver) and a recording host. Scenes are JSON texts loaded
// through the real build list, scene loader and registry; time moves in fixed 0.02 s frames.
//
//   class Privacy : public test::GameTest {};
//   TEST_F(Privacy, ContinueStoresConsent) {
//       LoadScenes({{"Privacy", kPrivacy}, {"MainMenu", kMenu}});
//       Press("/Canvas/PrivacyPanel/ContinueButton");
//       EXPECT_EQ(PrefInt("PolicyAgreed"), 1);
//       Step(5);
//       EXPECT_EQ(SceneName(), "MainMenu");
//   }
//
// Object, Get and the input helpers fail the test when what they name is not there or cannot be
// reached by a player's finger (Object and Get end it: there is nothing to go on with).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/data/scene_files.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_host.h"

namespace sj::test {

class GameTest : public EngineTest {
protected:
    static constexpr double kFrame = 0.02;  // one fixed step a frame

    GameTest();
    ~GameTest() override;

    // ---- scenes
    // A template the scenes may name ({"template": name}); add it before loading.
    void AddTemplate(const std::string& name, const std::string& json);
    // One scene, named "Test"; fails the test with the loader's errors.
    void LoadScene(const std::string& json);
    // The build list in this order (name, text); loads the first. Every scene is checked first.
    void LoadScenes(const std::vector<std::pair<std::string, std::string>>& scenes);
    // The game's own build list and scene files from `assetsDir`; loads the first scene.
    void LoadShippedGame(const std::string& assetsDir);
    std::string SceneName() const;

    // ---- objects, by path from the scene's top ("/Canvas/PrivacyPanel"), active or not
    GameObject* Find(const std::string& path) const;
    GameObject& Object(const std::string& path) const;
    template <class T>
    T& Get(const std::string& path) const {
        GameObject& o = Object(path);
        if (T* c = o.GetComponent<T>()) return *c;
        Abort(path + " has no " + Registry::Of<T>().name);
    }
    bool Active(const std::string& path) const { return Object(path).activeInHierarchy(); }

    // ---- what a player does, between frames
    // A click on the centre of an active, interactable button through the UI's pointer routing;
    // false (and a failure) when it is covered, inactive or not interactable.
    bool Press(const std::string& path);
    bool Hold(const std::string& path);     // a finger down on its centre, kept there
    bool Release(const std::string& path);  // that finger lifted
    void Axis(const std::string& name, float value);  // a virtual axis, as the on-screen controls set it

    // ---- time: Frames(n) and Step(seconds) of EngineTest, in frames of kFrame

    // ---- saved progress
    int PrefInt(const std::string& key) const;
    float PrefFloat(const std::string& key) const;
    std::string PrefText(const std::string& key) const;

    // A later run of the program: a new engine and class-wide values, the prefs kept. Load a
    // scene again afterwards.
    void Restart();
    // The very first run again: a new engine and class-wide values, and an empty store.
    void RestartAsFirstRun();

    // Quit requests, opened addresses, the target frame rate and sleep setting the game asked for.
    RecordingHost& host() { return static_cast<RecordingHost&>(engine().host()); }

private:
    [[noreturn]] static void Abort(const std::string& why);
    void InstallSystems();

    std::shared_ptr<SceneFiles> files_ = SceneFiles::InMemory();
};

}  // namespace sj::test
