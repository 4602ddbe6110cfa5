#pragma once
// TimerCount: the countdown of the running power-up, on the text it sits on. Starts afresh each
// time its object is shown.
#include "platform/core/behaviour.h"

namespace sj {

class Text;

class TimerCount : public Behaviour {
public:
    void OnEnable() override;
    void Update() override;

private:
    Ref<Text> timer;
    float currenttime = 0;
};

}  // namespace sj
