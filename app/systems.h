#pragma once
// What the program puts together around the engine: its systems, its scenes, its pictures.
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/scene_manager.h"

namespace sj {

class Engine;

// The renderer, input, then the UI (which routes what input saw), physics, navigation, animation, audio.
// False (with a log line) when a windowed run cannot open its window.
bool InstallSystems(Engine& engine, const Options& options);
// The build list of the assets directory, each scene read and checked when it is loaded.
bool LoadBuildList(const std::string& assetsDir, std::vector<SceneEntry>& entries, std::string& error);
bool TakeScreenshot(Engine& engine, const std::string& path);

}  // namespace sj
