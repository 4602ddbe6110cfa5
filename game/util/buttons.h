#pragma once
// Buttons: a paint button. A click gives every object of PaintObject the material Mat.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class Material;

class Buttons : public Behaviour {
public:
    Ref<Material> Mat;
    std::vector<Ref<GameObject>> PaintObject;

    void Start() override;
    void Onclick();
};

}  // namespace sj
