/*
 * Moves and turns the animal directly through its transform on each fixed tick, picking a clip as
 * it goes. Each tick asks for the standing clip first and lets turning, then walking or running,
 * override it. SpeedButton changes moveSpeed and isRun together, so the pace and the clip chosen
 * in FixedUpdate agree.
 */
#include "game/player/animal_controller.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace sj {

static const bool registered = RegisterComponent<AnimalController>("AnimalController");

void Register(TypeBuilder<AnimalController>& t) {
    t.Field("moveSpeed", &AnimalController::moveSpeed);
    t.Field("isRun", &AnimalController::isRun);
    t.Field("rotSpeed", &AnimalController::rotSpeed);
    t.Op("SpeedButton", &AnimalController::SpeedButton);
    t.Op("ATK", &AnimalController::ATK);
}

namespace {

constexpr float kWalkPace = 1.5f;
constexpr float kRunPace = 3.5f;
constexpr float kTurnDegreesPerSecond = 120;  // at a touch axis of 1

}  // namespace

void AnimalController::Start() {
    instance = Ref<AnimalController>(this);
    anim_ = GetComponent<Animation>();
    if (!anim_) anim_ = GetComponentInChildren<Animation>();
}

void AnimalController::FixedUpdate() {
    // The touch pad's horizontal axis steers; the joystick's axes walk.
    const float touch = Input::GetVirtualAxis("Mouse X");
    const float h = Input::GetVirtualAxis("Horizontal");
    const float v = Input::GetVirtualAxis("Vertical");
    const float dt = Time::deltaTime();

    CrossFade("idleStand");
    if (touch != 0) {
        CrossFade("walk");
        // A touch axis of 0.5 over 0.02 s turns the animal 1.2 degrees.
        transform().Rotate(Vector3::up(), touch * kTurnDegreesPerSecond * dt, Space::Self);
    }
    // Called before the early return, so the child is hidden on standing ticks as well.
    HideBodyChild();
    if (h == 0 && v == 0) return;
    CrossFade(isRun ? "run" : "walk");

    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * (v * dt * moveSpeed));
    // The sideways step is added to the forward one without normalizing: both axes at 1 move about
    // 1.41 times as far as one.
    t.SetPosition(t.position() + t.right() * (h * dt * moveSpeed));
}

void AnimalController::SpeedButton() {
    // Exact comparison works because 1.5 has an exact float form. Any other speed, not just the
    // running one, goes back to walking.
    if (moveSpeed == kWalkPace) {
        moveSpeed = kRunPace;
        CrossFade("run");
        isRun = true;
    } else {
        moveSpeed = kWalkPace;
        CrossFade("walk");
        isRun = false;
    }
}

void AnimalController::ATK() { isAttack = false; }

void AnimalController::CrossFade(const char* clip) {
    if (anim_) anim_->CrossFade(clip);
}

void AnimalController::HideBodyChild() {
    GameObject* body = GameObject::FindWithTag("Body");
    if (body && body->transform().childCount() > 0) {
        body->transform().GetChild(0)->gameObject().SetActive(false);
        return;
    }
    // The search runs every tick, so this flag limits the warning to one per component.
    if (bodyReported_) return;
    bodyReported_ = true;
    Log::Warning(body ? "AnimalController: the object tagged \"Body\" has no child to hide; skipped"
                      : "AnimalController: no object is tagged \"Body\"; nothing to hide");
}

}  // namespace sj
