#pragma once
// DraggableScript: an object the pointer drags across the screen through its rigid body,
// keeping its distance from the camera and the grabbed point under the pointer.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class DraggableScript : public Behaviour {
public:
    Vector3 screenPoint;
    Vector3 offset;

    void Update() override;

private:
    void OnMouseDown();
    void OnMouseDrag();
    bool dragging_ = false;
    Vector2 pointer_;  // this frame's pointer position, in pixels
};

}  // namespace sj
