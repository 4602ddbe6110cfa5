/*
 * Drives a scene loader through successful, refused and failing loads, and checks the loading
 * screen, the progress display and the active scene as frames pass. The fixture registers two
 * scenes that build and one that fails to prepare, starts in "Menu" and puts the loader and its
 * widgets there. Loads are started through the loader by call or by operation name, or through the
 * class-wide function.
 */
#include "packages_fixture.h"

namespace sj::test {
namespace {

class SceneLoaderTest : public PackagesTest {
protected:
    SceneLoaderTest() {
        engine().SetBuildList({Scene("Menu", true), Scene("GamePlay", true), Scene("Broken", false)});
        // The index refers to the build list, so the list is set first. The widgets are made after
        // the switch so that they belong to the menu scene.
        engine().LoadSceneNow(0);
        GameObject& screen = Element("Loading", 0, 0, 1280, 720);
        screen.SetActive(false);
        Image& bar = Element("Bar", 0, 0, 400, 20).AddComponent<Image>();
        loader = &GameObject::Create("Loader").AddComponent<SceneLoader>();
        loader->loadingScreen = &screen;
        loader->progressBar = &bar;
        loader->progressText = &Element("Percent", 0, 30, 100, 20).AddComponent<Text>();
        // One second is eight frames of 0.125 s; the frame counts in the tests follow from this.
        loader->minimumShowTime = 1;
        Frames(1);
    }
    // A scene that makes one object named after it, or fails to prepare.
    static SceneEntry Scene(const std::string& name, bool ok) {
        // Loading has two stages: the outer function prepares and may fail with an error and a
        // null builder, the inner one creates the objects. Both capture the name by value because
        // they run after this function has returned.
        return {name, [name, ok](std::string& error) -> SceneBuilder {
                    if (!ok) {
                        error = "bad data";
                        return nullptr;
                    }
                    return [name](Engine&) { GameObject::Create("In " + name); };
                }};
    }
    std::string Active() const { return engine().activeScene().name; }
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, ShowsTheScreenAndSwitchesOnceReadyAndShownLongEnough) {
    Image* bar = loader->progressBar.get();
    Text* percent = loader->progressText.get();
    GameObject* screen = loader->loadingScreen.get();
    ASSERT_TRUE(loader->CallOperation("LoadScene", std::string("GamePlay")));
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0);
    Frames(4);  // ready at once, but held until a second has passed
    EXPECT_EQ(Active(), "Menu");
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-5f);  // half the minimum time has passed
    EXPECT_EQ(percent->text, "50%");
    // Ten frames in all, 1.25 s, which is past the minimum time.
    Frames(6);
    EXPECT_EQ(Active(), "GamePlay");
    EXPECT_NE(GameObject::Find("In GamePlay"), nullptr);
}

TEST_F(SceneLoaderTest, UnknownOrBrokenScenesKeepTheCurrentOne) {
    LogCapture log;
    // A name outside the build list is refused within the call, so the screen never appears.
    // "Broken" is listed, so its screen shows first and the failure comes during the frames.
    loader->LoadScene("Nowhere");
    EXPECT_FALSE(loader->isLoading());
    EXPECT_FALSE(loader->loadingScreen->activeSelf());
    loader->LoadScene("Broken");
    EXPECT_TRUE(loader->loadingScreen->activeSelf());
    // Six frames are 0.75 s, so a failed load closes the screen without waiting out the minimum
    // second.
    Frames(6);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(loader->isLoading());
    EXPECT_FALSE(loader->loadingScreen->activeSelf());
    EXPECT_TRUE(log.Contains("\"Broken\" couldn't be loaded"));
    // And it can load again afterwards.
    loader->LoadScene("GamePlay");
    Frames(12);
    EXPECT_EQ(Active(), "GamePlay");
}

TEST_F(SceneLoaderTest, ClassWideLoadUsesTheLoaderOrSwitchesPlainly) {
    SceneLoader::Load("GamePlay");
    EXPECT_TRUE(loader->isLoading());
    Frames(12);
    EXPECT_EQ(Active(), "GamePlay");
    // The play scene has no loader: the switch happens at the end of the frame.
    SceneLoader::Load("Menu");
    Frames(1);
    EXPECT_EQ(Active(), "Menu");
}

}  // namespace
}  // namespace sj::test
