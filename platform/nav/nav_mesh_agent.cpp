/*
 * Connects the agent component to its record in the navigation world. Enabling and disabling go
 * through NavSystem, and queries and commands then reach the NavWorld by id_. Without a valid id_
 * the queries fall back to neutral answers: false, zero velocity, infinite distance, or the
 * object's own position as destination. The object stands baseOffset above the agent's point on
 * the mesh, so Warp adds it and CanStartAt takes it off.
 */
#include "platform/nav/nav_mesh_agent.h"
#include <limits>

#include "platform/core/game_object.h"
#include "platform/nav/nav_system.h"

namespace sj {

static const bool registered = RegisterComponent<NavMeshAgent>("NavMeshAgent", [](auto& t) {
    RegisterEnum<ObstacleAvoidanceType>("ObstacleAvoidanceType", {{"None", 0}, {"Low", 1}, {"Medium", 2}, {"High", 3}});
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("baseOffset", &NavMeshAgent::baseOffset);
    t.Field("autoBraking", &NavMeshAgent::autoBraking);
    t.Field("areaMask", &NavMeshAgent::areaMask);
    t.Field("updatePosition", &NavMeshAgent::updatePosition);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType);
});

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.autoBraking = autoBraking;
    p.areaMask = areaMask;
    p.avoidance = obstacleAvoidanceType;
    return p;
}

void NavMeshAgent::OnEnable() { NavSystem::Of(gameObject().engine()).Enable(*this); }
void NavMeshAgent::OnDisable() { NavSystem::Of(gameObject().engine()).Disable(*this); }
// Gone without OnDisable (removed without callbacks): the system must not keep it.
NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->Disable(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!id_.valid()) return false;
    // Sends the current fields first, so that a changed areaMask already counts in this search
    // instead of after the next navigation update. pushed_ keeps what was sent.
    system_->world().SetAgentParams(id_, pushed_ = Params());
    return system_->world().SetDestination(id_, target);
}
Vector3 NavMeshAgent::destination() const {
    return id_.valid() && system_->world().Agent(id_).hasPath ? system_->world().Agent(id_).destination : transform().position();
}
float NavMeshAgent::remainingDistance() const {
    return id_.valid() ? system_->world().RemainingDistance(id_) : std::numeric_limits<float>::infinity();
}
bool NavMeshAgent::hasPath() const { return id_.valid() && system_->world().Agent(id_).hasPath; }
bool NavMeshAgent::pathPending() const { return id_.valid() && system_->world().Agent(id_).pathPending; }
bool NavMeshAgent::isStopped() const { return id_.valid() && system_->world().Agent(id_).stopped; }
void NavMeshAgent::SetIsStopped(bool stopped) {
    if (id_.valid()) system_->world().SetStopped(id_, stopped);
}
void NavMeshAgent::ResetPath() {
    if (id_.valid()) system_->world().ResetPath(id_);
}
bool NavMeshAgent::isOnNavMesh() const { return id_.valid() && system_->world().Agent(id_).onMesh; }
bool NavMeshAgent::CanStartAt(const Vector3& position) const {
    const NavSystem* nav = NavSystem::Current();
    // With a baseOffset of 0.5, an object at height 3 has the mesh searched around 2.5.
    return nav && nav->world().CanPlaceAgent(position - Vector3{0, baseOffset, 0}, Params());
}
Vector3 NavMeshAgent::velocity() const { return id_.valid() ? system_->world().Agent(id_).velocity : Vector3{}; }

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!id_.valid()) return false;
    if (!system_->world().Warp(id_, position)) return false;
    Transform& t = transform();
    // Reads the position back, because the world snaps the agent to the mesh.
    t.SetPosition(system_->world().Agent(id_).position + Vector3{0, baseOffset, 0});
    // Recorded after SetPosition, so that the stamp is the one this move left and the warp does
    // not pass for a move by the game.
    written_ = t.position();
    writtenStamp_ = t.changeStamp();
    return true;
}

}  // namespace sj
