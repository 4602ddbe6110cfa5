/*
 * Keeps the navigation mesh, the Detour query and crowd that work on it, and the records of the
 * agents. Bake builds the three Detour objects and puts living agents into the crowd; Update
 * brakes agents near their goal, steps the crowd and copies positions, velocities and path states
 * back into the records. Handles pair an index with a generation, so one to a removed agent finds
 * nothing. Records outlast the mesh: an agent without a place in the crowd keeps its parameters
 * and position and is tried again on the next bake or move.
 */
#include "platform/nav/nav_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/log.h"
#include "platform/nav/nav_bake.h"

namespace sj {

// The position in the list is the area number used in masks and bakes, so the order must not
// change.
const std::vector<std::string>& NavAreaNames() {
    static const std::vector<std::string> names{"Walkable", "Not Walkable", "Jump"};
    return names;
}

int NavAreaFromName(const std::string& name) {
    const auto& names = NavAreaNames();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

void NavGeometry::Add(const std::vector<Vector3>& v, const std::vector<int>& idx, const Matrix4x4& toWorld, int area) {
    // Indices in `idx` count from 0, so they are moved behind the vertices already there: with 4
    // present, triangle 0, 1, 2 becomes 4, 5, 6.
    const int base = int(vertices.size());
    for (const Vector3& p : v) vertices.push_back(toWorld.MultiplyPoint(p));
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // Skipping the whole triangle, area included, keeps one area for every three indices,
        // which the bake checks.
        if (a < 0 || b < 0 || c < 0 || a >= int(v.size()) || b >= int(v.size()) || c >= int(v.size())) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
        areas.push_back(area);
    }
}

namespace {

constexpr int kInitialCapacity = 256;
constexpr float kMaxAgentRadius = 2.0f;
// With a stopping distance of 0 an agent would hardly hit its goal exactly; this close counts as
// arrived.
constexpr float kArriveEpsilon = 0.05f;
// How far from a requested destination the mesh is searched.
constexpr float kDestinationExtents[3] = {10.0f, 20.0f, 10.0f};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Dist(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavWorld::Impl {
    struct AgentRec {
        bool alive = false;
        uint32_t generation = 0;
        NavAgentParams params;
        NavAgentState state;
        int crowd = -1;  // index in the crowd while on the mesh
        // Whether state.destination is to be requested again when the agent re-enters the crowd.
        bool wantsPath = false;
    };

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    std::vector<AgentRec> agents;
    std::vector<uint32_t> freeAgents;
    // Outlives the crowd, so slot numbers stay the same when MakeCrowd builds a new one.
    std::vector<int> filterMasks;  // crowd filter slot -> area mask
    NavAgentState none;

    ~Impl() { Release(); }

    void Release() {
        // Crowd and query hold pointers to the mesh, so the mesh goes last. capacity stays, for
        // the next Bake to start from.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }

    AgentRec* Agent(NavAgentId id) {
        if (id.index >= agents.size()) return nullptr;
        AgentRec& a = agents[id.index];
        // An index is reused after RemoveAgent; the generation tells an old handle from the new
        // agent's.
        return a.alive && a.generation == id.generation ? &a : nullptr;
    }
    const AgentRec* Agent(NavAgentId id) const { return const_cast<Impl*>(this)->Agent(id); }

    static void SetFilterMask(dtQueryFilter& f, int mask) {
        // The bake gave each polygon the flag 1 << area, so the area mask serves as the include
        // flags: a mask of 5 admits areas 0 and 2.
        f.setIncludeFlags(static_cast<unsigned short>(mask & 0xffff));
        f.setExcludeFlags(0);
    }

    int FilterSlot(int mask) {
        for (size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == mask) return int(i);
        if (filterMasks.size() >= size_t(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
            Log::Warning("NavMeshAgent: more than 16 different area masks; using all areas");
            return 0;
        }
        // Slots go in order of first use and are not given back. Agents with equal masks share
        // one.
        filterMasks.push_back(mask);
        if (crowd) SetFilterMask(*crowd->getEditableFilter(int(filterMasks.size() - 1)), mask);
        return int(filterMasks.size() - 1);
    }

    dtCrowdAgentParams CrowdParams(const AgentRec& a, float maxSpeed) {
        dtCrowdAgentParams p{};
        p.radius = std::clamp(a.params.radius, 0.01f, kMaxAgentRadius);
        p.height = std::max(a.params.height, 0.01f);
        p.maxAcceleration = std::max(a.params.acceleration, 0.0f);
        // Passed in apart from a.params.speed because Update lowers it to brake.
        p.maxSpeed = std::max(maxSpeed, 0.0f);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Low, Medium, High: the crowd's avoidance settings 0, 1, 2 (MakeCrowd).
        if (a.params.avoidance != ObstacleAvoidanceType::None) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.obstacleAvoidanceType = static_cast<unsigned char>(int(a.params.avoidance) - 1);
        }
        p.queryFilterType = static_cast<unsigned char>(FilterSlot(a.params.areaMask));
        return p;
    }

    bool MakeCrowd(int cap) {
        // Freeing the crowd drops all its agents, so they have to be placed again afterwards.
        dtFreeCrowd(crowd);
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(cap, kMaxAgentRadius, mesh)) {
            dtFreeCrowd(crowd);
            crowd = nullptr;
            return false;
        }
        capacity = cap;
        // Quality of the velocity sampling, as Detour's own demo sets it up.
        dtObstacleAvoidanceParams params;
        // Starts from Detour's defaults and changes one struct step by step, so the order of the
        // lines counts: setting 0 samples 5 divisions, 2 rings and depth 1, setting 1 goes to
        // depth 2, and setting 2 to 7 divisions and depth 3.
        memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
        params.velBias = 0.5f;
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &params);
        params.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(1, &params);
        params.adaptiveDivs = 7;
        params.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(2, &params);
        // Filters live inside the crowd, so a new one needs the known masks written again.
        for (size_t i = 0; i < filterMasks.size(); ++i) SetFilterMask(*crowd->getEditableFilter(int(i)), filterMasks[i]);
        return true;
    }

    // The mesh under an agent standing at `p`: within its own footprint (at least a metre each way).
    bool NearestForAgent(const Vector3& p, const NavAgentParams& params, dtPolyRef& ref, float* nearest) const {
        // Half sizes of the search box: radius 0.5 and height 2 reach 1 sideways and 2 up and
        // down.
        const float extents[3] = {std::max(params.radius * 2, 1.0f), std::max(params.height, 1.0f),
                                  std::max(params.radius * 2, 1.0f)};
        return Nearest(p, extents, params.areaMask, ref, nearest);
    }

    bool Nearest(const Vector3& p, const float* extents, int mask, dtPolyRef& ref, float* nearest) const {
        if (!query) return false;
        dtQueryFilter filter;
        SetFilterMask(filter, mask);
        const float pos[3] = {p.x, p.y, p.z};
        ref = 0;
        // The search also succeeds when the box holds no polygon; the reference then stays 0.
        return dtStatusSucceed(query->findNearestPoly(pos, extents, &filter, &ref, nearest)) && ref != 0;
    }

    // Puts the agent into the crowd where it stands, if the mesh is near enough.
    void Place(AgentRec& a) {
        a.crowd = -1;
        a.state.onMesh = false;
        a.state.velocity = {};
        if (!crowd) return;
        dtPolyRef ref;
        float nearest[3];
        if (!NearestForAgent(a.state.position, a.params, ref, nearest)) return;
        // Grow replaces the crowd but not the mesh, so the point found above stays good. This
        // agent is still at crowd = -1, so Grow does not place it as well.
        if (AgentCount() >= capacity && !Grow()) return;
        const dtCrowdAgentParams p = CrowdParams(a, a.params.speed);
        const int idx = crowd->addAgent(nearest, &p);
        if (idx < 0) return;
        if (crowd->getAgent(idx)->state != DT_CROWDAGENT_STATE_WALKING) {
            crowd->removeAgent(idx);
            return;
        }
        a.crowd = idx;
        a.state.onMesh = true;
        a.state.position = V(nearest);
        // Picks the route up again after a bake, a MoveTo or a Grow. Warp clears wantsPath
        // beforehand to prevent this.
        if (a.wantsPath) RequestTarget(a);
    }

    void Unplace(AgentRec& a) {
        if (a.crowd >= 0 && crowd) crowd->removeAgent(a.crowd);
        a.crowd = -1;
        a.state.onMesh = false;
    }

    int AgentCount() const {
        int n = 0;
        for (const AgentRec& a : agents) n += a.alive && a.crowd >= 0;
        return n;
    }

    bool Grow() {
        // A Detour crowd has a fixed size, so a full one is replaced by one twice as large (256,
        // then 512). The positions are read out first, because MakeCrowd destroys the old crowd.
        // While the agents are placed again the count stays below the new capacity, so Place does
        // not come back here.
        std::vector<AgentRec*> placed;
        for (AgentRec& a : agents)
            if (a.alive && a.crowd >= 0) placed.push_back(&a);
        for (AgentRec* a : placed) {
            const dtCrowdAgent* ag = crowd->getAgent(a->crowd);
            a->state.position = V(ag->npos);
        }
        if (!MakeCrowd(capacity * 2)) return false;
        for (AgentRec* a : placed) Place(*a);
        return true;
    }

    void RequestTarget(AgentRec& a) {
        if (a.crowd < 0) return;
        a.state.arrived = false;
        if (a.state.stopped) {
            // A stopped agent holds still; its destination waits in the record until SetStopped
            // asks for it again.
            const float zero[3] = {0, 0, 0};
            crowd->requestMoveVelocity(a.crowd, zero);
            return;
        }
        dtPolyRef ref;
        float nearest[3];
        // Searched anew, because the mesh or the area mask may have changed since the destination
        // was set.
        if (!Nearest(a.state.destination, kDestinationExtents, a.params.areaMask, ref, nearest)) return;
        crowd->requestMoveTarget(a.crowd, ref, nearest);
        a.state.pathPending = true;
    }

    // Distance along the straight path that the crowd steers by; exact when its corners end
    // at the destination.
    float CornerDistance(const dtCrowdAgent& ag, bool& complete) const {
        complete = false;
        if (ag.ncorners == 0) return Dist(ag.npos, ag.targetPos);
        float d = Dist(ag.npos, &ag.cornerVerts[0]);
        for (int i = 1; i < ag.ncorners; ++i) d += Dist(&ag.cornerVerts[3 * (i - 1)], &ag.cornerVerts[3 * i]);
        complete = EndsAtTarget(ag);
        return d;
    }
    static bool EndsAtTarget(const dtCrowdAgent& ag) {
        return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    }

    // Exact over the corners the crowd steers by; beyond them (a long way from the goal) the
    // straight line from the last corner on, so that polling it every frame stays cheap.
    float FullDistance(const AgentRec& a) const {
        const dtCrowdAgent* ag = crowd->getAgent(a.crowd);
        bool complete;
        const float corners = CornerDistance(*ag, complete);
        if (complete || ag->ncorners == 0) return corners;
        return corners + Dist(&ag->cornerVerts[3 * (ag->ncorners - 1)], ag->targetPos);
    }

    void Update(float dt) {
        if (!crowd || dt <= 0) return;
        // Brake ahead of the stopping distance: the speed allowed is the one from which the
        // agent can still stop in time.
        for (AgentRec& a : agents) {
            if (!a.alive || a.crowd < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a.crowd);
            float maxSpeed = a.params.speed;
            // Only the last stretch of a path brakes (or arrives): the rest needs no distances.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !a.state.stopped && EndsAtTarget(*ag)) {
                bool complete;
                const float left = CornerDistance(*ag, complete);
                if (complete) {
                    // The zero velocity request replaces the path target, so targetState is no
                    // longer VALID and this block is passed over until a new target is requested.
                    // hasPath stays set.
                    if (left <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
                        const float zero[3] = {0, 0, 0};
                        crowd->requestMoveVelocity(a.crowd, zero);
                        a.state.arrived = true;
                    } else if (a.params.autoBraking) {
                        // From v * v = 2 * a * d: with acceleration 8, 0.5 left and a stopping
                        // distance of 0.25, the room is 0.25 and the speed at most sqrt(4) = 2.
                        const float room = std::max(0.0f, left - a.params.stoppingDistance);
                        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(a.params.acceleration, 0.01f) * room));
                    }
                }
            }
            // Compared with the crowd's own copy, so that parameters go out on a change, which
            // includes going back to full speed after braking.
            if (ag->params.maxSpeed != maxSpeed) {
                const dtCrowdAgentParams p = CrowdParams(a, maxSpeed);
                crowd->updateAgentParameters(a.crowd, &p);
            }
        }
        crowd->update(dt, nullptr);
        for (AgentRec& a : agents) {
            if (!a.alive || a.crowd < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a.crowd);
            a.state.position = V(ag->npos);
            a.state.velocity = V(ag->vel);
            a.state.pathPending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                // Otherwise the next Place would ask for the failed destination again.
                a.wantsPath = false;
                a.state.hasPath = false;
            }
            // Turn towards the motion about +Y, no faster than the angular speed.
            const float vx = a.state.velocity.x, vz = a.state.velocity.z;
            // Below 0.1 units a second the direction is mostly noise, so the yaw is kept. Yaw 0
            // faces +Z and 90 faces +X. At 120 degrees a second and a dt of 0.05 the step is 6, so
            // a turn from 0 to 90 goes to 6 first and ends exactly on the target.
            if (vx * vx + vz * vz > 0.01f) {
                const float target = std::atan2(vx, vz) * Mathf::Rad2Deg;
                const float delta = Mathf::DeltaAngle(a.state.yaw, target);
                const float step = std::max(a.params.angularSpeed, 0.0f) * dt;
                a.state.yaw = std::fabs(delta) <= step ? target : a.state.yaw + Mathf::Sign(delta) * step;
            }
        }
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

bool NavWorld::Bake(const NavGeometry& g, const NavBakeSettings& s, std::string& error) {
    Impl& m = *impl_;
    // The old mesh goes before the new one is tried, so a failed bake leaves the world without a
    // mesh.
    ClearMesh();
    m.mesh = BakeNavMesh(g, s, error);
    if (!m.mesh) return false;
    m.query = dtAllocNavMeshQuery();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, 4096)) || !m.MakeCrowd(std::max(m.capacity, kInitialCapacity))) {
        m.Release();
        error = "Detour could not set up its queries";
        return false;
    }
    for (auto& a : m.agents)
        if (a.alive) m.Place(a);
    return true;
}

void NavWorld::ClearMesh() {
    // Before Release, while the crowd still exists. The agents stay alive and wait for the next
    // bake.
    for (auto& a : impl_->agents)
        if (a.alive) impl_->Unplace(a);
    impl_->Release();
}

bool NavWorld::HasMesh() const { return impl_->mesh != nullptr && impl_->query != nullptr; }

int NavWorld::PolygonCount() const { return NavPolygonCount(impl_->mesh); }

bool NavWorld::CanPlaceAgent(const Vector3& position, const NavAgentParams& params) const {
    if (!Finite(position)) return false;
    dtPolyRef ref;
    float nearest[3];
    return impl_->NearestForAgent(position, params, ref, nearest);
}

std::optional<NavMeshHit> NavWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask) const {
    const Impl& m = *impl_;
    if (!m.query || !Finite(point) || !std::isfinite(maxDistance) || maxDistance < 0) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    float nearest[3];
    if (!m.Nearest(point, extents, areaMask, ref, nearest)) return std::nullopt;
    const Vector3 p = V(nearest);
    const float d = Vector3::Distance(p, point);
    // The search box is a cube, whose corners lie farther out than maxDistance: with a maximum of
    // 1, a point 0.8 off in x and z is 1.13 away and is refused.
    if (d > maxDistance) return std::nullopt;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    return NavMeshHit{p, d, int(area), 1 << area};
}

NavAgentId NavWorld::AddAgent(const Vector3& position, float yaw, const NavAgentParams& params) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeAgents.empty()) {
        index = m.freeAgents.back();
        m.freeAgents.pop_back();
    } else {
        index = uint32_t(m.agents.size());
        m.agents.emplace_back();
    }
    Impl::AgentRec& a = m.agents[index];
    a.alive = true;
    // Raised on every use of the slot, so handles from before no longer match.
    ++a.generation;
    a.params = params;
    a.state = {};
    a.state.position = Finite(position) ? position : Vector3{};
    a.state.yaw = std::isfinite(yaw) ? yaw : 0;
    a.wantsPath = false;
    m.Place(a);
    return {index, a.generation};
}

void NavWorld::RemoveAgent(NavAgentId id) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a) return;
    m.Unplace(*a);
    a->alive = false;
    m.freeAgents.push_back(id.index);
}

void NavWorld::SetAgentParams(NavAgentId id, const NavAgentParams& params) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a) return;
    // Taken before the parameters are overwritten: a path planned under the old mask may cross
    // areas that are now closed.
    const bool refilter = a->params.areaMask != params.areaMask;
    a->params = params;
    if (a->crowd < 0) return;
    const dtCrowdAgentParams p = m.CrowdParams(*a, params.speed);
    m.crowd->updateAgentParameters(a->crowd, &p);
    if (refilter && a->wantsPath) m.RequestTarget(*a);
}

bool NavWorld::SetDestination(NavAgentId id, const Vector3& target) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a || a->crowd < 0 || !Finite(target)) return false;
    dtPolyRef ref;
    float nearest[3];
    if (!m.Nearest(target, kDestinationExtents, a->params.areaMask, ref, nearest)) return false;
    // Keeps the point snapped to the mesh, and has to be set before RequestTarget, which reads it.
    a->state.destination = V(nearest);
    a->state.hasPath = true;
    a->wantsPath = true;
    m.RequestTarget(*a);
    return true;
}

void NavWorld::ResetPath(NavAgentId id) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a) return;
    a->wantsPath = false;
    a->state.hasPath = false;
    a->state.pathPending = false;
    a->state.arrived = false;
    if (a->crowd >= 0) m.crowd->resetMoveTarget(a->crowd);
}

void NavWorld::SetStopped(NavAgentId id, bool stopped) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    // Returning on no change lets a caller set this each frame without a new path request each
    // time.
    if (!a || a->crowd < 0 || a->state.stopped == stopped) return;
    a->state.stopped = stopped;
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        m.crowd->requestMoveVelocity(a->crowd, zero);
    } else if (a->wantsPath) {
        m.RequestTarget(*a);
    }
}

bool NavWorld::Warp(NavAgentId id, const Vector3& position) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a || !Finite(position)) return false;
    m.Unplace(*a);
    // Cleared before Place, which would otherwise set out for the old destination.
    a->wantsPath = false;
    a->state.hasPath = false;
    a->state.pathPending = false;
    a->state.arrived = false;
    a->state.position = position;
    m.Place(*a);
    return a->state.onMesh;
}

void NavWorld::MoveTo(NavAgentId id, const Vector3& position) {
    Impl& m = *impl_;
    Impl::AgentRec* a = m.Agent(id);
    if (!a || !Finite(position)) return;
    // Unlike Warp this keeps wantsPath, so Place plans the route to the same destination from the
    // new position.
    m.Unplace(*a);
    a->state.position = position;
    m.Place(*a);
}

void NavWorld::SetYaw(NavAgentId id, float yaw) {
    if (Impl::AgentRec* a = impl_->Agent(id); a && std::isfinite(yaw)) a->state.yaw = yaw;
}

const NavAgentState& NavWorld::Agent(NavAgentId id) const {
    const Impl::AgentRec* a = impl_->Agent(id);
    // The reference points into the agent list, so it must not be held across AddAgent, which may
    // move the list.
    return a ? a->state : impl_->none;
}

float NavWorld::RemainingDistance(NavAgentId id) const {
    const Impl& m = *impl_;
    const Impl::AgentRec* a = m.Agent(id);
    if (!a || a->crowd < 0 || !a->wantsPath) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = m.crowd->getAgent(a->crowd);
    // While the path is still being planned, or once arrived, the straight distance is what is known.
    if (a->state.arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        const float dest[3] = {a->state.destination.x, a->state.destination.y, a->state.destination.z};
        return Dist(ag->npos, dest);
    }
    return m.FullDistance(*a);
}

int NavWorld::AgentCount() const {
    int n = 0;
    for (const auto& a : impl_->agents) n += a.alive;
    return n;
}

dtNavMesh* NavWorld::detourMesh() const { return impl_->mesh; }

void NavWorld::Update(float dt) {
    // NaN is not caught by the dt <= 0 test in Impl::Update, so it is stopped here.
    if (std::isfinite(dt)) impl_->Update(dt);
}

}  // namespace sj
