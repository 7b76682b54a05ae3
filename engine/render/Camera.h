#pragma once
// A camera: draws the objects of its culling mask through its lens into its viewport rectangle
// of the screen, after clearing it as its background says. Cameras draw in order of depth.
// Prefab fields: "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane",
// "farClipPlane", "depth", "clearFlags" ("Gradient", "SolidColor", "DepthOnly", "Nothing"),
// "backgroundColor", "skyZenith", "skyHorizon", "cullingMask", "rect" ([x, y, width, height]).
#include "engine/render/CommandBuffer.h"
#include "engine/render/Lens.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Camera final : public Component {
    GS_COMPONENT(Camera)
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();

    const Lens& lens() const { return mLens; }
    void SetLens(const Lens& lens) { mLens = lens; }
    bool orthographic() const { return mLens.orthographic; }
    void SetOrthographic(bool v) { mLens.orthographic = v; }
    float fieldOfView() const { return mLens.fieldOfView; }
    void SetFieldOfView(float degrees) { mLens.fieldOfView = degrees; }
    float orthographicSize() const { return mLens.orthographicSize; }
    void SetOrthographicSize(float size) { mLens.orthographicSize = size; }
    float nearClipPlane() const { return mLens.nearClipPlane; }
    float farClipPlane() const { return mLens.farClipPlane; }

    float depth() const { return mDepth; }
    void SetDepth(float d) { mDepth = d; }
    const Background& background() const { return mBackground; }
    Background& background() { return mBackground; }
    /// Bit i set: objects on layer i are drawn.
    int cullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    bool Draws(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(mCullingMask) >> layer) & 1u;
    }
    /// Draws into the texture instead of the screen (its whole size; the viewport rectangle
    /// applies to the screen only). Null draws on the screen again.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return mTarget; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }
    const ViewportRect& rect() const { return mRect; }
    void SetRect(const ViewportRect& r) { mRect = r; }

    /// Draws the objects of its culling mask with this shader instead of their own. The tag
    /// ("RenderType") is kept for the record: every built-in material carries it.
    void SetReplacementShader(ShaderId shader, std::string tag) {
        mReplacementShader = shader;
        mReplacementTag = std::move(tag);
    }
    void ResetReplacementShader() { mReplacementShader.reset(); }
    const std::optional<ShaderId>& replacementShader() const { return mReplacementShader; }
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<const CommandBuffer> buffer) {
        mCommandBuffers.emplace_back(event, std::move(buffer));
    }
    void RemoveAllCommandBuffers() { mCommandBuffers.clear(); }
    const std::vector<std::pair<CameraEvent, std::shared_ptr<const CommandBuffer>>>&
    commandBuffers() const {
        return mCommandBuffers;
    }

    /// Size in pixels of the part of the screen (or of the target texture) the camera draws into.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The pose, lens and pixel size this frame.
    CameraView View() const;
    /// Screen pixels (bottom-left origin, z = distance in front) to a world point, and back.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const {
        return View().ScreenToWorldPoint(screen);
    }
    Vector3 WorldToScreenPoint(const Vector3& world) const {
        return Projection().WorldToScreenPoint(world);
    }
    /// The world-to-screen mapping of the view this frame, worked out again only when the
    /// pose, lens or pixel size differ from the last call's (every label in the world asks).
    const ScreenProjection& Projection() const;
    /// Grows, over all cameras, whenever a camera's Projection() is worked out anew: what was
    /// placed against a projection of the same number still stands.
    uint64_t projectionVersion() const {
        Projection();
        return mProjectionVersion;
    }

    static const engine::ComponentFields& Fields();
    void ReadRect(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void OnEnable() override { sEnabled.push_back(this); }
    void OnDisable() override;

private:
    Lens mLens;
    float mDepth = 0;
    Background mBackground;
    int mCullingMask = -1;
    ViewportRect mRect;
    std::shared_ptr<RenderTexture> mTarget;
    std::optional<ShaderId> mReplacementShader;
    std::string mReplacementTag;
    std::vector<std::pair<CameraEvent, std::shared_ptr<const CommandBuffer>>> mCommandBuffers;
    static inline std::vector<Camera*> sEnabled;
    mutable std::optional<CameraView> mProjectedView;
    mutable std::optional<ScreenProjection> mProjection;
    mutable uint64_t mProjectionVersion = 0;
    static inline uint64_t sProjectionVersions = 0;
};

/// Reads a lens from prefab fields (shared by cameras and virtual cameras).
void ReadLens(const nlohmann::json& fields, Lens& lens, const PrefabContext& context);

}  // namespace engine
