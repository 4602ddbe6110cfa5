/*
 * Swings a transform's local scale and local position through two independent channels. Begin
 * records the origin and restarts the clock, Update advances both channels through Step, and
 * Complete writes the origin back early. Each step writes origin plus offset rather than adding to
 * the current value, so errors do not build up, but other changes to the same property are
 * overwritten while a punch runs.
 */
#include "platform/packages/tween_punch.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<TweenPunch>("TweenPunch", [](auto& t) {
    t.Field("target", &TweenPunch::target);
    t.Field("amount", &TweenPunch::amount);
    t.Field("duration", &TweenPunch::duration);
    t.Field("vibrations", &TweenPunch::vibrations);
    t.Field("elasticity", &TweenPunch::elasticity);
    t.Field("useUnscaledTime", &TweenPunch::useUnscaledTime);
    t.Op("PunchScale", &TweenPunch::PunchScaleNow);
    t.Op("PunchPosition", &TweenPunch::PunchPositionNow);
    t.Op("Complete", &TweenPunch::Complete);
});

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Reusing the component keeps repeated punches on the same channels; a second one could take a
// mid-swing value as its origin.
TweenPunch& TweenPunch::On(GameObject& object) {
    if (TweenPunch* p = object.GetComponent<TweenPunch>()) return *p;
    return object.AddComponent<TweenPunch>();
}

Vector3 TweenPunch::Offset(const Vector3& by, float t, int vibrations, float elasticity) {
    // Written as !(t > 0) so that a fraction that is not a number also gives zero.
    if (!(t > 0) || t >= 1) return Vector3::zero();
    const int n = vibrations < 1 ? 1 : vibrations;
    const float e = std::isfinite(elasticity) ? Mathf::Clamp01(elasticity) : 1;
    // With one vibration and t = 0.25 the sine is 1 and the offset is 0.75 of `by`; at t = 0.75
    // the sine is -1 and the offset is -0.25 of `by`, times the elasticity.
    float swing = std::sin(2 * Mathf::PI * static_cast<float>(n) * t);
    if (swing < 0) swing *= e;
    return by * (swing * (1 - t));  // the swings die away linearly to rest at the end
}

void TweenPunch::PunchScale(const Vector3& by, float seconds) { Begin(scale_, true, by, seconds); }
void TweenPunch::PunchPosition(const Vector3& by, float seconds) { Begin(position_, false, by, seconds); }

void TweenPunch::Complete() {
    for (Channel* c : {&scale_, &position_}) {
        if (!c->running) continue;
        c->running = false;
        Apply(*c, c == &scale_, c->origin);
    }
}

void TweenPunch::Begin(Channel& c, bool isScale, const Vector3& by, float seconds) {
    // Refused before the channel is touched, so a punch already running carries on.
    if (!Finite(by)) {
        Log::Warning("TweenPunch on " + gameObject().name() + " refused a punch that is not a number");
        return;
    }
    Transform& t = Target();
    if (c.running && c.on.get() != &t) {  // a new target: the old one goes back first
        c.running = false;
        Apply(c, isScale, c.origin);
    }
    // A punch over a running one keeps the first one's start, so knocks never add up.
    if (!c.running) c.origin = isScale ? t.localScale() : t.localPosition();
    c.on = t;
    c.by = by;
    c.length = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    c.elapsed = 0;
    // A length of 0 leaves the channel idle: the line below only writes the origin, and Step never
    // divides by 0.
    c.running = c.length > 0;
    Apply(c, isScale, c.origin);
}

void TweenPunch::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(scale_, true, dt);
    Step(position_, false, dt);
}

void TweenPunch::Step(Channel& c, bool isScale, float dt) {
    if (!c.running) return;
    c.elapsed += dt;
    const float t = c.elapsed / c.length;
    // Cleared before the write, so the last step applies the exact origin with no offset left
    // over.
    if (t >= 1) c.running = false;
    Apply(c, isScale, c.running ? c.origin + Offset(c.by, t, vibrations, elasticity) : c.origin);
}

void TweenPunch::Apply(Channel& c, bool isScale, const Vector3& value) {
    Transform* t = c.on.get();
    if (!t) {  // its object is gone: nothing left to put back
        c.running = false;
        return;
    }
    if (isScale) t->SetLocalScale(value);
    else t->SetLocalPosition(value);
}

Transform& TweenPunch::Target() const {
    if (Transform* t = target.get()) return *t;
    return transform();
}

}  // namespace sj
