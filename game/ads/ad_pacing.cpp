/*
 * Turns two text settings into pacing rules, then tests each request against the flags and times
 * left by earlier calls. The checks in Refuse run in order, and the first that objects supplies
 * the reason.
 */
#include "game/ads/ad_pacing.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/services/settings.h"

namespace sj {

namespace {

void Unreadable(const char* setting) { Log::Warning(std::string("Setting ") + setting + " cannot be read; its default is used"); }

// Rounds down, so a wait of 89.9 s reads as 89 and not as the full 90.
std::string Seconds(double s) { return std::to_string(static_cast<long long>(std::floor(s))); }

}  // namespace

PacingRules PacingRules::Load() {
    PacingRules rules;
    if (const std::optional<std::string> text = Settings::Find(kMinIntervalSetting)) {
        double seconds = 0;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, seconds);
        // The whole text must be one finite number, zero or more: "45" is taken, while "45s"
        // leaves a letter over and keeps the default.
        if (error == std::errc() && stop == end && std::isfinite(seconds) && seconds >= 0) rules.minInterval = seconds;
        else Unreadable(kMinIntervalSetting);
    }
    if (const std::optional<std::string> text = Settings::Find(kBeforeFirstLevelSetting)) {
        if (*text == "true" || *text == "false") rules.beforeFirstLevel = *text == "true";
        else Unreadable(kBeforeFirstLevelSetting);
    }
    return rules;
}

std::optional<std::string> AdPacing::Refuse(double now, const PacingRules& rules) {
    if (!levelStarted_ && !rules.beforeFirstLevel) return "no level started yet";
    // Matches only the exact time given to Resumed; a later request passes on.
    if (resumedAt_ && *resumedAt_ == now) return "resuming from pause";
    if (paused_) {
        if (pauseAsked_) return "one per pause";
        // Spent here even if the interval check below then refuses.
        pauseAsked_ = true;
    }
    if (lastAdvertAt_ && now - *lastAdvertAt_ < rules.minInterval)
        return Seconds(now - *lastAdvertAt_) + " s since the last advert (" + Seconds(rules.minInterval) + " s apart)";
    return std::nullopt;
}

void AdPacing::Resumed(double now) {
    PauseEnded();
    resumedAt_ = now;
}

void AdPacing::PauseEnded() {
    paused_ = false;
    pauseAsked_ = false;
}

void AdPacing::AdvertOnScreen(double now) { lastAdvertAt_ = now; }

}  // namespace sj
