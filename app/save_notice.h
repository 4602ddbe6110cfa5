#pragma once
// The strip along the bottom of the window that tells the player their progress is not being
// saved, and why ("the disk is full"), for as long as that lasts. One persistent canvas above
// every scene's canvases, below the advert card; it takes no touches.
#include "platform/core/behaviour.h"

namespace sj {

class Engine;
class GameObject;
class Text;

class SaveNotice : public Behaviour {
public:
    static constexpr int kSortingOrder = 31000;

    Ref<GameObject> strip;
    Ref<Text> message;

    void Update() override;

    // What the strip says for a problem of the store; empty for none.
    static std::string TextFor(const std::string& problem);
};

SaveNotice& InstallSaveNotice(Engine& engine);

}  // namespace sj
