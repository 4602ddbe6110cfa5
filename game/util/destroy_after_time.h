#pragma once
// DestroyAfterTime: removes its object `time` seconds after it first runs.
#include "platform/core/behaviour.h"

namespace sj {

class DestroyAfterTime : public Behaviour {
public:
    float time = 2.0f;

    void Start() override;

private:
    Routine RemoveLater();
    friend void Register(TypeBuilder<DestroyAfterTime>& t);
};

}  // namespace sj
