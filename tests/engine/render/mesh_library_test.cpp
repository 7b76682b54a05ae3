/*
 * Checks merged meshes from the geometry up to the prefab that asks for them. MergeParts joins
 * placed, coloured shapes into one vertex and index list; MeshLibrary stores such a merge under a
 * key and hands out an id, from which its levels and bounds are read. The fixture at the end goes
 * the whole way: a JSON recipe in a prefab becomes a MeshRenderer holding an id, and that id leads
 * back to the geometry. The library outlives a single call, so the tests use keys of their own.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

using namespace engine;

// The matrices apply from right to left: scale, then yaw, then translation. With scale (0.62,
// 0.07, 0.32) and position (0, 0.06, 0), the box corner (0.5, 0.5, 0.5) lands at (0.31, 0.095,
// 0.16).
Matrix4 Placed(Vector3 position, float yawDegrees, Vector3 scale) {
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(math::Euler({0, yawDegrees, 0})) *
           glm::scale(Matrix4(1), scale);
}

TEST(MergeParts, EachPartKeepsItsShapePlacementColourAndOutwardFaces) {
    const Vector4 green{0.2f, 0.7f, 0.4f, 1}, pale{0.7f, 0.9f, 0.7f, 1};
    const std::vector<MeshPart> parts = {
        {PrimitiveMesh::Box, Placed({0, 0.06f, 0}, 0, {0.62f, 0.07f, 0.32f}), green},
        {PrimitiveMesh::Box, Placed({0.03f, 0.14f, -0.02f}, 14, {0.16f, 0.075f, 0.33f}), pale},
        // Mirrored along x: its faces must still turn outwards.
        {PrimitiveMesh::Box, Placed({0, 1, 0}, 0, {-1, 1, 1}), pale},
        {PrimitiveMesh::Sphere, Placed({0, 2, 0}, 0, Vector3(0.5f)), green},
    };
    const MeshData merged = MergeParts(parts);
    // The merged counts must equal the plain sums: no vertex is welded to another and no triangle
    // is dropped, even where parts overlap.
    size_t vertices = 0, triangles = 0;
    for (const MeshPart& p : parts) {
        const MeshData shape = BuildPrimitiveMesh(p.shape);
        vertices += shape.vertices.size();
        triangles += shape.TriangleCount();
    }
    ASSERT_EQ(merged.vertices.size(), vertices);
    ASSERT_EQ(merged.TriangleCount(), triangles);

    // The first part's vertices are its box placed and coloured.
    const MeshData box = BuildPrimitiveMesh(PrimitiveMesh::Box);
    // Parts are appended in the order given, so the first box's vertices open the merged list and
    // can be compared index by index.
    for (size_t i = 0; i < box.vertices.size(); ++i) {
        const Vector3 expected = Vector3(parts[0].placement * Vector4(box.vertices[i].position, 1));
        EXPECT_LT(glm::distance(merged.vertices[i].position, expected), 1e-6f) << i;
        EXPECT_EQ(merged.vertices[i].color, green);
    }
    // The first vertex after the first box belongs to the second part, so the colour changes
    // exactly here.
    EXPECT_EQ(merged.vertices[box.vertices.size()].color, pale);
    // The uneven scales above would stretch or shrink a normal carried through the placement, so
    // unit length shows that it was normalised afterwards.
    for (const Vertex& v : merged.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
    for (size_t t = 0; t < merged.indices.size(); t += 3) {
        const Vertex& a = merged.vertices[merged.indices[t]];
        const Vertex& b = merged.vertices[merged.indices[t + 1]];
        const Vertex& c = merged.vertices[merged.indices[t + 2]];
        // A mirroring placement has a negative determinant and reverses the winding, so this
        // product would oppose the normal unless the triangle's index order were swapped too.
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal), 0) << "triangle " << t / 3 << " winds inwards";
    }
}

TEST(MeshLibrary, ARecipeIsMergedOnceAndItsLevelsFollowItsRoundestPart) {
    const std::vector<MeshPart> boxes = {
        {PrimitiveMesh::Box, Matrix4(1), Vector4(1)},
        {PrimitiveMesh::Box, Placed({0, 1, 0}, 0, Vector3(1)), Vector4(1)}};
    const MeshId id = MeshLibrary::Merged("test: two boxes", boxes);
    // Ids below Count belong to the built-in shapes; merged meshes are numbered from there on.
    EXPECT_GE(id, MeshIdOf(PrimitiveMesh::Count));
    // The empty part list shows that a known key is answered without looking at the parts. Two
    // different recipes must therefore never share a key.
    EXPECT_EQ(MeshLibrary::Merged("test: two boxes", {}), id) << "known by its key";
    EXPECT_EQ(MeshLibrary::Find("test: two boxes"), id);
    EXPECT_FALSE(MeshLibrary::Find("test: never made"));
    ASSERT_EQ(MeshLibrary::Levels(id).size(), 1u);
    // Two boxes of 12 triangles each.
    EXPECT_EQ(MeshLibrary::Levels(id)[0].TriangleCount(), 24u);
    // Built-in ids are valid but have no levels stored here, so the result is empty rather than a
    // box.
    EXPECT_TRUE(MeshLibrary::Levels(MeshIdOf(PrimitiveMesh::Box)).empty());

    // The bounds the renderer culls with enclose both boxes (y from -0.5 to 1.5).
    const BoundingSphere bounds = MeshBounds(id);
    EXPECT_NEAR(bounds.centre.y, 0.5f, 1e-5f);
    // Half the height of the pair is 1, so a smaller radius would cut off the top and bottom.
    // Reaching the corners takes about 1.22.
    EXPECT_GE(bounds.radius, 1.0f);

    // The box has one level and the sphere several; the merge takes the larger number, so the
    // sphere can still get coarser with distance.
    const MeshId round = MeshLibrary::Merged(
        "test: box and sphere",
        {boxes[0], {PrimitiveMesh::Sphere, Placed({0, 2, 0}, 0, Vector3(1)), Vector4(1)}});
    const std::vector<MeshData> levels = MeshLibrary::Levels(round);
    ASSERT_EQ(static_cast<int>(levels.size()), kPrimitiveDetailLevels);
    EXPECT_GT(levels.front().TriangleCount(), levels.back().TriangleCount());
}

class MergedMeshPrefabTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Makes the type name MeshRenderer known, so that the prefab below can create the
        // component.
        RegisterEngineComponents();
    }
    // Pastes the argument unquoted into the prefab text, so it must be a complete JSON value.
    // Returns null when the text does not parse, nothing is built or the component is absent.
    MeshRenderer* Load(const std::string& mesh) {
        auto prefab = Prefab::Parse(
            R"({"name": "Pile", "components": [{"type": "MeshRenderer", "mesh": )" + mesh + "}]}",
            "Prefab/Test/Pile");
        if (!prefab) return nullptr;
        GameObject* go = Instantiate(*prefab);
        return go ? go->GetComponent<MeshRenderer>() : nullptr;
    }
};

TEST_F(MergedMeshPrefabTest, NestedPartsComposeLikeObjectsAndEveryCopySharesTheMesh) {
    // A note turned 90 degrees with a band lifted inside it: the band's offset turns with it.
    const std::string recipe = R"({"parts": [{"position": [1, 0, 0], "rotation": [0, 90, 0],
        "parts": [{"mesh": "Box", "color": "#3cb96b", "scale": [2, 0.1, 1]},
                  {"mesh": "box", "color": [1, 1, 1], "position": [0.5, 0.2, 0], "scale": 0.5}]}]})";
    LogCapture log;
    MeshRenderer* first = Load(recipe);
    MeshRenderer* second = Load(recipe);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_GE(first->mesh(), MeshIdOf(PrimitiveMesh::Count));
    // The two loads parse the recipe separately and still get one id, so equal recipes lead to the
    // same stored mesh.
    EXPECT_EQ(second->mesh(), first->mesh());
    const std::vector<MeshData> levels = MeshLibrary::Levels(first->mesh());
    ASSERT_EQ(levels.size(), 1u);
    const MeshData& mesh = levels[0];
    ASSERT_EQ(mesh.vertices.size(), 48u);
    // 0xb9 is 185, so green is about 0.725: the hex digits are divided by 255 with no gamma
    // conversion.
    EXPECT_NEAR(mesh.vertices[0].color.g, 0xb9 / 255.f, 1e-6f);
    // The band: a half-unit cube centred where (1, 0, 0) + yaw 90 takes (0.5, 0.2, 0).
    Vector3 lo(1e9f), hi(-1e9f);
    // Each box has 24 vertices, so the second one, the band, starts at index 24.
    for (size_t i = 24; i < 48; ++i) {
        lo = glm::min(lo, mesh.vertices[i].position);
        hi = glm::max(hi, mesh.vertices[i].position);
    }
    // Yaw 90 takes (0.5, 0.2, 0) to (0, 0.2, -0.5); adding the outer position (1, 0, 0) gives (1,
    // 0.2, -0.5). Without the outer turn the centre would be at x 1.5 and z 0.
    const Vector3 centre = (lo + hi) * 0.5f;
    EXPECT_NEAR(centre.x, 1, 1e-5f);
    EXPECT_NEAR(centre.y, 0.2f, 1e-5f);
    EXPECT_NEAR(centre.z, -0.5f, 1e-5f);
    // The single number 0.5 scales all three axes, and a quarter turn keeps the cube aligned with
    // them, so its width stays 0.5.
    EXPECT_NEAR(hi.x - lo.x, 0.5f, 1e-5f);
}

TEST_F(MergedMeshPrefabTest, ABrokenRecipeIsReportedAndLeavesTheDefaultBox) {
    struct Case {
        // The JSON value given to the renderer's mesh field.
        const char* mesh;
        // A part of the expected log line; where it holds a path such as
        // mesh.parts[0].parts[0].color, it pins the exact nested part.
        const char* message;
    } cases[] = {
        {R"({"shapes": []})", "mesh must be a built-in shape's name or"},
        {R"({"parts": 3})", "mesh.parts must be a list of parts"},
        {R"({"parts": []})", "mesh.parts is empty"},
        {R"({"parts": [{"mesh": "Teapot"}]})", "mesh.parts[0].mesh must name a built-in shape"},
        {R"({"parts": [{"mesh": "Box", "parts": []}]})", "either a mesh or parts of its own"},
        {R"({"parts": [{}]})", "either a mesh or parts of its own"},
        {R"({"parts": [{"parts": [{"mesh": "Box", "color": "green"}]}]})",
         "mesh.parts[0].parts[0].color must be"},
        {R"({"parts": [{"mesh": "Box", "scale": [1, 2]}]})", "mesh.parts[0].scale must be"},
        {R"({"parts": [{"mesh": "Box", "position": "up"}]})", "mesh.parts[0].position must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        // A fresh capture for each case, so a message logged by an earlier one cannot satisfy this
        // one.
        LogCapture log;
        MeshRenderer* renderer = Load(c.mesh);
        // A bad recipe costs only the mesh: the prefab is still built and the component is still
        // on it.
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->mesh(), MeshIdOf(PrimitiveMesh::Box));
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(log.Contains("Prefab/Test/Pile")) << "the file is named";
    }
}

}  // namespace
