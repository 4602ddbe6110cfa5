#pragma once
// Async_Loading: the loading screen of the scene-based menus. Loads the scene named in the
// class-wide `scenename` in the background while its bar fills over a second; the new scene
// replaces this one only once both the load is nearly done and the bar is full.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class Image;
class Text;

class Async_Loading : public Behaviour {
public:
    Ref<Image> loadingSlider;  // its fill amount is the bar
    static inline ClassWide<std::string> scenename;  // set by the caller before activation
    Ref<Text> loadingText;

    void Start() override;
    void loadButton();

    Routine LoadAsynchronously();
};

}  // namespace sj
