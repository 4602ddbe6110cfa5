#pragma once
// The renderer's own assets, added to the asset registry under their names so that scene data
// can point at them ({"asset": "Sky Sunset"}). Calling it again adds only what is missing.
//   materials  "Default-Material", "Unlit", "Sky Day", "Sky Sunset", "Sky Dusk", "Sky Overcast",
//              "Sky Night", "Alligator Skin", "Details"
//   meshes     "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Beach" (the showcase's
//              ground), "Coin", and the models
//              "Alligator", "Deer", "Boar", "Person 0".."Person 3", "Boat", "Palm 0".."Palm 2",
//              "Hut", "Rock 0".."Rock 2", "Bush", "Jetty"
//   textures   "Scales", "Stripes", "Spots", "Checker", and interface sprites "heart", "clock",
//              "coin", "tooth", "pause", "bolt"
#include <string>

#include "platform/render/model_data.h"

namespace sj {

void RegisterRenderAssets();
// The model behind one of the mesh names above (empty name when there is none).
ModelData RenderAssetModel(const std::string& meshName);

}  // namespace sj
