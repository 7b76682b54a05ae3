/*
 * Checks the blob of state behind a projected shadow: a camera looking down renders casters into a
 * texture, and a projector lays that texture over the scene. Casters reach the texture by one of
 * two ways, a command buffer filled with the visible ones or the camera's own culling mask with a
 * replacement shader. The visibility test follows the first way, where SceneRenderer marks what a
 * camera sees and the shadow then collects the marked casters, so the marking has to come first.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/world/ProjectorShadow.h"
#include "game/world/RenderVis.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class ProjectorShadowTest : public testsupport::SceneFixture {
protected:
    // The eye stays at the origin and looks along +z. The rig hangs 20 units up, pitched by 90
    // degrees to look straight down.
    void SetUp() override {
        RunFrames(1);
        eye = engine::GameObject::Create("Eye")->AddComponent<engine::Camera>();
        eye->gameObject()->SetTag(engine::Camera::MainCameraTag);
        rig = engine::GameObject::Create("ProjectorShadow");
        rig->transform()->SetPosition({0, 20, 0});
        rig->transform()->SetEulerAngles({90, 0, 0});
    }
    // The rig is inactive while the component is added and its fields are filled in, so the set-up
    // that runs on activation finds these masks and this mode instead of the defaults.
    ProjectorShadow* MakeShadow(bool commandBuffer) {
        rig->SetActive(false);
        auto* shadow = rig->AddComponent<ProjectorShadow>();
        // Layers 0 and 7 cast, which makes the mask 1 + 128 = 129. Layer 3 receives no shadow, and
        // the projector's Ignores(3) reflects that.
        shadow->mLayerCaster = 1 << 0 | 1 << 7;
        shadow->mLayerIgnoreReceiver = 1 << 3;
        shadow->mUseCommandBuf = commandBuffer;
        rig->SetActive(true);
        return shadow;
    }
    /// A caster in front of the eye (z > 0) or behind it.
    RenderVis* Caster(const char* name, float z) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<engine::MeshRenderer>();
        return go->AddComponent<RenderVis>();
    }

    engine::Camera* eye = nullptr;
    engine::GameObject* rig = nullptr;
};

TEST_F(ProjectorShadowTest, SetsUpASingleChannelTextureSeenFromAboveAndLaidOverTheScene) {
    ProjectorShadow* shadow = MakeShadow(true);
    ASSERT_TRUE(shadow->mShadowRT && shadow->mProjector && shadow->mShadowCam);
    const engine::RenderTexture& rt = *shadow->mShadowRT;
    EXPECT_EQ(rt.name(), "ShadowRT");
    EXPECT_EQ(rt.width(), 2048);
    EXPECT_EQ(rt.height(), 2048);
    EXPECT_EQ(rt.depth(), 0);
    EXPECT_EQ(rt.format(), engine::RenderTextureFormat::R8);
    EXPECT_EQ(rt.antiAliasing(), 1);
    EXPECT_EQ(rt.filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(rt.wrapMode(), engine::TextureWrapMode::Clamp);

    const engine::Projector& projector = *shadow->mProjector;
    EXPECT_TRUE(projector.orthographic);
    EXPECT_FLOAT_EQ(projector.orthographicSize, 23);
    EXPECT_TRUE(projector.Ignores(3));
    EXPECT_FALSE(projector.Ignores(0));
    EXPECT_EQ(projector.material.shadowTex, shadow->mShadowRT);

    const engine::Camera& cam = *shadow->mShadowCam;
    EXPECT_TRUE(cam.orthographic());
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 23);
    EXPECT_FLOAT_EQ(cam.depth(), -100);
    // Compared with the projector and not with fixed numbers: the camera and the projector have to
    // cover the same depth, as they do the same size of 23.
    EXPECT_FLOAT_EQ(cam.nearClipPlane(), projector.nearClipPlane);
    EXPECT_FLOAT_EQ(cam.farClipPlane(), projector.farClipPlane);
    EXPECT_EQ(cam.background().clear, engine::CameraClear::SolidColor);
    EXPECT_EQ(cam.background().color, engine::Vector4(0, 0, 0, 1));
    EXPECT_EQ(cam.targetTexture(), shadow->mShadowRT);
    EXPECT_EQ(cam.cullingMask(), 0) << "the command buffer draws the casters";
    ASSERT_EQ(cam.commandBuffers().size(), 1u);
    EXPECT_EQ(cam.commandBuffers()[0].second, shadow->mCommandBuf);
    ASSERT_TRUE(shadow->mReplaceMat);
    EXPECT_EQ(shadow->mReplaceMat->shader, engine::ShaderId::ShadowCaster);
    EXPECT_EQ(engine::Camera::main(), eye) << "the shadow camera is no main camera";

    // Switches the mode on a rig that is already set up. The mask goes from 0 to the caster layers
    // and the buffer is detached, so casters are drawn by one way at a time.
    shadow->mUseCommandBuf = false;
    shadow->SwitchCommandBuffer();
    EXPECT_EQ(cam.cullingMask(), shadow->mLayerCaster);
    EXPECT_EQ(cam.replacementShader(), engine::ShaderId::ShadowCaster);
    EXPECT_TRUE(cam.commandBuffers().empty());
}

TEST_F(ProjectorShadowTest, DrawsOnlyTheCastersACameraSees) {
    ProjectorShadow* shadow = MakeShadow(true);
    RenderVis* ahead = Caster("Ahead", 10);
    RenderVis* alsoAhead = Caster("AlsoAhead", 12);
    RenderVis* behind = Caster("Behind", -10);
    // A RenderVis with no renderer beside it, which must count as unseen and not fail.
    RenderVis* bare = engine::GameObject::Create("NoRenderer")->AddComponent<RenderVis>();

    RunFrames(2);
    EXPECT_EQ(shadow->mVisibleCount, 0) << "headless runs draw nothing, so nothing is seen";
    EXPECT_FALSE(ahead->IsVisible());

    // Marks visibility by hand for the one eye, since headless frames don't do it.
    // FillCommandBuffer counts from these marks, so it is called after this.
    engine::SceneRenderer::UpdateVisibility({eye});
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_TRUE(alsoAhead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(bare->IsVisible());
    shadow->FillCommandBuffer();
    EXPECT_EQ(shadow->mVisibleCount, 2);
    EXPECT_EQ(shadow->mCommandBuf->size(), 2u);

    // Hiding takes effect at once, with no new visibility pass in between.
    alsoAhead->gameObject()->SetActive(false);
    EXPECT_FALSE(alsoAhead->IsVisible()) << "a hidden caster is seen by nobody";
    // Moves from z = -10 to z = 8, in front of the eye. With AlsoAhead hidden, the two casters
    // counted are now Ahead and Behind.
    behind->transform()->SetPosition({0, 0, 8});
    engine::SceneRenderer::UpdateVisibility({eye});
    shadow->FillCommandBuffer();
    EXPECT_EQ(shadow->mVisibleCount, 2) << "one left the view, one came into it";
    EXPECT_TRUE(behind->IsVisible());
}

}  // namespace
