#pragma once
// assets/build_list.json: the scenes in build order, {"scenes": ["Privacy", "MainMenu", ...]}.
// A scene name is only turned into scenes/NAME.json once it is found in this list and is a plain name.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/data/load_error.h"
#include "platform/data/scene_files.h"

namespace sj {

// The names in build order; every problem with the list (or a missing scene file) in `errors`.
std::vector<std::string> ReadBuildListNames(const SceneFiles& files, std::vector<LoadError>& errors);

// Entries for Engine::SetBuildList; each reads and checks its scene file when it is loaded.
// False when the list has any problem (then `entries` holds only the scenes that are fine).
bool ReadBuildList(const std::shared_ptr<const SceneFiles>& files, std::vector<SceneEntry>& entries,
                   std::vector<LoadError>& errors);

}  // namespace sj
