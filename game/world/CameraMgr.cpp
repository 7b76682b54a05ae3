/*
 * Steers the main camera rig once per frame. Init reads the rig's designed distance, lens size and
 * follow target as the baseline, so the rig must be bound before it runs. Each LogicUpdate then
 * lets a drag move the follow target or turn the rig, fits the lens to the screen ratio, and
 * places the rig last, so the framing sees that frame's target and lens. The rig follows either
 * the real target or a helper anchor placed by the framing; mFollowTarget remembers the real one,
 * and drags go to it. Pointer movement is divided by the screen height, so a drag does not depend
 * on resolution.
 */
#include "game/world/CameraMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/world/PermanentWindows.h"
#include "game/world/CameraMath.h"
#include "game/world/EngineCameraRig.h"

#include <cmath>

namespace Vornex::Mgrs {

using engine::Input;
using engine::Vector3;

namespace {
// A drag across the whole screen height moves or turns the view by this much.
constexpr float kDragMove = 20.f;
constexpr float kDragTurn = 200.f;
// Movement per update below which a coasting drag counts as stopped.
constexpr float kCoastStop = 0.0001f;
constexpr float kClosestDistance = 6.f;

float ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

// The projection of `from` on a camera that keeps its own clip planes.
template <class Camera>
void CopyProjection(const CameraLens& from, Camera& to) {
    // Starts from the receiving camera's own lens and overwrites only the projection fields, which
    // is what preserves its clip planes.
    CameraLens lens = to.lens();
    lens.orthographic = from.orthographic;
    lens.orthographicSize = from.orthographicSize;
    lens.fieldOfView = from.fieldOfView;
    to.SetLens(lens);
}
}  // namespace

void CameraMgr::BindCameras(std::unique_ptr<VirtualCameraRig> virtualCamera,
                            std::unique_ptr<VirtualCameraRig> animCamera,
                            std::unique_ptr<SceneCamera> mainCamera,
                            std::unique_ptr<SceneCamera> sceneUICamera) {
    mVirtualCamera = std::move(virtualCamera);
    mAnimCamera = std::move(animCamera);
    mMainCameraSource = std::move(mainCamera);
    mSceneUICamera = std::move(sceneUICamera);
    // m_camera is a bare pointer into mMainCameraSource, whose old camera has just been released;
    // Init must run again to set it.
    m_camera = nullptr;
}

void CameraMgr::Init() {
    if (!mMainCameraSource) mMainCameraSource = BindSceneCamera(engine::Camera::main());
    m_camera = mMainCameraSource.get();
    if (mVirtualCamera) {
        mCameraBaseDis = mVirtualCamera->cameraDistance();
        mBaseOrth = mVirtualCamera->lens().orthographicSize;
        if (engine::Transform* t = mVirtualCamera->transform()) mCameraBaseEuler = t->eulerAngles();
        mCameraBaseFollow = mVirtualCamera->follow();
        mFollowTarget = mVirtualCamera->follow();
        // Both distances start at what the rig already has, so UpdateFraming leaves it alone until
        // the wanted distance differs.
        mCameraDis = mAppliedDistance = mCameraBaseDis;
    } else {
        engine::LogError("CameraMgr has no virtual camera bound");
    }
    // Needs mBaseOrth from above. mLastRatio starts at 0, which no real screen matches, so the
    // first call fits the lens even without force.
    RefreshRatio(false);
    int w = engine::Screen::width(), h = engine::Screen::height();
    engine::LogInfo("CameraMgr init ratio {0} {1}/{2}",
                    engine::NumberFormat::Float(static_cast<float>(h) / static_cast<float>(w)), h,
                    w);
    // Forced, so listeners get a starting value even when it equals the default.
    UpdateCloset(true);
}

void CameraMgr::LogicUpdate() {
    int mode = static_cast<int>(mCtrlMode);
    switch (mCtrlMode) {
        case CtrlMode::None:
            break;
        case CtrlMode::Free:
            UpdateFree();
            break;
        case CtrlMode::FreeRotation:
            UpdateRotation(true);
            break;
        case CtrlMode::FreeRotationY:
            UpdateRotationY();
            break;
        default:
            // Only the axis modes should get here: FreeRotation and FreeRotationY also have values
            // above X, but their own cases catch them first.
            if (mode >= static_cast<int>(CtrlMode::X)) UpdateAxis();
            break;
    }
    RefreshRatio(false);
    UpdateFraming();
}

// ---- Framing ----

engine::Transform* CameraMgr::FrameAnchor() {
    // Created on the first framed frame, so a scene that never frames gets no extra object.
    if (!mFrameAnchor) mFrameAnchor = engine::GameObject::Create("CameraFrameAnchor");
    return mFrameAnchor->transform();
}

// Asks the provider for goals and moves the rig to hold them. Without a provider, target or pose,
// with an orthographic lens, or when the provider declines, the rig returns to the plain target at
// the designed distance times the zoom.
void CameraMgr::UpdateFraming() {
    if (!mVirtualCamera) return;
    CameraLens lens = mVirtualCamera->lens();
    // The orthographic lens zooms through its size; the perspective one by backing away, the
    // same share of the view as the orthographic size grows.
    float zoom = lens.orthographic ? 1.f : _mCameraOrthScale;
    engine::Transform* target = mFollowTarget.Get();
    engine::Transform* pose = mVirtualCamera->transform();
    CameraFraming::Request request;
    bool framing = mFramingProvider && target && pose && !lens.orthographic;
    if (framing) {
        request.rotation = pose->rotation();
        request.lens = lens;
        request.screenWidth = engine::Screen::width();
        request.screenHeight = engine::Screen::height();
        // The focus is the real target, not what the rig follows: that may be the anchor, and last
        // frame's result would then feed into this one.
        request.focus = target->position();
        request.baseDistance = mCameraDis;
        // The floor of 1 keeps the limit from falling below the base distance: with a distance of
        // 10, a scale of 3.5 allows 35 and a scale of 0.5 still allows 10.
        request.maxDistance = mCameraDis * std::max(1.f, mFramingMaxScale);
        framing = mFramingProvider(request);
    }
    if (!framing) {
        // Hands the rig back only if it is on the anchor, so a follow target set on the rig by
        // other means is left in place.
        if (mFrameAnchor && mVirtualCamera->follow() == mFrameAnchor->transform())
            mVirtualCamera->SetFollow(target);
        mFramingGoalsKept = 0;
        float want = mCameraDis * zoom;
        if (want != mAppliedDistance) {
            mVirtualCamera->SetCameraDistance(want);
            mAppliedDistance = want;
        }
        return;
    }
    CameraFraming::Result framed = CameraFraming::Frame(request);
    mFramingGoalsKept = framed.goalsKept;
    engine::Transform* anchor = FrameAnchor();
    // The anchor lies on the view axis, framed.distance ahead of the framed position. The zoom is
    // left out here and only lengthens the rig's distance: framed at 12 with zoom 1.5, the rig
    // gets 18 around the same anchor.
    anchor->SetPosition(framed.position + pose->forward() * framed.distance);
    if (mVirtualCamera->follow() != anchor) mVirtualCamera->SetFollow(anchor);
    mAppliedDistance = framed.distance * zoom;
    mVirtualCamera->SetCameraDistance(mAppliedDistance);
}

// ---- Lens ----

void CameraMgr::SetmCameraOrthScale(float scale) {
    _mCameraOrthScale = scale;
    // Forced because the screen ratio has not changed. A perspective lens does not use the scale
    // here; UpdateFraming applies it to the distance.
    RefreshRatio(true);
}

void CameraMgr::RefreshRatio(bool force) {
    int w = engine::Screen::width(), h = engine::Screen::height();
    // A screen without size would divide by zero; returning before mLastRatio is written lets the
    // next valid size be handled normally.
    if (w <= 0 || h <= 0) return;
    float r = static_cast<float>(h) / static_cast<float>(w);
    if (r == mLastRatio && !force) return;
    mLastRatio = r;
    if (!mVirtualCamera) return;

    CameraLens lens = mVirtualCamera->lens();
    auto applyToBoth = [this](const CameraLens& l) {
        mVirtualCamera->SetLens(l);
        if (mAnimCamera) CopyProjection(l, *mAnimCamera);
    };
    if (lens.orthographic) {
        float size = CameraMath::OrthographicSize(r, mBaseOrth, _mCameraOrthScale);
        if (size != lens.orthographicSize) {
            lens.orthographicSize = size;
            applyToBoth(lens);
        }
    } else {
        float fov = CameraMath::FieldOfView(r);
        if (fov != lens.fieldOfView) {
            lens.fieldOfView = fov;
            applyToBoth(lens);
            engine::LogInfo("CameraMgr init ratio {0} {1}/{2} newVal {3}",
                            engine::NumberFormat::Float(r), h, w, engine::NumberFormat::Float(fov));
        }
    }
    // Outside the branches on purpose: the new ratio may leave the main lens as it was, and the
    // label camera must still match it.
    if (mSceneUICamera) CopyProjection(lens, *mSceneUICamera);
}

// ---- Follow target and pose ----

void CameraMgr::SetCameraFollow(engine::Transform* target) {
    if (!mVirtualCamera) return;
    mFollowTarget = target ? target : mCameraBaseFollow.Get();
    // Takes the rig off the anchor for now; if framing is active, the next UpdateFraming puts it
    // back with the new target as focus.
    mVirtualCamera->SetFollow(mFollowTarget.Get());
}

// Drag, clamp and reset code moves what this returns. It must not be the anchor, whose position
// each framed update overwrites.
engine::Transform* CameraMgr::CameraFollow() const {
    if (!mVirtualCamera) return nullptr;
    engine::Transform* followed = mVirtualCamera->follow();
    // While framing, the rig follows the anchor the framing places; the target stays ours.
    if (mFrameAnchor && followed == mFrameAnchor->transform()) return mFollowTarget.Get();
    return followed;
}

Vector3 CameraMgr::CameraForward() const {
    engine::Transform* t = mVirtualCamera ? mVirtualCamera->transform() : nullptr;
    return t ? t->forward() : engine::math::Forward();
}

bool CameraMgr::CameraEnabled() const {
    return m_camera && m_camera->enabled();
}

void CameraMgr::LookCamera(engine::GameObject* go) const {
    engine::Transform* cam = mVirtualCamera ? mVirtualCamera->transform() : nullptr;
    if (!go || !cam) return;
    Util::UpLookRotationByDir(go->transform(), cam->up(), cam->forward(), false);
}

// The depth is the distance read in Init, so zooming and framing do not change it. Returns the
// origin when there is no camera or it has no transform.
Vector3 CameraMgr::ScreenToWorldPoint(float x, float y) const {
    if (!m_camera || !m_camera->transform()) return Vector3(0);
    engine::Transform* t = m_camera->transform();
    return CameraMath::ScreenToWorldPoint(t->position(), t->rotation(), m_camera->lens(),
                                          engine::Screen::width(), engine::Screen::height(), {x, y},
                                          mCameraBaseDis);
}

void CameraMgr::ResetDamping(const Vector3& damping) {
    if (mVirtualCamera) mVirtualCamera->SetDamping(damping);
}

void CameraMgr::SetCameraDis(float distance) {
    // Replaces the base that framing and zoom start from. The rig gets the plain distance at once;
    // with zoom 1.5 and no framing, a distance of 10 becomes 15 at the next UpdateFraming.
    mCameraDis = mAppliedDistance = distance;
    if (mVirtualCamera) mVirtualCamera->SetCameraDistance(distance);
}

void CameraMgr::ScaleCameraDis(float multiple) {
    // Multiplies the designed distance, not the current one, so calls do not add up: scaling by 2
    // twice from 10 gives 20, not 40.
    SetCameraDis(mCameraBaseDis * multiple);
}

void CameraMgr::SetCameraRot(const Vector3& localEuler) {
    if (engine::Transform* t = mVirtualCamera ? mVirtualCamera->transform() : nullptr)
        t->SetLocalEulerAngles(localEuler);
}

void CameraMgr::ShowCamera(bool show) {
    if (!m_camera) {
        engine::LogError("m_camera is not find");
        return;
    }
    // Hiding the camera also stops dragging, since CanCtrl requires it to be enabled.
    m_camera->SetEnabled(show);
}

void CameraMgr::CameraToHighest() {
    if (engine::Transform* t = CameraFollow()) t->SetLocalPosition(CameraHighest);
}

void CameraMgr::ResetPos() {
    engine::LogInfo("CamraMgr ResetPos");
    if (engine::Transform* t = CameraFollow()) t->SetLocalPosition(CameraInitPos);
}

int CameraMgr::OtherOpenWindowCount() const {
    return OpenWindowsBesidesPermanent();
}

bool CameraMgr::CanCtrl() const {
    // The permanent windows stay open all game; any further window takes the drag away, as it
    // takes the joystick.
    return mIsCameraCanMove && CameraEnabled() && OtherOpenWindowCount() == 0;
}

// ---- Control modes ----

Vector3 CameraMgr::PointerUp() const {
    engine::Vector2 p = Input::pointerPosition();
    // Flips y so that dragging up is positive: on a screen 1920 high, a pointer at y 500 becomes
    // 1420.
    return {p.x, ScreenHeight() - p.y, 0};
}

bool CameraMgr::DragStep(Vector3& delta) {
    // Restarting from the press point makes the first step zero; otherwise the view would jump by
    // the gap between the last drag's end and this press.
    if (Input::GetPointerDown()) _mouseLastPos = PointerUp();
    if (!Input::GetPointer()) return false;
    Vector3 p = PointerUp();
    delta = p - _mouseLastPos;
    _mouseLastPos = p;
    return true;
}

void CameraMgr::UpdateFree() {
    if (!CanCtrl()) return;
    engine::Transform* target = CameraFollow();
    Vector3 d;
    // DragStep runs before the target check so that _mouseLastPos keeps up even while there is no
    // target.
    if (!DragStep(d) || !target) return;
    float h = ScreenHeight();
    // Both axes are divided by the height, so a pixel counts the same sideways and upwards. On a
    // height of 1920, dragging 192 pixels right moves the target 2 units along its negative local
    // x.
    target->SetPosition(target->position() + target->TransformDirection(
                                                 {-kDragMove * d.x / h, 0, -kDragMove * d.y / h}));
    // The height bounds depend on the target's new depth, so they must be refreshed before
    // clamping.
    UpdateCameraHL();
    ClampFollow();
}

void CameraMgr::UpdateRotation(bool pitchToo) {
    if (!CanCtrl()) return;
    engine::Transform* cam = mVirtualCamera ? mVirtualCamera->transform() : nullptr;
    Vector3 d;
    if (!DragStep(d) || !cam) return;
    float h = ScreenHeight();
    cam->Rotate({pitchToo ? -kDragTurn * d.y / h : 0.f, kDragTurn * d.x / h, 0});
}

void CameraMgr::UpdateRotationY() {
    if (!CanCtrl()) return;
    engine::Transform* cam = mVirtualCamera ? mVirtualCamera->transform() : nullptr;
    Vector3 d;
    if (!DragStep(d) || !cam) return;
    // Adding 360 before the remainder keeps a leftward turn from going negative: a yaw of 10 with
    // a step of -30 gives 340.
    float yaw = std::fmod(kDragTurn * d.x / ScreenHeight() + cam->eulerAngles().y + 360.f, 360.f);
    // Pitch is put back to the designed value and roll to zero, so only the yaw builds up.
    cam->SetEulerAngles({mCameraBaseEuler.x, yaw, 0});
}

void CameraMgr::UpdateAxis() {
    // Checked before this frame's movement, so a change caused by the drag is reported on the next
    // update.
    UpdateCloset(false);
    if (CanCtrl()) {
        if (Input::GetPointerDown()) {
            _mouseLastPos = PointerUp();
            _AutoMove = false;  // a new drag takes over from the coasting one
        }
        if (Input::GetPointer()) {
            Vector3 p = PointerUp();
            Vector3 d = p - _mouseLastPos;
            float s = (mCtrlMode == CtrlMode::X ? d.x : d.y) / ScreenHeight() * kDragMove;
            // Size and direction are stored apart so coasting can simply subtract from the size. A
            // finger held still sets it to zero, so releasing after a pause does not glide.
            _lastTouchSpeed = std::fabs(s);
            _speedDir = s > 0;
            ChangeCamera();
            _mouseLastPos = p;
        }
        if (Input::GetPointerUp()) _AutoMove = true;
    }
    if (_AutoMove) {
        // Slows by a fixed amount per update, not per second. At a height of 1920 that is about
        // 0.104, so a speed of 2 gives 19 more moves before it stops. This runs outside the
        // CanCtrl check, so a glide continues when a window opens.
        _lastTouchSpeed -= _cameraAcceleration / ScreenHeight();
        if (_lastTouchSpeed < kCoastStop)
            _AutoMove = false;
        else
            ChangeCamera();
    }
}

// The step is in world units already, with no screen scaling and no CanCtrl check. Its size stays
// in _lastTouchSpeed, where MoveCameraFollowAsEnd lets UpdateAxis pick it up for coasting.
void CameraMgr::MoveCameraFollow(const engine::Vector2& step) {
    float s = mCtrlMode == CtrlMode::X ? step.x : step.y;
    _lastTouchSpeed = std::fabs(s);
    _speedDir = s > 0;
    ChangeCamera();
}

int CameraMgr::AxisIndex() const {
    switch (mCtrlMode) {
        case CtrlMode::X:
            return 0;
        case CtrlMode::Y:
            return 1;
        default:
            return 2;
    }
}

void CameraMgr::ChangeCamera() {
    engine::Transform* target = CameraFollow();
    if (!target) return;
    Vector3 step(0);
    // The view follows the finger: the target moves against the drag.
    step[AxisIndex()] = _speedDir ? -_lastTouchSpeed : _lastTouchSpeed;
    // The step is along the target's own axis, turned into world space, while the clamp that
    // follows works on the local position.
    target->SetPosition(target->position() + target->TransformDirection(step));
    ClampFollow();
}

void CameraMgr::UpdateCameraHL() {
    engine::Transform* target = CameraFollow();
    float z = target ? target->position().z : 0.f;
    float height = 0;
    // The first threshold below z wins, so the pairs must run from the highest threshold down.
    // With the present table z = 6 gives 8, z = 0 gives 5, z = -3 gives 2, and z = -5 or less
    // keeps 0.
    for (size_t i = 0; i + 1 < mCameraCfgY.size(); i += 2)
        if (mCameraCfgY[i] < z) {
            height = mCameraCfgY[i + 1];
            break;
        }
    // Equal bounds make ClampFollow pin the target to exactly this height.
    CameraHighest.y = height;
    CameraLowest.y = height;
}

void CameraMgr::ClampFollow() {
    engine::Transform* target = CameraFollow();
    if (!target) return;
    Vector3 p = target->localPosition();
    // Each lower bound must not exceed its upper one. Bounds left at their zero defaults hold the
    // target at its local origin.
    for (int i = 0; i < 3; ++i) p[i] = engine::math::Clamp(p[i], CameraLowest[i], CameraHighest[i]);
    target->SetLocalPosition(p);
}

bool CameraMgr::ClosestLast() const {
    int mode = static_cast<int>(mCtrlMode);
    // AxisIndex answers 2 for modes that are not an axis, so those are ruled out first.
    if (mode < static_cast<int>(CtrlMode::X) || mode > static_cast<int>(CtrlMode::Z)) return false;
    engine::Transform* target = CameraFollow();
    if (!target) return false;
    int axis = AxisIndex();
    // Strictly more than the limit: with an upper bound of 20, a target at 13 counts and one at 14
    // does not.
    return CameraHighest[axis] - target->localPosition()[axis] > kClosestDistance;
}

void CameraMgr::UpdateCloset(bool force) {
    bool closest = ClosestLast();
    if (!force && closest == mIsClosest) return;
    // Stored before the event is raised, so a listener that asks IsClosest sees the new value.
    mIsClosest = closest;
    ClosestEvent.Invoke(closest);
}

}  // namespace Vornex::Mgrs
