#pragma once
// TargetMarkers: shows on the minimap what the stage asks for — a red mark on every target still
// to catch, a green one on a finish zone or a place still to reach — so that a player always knows
// which way to go. A mark beyond the map's rim waits on the rim in the target's direction. The
// marks are copies of the two template icons (hidden children of the map), looked over a few
// times a second.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class Minimap;
class RectTransform;

class TargetMarkers : public Behaviour {
public:
    Ref<Minimap> map;
    Ref<RectTransform> targetIcon;  // template of a target's mark
    Ref<RectTransform> placeIcon;   // template of a place's mark
    float lookEvery = 0.2f;         // seconds of game time

    void Start() override;
    void Update() override;

    // What is marked now, for tests and the autopilot's checks.
    int targetsMarked() const;
    int placesMarked() const;

private:
    struct Mark {
        Ref<GameObject> object;
        Ref<RectTransform> icon;
        bool place;
    };
    void Look();
    std::vector<GameObject*> Wanted(bool places) const;
    void Keep(const std::vector<GameObject*>& wanted, bool place);

    std::vector<Mark> marks_;
    float nextLook_ = 0;
};

}  // namespace sj
