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

// A UI object with children (and more components, JSON, when given).
inline std::string Group(const std::string& name, bool active, const std::string& children,
                         const std::string& components = "") {
    return R"({"name": ")" + name + R"(", "layer": "UI", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]})" +
           (components.empty() ? "" : ", " + components) + R"(], "children": [)" + children + "]}";
}

inline std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A button of a panel that calls the navigator.
inline std::string ToLoader(const std::string& name, int x, const std::string& op) {
    return Btn(name, x, 0, "/Canvas/Menus", "MenuLoader", op);
}

// `panels` become the children of /Canvas/Menus/Panels, `more` further children of
// /Canvas/Menus, `roots` further objects at the top of the scene.
inline std::string FlowScene(const std::vector<std::string>& panels, const std::string& more = "",
                             const std::string& roots = "") {
    const std::string loader = R"({"type": "MenuLoader", "AllMenusParent": "/Canvas/Menus/Panels",
        "FakeLoadingPnl": "/Canvas/Menus/FakeLoading"})";
    const std::string fake = Group("FakeLoading", false,
                                   Btn("Continue", 0, -200, "/Canvas/Menus", "MenuLoader", "FakeLoading_Continue"),
                                   R"({"type": "ShownProbe"})");
    const std::string menus = Group("Menus", true, Group("Panels", true, Joined(panels)) + ", " + fake +
                                                       (more.empty() ? "" : ", " + more), loader);
    return R"({"objects": [)" + Canvas(menus) + (roots.empty() ? "" : ", " + roots) + "]}";
}

// The one audio player, with its two sources and every shared clip.
inline constexpr const char* kAudio = R"(
  { "name": "Audio",
    "components": [ { "type": "UtilityManager", "musicSource": "Music", "soundsfx": "Sfx",
      "menubgSfx": {"asset": "music_menu"}, "GameplaySfx": {"asset": "music_level"},
      "clicksfx": {"asset": "click"}, "backsfx": {"asset": "back"}, "Claimsfx": {"asset": "coin"},
      "nextSfx": {"asset": "next"}, "openpanelSfx": {"asset": "open_panel"} } ],
    "children": [
      { "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": false, "volume": 0.2 } ] },
      { "name": "Sfx", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })";

// The ad gateway; its adverts are loaded a second after the scene starts.
inline constexpr const char* kAds = R"(
  { "name": "Ads", "components": [ { "type": "MedationCalling", "InterstitialAdUnitId": "inter-unit",
      "RewardedAdUnitId": "reward-unit", "BannerAdUnitId": "banner-unit" } ] })";

inline constexpr const char* kPlay = R"({"objects": [{"name": "Level"}]})";

}  // namespace sj::test::menus
