#pragma once
// AdPacing: whether an interstitial asked for now may show, as mediation services pace them by
// configuration. By default none before the run's first level has started, none within 90 s of
// the last advert of any kind, and none on resuming from pause (one request at most per pause).
// Times are the engine's unscaled seconds: an advert on screen holds the game, not them.
#include <optional>
#include <string>

namespace sj {

struct PacingRules {
    static constexpr const char* kMinIntervalSetting = "interstitial_min_interval_s";        // seconds, 90
    static constexpr const char* kBeforeFirstLevelSetting = "interstitial_before_first_level";  // "true"/"false"
    double minInterval = 90;
    bool beforeFirstLevel = false;
    // The settings; a value that cannot be read keeps its default, with a log line naming it.
    static PacingRules Load();
};

class AdPacing {
public:
    // Rules given by the program instead of the settings (tests of where adverts are asked for).
    std::optional<PacingRules> fixedRules;

    // Why an interstitial asked for at `now` must not show ("no level started yet", ...);
    // nothing when it may. Asking during a pause counts as that pause's one request.
    std::optional<std::string> Refuse(double now, const PacingRules& rules);
    std::optional<std::string> Refuse(double now) { return Refuse(now, fixedRules ? *fixedRules : PacingRules::Load()); }

    void LevelStarted() { levelStarted_ = true; }
    void Paused() { paused_ = true; }
    void Resumed(double now);         // back to play from the pause panel
    void PauseEnded();                // the pause left another way (restart, home): no resume
    void AdvertOnScreen(double now);  // shown or hidden, interstitial or rewarded

private:
    bool levelStarted_ = false;
    bool paused_ = false, pauseAsked_ = false;
    std::optional<double> resumedAt_, lastAdvertAt_;
};

}  // namespace sj
