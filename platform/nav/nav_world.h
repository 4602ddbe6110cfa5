#pragma once
// Navigation on plain data, backed by Recast, Detour and DetourCrowd: a tiled mesh baked from
// triangle soup with named areas, nearest-point sampling and crowd agents. The NavMeshAgent
// component and the navigation system drive it; tests and benchmarks may use it directly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;

namespace sj {

// Areas by index; "Walkable" is 0. Geometry of the area "Not Walkable" blocks and is never walked.
// At most 16 areas.
const std::vector<std::string>& NavAreaNames();
int NavAreaFromName(const std::string& name);  // -1 when there is none
inline constexpr int kNavNotWalkable = 1;
inline constexpr int kNavAllAreas = -1;

struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three a triangle
    std::vector<int> areas;    // one a triangle
    void Add(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Matrix4x4& toWorld, int area);
};

struct NavBakeSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.75f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8;
    float regionMergeSize = 20;
    float edgeMaxLength = 12;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6;
    float detailSampleMaxError = 1;
    int tileSize = 128;  // cells a side
    int threads = 0;     // 0: one a core
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    int area = 0;
    int mask = 0;
};

// How much an agent spends on steering round the others: the quality of DetourCrowd's velocity
// sampling; None walks its path ignoring them (the crowd still keeps agents from overlapping).
enum class ObstacleAvoidanceType { None, Low, Medium, High };

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    int areaMask = kNavAllAreas;
    ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::Medium;
    bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const NavAgentId&) const = default;
};

struct NavAgentState {
    Vector3 position;
    Vector3 velocity;
    float yaw = 0;  // degrees about +Y, 0 facing +Z
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool stopped = false;
    bool arrived = false;
    Vector3 destination;
};

class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the mesh (agents are placed again). False, with the reason, when nothing
    // walkable came out; the world then has no mesh.
    bool Bake(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);
    void ClearMesh();
    bool HasMesh() const;
    int PolygonCount() const;

    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance, int areaMask) const;
    // Whether an agent with `params` added at `position` (its feet) would be on the mesh.
    bool CanPlaceAgent(const Vector3& position, const NavAgentParams& params) const;

    // Agents. One placed off the mesh is kept, reports onMesh false and does nothing until
    // warped onto it or a new mesh reaches it.
    NavAgentId AddAgent(const Vector3& position, float yaw, const NavAgentParams& params);
    void RemoveAgent(NavAgentId agent);
    void SetAgentParams(NavAgentId agent, const NavAgentParams& params);
    bool SetDestination(NavAgentId agent, const Vector3& target);
    void ResetPath(NavAgentId agent);
    void SetStopped(NavAgentId agent, bool stopped);
    bool Warp(NavAgentId agent, const Vector3& position);  // drops the path
    void MoveTo(NavAgentId agent, const Vector3& position);  // keeps the path
    void SetYaw(NavAgentId agent, float yaw);
    const NavAgentState& Agent(NavAgentId agent) const;
    // Along the path (exact over its next corners, then straight); infinity without a path.
    float RemainingDistance(NavAgentId agent) const;
    int AgentCount() const;

    void Update(float dt);

    // The Detour mesh itself, for benchmarks that drive Detour directly beside the engine.
    dtNavMesh* detourMesh() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sj
