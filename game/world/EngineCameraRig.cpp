/*
 * Forwards the camera manager's calls to the engine's virtual and scene cameras through two thin
 * adapters that keep no camera state of their own. The two Bind functions at the end are the way
 * in: they wrap a component and pass ownership of the wrapper to the caller, while the component
 * itself is not owned here. Each adapter method tests its reference before using it, so a wrapper
 * may outlive its camera.
 */
#include "game/world/EngineCameraRig.h"

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Object.h"

namespace Vornex::Mgrs {

namespace {

class EngineVirtualCamera final : public VirtualCameraRig {
public:
    explicit EngineVirtualCamera(engine::VirtualCamera* camera) : mCamera(camera) {}
    engine::Transform* transform() const override {
        return mCamera ? mCamera->transform() : nullptr;
    }
    engine::Transform* follow() const override { return mCamera ? mCamera->Follow() : nullptr; }
    void SetFollow(engine::Transform* target) override {
        if (mCamera) mCamera->SetFollow(target);
    }
    // Distance and damping are read from the camera's body settings but written through its
    // setters; with the camera gone both read as zero.
    float cameraDistance() const override { return mCamera ? mCamera->body().cameraDistance : 0.f; }
    void SetCameraDistance(float distance) override {
        if (mCamera) mCamera->SetCameraDistance(distance);
    }
    engine::Vector3 damping() const override {
        return mCamera ? mCamera->body().damping : engine::Vector3(0);
    }
    void SetDamping(const engine::Vector3& damping) override {
        if (mCamera) mCamera->SetDamping(damping);
    }
    CameraLens lens() const override { return mCamera ? mCamera->lens() : CameraLens{}; }
    void SetLens(const CameraLens& lens) override {
        if (mCamera) mCamera->SetLens(lens);
    }

private:
    // With a raw pointer the tests above would still pass after the component was destroyed.
    engine::Ref<engine::VirtualCamera> mCamera;
};

class EngineSceneCamera final : public SceneCamera {
public:
    explicit EngineSceneCamera(engine::Camera* camera) : mCamera(camera) {}
    engine::Transform* transform() const override {
        return mCamera ? mCamera->transform() : nullptr;
    }
    bool enabled() const override { return mCamera && mCamera->enabled(); }
    void SetEnabled(bool enabled) override {
        if (mCamera) mCamera->SetEnabled(enabled);
    }
    CameraLens lens() const override { return mCamera ? mCamera->lens() : CameraLens{}; }
    void SetLens(const CameraLens& lens) override {
        if (mCamera) mCamera->SetLens(lens);
    }

private:
    engine::Ref<engine::Camera> mCamera;
};

}  // namespace

// A null camera gives a null rig, so "never bound" is a null pointer, while "destroyed later" is a
// live wrapper whose transform() and follow() return null.
std::unique_ptr<VirtualCameraRig> BindVirtualCamera(engine::VirtualCamera* camera) {
    if (!camera) return nullptr;
    return std::make_unique<EngineVirtualCamera>(camera);
}

std::unique_ptr<SceneCamera> BindSceneCamera(engine::Camera* camera) {
    if (!camera) return nullptr;
    return std::make_unique<EngineSceneCamera>(camera);
}

}  // namespace Vornex::Mgrs
