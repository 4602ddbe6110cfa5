/*
 * Registers the scene's sky, fog and ambient fields under the names scene data uses, then copies
 * them into the shared RenderSettings in Awake. The copy goes one way, so a field changed after
 * Awake does not reach RenderSettings by itself.
 */
#include "platform/render/scene_render_settings.h"

#include "platform/core/game_object.h"
#include "platform/render/render_settings.h"

namespace sj {

static const bool registered = RegisterComponent<SceneRenderSettings>("SceneRenderSettings", [](auto& t) {
    t.Field("skybox", &SceneRenderSettings::skybox);
    t.Field("fog", &SceneRenderSettings::fog);
    t.Field("fogColor", &SceneRenderSettings::fogColor);
    t.Field("fogStartDistance", &SceneRenderSettings::fogStartDistance);
    t.Field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
    t.Field("ambientSkyColor", &SceneRenderSettings::ambientSkyColor);
    t.Field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor);
    t.Field("ambientIntensity", &SceneRenderSettings::ambientIntensity);
});

// Overwrites all eight settings, defaults included, so nothing from an earlier scene shows through
// in them; of two such components, the last to wake wins.
void SceneRenderSettings::Awake() {
    RenderSettings::skybox = skybox;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::ambientIntensity = ambientIntensity;
}

}  // namespace sj
