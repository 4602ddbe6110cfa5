/*
 * Copies Target's position in Update and leaves rotation alone; with no Target set, the object
 * stays where it is.
 */
#include "game/player/move_camera_to_character.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<MoveCameraToCharacter>(
    "MoveCameraToCharacter", [](auto& t) { t.Field("Target", &MoveCameraToCharacter::Target); });

void MoveCameraToCharacter::Update() {
    if (Target) transform().SetPosition(Target->transform().position());
}

}  // namespace sj
