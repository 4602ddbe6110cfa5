#pragma once
// MeshSortingOrder: draws its object's renderer over the others (sorting order 1000).
#include "platform/core/behaviour.h"

namespace sj {

class MeshSortingOrder : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace sj
