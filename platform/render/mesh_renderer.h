#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with its materials.
#include "platform/render/renderer.h"

namespace sj {

class MeshRenderer : public Renderer {};

}  // namespace sj
