/*
 * Forwards a panel's request to whichever audio player or ad gateway is live at the moment of the
 * call, so panels need neither a stored reference nor a null check.
 */
#include "game/menus/menu_calls.h"

#include <string>
#include <utility>

#include "game/common/pref_keys.h"
#include "game/util/utility_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace sj::menu {

void PlaySfx(Ref<AudioClip> UtilityManager::*clip) {
    if (UtilityManager* audio = UtilityManager::instance.live()) audio->playSoundsfx(audio->*clip);
}

void PlayClip(const Ref<AudioClip>& clip) {
    if (UtilityManager* audio = UtilityManager::instance.live()) audio->playSoundsfx(clip);
}

void ShowInterstitial() {
    if (MedationCalling* ads = MedationCalling::Instance.live()) ads->ShowInterstitial();
}

// Without a gateway onEarned is dropped uncalled, so no reward is given.
void ShowRewardedAd(AdReward reward, OnRewardEarned onEarned) {
    if (MedationCalling* ads = MedationCalling::Instance.live()) ads->ShowRewardedAd(reward, std::move(onEarned));
}

// A balance that was never saved shows as 0.
void ShowCash(Text& text) { text.text = std::to_string(Prefs::GetInt(keys::Cash, 0)); }

}  // namespace sj::menu
