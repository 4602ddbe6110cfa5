#include "app/autopilot.h"

#include <cmath>

#include "game/level/game_manager_mine.h"
#include "game/level/place_reached.h"
#include "game/level/ui_manager.h"
#include "game/npc/enemy_attack_ai.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_script.h"

namespace sj {
namespace {

constexpr float kAttackReach = 3.5f;      // metres from an enemy animal at which the button is held
constexpr float kEngage = 8.0f;           // an enemy animal this near is faced and fought first
constexpr float kRunDistance = 5.0f;      // farther than this, run once facing the goal
constexpr float kTurnOnSpot = 35.0f;      // degrees off: stop and turn
constexpr float kFacing = 6.0f;           // degrees off: go straight
constexpr int kStuckFrames = 90;          // frames at 1/60 s without getting closer
constexpr int kUnstickLength = 40;
constexpr int kBiteWait = 45;            // frames of held attack with no bite landing before leaning in
constexpr float kAtPlace = 1.2f;          // metres from a place's centre: stand still there
constexpr float kHurt = 90.0f;            // health below which a fight is better avoided
constexpr int kBoostAttack = 1, kInvisibility = 2, kPowerAttack = 3;  // power-up buttons, in the HUD's order
constexpr float kHungry = 120.0f;         // health below which something eatable nearby comes first
constexpr float kFoodReach = 15.0f;       // metres: how far it goes out of its way to eat

// Degrees from `forward` to `to` about the up axis, positive to the right (clockwise from above).
float SignedYaw(const Vector3& forward, const Vector3& to) {
    const float a = std::atan2(forward.x, forward.z), b = std::atan2(to.x, to.z);
    float d = (b - a) * 57.29578f;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

bool IsLiveTarget(const GameObject& o) {
    const auto* h = o.GetComponent<NpcHealthManager>();
    return h && h->IsAlive && h->ItemOflevel;
}

}  // namespace

void Autopilot::SetTouch(bool on) {
    if (on == touch_) return;
    Write({});
    HoldAttack(false);
    touch_ = on;
}

void Autopilot::SetGoal(Goal goal) {
    if (goal == goal_) return;
    goal_ = goal;
    if (goal_ == Goal::Off) {
        Write({});
        HoldAttack(false);
    }
    bestDistance_ = 1e9f;
    framesWithoutProgress_ = unstickFrames_ = 0;
    lastGoal_ = nullptr;
}

Autopilot::Stick Autopilot::Steer(const Vector3& position, const Vector3& forward, const Vector3& target) {
    Vector3 to = target - position;
    to.y = 0;
    const float distance = to.magnitude();
    Stick s;
    if (distance < 0.05f) return s;
    const float off = SignedYaw(forward, to);
    const float side = off > 0 ? 1.0f : -1.0f;
    if (std::fabs(off) > kTurnOnSpot) {
        s.horizontal = side;
    } else if (std::fabs(off) > kFacing) {
        s.vertical = 0.5f;
        s.horizontal = side;
    } else if (distance > kRunDistance) {
        // Running steers with the touch axis at half the turn rate.
        s.vertical = 1;
        s.mouseX = std::clamp(off / kFacing, -1.0f, 1.0f);
    } else {
        s.vertical = 0.6f;
    }
    return s;
}

void Autopilot::Drive(Engine& engine) {
    if (goal_ == Goal::Off) return;
    (void)engine;
    GameObject* player = Player();
    if (!player) {
        Write({});
        HoldAttack(false);
        return;
    }
    const Transform& body = player->transform();
    const Vector3 at = body.position();

    // An enemy animal that comes close is fought before anything else: faced, and bitten with
    // the attack button while the game lets the button bite (a player sees it light up).
    GameObject* enemy = nullptr;
    float enemyDistance = kEngage;
    int enemiesNear = 0;
    for (GameObject* e : GameObject::FindGameObjectsWithTag("AnimalAI")) {
        const float d = Vector3::Distance(e->transform().position(), at);
        if (d <= kEngage) ++enemiesNear;
        if (d <= enemyDistance) enemy = e, enemyDistance = d;
    }
    const DamageGiver* health = DamageGiver::instance.get().get();
    // Power-up buttons, as a player uses them: out-numbered or hurt, turn invisible (the enemies
    // lose track and are left alone while it lasts); fighting one, bite harder.
    const GameManager_Mine* gm = GameManager_Mine::instance.get().get();
    if (gm && gm->isInvisible) {
        enemy = nullptr;
    } else if (enemy && tactics_) {
        const bool hurt = health && health->Health < kHurt;
        if ((enemiesNear >= 2 || hurt) && PressPowerUp(kInvisibility)) enemy = nullptr;
        else if (enemyDistance <= kAttackReach && !PressPowerUp(kBoostAttack) && hurt) PressPowerUp(kPowerAttack);
    }
    HoldAttack(enemy && enemyDistance <= kAttackReach && (!health || health->canAttack));
    if (enemy) {
        Stick face = Steer(at, body.forward(), enemy->transform().position());
        // Close: stand and bite. When the bites do not land (its health bar stays full: the bodies
        // do not touch, and the bite goes to the enemy last bumped into), lean in.
        if (enemyDistance <= kAttackReach * 0.6f)
            face.vertical = BitesLand(*enemy) ? 0 : std::min(face.vertical, 0.3f);
        Write(face);
        return;
    }

    GameObject* target = nullptr;
    if (tactics_ && goal_ == Goal::Hunt && health && health->Health < kHungry) target = NearestFood(at);
    if (!target) target = NearestGoal(at);
    if (!target) {
        Write({});
        return;
    }
    const Vector3 goalAt = target->transform().position();
    const float distance = Vector3::Distance(Vector3{at.x, 0, at.z}, Vector3{goalAt.x, 0, goalAt.z});
    if (distance < kAtPlace && target->GetComponent<PlaceReached>()) {
        // A place to hold: stand in it until it counts.
        framesWithoutProgress_ = unstickFrames_ = 0;
        Write({});
        return;
    }
    if (target != lastGoal_) {
        lastGoal_ = target;
        bestDistance_ = distance;
        framesWithoutProgress_ = 0;
    }
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        framesWithoutProgress_ = 0;
    } else if (++framesWithoutProgress_ > kStuckFrames) {
        unstickFrames_ = kUnstickLength;
        framesWithoutProgress_ = 0;
        bestDistance_ = distance + 1;  // whatever comes next counts as progress
    }
    if (unstickFrames_ > 0) {
        // Turn away to one side and walk a little: a way round whatever is in the way.
        --unstickFrames_;
        Write({unstickFrames_ < kUnstickLength / 2 ? 0.6f : 0.0f, 1.0f, 0});
        return;
    }
    Write(Steer(at, body.forward(), goalAt));
}

GameObject* Autopilot::Player() const {
    GameManager_Mine* gm = GameManager_Mine::instance.get().get();
    if (gm && gm->Player && gm->Player->activeInHierarchy()) return gm->Player.get();
    return nullptr;
}

GameObject* Autopilot::NearestGoal(const Vector3& from) const {
    GameObject* best = nullptr;
    float bestDistance = 1e30f;
    auto consider = [&](GameObject* o) {
        const float d = Vector3::Distance(o->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = o;
    };
    const auto* gm = GameManager_Mine::instance.get().get();
    if (!gm || !gm->HasStarted()) return nullptr;
    if (goal_ == Goal::Hunt) {
        for (GameObject* o : Engine::Current().Objects(false))
            if (IsLiveTarget(*o)) consider(o);
    } else {
        for (GameObject* o : GameObject::FindGameObjectsWithTag("coin")) consider(o);
    }
    // A finish zone counts the animal only while it can be seen: no use driving in invisible.
    if (gm->Player && gm->Player->CompareTag("Player"))
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Finish")) consider(o);
    // Places to reach or hold: only where nothing is left to hunt, as a player reads the mission.
    if (!best)
        for (PlaceReached* place : FindObjectsOfType<PlaceReached>())
            if (place->enabled() && !place->Reached()) consider(&place->gameObject());
    return best;
}

GameObject* Autopilot::NearestFood(const Vector3& from) const {
    // A beaten enemy or a stray animal: eating it gives health back.
    GameObject* best = nullptr;
    float bestDistance = kFoodReach;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Animal")) {
        const auto* h = o->GetComponent<NpcHealthManager>();
        if (!h || !h->IsAlive) continue;
        const float d = Vector3::Distance(o->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = o;
    }
    return best;
}

bool Autopilot::BitesLand(const GameObject& enemy) {
    const auto* ai = enemy.GetComponent<EnemyAttackAI>();
    if (!ai) return true;
    if (&enemy != fought_ || ai->Health < foughtHealth_) {
        fought_ = &enemy;
        foughtHealth_ = ai->Health;
        framesWithoutHit_ = 0;
        return true;
    }
    return ++framesWithoutHit_ < kBiteWait;
}

bool Autopilot::PressPowerUp(int button) {
    const GameManager_Mine* gm = GameManager_Mine::instance.get().get();
    if (!gm || button >= static_cast<int>(gm->PowerUpsbtn.size()) || !gm->PowerUpsbtn[button]) return false;
    GameObject& b = *gm->PowerUpsbtn[button];
    bool ready = false;
    if (!b.activeInHierarchy() || !UiReadInteractable(b, ready) || !ready) return false;
    std::string failure;
    return touch_ ? hands_.Tap(b) : UiPress(b, failure);
}

void Autopilot::HoldAttack(bool hold) {
    if (hold == attackHeld_) return;
    UiManager* ui = UiManager::instance.get().get();
    if (!ui || !ui->AttackBtn) {
        attackHeld_ = false;
        return;
    }
    std::string failure;
    GameObject& button = ui->AttackBtn->gameObject();
    if (touch_) attackHeld_ = hands_.Hold(button, hold);
    else attackHeld_ = hold ? UiHold(button, failure) : (UiRelease(button, failure), false);
}

void Autopilot::Write(const Stick& s) {
    if (touch_) {
        hands_.Stick({s.horizontal, s.vertical});
        hands_.Swipe(s.mouseX);
        return;
    }
    Input::SetVirtualAxis("Vertical", s.vertical);
    Input::SetVirtualAxis("Horizontal", s.horizontal);
    Input::SetVirtualAxis("Mouse X", s.mouseX);
}

}  // namespace sj
