#pragma once
// Everything the game adds to the engine's asset registry, so that scene data can point at it
// ({"asset": "Alligator"}): the models' meshes, their skins, the showcase's ground, a coin, the
// interface's icons, the sounds and the models' clips and state machines. It adds the engine's
// own assets first (the skin needs its "Scales"). Call before scenes load; calling it again adds
// only what is missing.
//   materials  "Alligator Skin", "Details"
//   meshes     "Beach" (the showcase's ground), "Coin", and every model of model_list.h
//   textures   interface sprites "heart", "clock", "coin", "tooth", "pause", "bolt", "lock",
//              "tick", "cross", "play", "video", "gear", "star", "gift"; the shop's skins (skins.h)
//   clips      see sounds.h, model_clips.h and ui_clips.h
namespace sj {

void RegisterGameContent();

}  // namespace sj
