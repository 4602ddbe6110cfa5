#pragma once
// The 500 x 500 ground that the physics and navigation benchmarks share, and the seeded routes
// on it: a generator of our own, so that the engine half and the floor half draw the same points
// and neither draws from the other's random numbers.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>

#include "platform/physics/physics_world.h"

namespace sj::bench {

constexpr float kHalf = 250;

struct Layout {
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    Vector3 Point() { return {(Next() * 2 - 1) * (kHalf - 10), 0, (Next() * 2 - 1) * (kHalf - 10)}; }
};

// A 50 x 50 grid of quads.
inline std::shared_ptr<TriangleMesh> GroundMesh() {
    auto m = std::make_shared<TriangleMesh>();
    constexpr int n = 50;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) m->vertices.push_back({-kHalf + x * 2 * kHalf / n, 0, -kHalf + z * 2 * kHalf / n});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            m->indices.insert(m->indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    return m;
}

// A walker on raw DetourCrowd as the engine's agents are set up (medium avoidance, type 1).
inline dtCrowdAgentParams RawAgentParams(bool avoid = true) {
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2;
    ap.maxAcceleration = 8;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = 6;
    ap.pathOptimizationRange = 15;
    ap.separationWeight = 2;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
    ap.obstacleAvoidanceType = 1;
    return ap;
}

// The floors' routes on raw DetourCrowd: a new seeded point for each agent that is there (or has
// none), as the engine halves' agents get; agents still waiting for a path are left alone.
inline void RouteRawCrowd(dtCrowd& crowd, const dtNavMeshQuery& query, const dtQueryFilter& filter, Layout& layout) {
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd.getAgent(i);
        if (!ag->active) continue;
        const bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                             ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                             ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        if (pending) continue;
        if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && dtVdist(ag->npos, ag->targetPos) > 1.0f) continue;
        const Vector3 p = layout.Point();
        const float pos[3] = {p.x, p.y, p.z}, ext[3] = {5, 5, 5};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(query.findNearestPoly(pos, ext, &filter, &ref, nearest)) && ref)
            crowd.requestMoveTarget(i, ref, nearest);
    }
}

}  // namespace sj::bench
