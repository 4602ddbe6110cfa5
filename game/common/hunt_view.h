#pragma once
// HuntView: what the floors below the level (the characters, the player's own components) may
// read of the hunt being played — the animal in play, how it fares, where it carries its prey,
// the camera rig and the power-ups that hide or arm it. The level manager answers and is the
// current view while it lives; without one (a scene with no level) Current() is null and the
// readers go without, as they would without a player.
#include <optional>

#include "platform/core/class_wide.h"
#include "platform/core/object.h"

namespace sj {

class GameObject;
class Transform;

class HuntView {
public:
    // The animal's mount points for what it eats: an animal's carcass, a person's body, the blood.
    enum class Mount { Eat, HumanEat, Blood };

    static HuntView* Current();

    virtual GameObject* Animal() const = 0;     // the player's animal; null before one is placed
    virtual std::optional<float> AnimalHealth() const = 0;  // none without an animal that has health
    virtual bool AnimalDead() const = 0;
    virtual Transform* AnimalMount(Mount m) const = 0;  // null when the animal has none
    virtual GameObject* CameraRig() const = 0;  // the main camera rig, may be null
    virtual bool AnimalHidden() const = 0;      // the invisibility power-up runs
    virtual bool PowerAttackRunning() const = 0;

protected:
    HuntView() = default;
    ~HuntView() = default;
    // Makes `self` (this view, as the object it is) the current view.
    void BecomeCurrent(const Object& self) { current_ = RefBase(&self); }

private:
    static inline ClassWide<RefBase> current_;
};

}  // namespace sj
