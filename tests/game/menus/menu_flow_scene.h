#pragma once
// The frame of the menu flow for the panel tests: the navigator on /Canvas/Menus, its panels
// under /Canvas/Menus/Panels (every one inactive as the scene starts) and the fake-loading panel
// with a button that ends its show; the audio player and the ad gateway as the menu scene carries
// them; a play scene to leave for.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "tests/game/scene_menus/menus_scene.h"

namespace sj::test::menus {

// Writes "<its object's name> shown" each time its object becomes active, so that the log shows
// where a panel's move comes among its other steps (the advert's "Showing", say).
class ShownProbe : public Behaviour {
public:
    void OnEnable() override { Log::Info(gameObject().name() + " shown"); }
};
inline const bool kShownProbeRegistered = RegisterComponent<ShownProbe>("ShownProbe");

// The place of `line` among the captured lines; -1 when it is not there.
inline int LineIndex(const LogCapture& log, const std::string& line) {
    for (std::size_t i = 0; i < log.Lines().size(); ++i)
        if (log.Lines()[i] == line) return static_cast<int>(i);
    return -1;
}

// A UI object filling its parent, with children (and more components, when given).
inline ObjectJson Group(const std::string& name, bool active, const std::vector<ObjectJson>& children,
                        const std::vector<ComponentJson>& components = {}) {
    ObjectJson group = ObjectJson(name).Layer("UI").Active(active);
    group.With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}));
    for (const ComponentJson& c : components) group.With(c);
    return group.Children(children);
}

// A button of a panel that calls the navigator.
inline ObjectJson ToLoader(const std::string& name, int x, const std::string& op) {
    return Btn(name, x, 0, "/Canvas/Menus", "MenuLoader", op);
}

// `panels` become the children of /Canvas/Menus/Panels, `more` further children of
// /Canvas/Menus, `roots` further objects at the top of the scene.
inline std::string FlowScene(const std::vector<ObjectJson>& panels, const std::vector<ObjectJson>& more = {},
                             const std::vector<ObjectJson>& roots = {}) {
    const ComponentJson loader =
        ComponentJson("MenuLoader").Set("AllMenusParent", "/Canvas/Menus/Panels").Set("FakeLoadingPnl", "/Canvas/Menus/FakeLoading");
    std::vector<ObjectJson> menus = {
        Group("Panels", true, panels),
        Group("FakeLoading", false, {Btn("Continue", 0, -200, "/Canvas/Menus", "MenuLoader", "FakeLoading_Continue")},
              {ComponentJson("ShownProbe")})};
    menus.insert(menus.end(), more.begin(), more.end());
    return SceneJson().Add(Canvas({Group("Menus", true, menus, {loader})})).Add(roots).Text();
}

// The one audio player, with its two sources and every shared clip.
inline ObjectJson Audio() {
    return ObjectJson("Audio")
        .With(ComponentJson("UtilityManager").Set("musicSource", "Music").Set("soundsfx", "Sfx")
                  .Set("menubgSfx", {{"asset", "music_menu"}}).Set("GameplaySfx", {{"asset", "music_level"}})
                  .Set("clicksfx", {{"asset", "click"}}).Set("backsfx", {{"asset", "back"}}).Set("Claimsfx", {{"asset", "coin"}})
                  .Set("nextSfx", {{"asset", "next"}}).Set("openpanelSfx", {{"asset", "open_panel"}}))
        .Child(ObjectJson("Music").With(ComponentJson("AudioSource").Set("playOnAwake", false).Set("volume", 0.2)))
        .Child(ObjectJson("Sfx").With(ComponentJson("AudioSource").Set("playOnAwake", false)));
}

// The ad gateway; its adverts are loaded a second after the scene starts.
inline ObjectJson Ads() {
    return ObjectJson("Ads").With(ComponentJson("MedationCalling").Set("InterstitialAdUnitId", "inter-unit")
                                      .Set("RewardedAdUnitId", "reward-unit").Set("BannerAdUnitId", "banner-unit"));
}

inline constexpr const char* kPlay = R"({"objects": [{"name": "Level"}]})";

}  // namespace sj::test::menus
