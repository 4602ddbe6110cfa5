#pragma once
// The renderer's own assets, added to the asset registry under their names so that scene data
// can point at them ({"asset": "Sky Sunset"}). Calling it again adds only what is missing.
//   materials  "Default-Material", "Unlit", "Sky Day", "Sky Sunset", "Sky Dusk", "Sky Overcast",
//              "Sky Night"
//   meshes     "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane"
//   textures   "Scales", "Stripes", "Spots", "Checker"
// The game adds its own (models, skins, sprites) the same way, through AddAssetOnce.
#include <memory>
#include <string>

#include "platform/data/assets.h"

namespace sj {

void RegisterRenderAssets();

// Adds make() under `name` unless an asset of that type already has the name; either way
// returns the one registered. Registration functions use it so that a second call adds nothing.
template <class T, class Make>
T* AddAssetOnce(const std::string& name, const Make& make) {
    if (T* existing = Assets::Find<T>(name)) return existing;
    return Assets::Add<T>(name, std::unique_ptr<T>(make()));
}

}  // namespace sj
