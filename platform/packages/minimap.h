#pragma once
// Minimap: a round map drawn on a UI element, centred on the player and seen from above. Each
// tracked object centres its icon (a child of the map) on where it lies around the player: world
// x to the right, world z up, `radius` metres from the centre to the rim at zoom 1 (zoom 2 shows
// half as far). Objects beyond the rim are held on it or hidden. With rotateWithPlayer the map
// turns so that the player's heading points up. Without a player every icon is hidden.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class RectTransform;
class Transform;

class Minimap : public Behaviour {
public:
    enum class Outside { Clamp, Hide };

    Ref<Transform> player;
    Ref<RectTransform> playerIcon;  // kept at the centre; may be empty
    float radius = 50;              // metres from the centre to the rim, at zoom 1
    float zoom = 1;                 // not a positive number: 1
    Outside outside = Outside::Clamp;
    bool rotateWithPlayer = false;

    // Shows `target` on the map as `icon`; tracking it again swaps its icon.
    void Track(Transform& target, RectTransform& icon);
    void Untrack(const Transform& target);  // its icon is hidden
    int trackedCount() const { return static_cast<int>(tracked_.size()); }

    // Where a world point lies on the map, in canvas units from its centre, before the rim.
    Vector2 MapPoint(const Vector3& world) const;

    void LateUpdate() override;

private:
    struct Entry {
        Ref<Transform> target;
        Ref<RectTransform> icon;
    };
    float RimRadius() const;
    static void Place(RectTransform& icon, Vector2 at);
    static void SetShown(RectTransform& icon, bool shown);

    std::vector<Entry> tracked_;
};

}  // namespace sj
