#pragma once
// Frames the scene: follows a target through the main virtual camera, keeps the lens framing
// the reference screen on any aspect ratio (with a zoom factor the touch speed drives), and, by
// control mode, lets the player drag the follow target (with inertia on the axis modes) or turn
// the view. Screen positions are pixels with the origin at the top-left and y down, as the
// pointer reports them.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "framework/core/SingletonV2.h"
#include "game/world/CameraFraming.h"
#include "game/world/CameraRig.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vornex::Mgrs {

enum class CtrlMode : int {
    None = 0,           // lens refresh only
    Free = 1,           // drag pans the follow target over the ground
    X = 2,              // drag moves the follow target along its local x, with inertia
    Y = 3,              // the same along local y
    Z = 4,              // the same along local z
    FreeRotation = 5,   // drag turns the virtual camera about its local x and y
    FreeRotationY = 6,  // drag turns the virtual camera about the vertical only
};

class CameraMgr : public Vornex::Core::SingletonV2<CameraMgr> {
    GS_COMPONENT(CameraMgr)
public:
    // ---- Scene values ----
    bool mIsCameraCanMove = false;
    /// Three pairs (depth threshold, height) for the follow target's height bounds in Free mode.
    const std::array<float, 6> mCameraCfgY{5, 8, -1.5f, 5, -5, 2};
    CtrlMode mCtrlMode = CtrlMode::None;
    engine::Vector3 CameraHighest{0, 0, 0};
    engine::Vector3 CameraInitPos{0, 0, 0};
    engine::Vector3 CameraLowest{0, 0, 0};
    /// The farthest the framing backs the camera away, as a multiple of its designed distance.
    float mFramingMaxScale = 3.5f;

    /// Fills the focus, goals and free area of a framing request (the camera manager sets the
    /// rotation, lens, screen and distances); false when there is nothing to frame.
    using FramingProvider = std::function<bool(CameraFraming::Request&)>;
    /// With a provider the main virtual camera no longer sits on its follow target: it stands
    /// where the provider's goals are in view, as near the target as they allow.
    void SetFramingProvider(FramingProvider provider) { mFramingProvider = std::move(provider); }
    /// How many of the provider's goals the last framing kept in view.
    size_t FramingGoalsKept() const { return mFramingGoalsKept; }

    /// Binds the rig: the main and the animation virtual cameras, the scene's main camera (taken
    /// as m_camera by Init; without one Init takes the engine's main camera) and the camera that
    /// draws labels in the scene. Any may be null.
    void BindCameras(std::unique_ptr<VirtualCameraRig> virtualCamera,
                     std::unique_ptr<VirtualCameraRig> animCamera,
                     std::unique_ptr<SceneCamera> mainCamera,
                     std::unique_ptr<SceneCamera> sceneUICamera);

    // ---- Driven by the launcher ----
    void Init();
    void LogicUpdate();

    // ---- Operations ----
    /// The main virtual camera follows target; null means the default target.
    void SetCameraFollow(engine::Transform* target);
    engine::Transform* CameraFollow() const;
    engine::Vector3 CameraForward() const;
    bool CameraEnabled() const;
    /// Turns the object to face the screen (forward along the camera's, up along its up).
    void LookCamera(engine::GameObject* go) const;
    /// The world point at screen pixel (x, y) at depth mCameraBaseDis in front of m_camera.
    engine::Vector3 ScreenToWorldPoint(float x, float y) const;
    void ResetDamping(const engine::Vector3& damping);
    void SetCameraDis(float distance);
    void ScaleCameraDis(float multiple);
    void SetCameraRot(const engine::Vector3& localEuler);
    void ShowCamera(bool show);
    /// An external drag step for the axis modes (x in mode X, y otherwise, y up).
    void MoveCameraFollow(const engine::Vector2& step);
    /// Lets an external drag coast to a stop.
    void MoveCameraFollowAsEnd() { _AutoMove = true; }
    void CameraToHighest();
    void ResetPos();
    /// The player may drag the camera now.
    bool CanCtrl() const;

    /// Zoom factor of the orthographic size; setting it refreshes the lens at once.
    float mCameraOrthScale() const { return _mCameraOrthScale; }
    void SetmCameraOrthScale(float scale);
    /// Adapts the lens to the screen's ratio when it changed since the last refresh, or always
    /// when forced.
    void RefreshRatio(bool force);

    bool IsClosest() const { return mIsClosest; }
    /// Raised with the new value when IsClosest changes.
    engine::Event<bool> ClosestEvent;
    /// In the axis modes: the follow target is more than 6 below CameraHighest on the axis.
    bool ClosestLast() const;
    void UpdateCloset(bool force);

    // ---- State, readable for tests and tools ----
    float mCameraBaseDis = 0;
    float mBaseOrth = 0;
    engine::Vector3 mCameraBaseEuler{0, 0, 0};
    float mLastRatio = 0;
    bool AutoMove() const { return _AutoMove; }
    float LastTouchSpeed() const { return _lastTouchSpeed; }
    VirtualCameraRig* VirtualCamera() const { return mVirtualCamera.get(); }
    VirtualCameraRig* AnimCamera() const { return mAnimCamera.get(); }
    SceneCamera* MainCamera() const { return m_camera; }
    /// The distance the rig was given last: the framed (or designed) one times the zoom.
    float AppliedCameraDistance() const { return mAppliedDistance; }

private:
    /// Press and hold of the pointer: the movement since the last frame of the drag (y up).
    bool DragStep(engine::Vector3& delta);
    void UpdateFree();
    void UpdateRotation(bool pitchToo);
    void UpdateRotationY();
    void UpdateAxis();
    void ChangeCamera();
    void UpdateCameraHL();
    void ClampFollow();
    int AxisIndex() const;
    /// The pointer in the camera's screen convention (y up from the bottom edge).
    engine::Vector3 PointerUp() const;
    /// Windows open besides the permanent ones.
    int OtherOpenWindowCount() const;
    /// Places the rig for this frame: framing when a provider frames something, the designed
    /// distance otherwise, both times the zoom on a perspective lens.
    void UpdateFraming();
    engine::Transform* FrameAnchor();

    std::unique_ptr<SceneCamera> mSceneUICamera;
    std::unique_ptr<VirtualCameraRig> mVirtualCamera;
    std::unique_ptr<VirtualCameraRig> mAnimCamera;
    std::unique_ptr<SceneCamera> mMainCameraSource;
    SceneCamera* m_camera = nullptr;
    float _mCameraOrthScale = 1;
    engine::Ref<engine::Transform> mCameraBaseFollow;
    engine::Ref<engine::Transform> mFollowTarget;
    engine::Ref<engine::GameObject> mFrameAnchor;
    FramingProvider mFramingProvider;
    size_t mFramingGoalsKept = 0;
    float mCameraDis = 0;
    float mAppliedDistance = 0;
    bool mIsClosest = false;
    bool _AutoMove = false;
    float _lastTouchSpeed = 0;
    float _cameraAcceleration = 200;
    bool _speedDir = false;
    engine::Vector3 _mouseLastPos{0, 0, 0};
    engine::SubscriptionBag mEconomyListeners;
};

}  // namespace Vornex::Mgrs
