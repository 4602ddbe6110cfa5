#pragma once
// NavMeshAgent: walks its object over the navigation mesh towards a destination, turning it
// toward its motion. Its fields may change at any time; the navigation update picks them up.
// An agent that is not on the mesh reports so (isOnNavMesh) and does nothing.
#include "platform/core/behaviour.h"
#include "platform/nav/nav_world.h"

namespace sj {

class NavSystem;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;
    bool autoBraking = true;
    int areaMask = kNavAllAreas;
    bool updatePosition = true;
    bool updateRotation = true;
    // Medium is what every agent had before there was a choice; None saves the most.
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Medium;

    bool SetDestination(const Vector3& target);  // false when off the mesh or nowhere near it
    Vector3 destination() const;
    float remainingDistance() const;  // along the path; infinity without one
    bool hasPath() const;
    bool pathPending() const;
    bool isStopped() const;
    void SetIsStopped(bool stopped);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }
    void ResetPath();
    bool isOnNavMesh() const;
    // Whether this agent, its object moved to `position`, would start on the current mesh.
    bool CanStartAt(const Vector3& position) const;
    Vector3 velocity() const;
    bool Warp(const Vector3& position);  // false when the mesh is not there

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

private:
    friend class NavSystem;
    NavAgentParams Params() const;
    NavAgentId id_;
    NavSystem* system_ = nullptr;  // set while id_ is
    NavAgentParams pushed_;
    // The pose last written to or read from the transform, and its change stamp then: an
    // unchanged stamp means that the game has not moved it since.
    Vector3 written_;
    Quaternion writtenRotation_;
    std::uint64_t writtenStamp_ = 0;
};

}  // namespace sj
