#pragma once
// Scenes: the build list, and loading by name or build index. A load switches scenes at the end
// of the frame; an asynchronous load prepares the scene first (progress 0 to 0.9) and switches
// once its activation is allowed. Scene names are looked up in the build list only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sj {

class Engine;

// Makes a scene's objects. Runs after the old scene is gone, inside one construction batch.
using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
    std::string name;
    // Reads and checks the scene's data before anything is torn down. On failure it returns an
    // empty builder and says why in `error`; the current scene then stays.
    std::function<SceneBuilder(std::string& error)> prepare;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // The scene could not be prepared (the log says why): this load will never be done.
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0;
    bool isDone_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Null (with a log line) when the scene is not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace sj
