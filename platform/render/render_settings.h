#pragma once
// RenderSettings: the scene's sky material, fog and ambient light, for the whole program to
// read and change (`RenderSettings::skybox = otherskybox[sky]`). A scene sets its own through a
// SceneRenderSettings component; with none, the defaults below hold.
#include "platform/core/class_wide.h"
#include "platform/core/object.h"
#include "platform/render/material.h"

namespace sj {

class RenderSettings {
public:
    static inline ClassWide<Ref<Material>> skybox;  // none: the "Day" sky
    static inline ClassWide<bool> fog{true};
    static inline ClassWide<Color> fogColor{Color{0.75f, 0.9f, 0.96f}};
    static inline ClassWide<float> fogStartDistance{40.0f};
    static inline ClassWide<float> fogEndDistance{220.0f};
    static inline ClassWide<Color> ambientSkyColor{Color{0.62f, 0.72f, 0.85f}};
    static inline ClassWide<Color> ambientGroundColor{Color{0.55f, 0.48f, 0.38f}};
    static inline ClassWide<float> ambientIntensity{0.62f};

    static void Reset();  // back to the defaults, as a new scene starts
};

}  // namespace sj
