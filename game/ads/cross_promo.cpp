#include "game/ads/cross_promo.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<CrossPromo>("CrossPromo", [](auto& t) {
    t.Field("gameLinks", &CrossPromo::gameLinks);
    t.Op("OnPress_CrossPromotion", &CrossPromo::OnPress_CrossPromotion);
    t.Op("PlaySound", &CrossPromo::PlaySound);
});

void CrossPromo::OnPress_CrossPromotion(int) {}
void CrossPromo::PlaySound(Ref<AudioClip>) {}

}  // namespace sj
