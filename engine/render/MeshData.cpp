/*
 * Builds the built-in shapes on the CPU. A round shape is a profile, a list of points running from
 * top to bottom, that Lathe sweeps around the y axis; a flat one is put together from Face quads.
 * Both add their vertices first and then call AddTriangle, which reads those positions and normals
 * to settle the winding and drop empty triangles. BuildPrimitiveMesh picks the shape and turns the
 * level of detail into segment and ring counts.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 32;  // around the y axis, at the finest level
constexpr int kRings = 12;     // per hemisphere, at the finest level
constexpr float kPi = 3.14159265358979f;

// Indexed by the enum's value, so the order must follow PrimitiveMesh. The array takes its size
// from Count: a name left out still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(PrimitiveMesh::Count)> kNames = {
    "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad", "Disc", "SoftDisc"};

// A point of a profile swept around the y axis: radius, height, the profile normal (radial and
// vertical parts) and the vertex alpha.
struct ProfilePoint {
    float radius, y, normalRadial, normalY, alpha = 1;
};

// Each profile point becomes one ring of vertices and each pair of neighbouring points a band of
// quads. Two points at the same place with different normals make a hard edge: the band between
// them has no area, so AddTriangle drops it, and the bands on either side keep their own normals.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const uint32_t ring = static_cast<uint32_t>(segments) + 1;  // the seam closes every ring
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            Vertex v;
            v.position = {p.radius * c, p.y, p.radius * sn};
            // Normalised here, so a profile may give its normal at any length, as the cone does,
            // but not as zero.
            v.normal = glm::normalize(Vector3(p.normalRadial * c, p.normalY, p.normalRadial * sn));
            v.color = {1, 1, 1, p.alpha};
            mesh.AddVertex(v);
        }
    }
    // Written as r + 1 < size because size() - 1 would wrap around for an empty profile.
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 32 segments a ring holds 33 vertices, so for base 0, r = 1 and s = 0 the quad
            // is a = 33, b = 34, c = 66, d = 67.
            uint32_t a = base + static_cast<uint32_t>(r) * ring + s;
            uint32_t b = a + 1, c = a + ring, d = c + 1;
            // The corner order is free, since AddTriangle turns the triangle by its normals. Next
            // to a pole two corners coincide, so one of the two triangles is dropped and the other
            // stays.
            mesh.AddTriangle(a, c, b);
            mesh.AddTriangle(b, c, d);
        }
    }
}

// Appends rings + 1 points, from the pole down to the equator or from the equator down to the
// pole, so a top half followed by a bottom half reads as one descending profile. The unit
// direction (r, y) from the centre doubles as the normal.
void Hemisphere(std::vector<ProfilePoint>& profile, float centreY, float radius, bool top,
                int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);  // 0: pole, 1: equator
        float polar = t * kPi / 2;
        float r = std::sin(polar), y = std::cos(polar);
        // At i = 0, u is 1 and the point lies on the equator (r = 1, y about 0); at i = rings, u
        // is 0 and it is the lower pole (r = 0, y = -1).
        if (!top) {
            float u = 1 - t;  // bottom half runs from the equator down to the pole
            polar = u * kPi / 2;
            r = std::sin(polar);
            y = -std::cos(polar);
        }
        profile.push_back({radius * r, centreY + radius * y, r, y});
    }
}

// u and v are half edges, so the sides are twice their length. The four vertices belong to this
// face alone, which keeps its normal from being shared with a neighbour.
void Face(MeshData& mesh, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    uint32_t a = mesh.AddVertex({centre - u - v, normal});
    uint32_t b = mesh.AddVertex({centre + u - v, normal});
    uint32_t c = mesh.AddVertex({centre + u + v, normal});
    uint32_t d = mesh.AddVertex({centre - u + v, normal});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
}

MeshData Box() {
    MeshData m;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        // For i = 0 the normal is x and the half edges lie along y and z. The opposite face reuses
        // the same u and v, and AddTriangle reverses its winding to suit the negated normal.
        Vector3 n = axes[i], u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
        Face(m, n * 0.5f, u, v, n);
        Face(m, -n * 0.5f, u, v, -n);
    }
    return m;
}

MeshData Sphere(int segments, int rings) {
    std::vector<ProfilePoint> p;
    Hemisphere(p, 0, 0.5f, true, rings);
    // With 12 rings this leaves 12 + 13 = 25 profile points.
    p.pop_back();  // the equator is shared with the lower half
    Hemisphere(p, 0, 0.5f, false, rings);
    MeshData m;
    Lathe(m, p, segments);
    return m;
}

// Each rim point appears twice, once with the cap's normal and once with the side's, so the edge
// shades hard.
MeshData Cylinder(int segments) {
    MeshData m;
    Lathe(m,
          {{0, 1, 0, 1},
           {0.5f, 1, 0, 1},
           {0.5f, 1, 1, 0},
           {0.5f, -1, 1, 0},
           {0.5f, -1, 0, -1},
           {0, -1, 0, -1}},
          segments);
    return m;
}

MeshData Capsule(int segments, int rings) {
    std::vector<ProfilePoint> p;
    Hemisphere(p, 0.5f, 0.5f, true, rings);
    // Both equators stay in this profile, at y = 0.5 and y = -0.5: the band between them is the
    // straight wall.
    Hemisphere(p, -0.5f, 0.5f, false, rings);
    MeshData m;
    Lathe(m, p, segments);
    return m;
}

MeshData Cone(int segments) {
    // The side normal leans up by the slope: radius 0.5 over height 1.
    float nr = 1, ny = 0.5f;
    MeshData m;
    // The side runs along (0.5, -1) in the profile, and (1, 0.5) is perpendicular to it: 0.5 - 0.5
    // = 0. The rim point is repeated with a downward normal for the base.
    Lathe(m, {{0, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}, {0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}},
          segments);
    return m;
}

MeshData Disc(bool soft, int segments) {
    MeshData m;
    // Alpha is interpolated between the rings: it drops only to 0.85 by radius 0.3 and does most
    // of its fading in the outer band.
    if (soft)
        Lathe(m, {{0, 0, 0, 1, 1}, {0.3f, 0, 0, 1, 0.85f}, {0.5f, 0, 0, 1, 0}}, segments);
    else
        Lathe(m, {{0, 0, 0, 1}, {0.5f, 0, 0, 1}}, segments);
    return m;
}

// Has to agree with the shapes that BuildPrimitiveMesh builds from segments; a round shape left
// out here would report a single level.
bool IsLathed(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cone:
        case PrimitiveMesh::Disc:
        case PrimitiveMesh::SoftDisc:
            return true;
        default:
            return false;
    }
}

}  // namespace

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = vertices[a].position;
    Vector3 n = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
    // The cross product's length is twice the triangle's area.
    if (glm::length(n) < 1e-9f) return;
    Vector3 facing = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // The summed normals decide which side is out; swapping two corners reverses the winding. The
    // vertices must therefore have their final normals before this call.
    if (glm::dot(n, facing) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

Vector3 MeshData::BoundsMin() const {
    // Stays at zero for an empty mesh. Otherwise the first vertex replaces it, so the origin does
    // not stretch the bounds of a mesh lying away from it.
    Vector3 lo(0);
    for (size_t i = 0; i < vertices.size(); ++i)
        lo = i == 0 ? vertices[i].position : glm::min(lo, vertices[i].position);
    return lo;
}

Vector3 MeshData::BoundsMax() const {
    Vector3 hi(0);
    for (size_t i = 0; i < vertices.size(); ++i)
        hi = i == 0 ? vertices[i].position : glm::max(hi, vertices[i].position);
    return hi;
}

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    // The casts matter because std::tolower is undefined for negative char values.
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (size_t i = 0; i < kNames.size(); ++i)
        if (same(kNames[i], name)) return static_cast<PrimitiveMesh>(i);
    return std::nullopt;
}

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
    auto i = static_cast<size_t>(mesh);
    // Count and values beyond it have no name and give "?".
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

int PrimitiveDetailLevels(PrimitiveMesh mesh) {
    return IsLathed(mesh) ? kPrimitiveDetailLevels : 1;
}

int PrimitiveSegments(int level) {
    return kSegments >> std::clamp(level, 0, kPrimitiveDetailLevels - 1);
}

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int level) {
    const int segments = PrimitiveSegments(level);
    // Halved and clamped like the segments: 12, 6 and 3 rings go with 32, 16 and 8 segments.
    const int rings = kRings >> std::clamp(level, 0, kPrimitiveDetailLevels - 1);
    switch (mesh) {
        case PrimitiveMesh::Box:
            return Box();
        case PrimitiveMesh::Sphere:
            return Sphere(segments, rings);
        case PrimitiveMesh::Cylinder:
            return Cylinder(segments);
        case PrimitiveMesh::Capsule:
            return Capsule(segments, rings);
        case PrimitiveMesh::Cone:
            return Cone(segments);
        case PrimitiveMesh::Plane: {
            MeshData m;
            // Half edges of 5 give the 10 x 10 plane.
            Face(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            return m;
        }
        case PrimitiveMesh::Quad: {
            MeshData m;
            Face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            return m;
        }
        case PrimitiveMesh::Disc:
            return Disc(false, segments);
        case PrimitiveMesh::SoftDisc:
            return Disc(true, segments);
        case PrimitiveMesh::Count:
            break;
    }
    // Reached for Count or a value outside the enum: the mesh is empty.
    return {};
}

}  // namespace engine
