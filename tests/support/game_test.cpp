/*
 * Runs scenes in a headless engine and lets a test act as the player by object path. Every start
 * keeps one order: the old engine goes, process-wide state is reset, a new engine is made, the
 * systems are installed. Scenes reach the engine through a build list, whose entry 0 is opened at
 * once. A missing object or a scene that does not load ends the test through Abort, while a
 * refused input only records a failure.
 */
#include "tests/support/game_test.h"

#include <stdexcept>

#include "app/options.h"
#include "app/script_ui.h"
#include "app/systems.h"
#include "platform/core/class_wide.h"
#include "platform/core/clock.h"
#include "platform/data/build_list.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/banner_ads.h"
#include "platform/services/service_queue.h"
#include "platform/ui/ui_script.h"

namespace sj::test {
namespace {

// Everything that outlives an engine, back to what a new run of the program starts with.
void ResetProcessState() {
    // Prefs are left out on purpose of the callers: Restart must keep them, while FirstRun and the
    // destructor close them themselves.
    ClassWideBase::ResetAll();
    Input::Reset();
    RenderSettings::Reset();
    ServiceQueue::Clear();
    AdMediation::Reset();
    BannerAds::Reset();
    Analytics::Reset();
    Clock::FollowSystem();
}

// The first run of a test: nothing saved yet.
EngineOptions FirstRun() {
    Prefs::Close();
    ResetProcessState();
    return {.seed = 1, .host = std::make_unique<RecordingHost>()};
}

}  // namespace

// FirstRun() is evaluated as an argument, so the reset is done before the base constructor makes
// the engine.
GameTest::GameTest() : EngineTest(kFrame, FirstRun()) { InstallSystems(); }

GameTest::~GameTest() {
    // The engine goes first because its objects' last callbacks still run and could write to the
    // state cleared below. The base destructor then finds no engine left to destroy.
    StopEngine();
    ResetProcessState();
    Prefs::Close();
}

// What the program installs when it runs without a window.
void GameTest::InstallSystems() {
    Options headless;
    headless.headless = true;
    // The member of the same name hides the free function, so the call needs the `sj::`.
    sj::InstallSystems(engine(), headless);
}

void GameTest::Restart() {
    // RestartEngine would stop the engine too, but only after ResetProcessState had run under a
    // live one.
    StopEngine();
    ResetProcessState();
    RestartEngine({.seed = 1, .host = std::make_unique<RecordingHost>()});
    InstallSystems();
}

void GameTest::RestartAsFirstRun() {
    // Needed before the next line, where FirstRun() closes the prefs and resets state before
    // RestartEngine's body begins.
    StopEngine();
    RestartEngine(FirstRun());
    InstallSystems();
}

void GameTest::Abort(const std::string& why) {
    ADD_FAILURE() << why;
    // ADD_FAILURE only records; the throw is what leaves the test, even from helpers that must
    // return a reference.
    throw std::runtime_error(why);
}

void GameTest::AddTemplate(const std::string& name, const std::string& json) {
    files_->Add(FileKind::Template, name, json);
}

void GameTest::LoadScene(const std::string& json) { LoadScenes({{"Test", json}}); }

void GameTest::LoadScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string list;
    for (const auto& [name, text] : scenes) {
        files_->Add(FileKind::Scene, name, text);
        // Privacy and MainMenu become "Privacy", "MainMenu". Names go in unescaped, so they must
        // hold no quotes or backslashes.
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    files_->SetBuildList("{\"scenes\": [" + list + "]}");
    std::vector<LoadError> errors;
    std::vector<SceneEntry> entries;
    if (!ReadBuildList(files_, entries, errors)) Abort(FormatErrors(errors));
    // Every scene is checked now, so that a fault in a later one shows before the test runs into it.
    std::string faults;
    for (const SceneEntry& e : entries)
        if (const PreparedScene p = PrepareScene(files_, e.name); !p.ok()) faults += p.ErrorText();
    // Aborts after the loop, so one run reports the faults of all the scenes together.
    if (!faults.empty()) Abort(faults);
    engine().SetBuildList(std::move(entries));
    // `entries` has been moved from by now, so the message takes the name from `scenes`.
    if (!engine().LoadSceneNow(0)) Abort("scene \"" + scenes.front().first + "\" did not load (see the log)");
}

void GameTest::LoadShippedGame(const std::string& assetsDir) {
    std::vector<LoadError> errors;
    std::vector<SceneEntry> entries;
    // Reads from the directory, not `files_`, so templates added by the test play no part. Later
    // scenes are not checked beforehand as in LoadScenes.
    if (!ReadBuildList(SceneFiles::Directory(assetsDir), entries, errors)) Abort(FormatErrors(errors));
    engine().SetBuildList(std::move(entries));
    if (!engine().LoadSceneNow(0)) Abort("the first scene of " + assetsDir + " did not load (see the log)");
}

std::string GameTest::SceneName() const { return engine().activeScene().name; }

GameObject* GameTest::Find(const std::string& path) const { return FindByPath(engine(), path); }

GameObject& GameTest::Object(const std::string& path) const {
    if (GameObject* o = Find(path)) return *o;
    Abort("no object at " + path);
}

bool GameTest::Press(const std::string& path) {
    std::string failure;
    // Object ends the test when the path is wrong; `failure` covers only a button that is there
    // but cannot be pressed.
    const bool ok = UiPress(Object(path), failure);
    if (!ok) ADD_FAILURE() << "press " << path << ": " << failure;
    return ok;
}

bool GameTest::Hold(const std::string& path) {
    std::string failure;
    const bool ok = UiHold(Object(path), failure);
    if (!ok) ADD_FAILURE() << "hold " << path << ": " << failure;
    return ok;
}

bool GameTest::Release(const std::string& path) {
    std::string failure;
    const bool ok = UiRelease(Object(path), failure);
    if (!ok) ADD_FAILURE() << "release " << path << ": " << failure;
    return ok;
}

void GameTest::Axis(const std::string& name, float value) {
    if (!Input::SetVirtualAxis(name, value)) ADD_FAILURE() << "axis " << name << ": " << value << " is not a usable value";
}

int GameTest::PrefInt(const std::string& key) const { return Prefs::GetInt(key); }
float GameTest::PrefFloat(const std::string& key) const { return Prefs::GetFloat(key); }
std::string GameTest::PrefText(const std::string& key) const { return Prefs::GetString(key); }

}  // namespace sj::test
