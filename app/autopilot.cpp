#include "app/autopilot.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "game/level/game_manager_mine.h"
#include "game/level/place_reached.h"
#include "game/level/ui_manager.h"
#include "game/npc/enemy_attack_ai.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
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
    return h && h->StillToCatch();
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
    if (goal_ == Goal::Human) Press({});
    goal_ = goal;
    if (goal_ == Goal::Off) {
        Write({});
        HoldAttack(false);
    }
    nextDecision_ = 0;
    tapEnds_ = unstickUntil_ = -1;
    remembered_ = nullptr;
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
    if (goal_ == Goal::Human) return DriveByKeys();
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
    if (goal_ != Goal::Collect) {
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

// ---- the human goal

namespace sj {
namespace {

constexpr double kDecide = 0.25;         // seconds of game time between two decisions
constexpr float kSight = 70;             // metres: farther than this a person cannot make it out
constexpr float kKeyTurnRate = 120;      // degrees a second the animal turns while A or D is held
constexpr float kAimed = 8;              // degrees off: straight on
constexpr float kWalkWhileTurning = 70;  // degrees off: still walk on while turning
constexpr float kRunFrom = 6;            // metres: farther than this, run once aimed
constexpr float kBiteReach = 3;          // metres from an enemy animal at which Space is held
constexpr double kStuckAfter = 2.0;      // seconds without getting closer: back off and turn
constexpr double kUnstick = 1.0;

// On the screen: in front of the play camera, inside its picture, and near enough to make out.
bool InView(const Vector3& world) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 v = cam->WorldToViewportPoint(world);
    return v.z > cam->nearClipPlane && v.z < kSight && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

}  // namespace

void Autopilot::DriveByKeys() {
    const double now = Time::time();
    if (tapEnds_ >= 0 && now >= tapEnds_) {
        // The end of a tap: A and D let go, everything else as decided.
        Keys k = held_;
        k.a = k.d = false;
        k.tap = 0;
        Press(k);
        tapEnds_ = -1;
    }
    if (now < nextDecision_) return;
    nextDecision_ = now + kDecide;
    GameObject* player = Player();
    const Keys k = player ? Decide(*player) : Keys{};
    Press(k);
    tapEnds_ = k.tap > 0 ? now + k.tap : -1;
}

Autopilot::Keys Autopilot::Decide(const GameObject& player) {
    const Transform& body = player.transform();
    const Vector3 at = body.position();
    const double now = Time::time();
    Keys k;
    if (now < unstickUntil_) {
        // Backing off a palm or a wall: reverse and turn away.
        k.s = k.d = true;
        return k;
    }

    // An enemy animal on the screen and within reach is bitten, facing it.
    GameObject* goal = nullptr;
    for (GameObject* e : GameObject::FindGameObjectsWithTag("AnimalAI")) {
        const Vector3 p = e->transform().position();
        if (Vector3::Distance(p, at) <= kBiteReach && InView(p)) goal = e;
    }
    k.space = goal != nullptr;
    if (!goal) goal = SeenGoal(at);
    if (!goal) {
        // Nothing on the screen: turn on the spot to look round.
        k.d = true;
        return k;
    }
    const Vector3 target = goal == remembered_ ? rememberedAt_ : goal->transform().position();
    Vector3 to = target - at;
    to.y = 0;
    const float distance = to.magnitude();
    if (distance < kAtPlace && goal->GetComponent<PlaceReached>()) return k;  // stand in it

    if (goal != lastGoal_ || distance < bestDistance_ - 0.3f) {
        lastGoal_ = goal;
        bestDistance_ = distance;
        framesWithoutProgress_ = 0;
    } else if ((framesWithoutProgress_ += 1) * kDecide >= kStuckAfter && !k.space) {
        framesWithoutProgress_ = 0;
        bestDistance_ = distance + 1;
        unstickUntil_ = now + kUnstick;
        k.s = k.d = true;
        return k;
    }

    const float off = SignedYaw(body.forward(), to);
    const float turn = std::fabs(off);
    if (turn > kAimed) {
        (off > 0 ? k.d : k.a) = true;
        // A short tap for a small correction, so as not to turn past the target.
        if (turn < kKeyTurnRate * kDecide) k.tap = turn / kKeyTurnRate;
    }
    if (k.space) return k;  // stand and bite
    k.w = turn < kWalkWhileTurning;
    k.shift = k.w && turn <= kAimed * 2 && distance > kRunFrom;
    return k;
}

GameObject* Autopilot::SeenGoal(const Vector3& from) {
    GameObject* best = nullptr;
    float bestDistance = 1e30f;
    const auto* gm = GameManager_Mine::instance.get().get();
    if (!gm || !gm->HasStarted()) return nullptr;
    auto consider = [&](GameObject* o) {
        const Vector3 p = o->transform().position();
        const float d = Vector3::Distance(p, from);
        if (d < bestDistance && InView(p)) bestDistance = d, best = o;
    };
    for (GameObject* o : Engine::Current().Objects(false))
        if (IsLiveTarget(*o)) consider(o);
    if (gm->Player && gm->Player->CompareTag("Player"))
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Finish")) consider(o);
    if (!best)
        for (PlaceReached* place : FindObjectsOfType<PlaceReached>())
            if (place->enabled() && !place->Reached()) consider(&place->gameObject());
    if (best) {
        remembered_ = best;
        rememberedAt_ = best->transform().position();
        return best;
    }
    // Out of the picture: where it was last seen, while it can still be hunted.
    for (GameObject* o : Engine::Current().Objects(false))
        if (o == remembered_ && (IsLiveTarget(*o) || o->CompareTag("Finish") || o->GetComponent<PlaceReached>()))
            return o;
    remembered_ = nullptr;
    return nullptr;
}

void Autopilot::Press(const Keys& k) {
    const std::pair<const char*, bool> keys[] = {{"w", k.w},         {"a", k.a},          {"s", k.s},
                                                 {"d", k.d},         {"left shift", k.shift}, {"space", k.space}};
    const bool was[] = {held_.w, held_.a, held_.s, held_.d, held_.shift, held_.space};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        if (keys[i].second != was[i]) Input::InjectKey(keys[i].first, keys[i].second);
    held_ = k;
}

}  // namespace sj
