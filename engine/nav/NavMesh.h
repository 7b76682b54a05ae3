#pragma once
// A navigation mesh of the flat factory ground, built at run time with Recast from walkable
// rectangles minus obstacle rectangles and circles, and queried with Detour: paths as corner
// lists, the closest edge of the walkable area, and the nearest walkable point.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshShapes.h"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavMeshBuildSettings {
    /// Grid resolution of the build on the ground plane; edges land within one cell of the shapes.
    float cellSize = 0.1f;
    /// The walkable area shrinks by this much along every edge (0: edges are the shapes' edges).
    float agentRadius = 0.f;
    /// How far (on the ground plane) a query point may lie from the mesh and still be snapped.
    float querySnapDistance = 1.f;
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// Start point, turning points, destination (for a partial path: the reachable point nearest
    /// to the destination).
    std::vector<Vector3> corners;
};

struct NavEdgeHit {
    Vector3 position{0.f};  // the nearest point of the walkable area's boundary
    Vector3 normal{0.f};    // the boundary's normal there, pointing into the walkable area
    float distance = 0.f;   // from the (snapped) query point to position
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Replaces the mesh with one built from the shapes. False (logged, mesh empty) when nothing
    /// walkable remains or the build fails.
    bool Build(const NavMeshSources& sources, const NavMeshBuildSettings& settings = {});
    void Clear();
    bool IsBuilt() const { return mQuery != nullptr; }
    int PolygonCount() const;

    /// Plans from `from` to `to` (both snapped to the mesh within the snap distance).
    NavPath CalculatePath(const Vector3& from, const Vector3& to) const;
    /// The corners of a complete path; empty when the target cannot be reached.
    std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to) const;
    /// The boundary edge nearest to the point (snapped to the mesh first); empty off the mesh.
    std::optional<NavEdgeHit> ClosestEdge(const Vector3& point) const;
    /// The nearest point of the mesh within maxDistance of the point, if any.
    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;

private:
    dtNavMesh* mMesh = nullptr;
    dtNavMeshQuery* mQuery = nullptr;
    NavMeshBuildSettings mSettings;
};

}  // namespace engine
