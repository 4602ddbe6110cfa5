#pragma once
// Light: the sun. It shines along its object's forward direction; the frame uses the first
// enabled directional light of the scene.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Light : public Behaviour {
public:
    enum class Type { Directional };
    enum class Shadows { None, Hard, Soft };

    Type type = Type::Directional;
    Color color{1.0f, 0.96f, 0.88f};
    float intensity = 1;
    Shadows shadows = Shadows::Soft;

    static Light* Sun();  // null when the scene has none
};

}  // namespace sj
