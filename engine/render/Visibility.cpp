/*
 * Keeps a bounding sphere per mesh and tests placed spheres against a camera's clip planes.
 * MeshBounds supplies the local sphere, WorldBounds places it with the model matrix, and
 * Frustum::Intersects decides. The table is shared by the whole process, so registered meshes are
 * guarded by a mutex.
 */
#include "engine/render/Visibility.h"

#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// The radius is half the diagonal of the bounding box: a 2x2x2 box gives about 1.73. Without
// vertices it is a zero sphere at the origin.
BoundingSphere SphereAround(const MeshData& data) {
    if (data.vertices.empty()) return {};
    const Vector3 lo = data.BoundsMin(), hi = data.BoundsMax();
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
}

struct BoundsTable {
    std::mutex mutex;  // renderers of several test contexts may register at once
    std::unordered_map<MeshId, BoundingSphere> registered;
    // Filled in the constructor and not written afterwards, which is why MeshBounds reads it
    // without the lock.
    BoundingSphere primitives[static_cast<size_t>(PrimitiveMesh::Count)];
    BoundsTable() {
        for (uint32_t p = 0; p < static_cast<uint32_t>(PrimitiveMesh::Count); ++p)
            primitives[p] = SphereAround(BuildPrimitiveMesh(static_cast<PrimitiveMesh>(p)));
    }
};

BoundsTable& Table() {
    static BoundsTable table;
    return table;
}

}  // namespace

BoundingSphere MeshBounds(MeshId mesh) {
    BoundsTable& t = Table();
    if (mesh < static_cast<MeshId>(PrimitiveMesh::Count)) return t.primitives[mesh];
    std::lock_guard lock(t.mutex);
    auto it = t.registered.find(mesh);
    return it != t.registered.end() ? it->second
                                    : t.primitives[static_cast<size_t>(PrimitiveMesh::Box)];
}

void RememberMeshBounds(MeshId mesh, const MeshData& data) {
    // Built-in ids are ignored, since their bounds are fixed and read without locking.
    if (mesh < static_cast<MeshId>(PrimitiveMesh::Count)) return;
    BoundsTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.registered[mesh] = SphereAround(data);
}

BoundingSphere WorldBounds(const BoundingSphere& local, const Matrix4& m) {
    // Squared length of a matrix column, which is the scale of that axis. Scales 1, 2 and 3 turn a
    // radius of 0.5 into 1.5.
    auto squared = [&](int c) { return m[c][0] * m[c][0] + m[c][1] * m[c][1] + m[c][2] * m[c][2]; };
    const float scale = std::sqrt(std::max({squared(0), squared(1), squared(2)}));
    const Vector3& p = local.centre;
    const Vector3 centre(m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                         m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                         m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]);
    return {centre, local.radius * scale};
}

Frustum::Frustum(const Matrix4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    // The matrix is indexed column first, so a row is gathered across the four columns.
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vector3(planes[i]));
        // With a unit normal the plane equation gives a true distance that can be compared with a
        // radius. A zero normal is left undivided.
        mPlanes[i] = length > 0 ? planes[i] / length : planes[i];
    }
}

// A sphere is rejected only when wholly behind one plane: with radius 1, a distance of -0.5 passes
// and -1.5 fails. Near a corner a sphere outside the volume can still pass, so the test errs
// towards visible.
bool Frustum::Intersects(const BoundingSphere& s) const {
    // Plain arithmetic: this runs for every renderer and camera of a drawn frame.
    const float x = s.centre.x, y = s.centre.y, z = s.centre.z, r = -s.radius;
    for (const Vector4& p : mPlanes)
        if (p.x * x + p.y * y + p.z * z + p.w < r) return false;
    return true;
}

}  // namespace engine
