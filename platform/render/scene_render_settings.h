#pragma once
// SceneRenderSettings: a scene's own sky, fog and ambient light, applied to RenderSettings when
// the scene wakes.
#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace sj {

class SceneRenderSettings : public Behaviour {
public:
    Ref<Material> skybox;
    bool fog = true;
    Color fogColor{0.75f, 0.9f, 0.96f};
    float fogStartDistance = 40;
    float fogEndDistance = 220;
    Color ambientSkyColor{0.62f, 0.72f, 0.85f};
    Color ambientGroundColor{0.55f, 0.48f, 0.38f};
    float ambientIntensity = 0.62f;

    void Awake() override;
};

}  // namespace sj
