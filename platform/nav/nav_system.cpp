/*
 * Keeps the navigation world and the enabled agents' transforms in step. Loading a scene bakes the
 * mesh from the active sources, and unloading clears it. Enable and Disable add and remove agents,
 * whose world index is also their slot in agents_. With a mesh present, MoveAgents sends what the
 * game changed to the world, advances it, then writes the resulting poses back.
 */
#include "platform/nav/nav_system.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_source.h"

namespace sj {


NavSystem* NavSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? &Of(*e) : nullptr;
}

void NavSystem::WarnOffMesh(const NavMeshAgent& agent) const {
    Log::Warning("NavMeshAgent on " + agent.gameObject().Path() + " is not close enough to the navigation mesh");
}

bool NavSystem::Bake() {
    NavGeometry geometry;
    for (NavMeshSource* s : FindObjectsOfType<NavMeshSource>())
        if (s->isActiveAndEnabled()) s->Collect(geometry);
    // A scene without geometry is not treated as an error: the old mesh goes and nothing is
    // logged.
    if (geometry.indices.empty()) {
        world_.ClearMesh();
        return false;
    }
    std::string error;
    if (!world_.Bake(geometry, settings, error)) {
        Log::Error("Navigation mesh couldn't be baked: " + error);
        return false;
    }
    // Enable does not warn while there is no mesh, so agents enabled before the bake are checked
    // here.
    for (const Synced& s : agents_)
        if (s.agent && !world_.Agent(s.agent->id_).onMesh) WarnOffMesh(*s.agent);
    return true;
}

void NavSystem::SceneUnloading() { world_.ClearMesh(); }
void NavSystem::SceneLoaded() { Bake(); }

void NavSystem::Enable(NavMeshAgent& agent) {
    if (agent.id_.valid()) return;
    Transform& t = agent.transform();
    agent.pushed_ = agent.Params();
    agent.written_ = t.position();
    agent.writtenRotation_ = t.rotation();
    agent.writtenStamp_ = t.changeStamp();
    agent.system_ = this;
    agent.id_ = world_.AddAgent(agent.written_ - Vector3{0, agent.baseOffset, 0}, agent.writtenRotation_.eulerAngles().y,
                                agent.pushed_);
    // Slots are not shifted, since ids point into them; index 5 in a list of 3 grows it to 6 and
    // leaves empty slots that the loops skip.
    if (agent.id_.index >= agents_.size()) agents_.resize(agent.id_.index + 1);
    agents_[agent.id_.index] = {&agent, &t};
    if (world_.HasMesh() && !world_.Agent(agent.id_).onMesh) WarnOffMesh(agent);
}

void NavSystem::Disable(NavMeshAgent& agent) {
    if (!agent.id_.valid()) return;
    world_.RemoveAgent(agent.id_);
    if (agent.id_.index < agents_.size()) agents_[agent.id_.index] = {};
    agent.id_ = {};
    agent.system_ = nullptr;
}

void NavSystem::MoveAgents(float dt) {
    if (!world_.HasMesh()) return;
    // Fields and transforms changed by the game since the last update; a transform whose stamp
    // has not moved since we wrote it has nothing to tell.
    for (const Synced& entry : agents_) {
        NavMeshAgent* a = entry.agent;
        if (!a) continue;
        const NavAgentParams p = a->Params();
        if (!(p == a->pushed_)) world_.SetAgentParams(a->id_, a->pushed_ = p);
        const Transform& t = *entry.transform;
        if (t.changeStamp() == a->writtenStamp_) continue;
        // A new stamp may come from a change that left the position alone, so the values are
        // compared before the world is told.
        if (const Vector3 now = t.position(); now != a->written_) {
            world_.MoveTo(a->id_, now - Vector3{0, a->baseOffset, 0});
            a->written_ = now;
        }
        if (const Quaternion now = t.rotation(); now != a->writtenRotation_) {
            // The world takes only a yaw; a rotation that leaves it unchanged is recorded but not
            // sent.
            if (const float yaw = now.eulerAngles().y; yaw != a->writtenRotation_.eulerAngles().y)
                world_.SetYaw(a->id_, yaw);
            a->writtenRotation_ = now;
        }
        a->writtenStamp_ = t.changeStamp();
    }
    world_.Update(dt);
    for (const Synced& entry : agents_) {
        NavMeshAgent* a = entry.agent;
        if (!a) continue;
        const NavAgentState& s = world_.Agent(a->id_);
        // Off the mesh, the object keeps the pose the game gave it.
        if (!s.onMesh) continue;
        Transform& t = *entry.transform;
        if (a->updatePosition) t.SetPosition(s.position + Vector3{0, a->baseOffset, 0});
        if (a->updateRotation) {
            // A yaw of 90 degrees gives half of 45 degrees, in radians, so y and w both come out
            // at about 0.707.
            const float half = s.yaw * Mathf::Deg2Rad * 0.5f;  // Euler(0, yaw, 0), without its identity factors
            t.SetRotation({0, std::sin(half), 0, std::cos(half)});
        }
        // Read back from the transform rather than copied from s, so the next update compares
        // against just what the transform returns.
        a->written_ = t.position();
        a->writtenRotation_ = t.rotation();
        a->writtenStamp_ = t.changeStamp();
    }
}

// ---- NavMesh --------------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavSystem* sys = NavSystem::Current();
    if (!sys) return false;
    const auto found = sys->world().SamplePosition(source, maxDistance, areaMask);
    if (!found) return false;
    // hit is written only on success.
    hit = *found;
    return true;
}

int NavMesh::GetAreaFromName(const std::string& name) { return NavAreaFromName(name); }

}  // namespace sj
