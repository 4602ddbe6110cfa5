#include "game/ads/corvanes.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<Corvanes>("Corvanes");

void Corvanes::Start() {}

}  // namespace sj
