/*
 * Maps a pressed button's index to a link, opens it, and then plays the click sound through the
 * shared UtilityManager. The sound is skipped when no manager is live.
 */
#include "game/ads/cross_promo.h"

#include <string>

#include "game/util/utility_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/services/settings.h"

namespace sj {

static const bool registered = RegisterComponent<CrossPromo>("CrossPromo", [](auto& t) {
    t.Field("gameLinks", &CrossPromo::gameLinks);
    t.Op("OnPress_CrossPromotion", &CrossPromo::OnPress_CrossPromotion);
    t.Op("PlaySound", &CrossPromo::PlaySound);
});

// Each link is a setting ("cross_promo_link_0", "_1", ...); the scene's address stands in when
// it is not set. Application::OpenURL opens only http and https addresses.
void CrossPromo::OnPress_CrossPromotion(int _value) {
    // Tested before the cast to an unsigned index: with three links, 0 to 2 pass, while -1 or 3
    // only logs a warning.
    if (_value < 0 || _value >= static_cast<int>(gameLinks.size())) {
        Log::Warning("CrossPromo: no link for button " + std::to_string(_value) + " (" +
                     std::to_string(gameLinks.size()) + " links)");
    } else {
        const std::string key = "cross_promo_link_" + std::to_string(_value);
        Application::OpenURL(Settings::Get(key, gameLinks[static_cast<std::size_t>(_value)]));
    }
    // Runs for a bad index too; the manager is needed here because it holds the clip.
    if (UtilityManager* audio = UtilityManager::instance.live()) PlaySound(audio->clicksfx);
}

// Also registered as an operation of its own, so it looks the manager up itself.
void CrossPromo::PlaySound(Ref<AudioClip> clip) {
    if (UtilityManager* audio = UtilityManager::instance.live()) audio->playSoundsfx(clip);
}

}  // namespace sj
