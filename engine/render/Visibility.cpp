#include "engine/render/Visibility.h"

#include "engine/render/MeshData.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

BoundingSphere SphereAround(const MeshData& data) {
    if (data.vertices.empty()) return {};
    const Vector3 lo = data.BoundsMin(), hi = data.BoundsMax();
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
}

struct BoundsTable {
    std::mutex mutex;  // renderers of several test contexts may register at once
    std::unordered_map<MeshId, BoundingSphere> registered;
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
    if (mesh < static_cast<MeshId>(PrimitiveMesh::Count)) return;
    BoundsTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.registered[mesh] = SphereAround(data);
}

BoundingSphere WorldBounds(const BoundingSphere& local, const Matrix4& model) {
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                  glm::length(Vector3(model[2]))});
    return {Vector3(model * Vector4(local.centre, 1)), local.radius * scale};
}

Frustum::Frustum(const Matrix4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vector3(planes[i]));
        mPlanes[i] = length > 0 ? planes[i] / length : planes[i];
    }
}

bool Frustum::Intersects(const BoundingSphere& s) const {
    for (const Vector4& p : mPlanes)
        if (glm::dot(Vector3(p), s.centre) + p.w < -s.radius) return false;
    return true;
}

}  // namespace engine
