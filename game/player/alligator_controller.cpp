#include "game/player/alligator_controller.h"

#include "game/level/game_manager_mine.h"
#include "game/level/ui_manager.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace sj {

const bool AlligatorController::registered_ =
    RegisterComponent<AlligatorController>("AlligatorController", [](auto& t) {
        t.Field("isAlligator", &AlligatorController::isAlligator);
        t.Field("moveSpeed", &AlligatorController::moveSpeed);
        t.Field("turnSpeed", &AlligatorController::turnSpeed);
        t.Field("runSpeed", &AlligatorController::runSpeed);
        t.Field("inWater", &AlligatorController::inWater);
        t.Field("AttackbeforeEat", &AlligatorController::AttackbeforeEat);
        t.Field("ismove", &AlligatorController::ismove);
        t.Field("isswim", &AlligatorController::isswim);
        t.Field("AS", &AlligatorController::AS);
        t.Field("Attackclip", &AlligatorController::Attackclip);
        t.Field("SwimingClip", &AlligatorController::SwimingClip);
        t.Field("walkclip", &AlligatorController::walkclip);
        t.Field("Growls", &AlligatorController::Growls);
        t.Field("SFX", &AlligatorController::SFX);
        t.Field("swimparticle", &AlligatorController::swimparticle);
        t.Field("isDead", &AlligatorController::isDead);
        t.Field("stopwalk", &AlligatorController::stopwalk);
        t.Op("StoptheWalk", &AlligatorController::StoptheWalk);
        t.Op("StartTheWalk", &AlligatorController::StartTheWalk);
        t.Op("PlaySound", &AlligatorController::PlaySound);
        t.Op("ATK", &AlligatorController::ATK);
        t.Op("AttCK", &AlligatorController::AttCK);
        t.Op("up", &AlligatorController::up);
        t.Op("Kick", &AlligatorController::Kick);
        t.Op("_downstate", &AlligatorController::_downstate);
        t.Op("Dead", &AlligatorController::Dead);
        t.Op("wait1", &AlligatorController::wait1);
        t.Op("wait", &AlligatorController::wait);
        t.Op("Nullsound", &AlligatorController::Nullsound);
    });

void AlligatorController::Start() {}
void AlligatorController::Update() {}
void AlligatorController::FixedUpdate() {}
void AlligatorController::StoptheWalk() {}
void AlligatorController::StartTheWalk() {}
void AlligatorController::PlaySound() {}
void AlligatorController::ATK() {}
void AlligatorController::AttCK() {}
void AlligatorController::up() {}
void AlligatorController::Kick() {}
void AlligatorController::_downstate() {}
void AlligatorController::Dead() {}
Routine AlligatorController::wait1() { co_return; }
Routine AlligatorController::wait() { co_return; }
void AlligatorController::Nullsound() {}
void AlligatorController::CrossFade(const char*) {}

}  // namespace sj
