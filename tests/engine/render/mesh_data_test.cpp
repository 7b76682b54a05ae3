/*
 * Builds primitive meshes at their detail levels and checks the geometry that comes out: extents,
 * indices, winding against the stored normals, triangle counts and vertex alpha. The expected
 * sizes sit in one table, so a shape is held to the same bounds at its coarsest level as at its
 * finest. The other tests cover the order and clamping of levels, and the lookup between shapes
 * and names.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(PrimitiveMesh, ShapesHaveTheirDocumentedSizeAndOutwardNormals) {
    struct Case {
        PrimitiveMesh mesh;
        Vector3 min, max;
        bool closed;  // every normal points away from the centre
    } cases[] = {
        {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        {PrimitiveMesh::Disc, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
        {PrimitiveMesh::SoftDisc, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
    };
    for (const Case& c : cases)
        for (int level = 0; level < PrimitiveDetailLevels(c.mesh); ++level) {
            SCOPED_TRACE(std::string(PrimitiveMeshName(c.mesh)) + " level " +
                         std::to_string(level));
            MeshData m = BuildPrimitiveMesh(c.mesh, level);
            // An empty mesh would pass the triangle loop below without checking anything, so it is
            // ruled out first.
            ASSERT_GT(m.TriangleCount(), 0u);
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (int i = 0; i < 3; ++i) {
                // Coarse levels must still put vertices on both axes: a rim of 6 equal segments
                // starting on x would reach 0.5 in x but only 0.433 in z.
                EXPECT_NEAR(m.BoundsMin()[i], c.min[i], 1e-5f);
                EXPECT_NEAR(m.BoundsMax()[i], c.max[i], 1e-5f);
            }
            // Comes before the triangle loop, which uses these values to address the vertices.
            for (uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const Vertex& a = m.vertices[m.indices[t]];
                const Vertex& b = m.vertices[m.indices[t + 1]];
                const Vertex& cc = m.vertices[m.indices[t + 2]];
                // The cross product follows the winding: a (0,0,0), b (0,0,1), c (1,0,0) gives
                // (0,1,0), facing up. Only the sign of the dot product counts, so no normalising
                // is needed.
                Vector3 face = glm::cross(b.position - a.position, cc.position - a.position);
                ASSERT_GT(glm::dot(face, a.normal), 0) << "triangle " << t / 3 << " winds inwards";
                if (c.closed) {
                    // Holds because the closed shapes surround the origin: a box's top triangle
                    // has centroid y 0.5 and faces (0,1,0), giving 0.5. The plane passes through
                    // the origin, where the product would be 0.
                    Vector3 centroid = (a.position + b.position + cc.position) / 3.f;
                    ASSERT_GT(glm::dot(glm::normalize(face), centroid), 0) << "triangle " << t / 3;
                }
            }
        }
}

TEST(PrimitiveMesh, RoundShapesComeCoarserAtEachLevelAndFlatOnesHaveOneLevel) {
    for (PrimitiveMesh flat : {PrimitiveMesh::Box, PrimitiveMesh::Plane, PrimitiveMesh::Quad})
        EXPECT_EQ(PrimitiveDetailLevels(flat), 1) << PrimitiveMeshName(flat);
    for (PrimitiveMesh round :
         {PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule,
          PrimitiveMesh::Cone, PrimitiveMesh::Disc, PrimitiveMesh::SoftDisc}) {
        SCOPED_TRACE(std::string(PrimitiveMeshName(round)));
        ASSERT_EQ(PrimitiveDetailLevels(round), kPrimitiveDetailLevels);
        size_t previous = 0;
        // Runs from the coarsest level to the finest, so two neighbouring levels with equal counts
        // fail as well.
        for (int level = kPrimitiveDetailLevels - 1; level >= 0; --level) {
            const size_t triangles = BuildPrimitiveMesh(round, level).TriangleCount();
            EXPECT_GT(triangles, previous) << "level " << level;
            previous = triangles;
        }
    }
    // The finest level is the shape as it always was: 32 segments around, 12 rings a half.
    EXPECT_EQ(PrimitiveSegments(0), 32);
    // 24 rings of 32 quads make 1536 triangles; the quads at each pole keep one triangle instead
    // of two, which takes off 64 and leaves 1472.
    EXPECT_EQ(BuildPrimitiveMesh(PrimitiveMesh::Sphere).TriangleCount(), 32u * 24 * 2 - 2 * 32);
    // A level past the last one is clamped to the coarsest.
    EXPECT_EQ(
        BuildPrimitiveMesh(PrimitiveMesh::Sphere, 99).TriangleCount(),
        BuildPrimitiveMesh(PrimitiveMesh::Sphere, kPrimitiveDetailLevels - 1).TriangleCount());
    // The soft disc keeps its rim fading at every level.
    for (const Vertex& v : BuildPrimitiveMesh(PrimitiveMesh::SoftDisc, 2).vertices)
        if (glm::length(Vector2(v.position.x, v.position.z)) > 0.499f) {
            EXPECT_FLOAT_EQ(v.color.a, 0);
        }
}

TEST(PrimitiveMesh, SoftDiscFadesFromTheCentreToTheRim) {
    MeshData m = BuildPrimitiveMesh(PrimitiveMesh::SoftDisc);
    for (const Vertex& v : m.vertices) {
        float r = glm::length(Vector2(v.position.x, v.position.z));
        if (r < 1e-5f) {
            EXPECT_FLOAT_EQ(v.color.a, 1);
        } else if (r > 0.499f) {
            EXPECT_FLOAT_EQ(v.color.a, 0);
        }
    }
}

TEST(PrimitiveMesh, NamesRoundTripInAnyCaseAndUnknownNamesAreEmpty) {
    // Relies on the enum values running from 0 to Count without gaps.
    for (uint32_t i = 0; i < static_cast<uint32_t>(PrimitiveMesh::Count); ++i) {
        auto mesh = static_cast<PrimitiveMesh>(i);
        EXPECT_EQ(PrimitiveMeshFromName(PrimitiveMeshName(mesh)), mesh);
    }
    EXPECT_EQ(PrimitiveMeshFromName("capsule"), PrimitiveMesh::Capsule);
    EXPECT_FALSE(PrimitiveMeshFromName("Cube"));
    EXPECT_FALSE(PrimitiveMeshFromName(""));
}

}  // namespace
