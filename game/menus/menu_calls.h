#pragma once
// What the panels of the menu flow ask of the run-wide services: an effect through the one audio
// player, an advert through the ad gateway, the "Cash" balance on a text. A scene without the
// player or the gateway (a panel tried on its own, a test scene) simply goes without.
#include "game/ads/medation_calling.h"
#include "platform/core/object.h"

namespace sj {

class AudioClip;
class Text;
class UtilityManager;

namespace menu {

void PlaySfx(Ref<AudioClip> UtilityManager::*clip);  // one of the player's shared clips
void PlayClip(const Ref<AudioClip>& clip);
void ShowInterstitial();
void ShowRewardedAd(AdReward reward, OnRewardEarned onEarned = {});
void ShowCash(Text& text);  // the saved "Cash", as a plain decimal number

}  // namespace menu
}  // namespace sj
