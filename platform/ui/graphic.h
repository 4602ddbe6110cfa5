#pragma once
// Graphic: something a canvas draws (an image, a text). With raycastTarget it also takes the
// pointer, hiding whatever lies under it.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace sj
