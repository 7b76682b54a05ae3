/*
 * Bakes walkable rectangles, minus obstacles, into a Detour navigation mesh and answers path, edge
 * and snapping queries on it. Build runs the Recast stages in a fixed order, each working on
 * earlier results, and leaves the outcome in mMesh and mQuery; after a failed build both are null
 * and the queries find nothing. The path, edge and sampling queries first snap their points to a
 * polygon through NearestPoly, and the positions they return are put back on y = 0.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kCellHeight = 0.1f;
constexpr float kHalfHeight = 1.f;  // the build's vertical extent around the ground plane
constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 4096;
constexpr unsigned short kWalkFlag = 1;

/// Recast's build logs go to the engine's log (errors only; its progress lines are noise here).
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) LogError("NavMesh: {}", msg);
    }
};

// Frees a Recast object at the end of the scope, so the early returns in Build need no cleanup. It
// must not be copied, or the object would be freed twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    ~Owned() { Free(p); }
};

const float* Ptr(const Vector3& v) {
    return glm::value_ptr(v);
}

/// The mesh floats up to a cell above the ground (voxel tops); everything it answers is on y = 0.
Vector3 OnGround(Vector3 p) {
    p.y = 0.f;
    return p;
}

float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Finds the closest polygon in a box reaching `reach` to each side of the point; 0 means none, and
// `nearest` is then left unwritten. The vertical reach grows with the point's height: at y = 5 it
// is 6, so the box still spans the ground.
dtPolyRef NearestPoly(const dtNavMeshQuery& query, const Vector3& point, float reach,
                      Vector3* nearest) {
    dtQueryFilter filter;
    const float extents[3] = {reach, kHalfHeight + std::abs(point.y), reach};
    dtPolyRef ref = 0;
    Vector3 found(0.f);
    // The search also succeeds when the box is empty, leaving ref at 0, so both must be tested.
    if (dtStatusFailed(
            query.findNearestPoly(Ptr(point), extents, &filter, &ref, glm::value_ptr(found))) ||
        !ref)
        return 0;
    if (nearest) *nearest = found;
    return ref;
}

}  // namespace

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    Clear();
}

void NavMesh::Clear() {
    // The query refers to the mesh, so it is freed first. Both frees accept null, which lets Clear
    // run on an empty object.
    dtFreeNavMeshQuery(mQuery);
    dtFreeNavMesh(mMesh);
    mQuery = nullptr;
    mMesh = nullptr;
}

bool NavMesh::Build(const NavMeshSources& sources, const NavMeshBuildSettings& settings) {
    Clear();
    // Kept after the build because the queries take their snap distance from it.
    mSettings = settings;
    if (sources.walkable.empty()) {
        LogError("NavMesh: no walkable rectangle to build from");
        return false;
    }
    // The cell size is a divisor below, so zero and negative settings are raised to 0.01.
    const float cs = std::max(0.01f, settings.cellSize);

    // The walkable ground as two triangles per rectangle at y = 0.
    std::vector<float> verts;
    std::vector<int> tris;
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const NavRect& rect : sources.walkable) {
        // Index of this rectangle's first vertex. The second rectangle starts at 4 and gives the
        // triangles 4-5-6 and 4-6-7, which cover it only if the corners go round in order.
        int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& c : rect.Corners()) {
            verts.insert(verts.end(), {c.x, 0.f, c.z});
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Two spare cells on each side keep the edge of the ground inside the grid.
    const float margin = 2.f * cs;
    float bmin[3] = {lo.x - margin, -kHalfHeight, lo.z - margin};
    float bmax[3] = {hi.x + margin, kHalfHeight, hi.z + margin};

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = kCellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.walkableSlopeAngle = 45.f;
    // Recast wants heights in cells: 1 / 0.1 gives 10 cells of headroom.
    cfg.walkableHeight = static_cast<int>(std::ceil(1.f / cfg.ch));
    cfg.walkableClimb = 1;
    // Rounded up so that the margin is at least the agent's radius: 0.5 with cells of 0.2 gives 3
    // cells, a margin of 0.6.
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(0.f, settings.agentRadius) / cs));
    // Zero leaves long boundary edges unsplit.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.f;
    // Region limits count cells, so with a smaller cellSize the same numbers cover less ground.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    // Detour refuses meshes whose polygons may have more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;

    RecastLog ctx;
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return false;
    // The triangles all lie flat at y = 0, so they are marked walkable directly instead of by
    // slope.
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid.p,
                              cfg.walkableClimb))
        return false;

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf.p ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p))
        return false;
    // Obstacles cut holes first, so that the agent margin keeps walkers off them as well.
    for (const NavRect& rect : sources.obstacleRects) {
        std::vector<float> poly;
        for (const Vector3& c : rect.Corners()) poly.insert(poly.end(), {c.x, 0.f, c.z});
        // The range from -1 to 1 spans the ground surface, so an obstacle blocks whatever height
        // its corners have.
        rcMarkConvexPolyArea(&ctx, poly.data(), 4, -kHalfHeight, kHalfHeight, RC_NULL_AREA, *chf.p);
    }
    for (const NavCircle& circle : sources.obstacleCircles) {
        const float base[3] = {circle.center.x, -kHalfHeight, circle.center.z};
        // Starting 1 below the ground with a height of 2 covers the same range as the rectangles.
        rcMarkCylinderArea(&ctx, base, circle.radius, 2.f * kHalfHeight, RC_NULL_AREA, *chf.p);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p))
        return false;
    // The regions are grown from the distance field, and the field from the marked areas, so
    // obstacles and margin must be final by now.
    if (!rcBuildDistanceField(&ctx, *chf.p)) return false;
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    if (!contours.p ||
        !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p))
        return false;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *pmesh.p))
        return false;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *dmesh.p))
        return false;
    // The stages can all succeed and still yield no polygon, for example when the margin eats up a
    // narrow strip.
    if (pmesh.p->npolys == 0) {
        LogError("NavMesh: the obstacles leave nothing walkable");
        return false;
    }
    // The default query filter skips polygons that have no flag set, so without this no search
    // would find anything.
    for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // Detour works in world units, so cell counts are turned back: 3 cells of 0.2 become 0.6.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        LogError("NavMesh: Detour cannot pack the mesh ({} polygons)", pmesh.p->npolys);
        return false;
    }
    mMesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes a loaded mesh the owner of the packed data, which is then freed with
    // it. If no mesh was allocated, the data is freed here.
    if (!mMesh || dtStatusFailed(mMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!mMesh) dtFree(data);
        Clear();
        LogError("NavMesh: Detour cannot load the mesh");
        return false;
    }
    mQuery = dtAllocNavMeshQuery();
    if (!mQuery || dtStatusFailed(mQuery->init(mMesh, kMaxNodes))) {
        Clear();
        LogError("NavMesh: Detour cannot create a query");
        return false;
    }
    return true;
}

int NavMesh::PolygonCount() const {
    if (!mMesh) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mMesh;
    // Tile slots may be empty; a slot in use has a header.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

// Finds a corridor of polygons first, then pulls the straightest line of corners through it. On
// failure the path comes back in its default state, without corners.
NavPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) const {
    NavPath path;
    if (!mQuery) return path;
    Vector3 start(0.f), end(0.f);
    dtPolyRef startRef = NearestPoly(*mQuery, from, mSettings.querySnapDistance, &start);
    dtPolyRef endRef = NearestPoly(*mQuery, to, mSettings.querySnapDistance, &end);
    if (!startRef || !endRef) return path;

    dtQueryFilter filter;
    // A corridor of more than 512 polygons is cut off. Its last polygon is then not the goal's, so
    // the path is reported as Partial.
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(mQuery->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys,
                                        &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return path;
    // findPath also succeeds when the goal cannot be reached and then ends at the polygon it found
    // nearest to it, so only the last polygon tells the two cases apart.
    bool complete = polys[polyCount - 1] == endRef;
    if (!complete) {
        // Aim for the point of the last reachable polygon nearest to the destination.
        bool inside = false;
        mQuery->closestPointOnPoly(polys[polyCount - 1], Ptr(end), glm::value_ptr(end), &inside);
    }
    float straight[kMaxPathPolys * 3];
    int cornerCount = 0;
    // Start and end count as corners too: two separate points in one polygon give exactly those
    // two.
    if (dtStatusFailed(mQuery->findStraightPath(Ptr(start), Ptr(end), polys, polyCount, straight,
                                                nullptr, nullptr, &cornerCount, kMaxPathPolys)))
        return path;
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(
            OnGround({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]}));
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

std::vector<Vector3> NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
    NavPath path = CalculatePath(from, to);
    // A partial path counts as none here; callers who can use one need CalculatePath.
    if (path.status != NavPathStatus::Complete) return {};
    // A member of a local is not moved implicitly on return, so without std::move the corners
    // would be copied.
    return std::move(path.corners);
}

std::optional<NavEdgeHit> NavMesh::ClosestEdge(const Vector3& point) const {
    if (!mQuery) return std::nullopt;
    Vector3 at(0.f);
    // The search runs from the snapped point, so for a point off the mesh the distance does not
    // include the way to the mesh.
    if (!NearestPoly(*mQuery, point, mSettings.querySnapDistance, &at)) return std::nullopt;
    // The nearest boundary edge of the whole mesh: from a point on the mesh, the boundary of its
    // own area always comes before that of any other area, and the mesh is small enough to scan.
    std::optional<NavEdgeHit> best;
    // mQuery is only set once the mesh is loaded, so mMesh is not null here.
    const dtNavMesh& mesh = *mMesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh links have no area and so no boundary.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // The average of the corners lies inside a convex polygon; it later tells which side
            // of an edge is the inner one.
            Vector3 centroid(0.f);
            for (int k = 0; k < poly.vertCount; ++k)
                centroid += glm::make_vec3(&tile->verts[poly.verts[k] * 3]);
            centroid /= static_cast<float>(poly.vertCount);
            for (int k = 0; k < poly.vertCount; ++k) {
                if (poly.neis[k] != 0) continue;  // shared with another polygon: not a boundary
                Vector3 a = glm::make_vec3(&tile->verts[poly.verts[k] * 3]);
                Vector3 b = glm::make_vec3(&tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3]);
                Vector2 ab(b.x - a.x, b.z - a.z);
                float len2 = glm::dot(ab, ab);
                // An edge with no length has no direction and would cause a division by zero
                // below.
                if (len2 < 1e-12f) continue;
                // Where the point projects onto the edge, 0 at a and 1 at b, clamped to the ends.
                // For an edge from (0, 0) to (4, 0) and the point (1, 3), s = 4 / 16 = 0.25, q =
                // (1, 0) and d = 3.
                float s = math::Clamp01(glm::dot(Vector2(at.x - a.x, at.z - a.z), ab) / len2);
                Vector3 q = a + (b - a) * s;
                float d = Horizontal(at, q);
                // At equal distances the edge found first stays.
                if (best && d >= best->distance) continue;
                // An edge has two perpendiculars; the one facing the centroid is kept, so the
                // normal points into the mesh.
                Vector2 n = glm::normalize(Vector2(-ab.y, ab.x));
                if (glm::dot(n, Vector2(centroid.x - q.x, centroid.z - q.z)) < 0.f) n = -n;
                best = NavEdgeHit{OnGround(q), Vector3(n.x, 0.f, n.y), d};
            }
        }
    }
    return best;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    if (!mQuery || maxDistance < 0.f) return std::nullopt;
    Vector3 nearest(0.f);
    if (!NearestPoly(*mQuery, point, maxDistance, &nearest)) return std::nullopt;
    nearest = OnGround(nearest);
    // The search box is wider than the allowed distance at its corners: with maxDistance = 1, an
    // offset of (0.9, 0.9) is inside the box but about 1.27 away. Height counts as well, so a
    // point 2 above the ground fails here.
    if (glm::distance(point, nearest) > maxDistance) return std::nullopt;
    return nearest;
}

}  // namespace engine
