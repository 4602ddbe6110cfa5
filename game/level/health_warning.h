#pragma once
// HealthWarning: tells the player what the health bar means when it runs low. Below lowHealth the
// bar flashes and the hint says how to heal; once the drain has emptied it the bar stays dark and
// the hint says what that means (hunger alone never kills; an enemy's bite now does).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Image;
class Text;

class HealthWarning : public Behaviour {
public:
    enum class State { Fine, Low, Empty };

    Ref<Image> bar;        // the bar's backing, which flashes
    Ref<Text> hint;        // hidden while health is fine
    float lowHealth = 30;
    float flashRate = 3;   // flashes a second
    Color flashColor{0.85f, 0.12f, 0.12f, 0.95f};
    std::string lowText = "Low health! Bite a villager or an animal to eat and heal.";
    std::string emptyText = "Health empty: hunger won't kill you, but an enemy's bite will. Eat to heal!";

    void Start() override;
    void Update() override;
    State state() const { return state_; }

private:
    Color barColor_;
    State state_ = State::Fine;
};

}  // namespace sj
