#pragma once
// The engine's navigation: bakes the mesh when a scene has loaded, from its NavMeshSources, and
// moves the agents once a frame, after Update and before LateUpdate.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"

namespace sj {

class NavSystem : public EngineSystem, public SystemOf<NavSystem> {
public:
    static NavSystem* Current();

    NavWorld& world() { return world_; }
    const NavWorld& world() const { return world_; }
    NavBakeSettings settings;

    // Bakes from every active NavMeshSource; false (with a log line) when that fails.
    bool Bake();

    void MoveAgents(float dt) override;
    void SceneUnloading() override;
    void SceneLoaded() override;

    void Enable(NavMeshAgent& agent);
    void Disable(NavMeshAgent& agent);

private:
    void WarnOffMesh(const NavMeshAgent& agent) const;
    NavWorld world_;
    // The enabled agents by their index in the world, with their transforms, so that the sync
    // each frame goes through no handles or objects. An agent leaves when it is disabled or, if
    // it goes without that, when it is freed.
    struct Synced {
        NavMeshAgent* agent = nullptr;
        Transform* transform = nullptr;
    };
    std::vector<Synced> agents_;
};

}  // namespace sj
