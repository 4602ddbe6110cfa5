/*
 * Registers the light component's fields for scene data and finds the light that acts as the sun.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"

namespace sj {

static const bool registered = RegisterComponent<Light>("Light", [](auto& t) {
    RegisterEnum<Light::Type>("LightType", {{"Directional", 0}});
    RegisterEnum<Light::Shadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    t.Field("lightType", &Light::type);  // "type" names the component itself in scene data
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("shadows", &Light::shadows);
});

// Skips disabled lights, so with several enabled directional lights the search order of
// FindObjectsOfType decides which one wins.
Light* Light::Sun() {
    for (Light* l : FindObjectsOfType<Light>())
        if (l->enabled() && l->type == Type::Directional) return l;
    return nullptr;
}

}  // namespace sj
