// From the first scene of a first run, pressing only what a player can press (active,
// interactable, uncovered buttons), every scene of the build list and every panel of the menu
// flow is reached, on every shape of screen, and every screen met on the way is laid out for
// that shape (the layout check: controls on the screen and apart, texts fitting). A
// breadth-first walk over the screens: each screen is reached again from a first run by
// replaying the presses that found it, so no state leaks from one path to another.
#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/menus/menu_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/build_list.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/ui_script.h"
#include "tests/support/game_test.h"
#include "tests/support/screen_shapes.h"

namespace sj {
namespace {

using Presses = std::vector<std::string>;

// What a player sees: the scene, the menu panels shown and the buttons a finger can press.
struct Screen {
    std::string scene;
    std::vector<std::string> panels;
    std::vector<std::string> buttons;

    std::string Key() const {
        std::string key = scene;
        for (const auto& p : panels) key += "|" + p;
        key += "#";
        for (const auto& b : buttons) key += "|" + b;
        return key;
    }
};

class Reachability : public test::GameTest, public testing::WithParamInterface<test::ScreenShape> {
protected:
    // After a press the screen settles: nothing changed for two seconds and a button is there to
    // press (the consent splash and a loading screen have none), or ten seconds have passed.
    void Settle() {
        std::string last = Look().Key();
        int still = 0;
        for (int second = 0; second < 10 && !engine().quitRequested(); ++second) {
            Step(1.0);
            const Screen now = Look();
            still = now.Key() == last ? still + 1 : 0;
            last = now.Key();
            if (still >= 2 && !now.buttons.empty()) return;
        }
    }

    bool Replay(const Presses& presses) {
        RestartAsFirstRun();
        test::SetScreen(engine(), GetParam());
        LoadShippedGame(SWAMPJAW_ASSETS_DIR);
        Settle();
        for (const std::string& path : presses) {
            GameObject* o = Find(path);
            std::string why;
            if (!o || !UiPress(*o, why)) return false;
            Settle();
            if (engine().quitRequested()) return false;
        }
        return true;
    }

    Screen Look() {
        Screen s{SceneName(), {}, {}};
        for (MenuLoader* m : FindObjectsOfType<MenuLoader>()) {
            if (!m->AllMenusParent) continue;
            Transform& parent = m->AllMenusParent->transform();
            for (int i = 0; i < parent.childCount(); ++i) {
                GameObject& panel = parent.GetChild(i)->gameObject();
                menuPanels_.insert(panel.name());
                if (panel.activeInHierarchy()) s.panels.push_back(panel.name());
            }
        }
        for (Button* b : FindObjectsOfType<Button>()) {
            GameObject& o = b->gameObject();
            const std::string path = "/" + o.Path();
            std::string why;
            // Two buttons on one path could not be told apart on the way back: press neither.
            if (Find(path) != &o || !UiCanPress(o, why)) continue;
            s.buttons.push_back(path);
        }
        std::sort(s.buttons.begin(), s.buttons.end());
        return s;
    }

    // The scene, its panels shown and the presses that lead there, for a person to find it.
    static std::string ScreenName(const Screen& screen, const Presses& route) {
        std::string name = "\"" + screen.scene + "\"";
        for (const auto& p : screen.panels) name += " " + p;
        name += " (";
        for (const auto& p : route) name += (name.back() == '(' ? "" : " > ") + p;
        return name + ")";
    }

    std::set<std::string> menuPanels_;
};

TEST_P(Reachability, EveryScreenIsReachedByPressingButtonsAndFitsTheScreen) {
    std::vector<LoadError> errors;
    const std::vector<std::string> scenes = ReadBuildListNames(*SceneFiles::Directory(SWAMPJAW_ASSETS_DIR), errors);
    ASSERT_TRUE(errors.empty());

    std::map<std::string, Presses> sceneRoute, panelRoute;
    std::set<std::string> seen, layoutFaults;
    std::deque<Presses> queue{Presses{}};
    const auto done = [&] {
        return sceneRoute.size() == scenes.size() && !menuPanels_.empty() && panelRoute.size() == menuPanels_.size();
    };
    constexpr int kMaxScreens = 300;
    while (!queue.empty() && !done() && static_cast<int>(seen.size()) < kMaxScreens) {
        const Presses route = queue.front();
        queue.pop_front();
        if (!Replay(route)) continue;
        const Screen screen = Look();
        if (!seen.insert(screen.Key()).second) continue;
        // Each fault once, on the first screen that shows it.
        for (const LayoutProblem& problem : CheckLayout(ScreenName(screen, route), test::LayoutFont()))
            if (layoutFaults.insert(problem.element + problem.what).second) ADD_FAILURE() << problem.Line();
        sceneRoute.try_emplace(screen.scene, route);
        for (const std::string& p : screen.panels) panelRoute.try_emplace(p, route);
        // The play scene's own buttons are the level's business; its ways out are tested elsewhere.
        if (screen.scene == "GamePlay") continue;
        for (const std::string& b : screen.buttons) {
            Presses next = route;
            next.push_back(b);
            queue.push_back(std::move(next));
        }
    }

    const std::string shape = test::ShapeName(GetParam());
    for (const std::string& s : scenes) EXPECT_TRUE(sceneRoute.count(s)) << shape << ": no path of presses reaches the scene \"" << s << "\"";
    EXPECT_FALSE(menuPanels_.empty()) << "no menu panel flow was found";
    for (const std::string& p : menuPanels_)
        EXPECT_TRUE(panelRoute.count(p)) << shape << ": no path of presses shows the menu panel \"" << p << "\"";
    if (HasFailure() || GetParam().width != 1280 || GetParam().height != 720) return;
    for (const auto& [scene, route] : sceneRoute) {
        std::string line;
        for (const auto& p : route) line += " > " + p;
        std::printf("%-16s%s\n", scene.c_str(), line.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Reachability, testing::ValuesIn(test::kScreenShapes),
                         [](const auto& info) { return test::ShapeName(info.param); });

}  // namespace
}  // namespace sj
