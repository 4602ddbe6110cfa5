#pragma once
// The running game: the engine with every platform system installed, the build list read from
// the assets, the first scene loaded, and the loop that drives it (windowed or headless).
#include <memory>
#include <string>

#include "app/options.h"

namespace sj {

class Engine;

class World {
public:
    World(const Options& options, std::string assetsDir);
    ~World();
    // False (with a log line) when the assets or the first scene cannot be loaded.
    bool Start();
    Engine& engine() { return *engine_; }
    void RunFrames(int count);  // headless: fixed 1/60 s frames as fast as possible
    void RunUntilQuit();        // real time until the game or the user quits
    bool Screenshot(const std::string& path);

private:
    Options options_;
    std::string assetsDir_;
    std::unique_ptr<Engine> engine_;
};

// Until the game quits, a stop signal comes, or a scene it asked for cannot be loaded.
bool KeepRunning(const Engine& engine);

// `--check-scenes`: every scene and template under the assets; 0 when all are sound.
int CheckAllScenes(const std::string& assetsDir);

}  // namespace sj
