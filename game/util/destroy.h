#pragma once
// Destroy: a self-removing effect (blood, a carcass): plays its own sound if it has one, shrinks
// after 0.8 s and is gone after 3.5 s. The class shares its name with the engine's Destroy():
// inside game code, call the function as sj::Destroy(...).
#include "platform/core/behaviour.h"

namespace sj {

class AudioSource;

class Destroy : public Behaviour {
public:
    Ref<AudioSource> source;

    void Awake() override;
    void Start() override;
    void ScaleDown();

private:
    friend void Register(TypeBuilder<Destroy>& t);
};

}  // namespace sj
