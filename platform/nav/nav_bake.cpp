/*
 * Turns triangles into a tiled Detour navigation mesh. BakeNavMesh checks the input, gives each
 * triangle a Recast area, lays a grid of tiles over the world and sets up an empty mesh for it.
 * Worker threads then take the tiles through Recast's stages, each writing to its own tile and
 * sharing the rest as read-only data, and the calling thread adds the results in order. CheckInput
 * has to come first, because later steps index vertices and divide by cell sizes without looking
 * again.
 */
#include "platform/nav/nav_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace sj {
namespace {

// A polygon's flags are 16 bits wide and each area takes one, so area 15 (flag 0x8000) is the
// highest that fits.
constexpr int kMaxAreas = 16;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Smears the top bit of v - 1 downwards: 5 becomes 4, then 7, and returns 8. Subtracting first
// lets an exact power such as 8 return itself.
unsigned NextPow2(unsigned v) {
    v--;
    v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
    return v + 1;
}
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

// One cell of the grid and its result. Nothing here frees `data`: it has to reach AddTiles, which
// hands it to the mesh or frees it.
struct Tile {
    int x = 0, y = 0;
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

// What Recast allocates for one tile, freed together.
struct TileBuffers {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    TileBuffers() = default;
    TileBuffers(const TileBuffers&) = delete;
    TileBuffers& operator=(const TileBuffers&) = delete;
    ~TileBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Recast's settings for one tile, with border cells around it so that neighbouring tiles meet.
rcConfig TileConfig(const NavBakeSettings& s, const float* worldMin, const float* worldMax, int tileX, int tileY) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is no smaller or more
    // agile than the real one. With cells 0.25 high, height 1.9 gives 8 (from 7.6) and climb 0.4
    // gives 1 (from 1.6).
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Erosion by the agent's radius also starts at the edge of the heightfield; the border takes
    // it, so the tile proper is not cut back where a neighbour continues. A radius of 3 cells
    // gives a border of 6, and a 64-cell tile is built 76 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    const float tw = cfg.tileSize * cfg.cs;
    // Tile 1, with 64 cells of 0.25 and a border of 6 cells, spans 14.5 to 33.5 from the world's
    // minimum: 19 units, the 76 cells of cfg.width.
    cfg.bmin[0] = worldMin[0] + tileX * tw - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = worldMin[1];
    cfg.bmin[2] = worldMin[2] + tileY * tw - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = worldMin[0] + (tileX + 1) * tw + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = worldMax[1];
    cfg.bmax[2] = worldMin[2] + (tileY + 1) * tw + cfg.borderSize * cfg.cs;
    return cfg;
}

// The triangles of `tris` that reach into the tile, as indices, with their areas.
void TrianglesInTile(const NavGeometry& g, const std::vector<int>& tris, const std::vector<unsigned char>& triAreas,
                     const rcConfig& cfg, std::vector<int>& local, std::vector<unsigned char>& localAreas) {
    for (int t : tris) {
        const Vector3& a = g.vertices[g.indices[3 * t]];
        const Vector3& b = g.vertices[g.indices[3 * t + 1]];
        const Vector3& c = g.vertices[g.indices[3 * t + 2]];
        const float minX = std::min(a.x, std::min(b.x, c.x)), maxX = std::max(a.x, std::max(b.x, c.x));
        const float minZ = std::min(a.z, std::min(b.z, c.z)), maxZ = std::max(a.z, std::max(b.z, c.z));
        // Compares bounding boxes on the ground plane, so a slanted triangle may pass without
        // touching the tile; rasterizing clips it away. Dropping one that does reach in would
        // leave a hole.
        if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2]) continue;
        local.insert(local.end(), {g.indices[3 * t], g.indices[3 * t + 1], g.indices[3 * t + 2]});
        localAreas.push_back(triAreas[t]);
    }
}

// Recast's pipeline from the triangles to the polygon and detail meshes; empty on success.
std::string BuildPolyMesh(const NavGeometry& g, const std::vector<int>& local, const std::vector<unsigned char>& localAreas,
                          const rcConfig& cfg, TileBuffers& m) {
    rcContext ctx(false);
    const float* verts = &g.vertices[0].x;
    const int nverts = int(g.vertices.size());
    if (!rcCreateHeightfield(&ctx, *m.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "out of memory for the heightfield";
    if (!rcRasterizeTriangles(&ctx, verts, nverts, local.data(), localAreas.data(), int(local.size() / 3), *m.solid,
                              cfg.walkableClimb))
        return "could not rasterize the geometry";
    // The order matters: this filter makes low obstacles walkable when they can be stepped on from
    // a walkable span. Run after the ledge filter, it could bring back spans just ruled out as
    // ledges.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.solid);
    // Each stage reads what the one before it wrote, and || stops at the first that fails. Erosion
    // comes before the regions, so the polygons already keep the agent's radius from walls.
    // rcBuildRegions is told the border so that no polygons come out of it.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid, *m.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf) || !rcBuildDistanceField(&ctx, *m.chf) ||
        !rcBuildRegions(&ctx, *m.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset) ||
        !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *m.dmesh))
        return "Recast could not build the tile";
    return {};
}

// Recast areas are 1 + our area index (0 means nothing); Detour gets the index itself, and one
// flag bit an area so that an area mask is an include filter.
void AreasToFlags(rcPolyMesh& pmesh) {
    for (int i = 0; i < pmesh.npolys; ++i) {
        // Area 2 arrives from Recast as 3, goes to Detour as 2 and gets flag 4 (1 << 2). The clamp
        // keeps the shift inside the 16 flag bits.
        const int area = std::clamp(int(pmesh.areas[i]) - 1, 0, kMaxAreas - 1);
        pmesh.areas[i] = static_cast<unsigned char>(area);
        pmesh.flags[i] = static_cast<unsigned short>(1u << area);
    }
}

// Detour's tile data from Recast's meshes.
void MakeTileData(const TileBuffers& m, const rcConfig& cfg, const NavBakeSettings& s, Tile& tile) {
    dtNavMeshCreateParams p{};
    p.verts = m.pmesh->verts;
    p.vertCount = m.pmesh->nverts;
    p.polys = m.pmesh->polys;
    p.polyAreas = m.pmesh->areas;
    p.polyFlags = m.pmesh->flags;
    p.polyCount = m.pmesh->npolys;
    p.nvp = m.pmesh->nvp;
    p.detailMeshes = m.dmesh->meshes;
    p.detailVerts = m.dmesh->verts;
    p.detailVertsCount = m.dmesh->nverts;
    p.detailTris = m.dmesh->tris;
    p.detailTriCount = m.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tile.x;
    p.tileY = tile.y;
    p.tileLayer = 0;
    // The polygon mesh's own bounds: Recast has already taken the border off them, while cfg.bmin
    // and cfg.bmax still include it and would shift the tile.
    rcVcopy(p.bmin, m.pmesh->bmin);
    rcVcopy(p.bmax, m.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // Detour allocates the block with its own allocator, so it is released with dtFree, by
    // AddTiles or by the mesh.
    if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) tile.error = "Detour could not make the tile data";
}

// One tile of the mesh, as Recast's tiled pipeline does it. A tile that nothing reaches, or
// that comes out without polygons, keeps no data and no error.
void BuildTile(const NavGeometry& g, const std::vector<int>& tris, const std::vector<unsigned char>& triAreas,
               const NavBakeSettings& s, const float* worldMin, const float* worldMax, Tile& tile) {
    const rcConfig cfg = TileConfig(s, worldMin, worldMax, tile.x, tile.y);
    std::vector<int> local;
    std::vector<unsigned char> localAreas;
    TrianglesInTile(g, tris, triAreas, cfg, local, localAreas);
    if (local.empty()) return;
    TileBuffers m;
    tile.error = BuildPolyMesh(g, local, localAreas, cfg, m);
    // An empty tile has to leave here: dtCreateNavMeshData fails on a mesh without polygons, and
    // that would turn a plain gap in the world into a failed bake.
    if (!tile.error.empty() || m.pmesh->npolys == 0) return;
    if (m.pmesh->nverts >= 0xffff) {
        tile.error = "too many vertices in one tile";
        return;
    }
    AreasToFlags(*m.pmesh);
    MakeTileData(m, cfg, s, tile);
}

// The settings and the geometry as Recast can take them; the reason when not.
std::string CheckInput(const NavGeometry& g, const NavBakeSettings& s) {
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 16 || s.agentHeight <= 0 || s.agentRadius < 0)
        return "bake settings out of range (cell size, cell height, tile size, agent size)";
    const size_t ntris = g.indices.size() / 3;
    if (ntris == 0) return "no walkable geometry";
    if (g.areas.size() != ntris) return "one area is needed for every triangle";
    for (int i : g.indices)
        if (i < 0 || i >= int(g.vertices.size())) return "a triangle index is out of range";
    for (const Vector3& v : g.vertices)
        if (!Finite(v)) return "a vertex is not a finite number";
    return {};
}

// Each triangle's Recast area: the slope first, then the area it was given. False when none
// is walkable.
bool MarkAreas(const NavGeometry& g, const NavBakeSettings& s, std::vector<unsigned char>& areas) {
    const int ntris = int(g.indices.size() / 3);
    // Starts out as not walkable, because rcMarkWalkableTriangles sets the triangles that are flat
    // enough and leaves the others as they were.
    areas.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, &g.vertices[0].x, int(g.vertices.size()), g.indices.data(), ntris,
                            areas.data());
    bool anyWalkable = false;
    for (int t = 0; t < ntris; ++t) {
        const int area = g.areas[size_t(t)];
        // A rejected triangle keeps its place with a null area instead of being dropped: it is
        // still rasterized, so walls and blocking geometry stand in the way. An accepted area 0 is
        // stored as 1, since 0 is Recast's null area.
        if (areas[size_t(t)] == RC_NULL_AREA || area < 0 || area >= kMaxAreas || area == kNavNotWalkable) {
            areas[size_t(t)] = RC_NULL_AREA;
        } else {
            areas[size_t(t)] = static_cast<unsigned char>(area + 1);
            anyWalkable = true;
        }
    }
    return anyWalkable;
}

// The world's bounds and its grid of tiles.
struct TileGrid {
    float bmin[3], bmax[3];
    int tilesX = 0, tilesY = 0;
};

TileGrid GridOf(const NavGeometry& g, const NavBakeSettings& s) {
    TileGrid grid;
    rcCalcBounds(&g.vertices[0].x, int(g.vertices.size()), grid.bmin, grid.bmax);
    grid.bmax[1] += s.agentHeight;  // room above the highest surface
    int gw = 0, gh = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, s.cellSize, &gw, &gh);
    // Rounds up so that a partly filled last tile counts: 130 cells in tiles of 64 give 193 / 64 =
    // 3.
    grid.tilesX = (gw + s.tileSize - 1) / s.tileSize;
    grid.tilesY = (gh + s.tileSize - 1) / s.tileSize;
    return grid;
}

// An empty Detour mesh for the grid; null with the reason.
dtNavMesh* AllocMesh(const TileGrid& grid, const NavBakeSettings& s, std::string& error) {
    // Poly references are 32-bit: tiles and polygons share 22 bits, the salt keeps 10.
    const unsigned tileBits = Log2(NextPow2(unsigned(grid.tilesX * grid.tilesY)));
    // A grid of 3 by 5 is 15 tiles, rounded up to 16: 4 bits for tiles and 18 for polygons. At the
    // limit of 14 bits (16384 tiles) 8 bits are left, 256 polygons a tile.
    if (tileBits > 14) {
        error = "the world is too large for its tile size";
        return nullptr;
    }
    const unsigned polyBits = 22 - tileBits;
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.bmin);
    params.tileWidth = s.tileSize * s.cellSize;
    params.tileHeight = s.tileSize * s.cellSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        error = "Detour could not set up the mesh";
        return nullptr;
    }
    return mesh;
}

// Buckets of triangles per tile row keep each tile's scan short.
std::vector<std::vector<int>> TriangleRows(const NavGeometry& g, const NavBakeSettings& s, const TileGrid& grid) {
    std::vector<std::vector<int>> rows(static_cast<size_t>(grid.tilesY));
    const float tw = s.tileSize * s.cellSize;
    // The same border as in TileConfig, in world units. A smaller one here would keep triangles
    // from tiles whose border they reach.
    const float border = (std::ceil(s.agentRadius / s.cellSize) + 3) * s.cellSize;
    const int ntris = int(g.indices.size() / 3);
    for (int t = 0; t < ntris; ++t) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (int k = 0; k < 3; ++k) {
            const float z = g.vertices[size_t(g.indices[size_t(3 * t + k)])].z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // With tiles 16 wide and a border of 1.5, a triangle from 14.8 to 15 lands in rows 0 (13.3
        // / 16) and 1 (16.5 / 16), as row 1 is built from 14.5 on. The clamp catches the outer
        // rows, where the border leads outside the grid.
        const int r0 = std::clamp(int(std::floor((lo - border - grid.bmin[2]) / tw)), 0, grid.tilesY - 1);
        const int r1 = std::clamp(int(std::floor((hi + border - grid.bmin[2]) / tw)), 0, grid.tilesY - 1);
        for (int r = r0; r <= r1; ++r) rows[size_t(r)].push_back(t);
    }
    return rows;
}

// Tiles are independent: built on all cores, in row order.
std::vector<Tile> BuildTiles(const NavGeometry& g, const NavBakeSettings& s, const TileGrid& grid,
                             const std::vector<unsigned char>& areas) {
    std::vector<Tile> tiles;
    for (int y = 0; y < grid.tilesY; ++y)
        for (int x = 0; x < grid.tilesX; ++x) tiles.push_back({x, y, nullptr, 0, {}});
    const std::vector<std::vector<int>> rows = TriangleRows(g, s, grid);
    const unsigned cores = s.threads > 0 ? unsigned(s.threads) : std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min<unsigned>(cores, unsigned(tiles.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker, so a tile has a single writer and
        // needs no lock.
        for (size_t i = next++; i < tiles.size(); i = next++)
            BuildTile(g, rows[size_t(tiles[i].y)], areas, s, grid.bmin, grid.bmax, tiles[i]);
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return tiles;
}

// Adds the tiles in order (the mesh owns their data from then on); the first error, if any.
std::string AddTiles(dtNavMesh& mesh, std::vector<Tile>& tiles) {
    std::string firstError;
    // Goes on after an error, so that the data of the remaining tiles still ends up with the mesh
    // or is freed.
    for (Tile& t : tiles) {
        if (!t.error.empty() && firstError.empty()) firstError = t.error;
        if (!t.data) continue;
        // With DT_TILE_FREE_DATA the mesh frees the block itself, but a failed addTile leaves it
        // with the caller.
        if (dtStatusFailed(mesh.addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            if (firstError.empty()) firstError = "Detour could not add a tile";
        }
    }
    return firstError;
}

}  // namespace

int NavPolygonCount(const dtNavMesh* mesh) {
    if (!mesh) return 0;
    int n = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

dtNavMesh* BakeNavMesh(const NavGeometry& g, const NavBakeSettings& s, std::string& error) {
    if (std::string why = CheckInput(g, s); !why.empty()) {
        error = why;
        return nullptr;
    }
    std::vector<unsigned char> areas;
    if (!MarkAreas(g, s, areas)) {
        error = "no walkable geometry";
        return nullptr;
    }
    const TileGrid grid = GridOf(g, s);
    dtNavMesh* mesh = AllocMesh(grid, s, error);
    if (!mesh) return nullptr;
    std::vector<Tile> tiles = BuildTiles(g, s, grid, areas);
    std::string why = AddTiles(*mesh, tiles);
    // Empty tiles are no error one by one; a mesh in which all of them are empty is.
    if (why.empty() && NavPolygonCount(mesh) == 0) why = "no walkable geometry";
    if (!why.empty()) {
        dtFreeNavMesh(mesh);
        error = why;
        return nullptr;
    }
    return mesh;
}

}  // namespace sj
