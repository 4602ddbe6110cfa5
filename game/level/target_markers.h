#pragma once
// TargetMarkers: shows the player what the stage asks for. On the minimap, a red mark on every
// target still to catch and a green one on a finish zone or a place still to reach (a mark beyond
// the rim waits on it, in that direction); on the screen, a pin over each target in view, so
// that a target is told at a glance from the people and animals around it. The marks are copies
// of the template icons (hidden), looked over a few times a second; the pins follow every frame
// and show only while the map does (the HUD is up).
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class Camera;
class Minimap;
class RectTransform;
struct Rect;

class TargetMarkers : public Behaviour {
public:
    Ref<Minimap> map;
    Ref<RectTransform> targetIcon;  // template of a target's mark on the map
    Ref<RectTransform> placeIcon;   // template of a place's mark on the map
    Ref<RectTransform> pins;        // a full-screen layer for the pins; may be empty
    Ref<RectTransform> pinIcon;     // template of a pin, pointing down at its spot
    float pinHeight = 2.2f;         // metres above the feet of a target without a capsule
    float pinRange = 60;            // metres from the camera
    float lookEvery = 0.2f;         // seconds of game time

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // What is marked now, for tests.
    int targetsMarked() const;
    int placesMarked() const;

private:
    struct Mark {
        Ref<GameObject> object;
        Ref<RectTransform> icon;
        Ref<RectTransform> pin;  // targets only
        bool place;
    };
    void Look();
    static std::vector<GameObject*> Wanted(bool places);
    void Keep(const std::vector<GameObject*>& wanted, bool place);
    RectTransform* Copy(const Ref<RectTransform>& original, const Ref<RectTransform>& parent) const;
    void PlacePin(const Mark& mark, const Camera* camera, const Rect& layer) const;

    std::vector<Mark> marks_;
    Ref<Camera> camera_;  // the camera that draws, looked up with the marks
    float nextLook_ = 0;
};

}  // namespace sj
