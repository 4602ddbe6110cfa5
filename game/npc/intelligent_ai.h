#pragma once
// IntelligentAI: the brain of a wild animal on the navigation mesh. It stands a few seconds,
// walks to a random point nearby, stands again; frightened by the player (HunterHandler) it runs
// to whichever of two random points lies farther from the player, slowing to a walk near the end.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Animator;
class AudioClip;
class NavMeshAgent;

class IntelligentAI : public Behaviour {
public:
    enum class MovementType : std::int32_t { IDLE = 0, WALK = 1, RUN = 2 };
    enum class WeightType : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

    MovementType movType = MovementType::WALK;
    WeightType wType = WeightType::Light;
    Ref<GameObject> clone;  // a marker copied to every random point drawn, when set
    Ref<Transform> hunter;
    int areaMask = 0;
    float lookAheadMinRange = 4;
    float lookAheadMaxRange = 8;
    float walkSpeed = 3.5f;
    float runSpeed = 7;
    float changePositionMinDelay = 5;
    float changePositionMaxDelay = 5;
    bool goingToDie = false;
    Ref<AudioClip> AnimalAmbienceSound;
    Ref<AudioClip> ScareSound;
    bool isFlyingAnimal = false;

    void Start() override;
    void Update() override;

    void SetMovementType(MovementType _type);
    void FireHeardHandling();
    void OnReachDestinationHandling();
    bool IsDead() const { return isDead; }
    void SetIsDead(bool dead) { isDead = dead; }

    // Reactions to being aimed at, hit and killed by a shot.
    void SteadyToGetShot();
    void OnHitHandling();
    void OnDeadHandling();
    void DeadMiniMapHandler();

private:
    float GetRandomDelay() const;
    Vector3 GetRandomPointOnNavmesh();
    Vector3 GetRandomPointInRange() const;
    Vector3 GetMostFarPointFromHunter(const std::vector<Vector3>& _movePoints) const;
    void SetMovementTypeByNumber(int type) { SetMovementType(static_cast<MovementType>(type)); }
    float AgentSpeed() const;

    Ref<NavMeshAgent> mAgent;
    Ref<Animator> mAnimator;
    float mTime = 5;
    float soundTime = 5;
    bool isDead = false;
    bool scared = false;
    friend void Register(TypeBuilder<IntelligentAI>& t);
};

}  // namespace sj
