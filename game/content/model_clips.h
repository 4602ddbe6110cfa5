#pragma once
// The clips and state machines of the composed models, made here and added to the asset
// registry (call before scenes load; calling again adds only what is missing). Clip assets are
// named "<model>/<clip>"; the clip's own name (what Play and CrossFade take) is the part after
// the slash. They move the parts the model templates name, relative to each part's rest pose.
//   alligator/  idle walk swim swim_idle run Attack Eat Death Kick stun2 Up
//   person/     idle walk run dead Eating
//   deer/, boar/ idle Idle walk run Run dead Death Eating Attack "Attack Paw"
//   boar/        also Eat swim swim_idle Kick Up (the boar is a playable animal)
// Controllers (AnimatorController):
//   "person/controller"  bools idle, walk, run, dead; float speed (playback rate)
//   "deer/controller", "boar/controller"  float Speed (movement: walk above 0.1, run above 4.5),
//                        float speed (playback rate), triggers dead and Hit (SetBool("dead",
//                        true) fires dead too), bools idle and run (set by a kill, drive nothing)
#include <string>
#include <vector>

namespace sj {

void RegisterModelClips();
// The clip asset names made for one model ("alligator"), for checks and tools.
std::vector<std::string> ModelClipNames(const std::string& model);

}  // namespace sj
