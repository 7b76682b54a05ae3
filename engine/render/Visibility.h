#pragma once
// What a camera can see: bounding spheres of the meshes and the view frustum they are tested
// against. Plain math, so the visibility of renderers can be worked out (and tested) without a GPU.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct BoundingSphere {
    Vector3 centre{0};
    float radius = 0;
};

/// The bounds of a mesh in its own space: the built-in shapes' by their size, a registered
/// mesh's as given to RememberMeshBounds, a unit box's for an unknown id.
BoundingSphere MeshBounds(MeshId mesh);
void RememberMeshBounds(MeshId mesh, const MeshData& data);
/// The sphere of mesh bounds placed by a model matrix (grown to the largest axis scale).
BoundingSphere WorldBounds(const BoundingSphere& local, const Matrix4& model);

/// The six planes of a view-projection's clip volume, pointing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const BoundingSphere& sphere) const;

private:
    Vector4 mPlanes[6];
};

}  // namespace engine
