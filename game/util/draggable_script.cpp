/*
 * Lets the mouse or first finger pick up the object and move it at a constant camera depth. Each
 * frame Update reads the pointer and stores its position, then a press may start a drag and a held
 * pointer continues it. The press records the depth and grab offset that the later drag steps
 * reuse.
 */
#include "game/util/draggable_script.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace sj {

namespace {

// Where the pointer is this frame and whether it went down or is held: the mouse's left button,
// else the first finger.
struct Pointer {
    bool down = false, held = false;
    Vector2 position;
};

Pointer ReadPointer() {
    Pointer p;
    if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) {
        const Vector3 m = Input::mousePosition();
        return {Input::GetMouseButtonDown(0), true, Vector2(m.x, m.y)};
    }
    // Touch is read only when the mouse reports nothing. A finger that ended or was cancelled
    // counts as not held, which ends the drag in Update.
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p = {t.phase == TouchPhase::Began, !ended, t.position};
    }
    return p;
}

}  // namespace

static const bool registered = RegisterComponent<DraggableScript>("DraggableScript", [](auto& t) {
    t.Field("screenPoint", &DraggableScript::screenPoint);
    t.Field("offset", &DraggableScript::offset);
});

void DraggableScript::Update() {
    const Pointer p = ReadPointer();
    pointer_ = p.position;
    if (!p.held) {
        dragging_ = false;
        return;
    }
    // The press goes first so that dragging_ and offset are ready for the drag step of the same
    // frame, which then leaves the object where it is.
    if (p.down) OnMouseDown();
    if (dragging_) OnMouseDrag();
}

void DraggableScript::OnMouseDown() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(Vector3(pointer_.x, pointer_.y, 0));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return;
    // The first thing hit must be this object's collider, or a collider whose rigid body sits on
    // this object, so child colliders count too.
    const bool onMe = (hit.collider && &hit.collider->gameObject() == &gameObject()) ||
                      (hit.rigidbody && &hit.rigidbody->gameObject() == &gameObject());
    if (!onMe) return;
    dragging_ = true;
    screenPoint = cam->WorldToScreenPoint(transform().position());
    // Keeps the grabbed point under the pointer: with the object at x 3 and the pointer at x 2.8,
    // the offset is 0.2, and moving the pointer to x 5 puts the object at 5.2.
    offset = transform().position() - cam->ScreenToWorldPoint(Vector3(pointer_.x, pointer_.y, screenPoint.z));
}

void DraggableScript::OnMouseDrag() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 target = cam->ScreenToWorldPoint(Vector3(pointer_.x, pointer_.y, screenPoint.z)) + offset;
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->SetPosition(target);
    else
        transform().SetPosition(target);
}

}  // namespace sj
