#pragma once
// MeshFilter: which mesh its object's MeshRenderer draws.
#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace sj {

class MeshFilter : public Component {
public:
    Ref<Mesh> mesh;
};

}  // namespace sj
