/*
 * Puts every scene-wide render setting back to the value its header declares, so changing a
 * default means changing both places.
 */
#include "platform/render/render_settings.h"

namespace sj {

void RenderSettings::Reset() {
    skybox = Ref<Material>();
    fog = true;
    fogColor = Color{0.75f, 0.9f, 0.96f};
    fogStartDistance = 40.0f;
    fogEndDistance = 220.0f;
    ambientSkyColor = Color{0.62f, 0.72f, 0.85f};
    ambientGroundColor = Color{0.55f, 0.48f, 0.38f};
    ambientIntensity = 0.62f;
}

}  // namespace sj
