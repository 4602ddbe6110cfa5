#pragma once
// Scenes written as JSON text, loaded through the real loader into an engine with the systems
// the program installs (input injected, physics, sound on SDL's dummy driver), at 50 frames a
// second, with a fresh preference store and every class-wide value reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_assets.h"

namespace sj::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the speakers of whoever runs the tests
        Prefs::Close();                         // a fresh store in memory
        ClassWideBase::ResetAll();
        Input::Reset();
        RegisterAudioAssets();
        RegisterRenderAssets();
        files = SceneFiles::InMemory();
    }
    void TearDown() override {
        engine.reset();
        ClassWideBase::ResetAll();
        Input::Reset();
    }

    void AddScene(const std::string& name, std::string json) {
        files->Add(FileKind::Scene, name, std::move(json));
        names.push_back(name);
    }
    // A new engine with every added scene in its build list, on the scene called `first`.
    void Boot(const std::string& first, std::unique_ptr<AppHost> host = nullptr) {
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{.seed = 1, .host = std::move(host)});
        engine->AddSystem(std::make_unique<InputSystem>(false));
        PhysicsSystem::Of(*engine);
        AudioSystem::Of(*engine);
        std::vector<SceneEntry> list;
        for (const std::string& n : names) list.push_back(SceneEntryFor(files, n));
        engine->SetBuildList(std::move(list));
        ASSERT_TRUE(engine->LoadSceneNow(engine->BuildIndexOf(first)));
    }
    // Loads a scene the way a button does: asked for inside a frame, switched at its end.
    void LoadFromFrame(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(1);
        ASSERT_EQ(engine->activeScene().name, name);
    }

    void Frames(int n) { engine->RunFrames(n, kFrame); }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // Every live object of that name, active or not.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->Objects(true))
            if (o->name() == name) out.push_back(o);
        return out;
    }
    GameObject& One(const std::string& name) const {
        const auto found = Named(name);
        if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " objects named " + name);
        return *found.front();
    }

    std::shared_ptr<SceneFiles> files;
    std::vector<std::string> names;
    std::unique_ptr<Engine> engine;
};

}  // namespace sj::test
