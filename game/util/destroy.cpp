/*
 * On waking, plays the object's own sound; on starting, schedules the shrink and the removal
 * together, neither waiting for the other.
 */
#include "game/util/destroy.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<class Destroy>("Destroy");

void Register(TypeBuilder<class Destroy>& t) {
    t.Field("source", &Destroy::source);
    t.Op("ScaleDown", &Destroy::ScaleDown);
}

void Destroy::Awake() {
    if (AudioSource* s = GetComponent<AudioSource>()) {
        source = Ref<AudioSource>(s);
        s->Play();
    }
}

void Destroy::Start() {
    Invoke(&Destroy::ScaleDown, 0.8f);
    sj::Destroy(gameObject(), 3.5f);
}

// Sets an absolute scale, not a factor: an object at 2.0 drops to 0.7, one at 0.5 grows.
void Destroy::ScaleDown() { transform().SetLocalScale(Vector3(0.7f, 0.7f, 0.7f)); }

}  // namespace sj
