#include "game/util/buttons.h"

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"

namespace sj {

static const bool registered = RegisterComponent<Buttons>("Buttons", [](auto& t) {
    t.Field("Mat", &Buttons::Mat);
    t.Field("PaintObject", &Buttons::PaintObject);
    t.Op("Onclick", &Buttons::Onclick);
});

void Buttons::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // The button may outlive this component: the listener checks it is still there.
    button->onClick.AddListener([self = Ref<Buttons>(this)](const Arg&) {
        if (self) self->Onclick();
    });
}

void Buttons::Onclick() {
    if (!Mat) return;  // nothing to paint with: leave the objects as they are
    for (const Ref<GameObject>& o : PaintObject) {
        if (!o) continue;
        if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) r->SetSharedMaterial(Mat.get());
    }
}

}  // namespace sj
