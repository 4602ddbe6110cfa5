#pragma once
// CrossPromo: a panel of buttons that advertise our other games; each opens its link.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class AudioClip;

class CrossPromo : public Behaviour {
public:
    std::vector<std::string> gameLinks;

    void OnPress_CrossPromotion(int _value);
    void PlaySound(Ref<AudioClip> clip);
};

}  // namespace sj
