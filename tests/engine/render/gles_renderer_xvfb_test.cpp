/*
 * Draws small scenes through the real renderer in the shared window and compares single pixels and
 * draw statistics with values worked out by hand. Scene supplies the camera and light, each test
 * adds its items, Draw renders and reads the image back, and PixelAt finds where a world point
 * landed. Tests that must predict a colour set the light straight down or turn it off, so that
 * shading reduces to simple factors. GS_REQUIRE_WINDOW has to come first in each test, because the
 * renderer reference is only valid once the window has opened.
 */
#include "engine/render/GlesRenderer.h"

#include "engine/core/Math.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/XvfbWindow.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

constexpr int W = XvfbWindow::Width;
constexpr int H = XvfbWindow::Height;

// The scale applies first, about the mesh's own origin, so it does not stretch the position.
Matrix4 At(Vector3 position, Vector3 scale = Vector3(1)) {
    return glm::scale(glm::translate(Matrix4(1), position), scale);
}

// A camera 10 units back and 4 up, looking slightly down at the origin.
CameraView Camera(bool orthographic = false) {
    CameraView c;
    c.position = {0, 4, -10};
    c.rotation = math::LookRotation(Vector3(0, 0, 0) - c.position);
    c.lens.orthographic = orthographic;
    c.lens.orthographicSize = 6;
    c.pixelWidth = W;
    c.pixelHeight = H;
    return c;
}

// Ambient is 0.2 here, so a face turned straight at the light comes out at 1.2 times its colour
// and one turned away at 0.2 times. The tests' expected colours rest on these factors.
RenderView Scene(bool orthographic = false) {
    RenderView v;
    v.camera = Camera(orthographic);
    v.light.direction = glm::normalize(Vector3(0.2f, -1, 0.4f));
    v.light.ambient = Vector3(0.2f);
    return v;
}

// Renders one view as a whole frame and reads it back. Statistics are copied out only when the
// caller passes a place for them.
Image Draw(const RenderView& view, RenderStats* stats = nullptr) {
    Renderer& r = XvfbWindow::Get().renderer();
    r.BeginFrame(W, H);
    RenderStats s = r.Render(view);
    if (stats) *stats = s;
    return r.ReadPixels();
}

// The pixel where a world point lands (image rows run from the top).
Vector4 PixelAt(const Image& image, const CameraView& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    // Screen points count y from the bottom and image rows from the top, hence the flip: y = 0 is
    // row 959 of 960.
    return image.Pixel(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
}

void ExpectColor(const Vector4& actual, const Vector4& expected, float tolerance,
                 const char* what) {
    // Alpha is left out; only red, green and blue are compared.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

TEST(GlesRendererXvfb, SkyGradientFillsWhereNothingIsDrawn) {
    GS_REQUIRE_WINDOW();
    RenderView view = Scene();
    view.background.zenith = {0.1f, 0.2f, 0.9f, 1};
    view.background.horizon = {0.9f, 0.8f, 0.3f, 1};
    Image image = Draw(view);
    ASSERT_EQ(image.width, W);
    ASSERT_EQ(image.height, H);
    // The gradient follows the rows of the image and not the view direction: the camera looks
    // down, yet the top row is still the pure zenith colour.
    ExpectColor(image.Pixel(W / 2, 0), view.background.zenith, 0.02f, "top row");
    ExpectColor(image.Pixel(W / 2, H - 1), view.background.horizon, 0.02f, "bottom row");
    // Halfway down, the two colours mix evenly, giving (0.5, 0.5, 0.6).
    ExpectColor(image.Pixel(10, H / 2), (view.background.zenith + view.background.horizon) / 2.f,
                0.03f, "middle row");
    EXPECT_EQ(image.rgba[3], 255);

    view.background.clear = CameraClear::SolidColor;
    view.background.color = {0.3f, 0.6f, 0.1f, 1};
    image = Draw(view);
    ExpectColor(image.Pixel(5, 5), view.background.color, 0.01f, "solid background");
}

TEST(GlesRendererXvfb, LightsTheFacesTowardsItAndKeepsAmbientOnTheOthers) {
    GS_REQUIRE_WINDOW();
    RenderView view = Scene();
    view.light.direction = {0, -1, 0};  // straight down: the top is lit, the sides get ambient
    view.items.push_back(
        {MeshIdOf(PrimitiveMesh::Box), {{1, 0.5f, 0.25f, 1}}, At({0, 0, 0}, {3, 3, 3})});
    Image image = Draw(view);
    // The box is 3 units wide around the origin, so its top lies at y = 1.5 and its front at z =
    // -1.5. The expected top is (1.2, 0.6, 0.3) with red cut to 1, and the front is (0.2, 0.1,
    // 0.05).
    Vector4 top = PixelAt(image, view.camera, {0, 1.5f, 0.2f});
    Vector4 front = PixelAt(image, view.camera, {0, 0, -1.5f});
    // Top: colour x (ambient + light); front (facing the camera, perpendicular to the light):
    // colour x ambient. A box drawn inside out would show its dark bottom instead of the top.
    ExpectColor(top, glm::min(Vector4(1, 0.5f, 0.25f, 1) * 1.2f, Vector4(1)), 0.03f, "top face");
    ExpectColor(front, Vector4(1, 0.5f, 0.25f, 1) * 0.2f, 0.03f, "front face");

    // Unlit ignores the light, so the front face that was just at a fifth of its colour now shows
    // it in full.
    view.items[0].material.unlit = true;
    image = Draw(view);
    ExpectColor(PixelAt(image, view.camera, {0, 0, -1.5f}), {1, 0.5f, 0.25f, 1}, 0.02f, "unlit");
}

TEST(GlesRendererXvfb, RepeatedMeshesDrawAsOneInstancedCallWithTheirOwnColours) {
    GS_REQUIRE_WINDOW();
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        RenderView view = Scene(orthographic);
        view.light.intensity = 0;
        view.light.ambient = Vector3(1);  // colours come out as given
        std::vector<Vector3> spots;
        for (int i = 0; i < 12; ++i) {
            // Three columns, four rows: the portrait view is narrow.
            Vector3 p(static_cast<float>(i % 3) * 2 - 2, static_cast<float>(i / 3) * 2 - 3, 0);
            // Each sphere gets its own colour from its column and row, so instance data handed to
            // the wrong sphere is noticed. Number 7 sits in column 1, row 2: position (0, 1, 0),
            // colour (0.5, 0.67, 0.5).
            Vector4 color(static_cast<float>(i % 3) / 2.f, static_cast<float>(i / 3) / 3.f, 0.5f,
                          1);
            view.items.push_back({MeshIdOf(PrimitiveMesh::Sphere), {color}, At(p, Vector3(1.2f))});
            spots.push_back(p);
        }
        view.items.push_back({MeshIdOf(PrimitiveMesh::Box), {{1, 1, 1, 1}}, At({0, -6, 5})});
        RenderStats stats;
        Image image = Draw(view, &stats);
        // One call for the spheres and one for the box. This also needs all twelve spheres to fall
        // into the same detail level, as each level is drawn on its own; keep their sizes and
        // distances alike when changing the layout.
        EXPECT_EQ(stats.drawCalls, 2);
        EXPECT_EQ(stats.instances, 13);
        // The spheres have radius 0.6, so this is the point of each that faces the camera's side.
        for (size_t i = 0; i < spots.size(); ++i)
            ExpectColor(PixelAt(image, view.camera, spots[i] - Vector3(0, 0, 0.6f)),
                        view.items[i].material.color, 0.02f, "instance colour");
    }
}

TEST(GlesRendererXvfb, LeavesOutWhatTheCameraCannotSeeAndDrawsSmallRoundShapesCoarser) {
    GS_REQUIRE_WINDOW();
    RenderView view = Scene();
    view.light.intensity = 0;
    view.light.ambient = Vector3(1);
    const MeshId sphere = MeshIdOf(PrimitiveMesh::Sphere);
    // Triangle counts of the finest and coarsest sphere, taken from the mesh builder so that the
    // expected sum follows any change of the level table.
    const size_t fine = BuildPrimitiveMesh(PrimitiveMesh::Sphere, 0).TriangleCount();
    const size_t coarse =
        BuildPrimitiveMesh(PrimitiveMesh::Sphere, kPrimitiveDetailLevels - 1).TriangleCount();
    view.items.push_back({sphere, {{1, 0, 0, 1}}, At({0, 0, 0}, Vector3(4))});  // fills the view
    view.items.push_back({sphere, {{0, 1, 0, 1}}, At({0, 0, 60}, Vector3(0.2f))});  // a speck
    view.items.push_back({sphere, {{0, 0, 1, 1}}, At({0, 4, -30}, Vector3(4))});    // behind
    view.items.push_back({sphere, {{0, 0, 1, 1}}, At({40, 0, 0}, Vector3(4))});     // far aside
    RenderStats stats;
    Image image = Draw(view, &stats);
    // The two blue spheres are dropped before drawing and count neither as instances nor as
    // triangles.
    EXPECT_EQ(stats.instances, 2);
    EXPECT_EQ(stats.drawCalls, 2);  // one level each
    // The total proves the choice of levels: the large sphere must use the finest mesh and the
    // speck the coarsest.
    EXPECT_EQ(stats.triangles, static_cast<int64_t>(fine + coarse));
    ExpectColor(PixelAt(image, view.camera, {0, 0, -2}), {1, 0, 0, 1}, 0.02f, "the near sphere");
}

TEST(GlesRendererXvfb, BlendedItemsDarkenWhatIsBehindThem) {
    GS_REQUIRE_WINDOW();
    RenderView view = Scene();
    view.light.direction = {0, -1, 0};
    // With no ambient and the light straight down, the ground shows exactly its own 0.8, which
    // keeps the blending sums simple.
    view.light.ambient = Vector3(0);
    view.items.push_back({MeshIdOf(PrimitiveMesh::Plane), {{0.8f, 0.8f, 0.8f, 1}}, At({0, 0, 0})});
    // The disc lies slightly above the ground so that the two do not compete at equal depth.
    view.items.push_back(
        {MeshIdOf(PrimitiveMesh::SoftDisc), {{0, 0, 0, 0.5f}, true}, At({0, 0.01f, 0}, {4, 1, 4})});
    RenderStats stats;
    Image image = Draw(view, &stats);
    EXPECT_EQ(stats.transparentItems, 1);
    // Half-transparent black over 0.8 leaves 0.8 x (1 - 0.5) = 0.4.
    ExpectColor(PixelAt(image, view.camera, {0, 0, 0}), Vector4(0.4f), 0.03f, "shadow centre");
    ExpectColor(PixelAt(image, view.camera, {0, 0, -3.5f}), Vector4(0.8f), 0.02f, "open ground");
    // The disc reaches 2 units from its centre, so 1.6 is inside the fading rim: lighter than the
    // middle, darker than open ground.
    Vector4 rim = PixelAt(image, view.camera, {1.6f, 0, 0});
    EXPECT_GT(rim.r, 0.45f);  // the soft disc fades towards its edge
    EXPECT_LT(rim.r, 0.78f);
}

TEST(GlesRendererXvfb, ACasterShadowsTheReceiversUnderItThroughTheProjectedTexture) {
    GS_REQUIRE_WINDOW();
    Renderer& r = XvfbWindow::Get().renderer();
    RenderTexture texture(256, 256, 0, RenderTextureFormat::R8);
    // A projector 10 above the origin looking straight down over a square 16 units across.
    CameraView projector;
    projector.position = {0, 10, 0};
    projector.rotation = math::Euler({90, 0, 0});
    projector.lens.orthographic = true;
    projector.lens.orthographicSize = 8;
    // From a height of 10, the range 1 to 20 covers y = 9 down to y = -10, which holds both the
    // crate and the ground.
    projector.lens.nearClipPlane = 1;
    projector.lens.farClipPlane = 20;
    // Width and height must match for the projected area to be square.
    projector.pixelWidth = projector.pixelHeight = texture.width();
    Material caster;
    caster.shader = ShaderId::ShadowCaster;
    // A crate held up one unit, so the camera sees the ground under it.
    const DrawItem box{MeshIdOf(PrimitiveMesh::Box), caster, At({0, 2, 0}, {2, 2, 2})};

    // Draws both passes within one frame. The casters go into the texture first, because the
    // second pass reads it; the other way round the ground would be shaded from stale contents.
    auto drawScene = [&](bool groundReceives) {
        r.BeginFrame(W, H);
        RenderView casters;
        casters.camera = projector;
        casters.background.clear = CameraClear::SolidColor;
        casters.background.color = {0, 0, 0, 1};
        casters.target = &texture;
        casters.items.push_back(box);
        RenderStats stats = r.Render(casters);
        EXPECT_EQ(stats.instances, 1);

        RenderView view = Scene();
        view.light.direction = {0, -1, 0};
        view.shadow.texture = &texture;
        view.shadow.textureSize = texture.width();
        // The same matrix that drew the casters must be used to look them up, or the shadow lands
        // away from the crate.
        view.shadow.viewProjection = projector.ViewProjection();
        view.shadow.strength = 0.75f;
        view.items.push_back(
            {MeshIdOf(PrimitiveMesh::Plane), {{0.8f, 0.8f, 0.8f, 1}}, At({0, 0, 0})});
        view.items.back().receivesShadow = groundReceives;
        // The visible crate is a copy of the caster with another material, so its placement always
        // agrees with its shadow.
        DrawItem shown = box;
        shown.material = Material{{0.9f, 0.5f, 0.2f, 1}};
        view.items.push_back(shown);
        r.Render(view);
        return r.ReadPixels();
    };

    Image image = drawScene(true);
    const CameraView eye = Camera();
    // The crate covers x and z from -1 to 1, so this point is right beneath it, while the next one
    // is well outside.
    const Vector4 under = PixelAt(image, eye, {0.5f, 0, -0.6f});
    const Vector4 open = PixelAt(image, eye, {4, 0, 3});
    EXPECT_LT(under.r, open.r * 0.5f) << "the ground under the caster is in its shadow";
    const Vector4 top = PixelAt(image, eye, {0, 3, 0.2f});
    ExpectColor(top, glm::min(Vector4(0.9f, 0.5f, 0.2f, 1) * 1.2f, Vector4(1)), 0.04f,
                "the caster's top, nearest the projector, stays lit");
    ExpectColor(open, Vector4(0.8f * 1.2f), 0.03f, "open ground");

    // Only the ground's flag changes; the shadow texture is still drawn and attached. The spot
    // that was dark must now match open ground, 0.8 x 1.2 = 0.96.
    image = drawScene(false);
    ExpectColor(PixelAt(image, eye, {0.5f, 0, -0.6f}), Vector4(0.8f * 1.2f), 0.03f,
                "a ground that receives no shadow");
}

TEST(GlesRendererXvfb, AMergedMeshDrawsAsItsPartsDidInOneInstance) {
    GS_REQUIRE_WINDOW();
    // A small stack of turned, coloured slabs, drawn part by part and then as one merged mesh
    // placed by the stack's own matrix.
    const Matrix4 stack = glm::rotate(At({0.5f, -1, 0}, Vector3(2.5f)), 0.4f, Vector3(0, 1, 0));
    std::vector<MeshPart> parts;
    for (int i = 0; i < 4; ++i) {
        // Each slab is shifted, raised and turned a little more than the one below, so a part
        // placement lost in merging would change the picture.
        const Matrix4 note = glm::rotate(At({0.05f * i, 0.15f * i, 0}), 0.3f * i, Vector3(0, 1, 0));
        parts.push_back({PrimitiveMesh::Box,
                         note * At({0, 0, 0}, {1.2f, 0.14f, 0.64f}),
                         {0.24f, 0.73f, 0.42f, 1}});
        // The band is narrower than its slab but slightly taller and deeper, so it stands out from
        // the surface instead of sharing a plane with it.
        parts.push_back({PrimitiveMesh::Box,
                         note * At({0, 0.01f, 0}, {0.32f, 0.15f, 0.66f}),
                         {0.66f, 0.91f, 0.72f, 1}});
    }
    RenderView separate = Scene();
    // The stack's matrix goes on the left: a part is first placed within the stack, then the stack
    // in the world. The merged mesh carries the part placements and colours itself, so its item
    // needs only the stack's matrix and white.
    for (const MeshPart& p : parts)
        separate.items.push_back({MeshIdOf(p.shape), {p.color}, stack * p.placement});
    RenderView merged = Scene();
    merged.items.push_back(
        {MeshLibrary::Merged("test: a stack of notes", parts), {Vector4(1)}, stack});
    RenderStats partStats, mergedStats;
    const Image a = Draw(separate, &partStats);
    const Image b = Draw(merged, &mergedStats);
    EXPECT_EQ(partStats.instances, 8);
    EXPECT_EQ(mergedStats.instances, 1);
    // Equal triangle counts show that merging neither lost nor doubled a part.
    EXPECT_EQ(mergedStats.triangles, partStats.triangles);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int differing = 0, covered = 0;
    // Four bytes make a pixel. It counts as differing when its worst colour channel is off by more
    // than 8 steps of 255.
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k)
            most = std::max(most, std::abs(a.rgba[i + k] - b.rgba[i + k]));
        if (most > 8) ++differing;
        if (a.rgba[i + 1] > a.rgba[i] + 40) ++covered;  // the notes' green
    }
    // Without this, two images that both miss the stack would pass as equal.
    EXPECT_GT(covered, 1000) << "the stack is in view";
    EXPECT_LE(differing, covered / 100) << "only single pixels along the edges may differ";
}

}  // namespace
