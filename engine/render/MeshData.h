#pragma once
// Triangle meshes on the CPU side: what the renderer uploads and what tests can inspect without a
// GPU. Built-in shapes follow the usual engine sizes (a unit cube, a sphere of diameter 1, a
// cylinder and a capsule of diameter 1 and height 2, a 10 x 10 ground plane) so prefabs scale
// them like any engine user would expect.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Vertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Vector4 color{1};  // multiplies the material colour; the soft disc fades its rim with alpha
};

/// Triangles wind so that cross(b - a, c - a) points out of the surface (along the normals).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    /// Appends a triangle, turning it to face along its vertices' normals; drops it when it has
    /// no area (the poles of a lathed shape).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    uint32_t AddVertex(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    /// Axis-aligned bounds of the vertex positions.
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
};

enum class PrimitiveMesh : uint32_t {
    Box,       // 1 x 1 x 1, centred
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 2 (y from -1 to 1), flat caps
    Capsule,   // diameter 1, height 2, hemispherical ends
    Cone,      // base diameter 1 at y = -0.5, apex at y = 0.5
    Plane,     // 10 x 10 in x and z, facing +y
    Quad,      // 1 x 1 in x and y, facing -z (towards a camera looking along +z)
    Disc,      // diameter 1 in x and z, facing +y
    SoftDisc,  // like Disc, its alpha falling from 1 at the centre to 0 at the rim (blob shadows)
    Count
};

/// The primitive named in a prefab ("Box", "cylinder", ...; case does not matter), or empty.
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);

/// The round shapes (sphere, cylinder, capsule, cone, the discs) also come coarser, for when they
/// are small on screen: level 0 has 32 segments around the y axis (and 12 rings per hemisphere),
/// each further level half as many. Flat-faced shapes have level 0 only.
constexpr int kPrimitiveDetailLevels = 3;
int PrimitiveDetailLevels(PrimitiveMesh mesh);
/// Segments around the y axis of a round shape at that level (clamped to the levels there are).
int PrimitiveSegments(int level);
/// The shape at a level of detail (clamped to the levels it has).
MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int level = 0);

}  // namespace engine
