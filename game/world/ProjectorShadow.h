#pragma once
// The projected shadow of the factory: a camera on this object draws the casters (objects whose
// RenderVis is seen) into a square single-channel texture as seen from above, and the projector
// on the same object lays that texture over the ground and the floors. Headless runs set it up
// but never fill it: they draw nothing.
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>

class ProjectorShadow final : public engine::Component {
    GS_COMPONENT(ProjectorShadow)
public:
    static constexpr const char* CasterShader = "ProjectorShadow/ShadowCaster";
    static constexpr const char* ShadowTextureName = "ShadowRT";

    /// Half the side of the square the shadow covers, in world units.
    float mProjectorSize = 23;
    /// Side of the shadow texture in texels.
    int mRenderTexSize = 2048;
    /// Layers drawn as casters when no command buffer is used.
    int mLayerCaster = 0;
    /// Layers that receive no shadow.
    int mLayerIgnoreReceiver = 0;
    bool mUseCommandBuf = true;
    /// Keeps the shadowed square centred under what the main camera looks at, so the shadow
    /// goes wherever the player goes on a plaza larger than the square.
    bool mFollowMainCamera = true;
    engine::Ref<engine::Projector> mProjector;
    engine::Ref<engine::Camera> mShadowCam;
    std::shared_ptr<engine::RenderTexture> mShadowRT;
    std::shared_ptr<engine::CommandBuffer> mCommandBuf;
    std::optional<engine::Material> mReplaceMat;
    /// Casters drawn in the latest fill.
    int mVisibleCount = 0;

    /// Draws the casters with the command buffer, or the caster layers with the caster shader.
    void SwitchCommandBuffer();
    /// Records a caster draw for every seen RenderVis with a renderer.
    void FillCommandBuffer();

    static const engine::ComponentFields& Fields();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void SetUp();
    /// Moves the square under the main camera's view centre, in whole texels so the shadows'
    /// edges do not crawl as the camera glides.
    void FollowMainCamera();
    bool mSetUp = false;
};
