/*
 * Moves an animal by setting its navigation agent's speed, which also serves as the state: 0 means
 * standing, anything else means under way. While it stands, Update counts mTime down and then
 * sends it to a random point; while it moves, Update asks OnReachDestinationHandling whether to
 * slow down or stop. FireHeardHandling breaks into this cycle with a run away from the hunter. The
 * shot reactions halt, freeze or end it, and once isDead is set Update does nothing and speed
 * changes are refused.
 */
#include "game/npc/intelligent_ai.h"

#include "game/common/hunt_view.h"
#include "game/util/utility_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/mesh_collider.h"

namespace sj {

// One initializer keeps the order: both enums are registered before the component whose fields use
// them.
static const bool registered = [] {
    RegisterEnum<IntelligentAI::MovementType>("IntelligentAI.MovementType", {{"IDLE", 0}, {"WALK", 1}, {"RUN", 2}});
    RegisterEnum<IntelligentAI::WeightType>("IntelligentAI.WeightType", {{"Light", 0}, {"Medium", 1}, {"Heavy", 2}});
    return RegisterComponent<IntelligentAI>("IntelligentAI");
}();

void Register(TypeBuilder<IntelligentAI>& t) {
    t.Field("movType", &IntelligentAI::movType);
    t.Field("wType", &IntelligentAI::wType);
    t.Field("clone", &IntelligentAI::clone);
    t.Field("hunter", &IntelligentAI::hunter);
    t.Field("areaMask", &IntelligentAI::areaMask);
    t.Field("lookAheadMinRange", &IntelligentAI::lookAheadMinRange);
    t.Field("lookAheadMaxRange", &IntelligentAI::lookAheadMaxRange);
    t.Field("walkSpeed", &IntelligentAI::walkSpeed);
    t.Field("runSpeed", &IntelligentAI::runSpeed);
    t.Field("changePositionMinDelay", &IntelligentAI::changePositionMinDelay);
    t.Field("changePositionMaxDelay", &IntelligentAI::changePositionMaxDelay);
    t.Field("goingToDie", &IntelligentAI::goingToDie);
    t.Field("AnimalAmbienceSound", &IntelligentAI::AnimalAmbienceSound);
    t.Field("ScareSound", &IntelligentAI::ScareSound);
    t.Field("isFlyingAnimal", &IntelligentAI::isFlyingAnimal);
    t.Op("SetMovementType", &IntelligentAI::SetMovementTypeByNumber);
    t.Op("FireHeardHandling", &IntelligentAI::FireHeardHandling);
    t.Op("OnReachDestinationHandling", &IntelligentAI::OnReachDestinationHandling);
    t.Op("SteadyToGetShot", &IntelligentAI::SteadyToGetShot);
    t.Op("OnHitHandling", &IntelligentAI::OnHitHandling);
    t.Op("OnDeadHandling", &IntelligentAI::OnDeadHandling);
    t.Op("DeadMiniMapHandler", &IntelligentAI::DeadMiniMapHandler);
}

namespace {

constexpr float kScareSoundInterval = 5;
constexpr float kShotIdleTime = 7;
constexpr int kRangeRedraws = 6;  // a destination too close is drawn again at most this often

}  // namespace

void IntelligentAI::Start() {
    mAgent = GetComponent<NavMeshAgent>();
    mAnimator = GetComponentInChildren<Animator>();
    // Replaces a hunter set by the scene when the hunt already has an animal; otherwise the field
    // keeps its value.
    if (const HuntView* hunt = HuntView::Current(); hunt && hunt->Animal()) hunter = &hunt->Animal()->transform();
    // Needs the agent and animator found above, since it writes the speed to both.
    SetMovementType(movType);
    const int walkable = NavMesh::GetAreaFromName("Walkable");
    // Turns the area's index into its bit, so index 0 gives mask 1 and index 3 gives 8. An unknown
    // name comes back negative and falls back to every area; the remainder keeps the shift below
    // 32.
    areaMask = walkable >= 0 ? 1 << (walkable % 32) : NavMesh::AllAreas;
    mTime = GetRandomDelay();
}

void IntelligentAI::Update() {
    if (isDead) return;
    // An animal without an agent also reads as 0 and stays in this branch.
    if (AgentSpeed() == 0) {
        mTime -= Time::deltaTime();
        if (mTime <= 0) {
            mTime = GetRandomDelay();
            // The speed must leave 0 here, or the next Update would treat the animal as still
            // standing.
            SetMovementType(MovementType::WALK);
            const Vector3 next = GetRandomPointOnNavmesh();
            if (mAgent) mAgent->SetDestination(next);
        }
    } else if (!goingToDie) {
        OnReachDestinationHandling();
    }
    // Runs on below zero while the animal is calm, so a fright after a long quiet is heard at the
    // next Update. A fright 2 s after the last sound waits the other 3 s, and further frights in
    // that time merge into one sound.
    soundTime -= Time::deltaTime();
    if (soundTime <= 0 && scared) {
        if (const UtilityManager* audio = UtilityManager::instance.live(); audio && audio->soundsfx)
            audio->soundsfx->PlayOneShot(ScareSound);
        soundTime = kScareSoundInterval;
        scared = false;
    }
}

void IntelligentAI::SetMovementType(MovementType _type) {
    if (isDead) return;
    if (mAgent) {
        switch (_type) {
            case MovementType::IDLE: mAgent->speed = 0; break;
            case MovementType::WALK: mAgent->speed = walkSpeed; break;
            case MovementType::RUN: mAgent->speed = runSpeed; break;
        }
    }
    // The animator gets the speed the agent really has, so the movement shown follows the movement
    // made.
    if (mAnimator) mAnimator->SetFloat("Speed", AgentSpeed());
}

void IntelligentAI::FireHeardHandling() {
    // Both points are drawn around the animal, not away from the hunter, so the choice between
    // them is what gives the flight its direction.
    const std::vector<Vector3> candidates = {GetRandomPointOnNavmesh(), GetRandomPointOnNavmesh()};
    const Vector3 away = GetMostFarPointFromHunter(candidates);
    SetMovementType(MovementType::RUN);
    if (!goingToDie && mAgent) mAgent->SetDestination(away);
    scared = true;
}

void IntelligentAI::OnReachDestinationHandling() {
    if (isDead || !mAgent) return;
    // An agent with nowhere to go is where it wants to be: so an animal that starts out walking
    // stands first, and one whose destination could not be set is not left walking on the spot.
    const float remaining = mAgent->hasPath() ? mAgent->remainingDistance() : 0;
    // A running animal slows to a walk for its last stretch.
    if (mAgent->speed != walkSpeed && remaining <= mAgent->stoppingDistance + 1) {
        // With a stopping distance of 0, a run drops to a walk at 1 unit left, and a later Update
        // ends the walk at 0.5. Returning here leaves that second test to the next call.
        SetMovementType(MovementType::WALK);
        return;
    }
    if (remaining > mAgent->stoppingDistance + 0.5f) return;
    // A flying animal gets its next point at once and keeps its speed, so arriving never makes it
    // stand.
    if (isFlyingAnimal) {
        mAgent->SetDestination(GetRandomPointOnNavmesh());
    } else {
        mTime = GetRandomDelay();
        SetMovementType(MovementType::IDLE);
    }
}

void IntelligentAI::SteadyToGetShot() {
    SetMovementType(MovementType::IDLE);
    mTime = kShotIdleTime;
    // A living animal just stands for kShotIdleTime. One already marked dead has its agent and
    // animator switched off, which holds its pose until OnDeadHandling.
    if (!isDead) return;
    goingToDie = true;
    if (mAgent) mAgent->SetEnabled(false);
    Log::Info("Animator paused");
    if (mAnimator) mAnimator->SetEnabled(false);
}

void IntelligentAI::OnHitHandling() {
    if (mAnimator) mAnimator->SetTrigger("Hit");
    SetMovementType(MovementType::RUN);
}

void IntelligentAI::OnDeadHandling() {
    // Undoes the freeze from SteadyToGetShot, and comes before the trigger so that the animator is
    // running when the death animation is asked for.
    if (mAnimator) mAnimator->SetEnabled(true);
    Log::Info("Enabling the animator");
    if (MeshCollider* body = GetComponentInChildren<MeshCollider>()) sj::Destroy(*body);
    if (mAnimator) mAnimator->SetTrigger("dead");
    // Has to precede the flag, because SetMovementType ignores calls once isDead is true.
    SetMovementType(MovementType::IDLE);
    isDead = true;
}

void IntelligentAI::DeadMiniMapHandler() {}

float IntelligentAI::GetRandomDelay() const { return Random::Range(changePositionMinDelay, changePositionMaxDelay); }

Vector3 IntelligentAI::GetRandomPointInRange() const {
    const Vector3 origin = transform().position();
    const auto draw = [&] { return origin + Random::insideUnitSphere() * lookAheadMaxRange; };
    Vector3 p = draw();
    // At most seven draws in all, and the last one stands even if it is too close. The cap also
    // ends the loop when the minimum range is larger than the maximum, where no draw could pass.
    for (int redraw = 0; redraw < kRangeRedraws && Vector3::Distance(origin, p) < lookAheadMinRange; ++redraw) p = draw();
    return p;
}

Vector3 IntelligentAI::GetRandomPointOnNavmesh() {
    const Vector3 p = GetRandomPointInRange();
    // Marks the raw draw, before it is moved onto the mesh.
    if (clone) Instantiate(*clone, p, Quaternion::identity());
    NavMeshHit hit;
    // The draw comes from a sphere and may lie above or below the ground, so the nearest allowed
    // mesh point replaces it. That shift can add up to another maximum range: with 8, the result
    // may be 16 away, or closer than the minimum. When nothing is found the animal's own position
    // is returned.
    if (NavMesh::SamplePosition(p, hit, lookAheadMaxRange, areaMask)) return hit.position;
    return transform().position();
}

Vector3 IntelligentAI::GetMostFarPointFromHunter(const std::vector<Vector3>& _movePoints) const {
    if (_movePoints.empty()) return transform().position();
    // Without a hunter, distance is measured from the animal itself, so the longer run wins.
    const Vector3 from = hunter ? hunter->position() : transform().position();
    std::size_t best = 0;
    // Points 3 and 7 away from the hunter give the second; a tie keeps the earlier one.
    for (std::size_t i = 1; i < _movePoints.size(); ++i)
        if (Vector3::Distance(_movePoints[i], from) > Vector3::Distance(_movePoints[best], from)) best = i;
    return _movePoints[best];
}

float IntelligentAI::AgentSpeed() const { return mAgent ? mAgent->speed : 0; }

}  // namespace sj
