#pragma once
// SceneLoader: loads a scene in the background behind a loading screen whose bar (an image's
// fill amount) and percentage text follow the progress. The new scene replaces the current one
// once it is ready and the screen has been up for minimumShowTime real seconds. Scene names are
// looked up in the build list; an unknown name, or a scene that fails to prepare, is logged, the
// loading screen goes away again and the current scene stays.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"

namespace sj {

class AsyncOperation;
class GameObject;
class Image;
class Text;

class SceneLoader : public Behaviour {
public:
    Ref<GameObject> loadingScreen;  // shown during the load; optional
    Ref<Image> progressBar;         // its fill amount shows the progress; optional
    Ref<Text> progressText;         // "42%"; optional
    float minimumShowTime = 1;      // real seconds

    // The scene's active loader loads the scene; with none, the scene switches plainly.
    static void Load(const std::string& sceneName);

    void LoadScene(const std::string& sceneName);
    bool isLoading() const { return op_ != nullptr; }
    float progress() const { return shownProgress_; }  // 0..1, as the bar shows it

    void Update() override;

private:
    void Finish(bool failed);

    std::shared_ptr<AsyncOperation> op_;
    std::string loading_;
    float shown_ = 0, shownProgress_ = 0;
};

}  // namespace sj
