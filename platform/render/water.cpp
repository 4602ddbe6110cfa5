/*
 * Registers the water component and packs its fields into the WaterSurface that the render frame
 * carries.
 */
#include "platform/render/water.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<Water>("Water", [](auto& t) {
    t.Field("size", &Water::size);
    t.Field("shallowColor", &Water::shallowColor);
    t.Field("deepColor", &Water::deepColor);
    t.Field("foamColor", &Water::foamColor);
    t.Field("waveHeight", &Water::waveHeight);
    t.Field("waveLength", &Water::waveLength);
    t.Field("waveSpeed", &Water::waveSpeed);
    t.Field("depthFade", &Water::depthFade);
    t.Field("foamWidth", &Water::foamWidth);
});

// Builds a fresh snapshot on each call, so changed fields show up in the next one. Only the
// object's position is read: its rotation and scale do not affect the surface, whose extent comes
// from size alone.
WaterSurface Water::Surface() const {
    WaterSurface w;
    w.centre = transform().position();
    w.size = size;
    w.shallow = shallowColor;
    w.deep = deepColor;
    w.foam = foamColor;
    w.waveHeight = waveHeight;
    w.waveLength = waveLength;
    w.waveSpeed = waveSpeed;
    w.depthFade = depthFade;
    w.foamWidth = foamWidth;
    return w;
}

}  // namespace sj
