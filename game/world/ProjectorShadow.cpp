/*
 * Builds a shadow texture, a camera that fills it and a projector that casts it, once, on the
 * first enable. Camera and projector sit on one object and share size and clip planes, so the area
 * drawn is the area covered. Each late update may move that object under the main camera's view,
 * then records the visible casters into the command buffer. SwitchCommandBuffer chooses between
 * that buffer and drawing whole layers with a replacement shader.
 */
#include "game/world/ProjectorShadow.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/core/Util.h"
#include "game/world/RenderVis.h"

#include <cmath>

void ProjectorShadow::OnEnable() {
    // Enabling again must not repeat the setup, which would add a second camera to the object.
    if (!mSetUp) SetUp();
}

void ProjectorShadow::SetUp() {
    mSetUp = true;
    mShadowRT = std::make_shared<engine::RenderTexture>(mRenderTexSize, mRenderTexSize, 0,
                                                        engine::RenderTextureFormat::R8);
    mShadowRT->SetName(ShadowTextureName);
    mShadowRT->SetAntiAliasing(1);
    mShadowRT->SetFilterMode(engine::FilterMode::Bilinear);
    mShadowRT->SetWrapMode(engine::TextureWrapMode::Clamp);

    mProjector = Util::AddMissingComponent<engine::Projector>(gameObject());
    mProjector->orthographic = true;
    mProjector->orthographicSize = mProjectorSize;
    mProjector->ignoreLayers = mLayerIgnoreReceiver;
    mProjector->material.SetTexture("_ShadowTex", mShadowRT);

    mShadowCam = gameObject()->AddComponent<engine::Camera>();
    mShadowCam->background().clear = engine::CameraClear::SolidColor;
    mShadowCam->background().color = {0, 0, 0, 1};
    engine::Lens lens;
    lens.orthographic = true;
    lens.orthographicSize = mProjectorSize;
    // The clip planes are copied from the projector, so it has to be fetched before the lens is
    // filled in.
    lens.nearClipPlane = mProjector->nearClipPlane;
    lens.farClipPlane = mProjector->farClipPlane;
    mShadowCam->SetLens(lens);
    mShadowCam->SetDepth(-100);
    mShadowCam->SetTargetTexture(mShadowRT);
    // Runs last because it returns at once while mShadowCam is unset.
    SwitchCommandBuffer();
}

void ProjectorShadow::SwitchCommandBuffer() {
    if (!mShadowCam) return;
    const auto shader = engine::FindShader(CasterShader);
    if (!shader) {
        engine::LogError("ProjectorShadow: no shader {}", CasterShader);
        return;
    }
    if (!mUseCommandBuf) {
        mShadowCam->RemoveAllCommandBuffers();
        mShadowCam->SetCullingMask(mLayerCaster);
        mShadowCam->SetReplacementShader(*shader, "RenderType");
        return;
    }
    mShadowCam->ResetReplacementShader();
    // An empty culling mask keeps the camera from drawing layers itself; casters then come only
    // from the command buffer.
    mShadowCam->SetCullingMask(0);
    mShadowCam->RemoveAllCommandBuffers();
    if (mCommandBuf) mCommandBuf->Release();
    mCommandBuf = std::make_shared<engine::CommandBuffer>();
    mCommandBuf->name = "ShadowCaster";
    mShadowCam->AddCommandBuffer(engine::CameraEvent::BeforeImageEffectsOpaque, mCommandBuf);
    if (!mReplaceMat) {
        mReplaceMat = engine::Material{};
        mReplaceMat->shader = *shader;
    }
}

void ProjectorShadow::FillCommandBuffer() {
    if (!mCommandBuf || !mReplaceMat) return;
    // Without the clear, each frame's draws would pile up on those of the frames before.
    mCommandBuf->Clear();
    int drawn = 0;
    for (RenderVis* vis : RenderVis::All()) {
        engine::MeshRenderer* renderer = vis->renderer();
        if (!vis->IsVisible() || !renderer) continue;
        mCommandBuf->DrawRenderer(renderer, *mReplaceMat);
        ++drawn;
    }
    mVisibleCount = drawn;
}

void ProjectorShadow::FollowMainCamera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector3 eye = main->transform()->position();
    const engine::Vector3 forward = main->transform()->forward();
    if (forward.y > -0.05f) return;  // looking at the horizon: no ground point to centre on
    // Distance along the view ray to the plane y = 0. With the eye at height 20 and forward.y =
    // -0.5, t is 40, and 20 - 0.5 * 40 = 0.
    const float t = -eye.y / forward.y;
    const engine::Vector3 ground = eye + forward * t;
    // The projector stays at its height and keeps its tilt: it is moved so that its axis meets
    // the ground at the view's centre.
    engine::Transform* self = transform();
    const engine::Vector3 axis = self->forward();
    // Keeps the division by axis.y below away from zero and rejects an upward axis.
    if (axis.y > -0.05f) return;
    const float height = self->position().y;
    // Steps back from the ground point along the axis until the height is regained: height 30 and
    // axis.y = -0.6 give 50 units.
    engine::Vector3 target = ground - axis * (height / -axis.y);
    // World size of one texel: 46 / 2048, about 0.0225 units, with the default fields. The max
    // avoids dividing by zero.
    const float texel = 2 * mProjectorSize / static_cast<float>(std::max(mRenderTexSize, 1));
    target.x = std::round(target.x / texel) * texel;
    target.z = std::round(target.z / texel) * texel;
    // Restores the exact height, so rounding errors cannot build up over the frames.
    target.y = height;
    self->SetPosition(target);
}

void ProjectorShadow::LateUpdate() {
    // Nothing is drawn without a GPU, so headless runs skip the per-frame work.
    if (engine::Graphics::IsNull()) return;
    if (mFollowMainCamera) FollowMainCamera();
    if (mUseCommandBuf) FillCommandBuffer();
}

const engine::ComponentFields& ProjectorShadow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(ProjectorShadow, mProjectorSize, mRenderTexSize, mLayerCaster,
                  mLayerIgnoreReceiver, mUseCommandBuf, mFollowMainCamera)};
    return table;
}
