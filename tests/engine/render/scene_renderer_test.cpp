/*
 * Checks what scene components turn into when a camera's view is built, mostly without drawing:
 * BuildView gathers the renderers the camera may see, the light and the projected shadow into a
 * RenderView, and the tests read that. UpdateVisibility is tested apart from it, as it keeps a
 * state on the renderers and raises an event when that changes. Two tests build their scene from
 * prefabs instead of code, which needs the engine components registered first. The only frame
 * drawn goes to a NullRenderer.
 */
#include "engine/platform/EngineComponents.h"
#include "engine/render/SceneRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace engine;

class SceneRendererTest : public testsupport::SceneFixture {};

// Returns the component, not the object, so a test can set mesh or colour in the same statement
// and still reach the object through gameObject().
MeshRenderer* Renderer(const char* name, int layer, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    return go->AddComponent<MeshRenderer>();
}

// The mask is 1 + 32 = 33, so layers 0 and 5 pass and layer 3 (bit 8) does not. The disabled and
// the inactive renderer both sit on layer 0, so nothing but their own state can keep them out. The
// two that remain come in creation order: A, then the sphere.
TEST_F(SceneRendererTest, ACameraSeesTheEnabledRenderersOfItsLayersUnderTheSceneLight) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetCullingMask(1 << 0 | 1 << 5);
    MeshRenderer* a = Renderer("A", 0, {1, 2, 3});
    a->SetColor({1, 0, 0, 1});
    Renderer("Other layer", 3, {0, 0, 0});
    Renderer("Layer 5", 5, {0, 0, 0})->SetMesh(PrimitiveMesh::Sphere);
    Renderer("Disabled", 0, {0, 0, 0})->SetEnabled(false);
    Renderer("Inactive", 0, {0, 0, 0})->gameObject()->SetActive(false);

    RenderView view = SceneRenderer::BuildView(*camera);
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[0].material.color, Vector4(1, 0, 0, 1));
    // Column 3 of the model matrix holds the translation.
    EXPECT_EQ(Vector3(view.items[0].model[3]), Vector3(1, 2, 3));
    EXPECT_EQ(view.items[1].mesh, MeshIdOf(PrimitiveMesh::Sphere));
    EXPECT_FLOAT_EQ(view.light.intensity, 0) << "no light: ambient only";

    GameObject* sun = GameObject::Create("Sun");
    // A pitch of 90 degrees turns the forward axis from +z to -y, hence the direction of -1 in y
    // below.
    sun->transform()->SetEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetIntensity(0.8f);
    light->SetAmbient({0.1f, 0.2f, 0.3f, 1});
    // A view is a snapshot: the one built before the light existed still has intensity 0, so it
    // has to be built again.
    view = SceneRenderer::BuildView(*camera);
    EXPECT_FLOAT_EQ(view.light.intensity, 0.8f);
    EXPECT_NEAR(view.light.direction.y, -1, 1e-5f) << "the light shines along its forward axis";
    EXPECT_EQ(view.light.ambient, Vector3(0.1f, 0.2f, 0.3f));
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderAndMainIsTheTaggedOne) {
    // Created first but given the greater depth, so creation order and draw order differ and the
    // list below can only match if it is sorted by depth.
    Camera* late = GameObject::Create("Labels")->AddComponent<Camera>();
    late->SetDepth(5);
    Camera* early = GameObject::Create("Main")->AddComponent<Camera>();
    early->SetDepth(-1);
    // An object named Main is not enough: the tag alone decides, and without a tagged camera the
    // answer is null.
    EXPECT_EQ(Camera::main(), nullptr);
    early->gameObject()->SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::main(), early);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{early, late}));
    NullRenderer null;
    SceneRenderer::DrawFrame(null, 10, 10);  // headless: nothing to do, nothing breaks
}

TEST_F(SceneRendererTest, PrefabFieldsReachTheComponentsAndMistakesAreReported) {
    auto prefab = Prefab::Parse(R"({"name": "Rig", "children": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera",
            "orthographic": true, "orthographicSize": 6.5, "clearFlags": "SolidColor",
            "backgroundColor": "#336699", "cullingMask": 3, "rect": [0, 0.5, 1, 0.5]}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "cylinder",
            "color": "#ff000080", "unlit": true}]},
        {"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": "teapot"},
            {"type": "Camera", "clearFlags": "Skybox"}]},
        {"name": "Rig", "components": [{"type": "VirtualCamera", "follow": "Crate",
            "priority": 3, "cameraDistance": 8, "damping": [0, 0.5, 1],
            "lens": {"orthographic": true, "orthographicSize": 4}}]}]})",
                                "test");
    ASSERT_TRUE(prefab);
    // Has to come before Instantiate, which looks up the component types by the names in the JSON.
    RegisterEngineComponents();
    // Opened before the tree is built, so that the errors raised while the fields are read are
    // captured.
    LogCapture log;
    GameObject* root = Instantiate(*prefab);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.5f);
    EXPECT_EQ(cam->background().clear, CameraClear::SolidColor);
    // The blue part of #336699 is 0x99 = 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(cam->background().color.b, 0.6f, 1e-6f);
    // The mask 3 is binary 11: layers 0 and 1 are drawn, layer 2 is not.
    EXPECT_TRUE(cam->Draws(1));
    EXPECT_FALSE(cam->Draws(2));
    EXPECT_FLOAT_EQ(cam->rect().y, 0.5f);
    auto* crate = root->transform()->Find("Crate")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(crate->mesh(), MeshIdOf(PrimitiveMesh::Cylinder));
    EXPECT_NEAR(crate->color().a, 128 / 255.f, 1e-6f);
    EXPECT_TRUE(crate->material().unlit);
    auto* rig = root->transform()->Find("Rig")->gameObject()->GetComponent<VirtualCamera>();
    // The prefab names its target by text; it ends up as the transform of the sibling object
    // Crate.
    EXPECT_EQ(rig->Follow(), crate->transform());
    EXPECT_EQ(rig->priority(), 3);
    EXPECT_FLOAT_EQ(rig->body().cameraDistance, 8);
    EXPECT_EQ(rig->body().damping, Vector3(0, 0.5f, 1));
    EXPECT_TRUE(rig->lens().orthographic);
    // One error for each component of the node Bad: the mesh teapot and the clear flags Skybox.
    // Neither stops the nodes around it from being built.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("unknown mesh teapot"));
    EXPECT_TRUE(log.Contains("Skybox"));
}

TEST_F(SceneRendererTest, TheTestFactoryLoadsCleanlyWithItsRigAndLight) {
    RegisterEngineComponents();
    Resources::SetRoot(GS_SOURCE_ASSETS);
    auto prefab = Resources::LoadPrefab("Prefab/Scene/TestFactory");
    ASSERT_TRUE(prefab);
    // Starts after loading, so it counts the errors of building the tree only.
    LogCapture log;
    Instantiate(*prefab);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    ASSERT_TRUE(Camera::main());
    ASSERT_TRUE(Light::Main());
    ASSERT_TRUE(VirtualCamera::Live());
    EXPECT_EQ(VirtualCamera::Live()->Follow()->gameObject()->name(), "Robot");
    EXPECT_GT(SceneRenderer::BuildView(*Camera::main()).items.size(), 20u);
}

// A camera at the origin looking along +z with a 90 degree view.
Camera* ForwardCamera() {
    Camera* camera = GameObject::Create("Eye")->AddComponent<Camera>();
    Lens lens;
    // At 90 degrees the view reaches as far up and down as it is deep, since tan 45 = 1: at z = 10
    // its edge is at y = 10. The positions in the visibility test rely on this and on the far
    // plane at 50.
    lens.fieldOfView = 90;
    lens.nearClipPlane = 0.1f;
    lens.farClipPlane = 50;
    camera->SetLens(lens);
    return camera;
}

TEST_F(SceneRendererTest, RenderersInsideACameraViewBecomeVisibleAndSayWhenThatChanges) {
    Camera* camera = ForwardCamera();
    // The first and the last case share a position, so only the layer tells them apart. The fourth
    // has its centre at y = 10.4, which is 0.4 outside the edge at 10: it counts as visible only
    // because the bounds are tested and not the centre.
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"far off to the side", {40, 0, 10}, 0, false},
        {"its bounds reach into the view", {0, 10.4f, 10}, 0, true},
        {"beyond the far plane", {0, 0, 60}, 0, false},
        {"on a layer the camera skips", {0, 0, 10}, 4, false},
    };
    camera->SetCullingMask(~(1 << 4));
    std::vector<MeshRenderer*> renderers;
    std::vector<int> changes(std::size(cases), 0);
    std::vector<Subscription> subscriptions;
    for (size_t i = 0; i < std::size(cases); ++i) {
        MeshRenderer* r = Renderer(cases[i].what, cases[i].layer, cases[i].position);
        // The index is captured by value because the handler runs after this loop has ended; the
        // counters are shared by reference so the test can read them.
        subscriptions.push_back(
            r->onVisibilityChanged().Add([&changes, i](bool) { ++changes[i]; }));
        renderers.push_back(r);
    }
    SceneRenderer::UpdateVisibility({camera});
    // Nothing has moved since the first pass, so this one must not raise the event again: counts
    // stay at 1 for the visible and 0 for the others.
    SceneRenderer::UpdateVisibility({camera});
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].what;
        EXPECT_EQ(changes[i], cases[i].visible ? 1 : 0) << cases[i].what << ": raised once";
    }

    renderers[0]->transform()->SetPosition({0, 0, -10});
    SceneRenderer::UpdateVisibility({camera});
    EXPECT_FALSE(renderers[0]->isVisible()) << "moved out of view";
    // One change for coming into view and one for leaving it.
    EXPECT_EQ(changes[0], 2);
    // No visibility pass follows before the checks: deactivating the object must itself hide the
    // renderer and raise the event.
    renderers[3]->gameObject()->SetActive(false);
    EXPECT_FALSE(renderers[3]->isVisible()) << "a deactivated renderer is seen by nobody";
    EXPECT_EQ(changes[3], 2);
    SceneRenderer::UpdateVisibility({});
    EXPECT_FALSE(std::any_of(renderers.begin(), renderers.end(), [](MeshRenderer* r) {
        return r->isVisible();
    })) << "no camera sees anything";
}

TEST_F(SceneRendererTest, TheProjectedShadowFallsOnTheScreenCamerasReceiversOnly) {
    Camera* camera = ForwardCamera();
    Renderer("Ground", 0, {0, 0, 10});
    Renderer("Label", 3, {0, 0, 10});
    GameObject* rig = GameObject::Create("Shadow");
    Projector* projector = rig->AddComponent<Projector>();
    // Bit 3 is the label's layer. The label is still drawn, but its item is marked as not
    // receiving the shadow.
    projector->ignoreLayers = 1 << 3;

    EXPECT_EQ(SceneRenderer::BuildView(*camera).shadow.texture, nullptr)
        << "a projector without a texture lays nothing";
    auto texture = std::make_shared<RenderTexture>(64, 64, 0, RenderTextureFormat::R8);
    projector->material.SetTexture("_ShadowTex", texture);
    RenderView view = SceneRenderer::BuildView(*camera);
    EXPECT_EQ(view.shadow.texture, texture.get());
    EXPECT_EQ(view.shadow.textureSize, 64);
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_TRUE(view.items[0].receivesShadow);
    EXPECT_FALSE(view.items[1].receivesShadow) << "an ignored layer";

    // A camera drawing into a texture gets no shadow; its command buffer draws where the
    // renderer stands when the view is built.
    Camera* caster = rig->AddComponent<Camera>();
    // The texture the projector lays on the scene is the one this camera draws into.
    caster->SetTargetTexture(texture);
    // With no layer in the mask the camera finds nothing by itself, so the single item expected
    // below can only come from the command buffer.
    caster->SetCullingMask(0);
    auto buffer = std::make_shared<CommandBuffer>();
    MeshRenderer* robot = Renderer("Robot", 0, {1, 0, 5});
    Material casterMaterial;
    casterMaterial.shader = ShaderId::ShadowCaster;
    buffer->DrawRenderer(robot, casterMaterial);
    caster->AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, buffer);
    // Moved after the draw was recorded at x = 1; the view must show x = 2, so the buffer may not
    // store the matrix early.
    robot->transform()->SetPosition({2, 0, 5});
    RenderView shadowView = SceneRenderer::BuildView(*caster);
    EXPECT_EQ(shadowView.shadow.texture, nullptr);
    EXPECT_EQ(shadowView.target, texture.get());
    ASSERT_EQ(shadowView.items.size(), 1u);
    EXPECT_EQ(shadowView.items[0].material.shader, ShaderId::ShadowCaster);
    EXPECT_EQ(Vector3(shadowView.items[0].model[3]), Vector3(2, 0, 5));
    robot->gameObject()->SetActive(false);
    EXPECT_TRUE(SceneRenderer::BuildView(*caster).items.empty()) << "a hidden caster is skipped";
}

}  // namespace
