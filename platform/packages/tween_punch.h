#pragma once
// TweenPunch: gives a transform a springy knock: its local scale and/or position swing about
// their start by up to `amount`, `vibrations` times back and forth, dying away over the duration
// and ending exactly where they began. elasticity 0 only pushes along the amount, 1 swings as
// far the other way too. A new punch while one runs starts again from the original value, so
// repeated knocks never drift. Disabling it mid-punch puts the transform back at once.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Transform;

class TweenPunch : public Behaviour {
public:
    Ref<Transform> target;      // empty: this object's transform
    Vector3 amount{1, 1, 0};    // what PunchScale / PunchPosition use when called by name
    float duration = 1;         // seconds
    int vibrations = 10;        // back-and-forth swings; held to at least 1
    float elasticity = 1;       // held to 0..1
    bool useUnscaledTime = false;

    void PunchScale(const Vector3& by, float seconds);
    void PunchPosition(const Vector3& by, float seconds);
    void PunchScaleNow() { PunchScale(amount, duration); }
    void PunchPositionNow() { PunchPosition(amount, duration); }
    void Complete();  // ends any punch now, back at the start

    bool isPunching() const { return scale_.running || position_.running; }

    // The offset a punch of `by` has reached after fraction t (0..1) of its length.
    static Vector3 Offset(const Vector3& by, float t, int vibrations, float elasticity);

    void Update() override;
    void OnDisable() override { Complete(); }

    // The punch on `object`, added when it has none.
    static TweenPunch& On(GameObject& object);

private:
    struct Channel {
        Ref<Transform> on;  // what this punch moves, even if `target` changes meanwhile
        Vector3 origin, by;
        float length = 0, elapsed = 0;
        bool running = false;
    };
    Transform& Target() const;
    void Begin(Channel& c, bool isScale, const Vector3& by, float seconds);
    static void Apply(Channel& c, bool isScale, const Vector3& value);
    void Step(Channel& c, bool isScale, float dt);

    Channel scale_, position_;
};

}  // namespace sj
