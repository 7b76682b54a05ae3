/*
 * Checks the camera manager's lens arithmetic as plain functions and its behaviour on a live
 * scene. The fixture hands CameraMgr two fake rigs and two fake scene cameras, gives up their
 * ownership but keeps raw pointers, so a test drives the manager through its calls or through fed
 * pointer events and reads the outcome straight from the fakes. A pointer event has to pass
 * through one run of the frame loop before LogicUpdate can act on it, which is why a drag is
 * spelled out as Down, Move and Up with a frame each. Control mode, bounds and the permission to
 * move are fields that a test sets before it drags.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/world/CameraMath.h"
#include "game/world/CameraMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Input;
using engine::PointerPhase;
using engine::Vector3;
using Vornex::Mgrs::CameraLens;
using Vornex::Mgrs::CameraMgr;
using Vornex::Mgrs::CtrlMode;
namespace CameraMath = Vornex::Mgrs::CameraMath;

// The rig as plain state on scene transforms.
struct RigCamera final : Vornex::Mgrs::VirtualCameraRig {
    engine::Transform* pose = nullptr;
    engine::Transform* target = nullptr;
    // Init takes this as the base distance, and drags and zooms are scaled by it, so most of the
    // distances and steps expected below change if 20 does.
    float distance = 20;
    Vector3 damp{1, 1, 1};
    CameraLens l;
    engine::Transform* transform() const override { return pose; }
    engine::Transform* follow() const override { return target; }
    void SetFollow(engine::Transform* t) override { target = t; }
    float cameraDistance() const override { return distance; }
    void SetCameraDistance(float d) override { distance = d; }
    Vector3 damping() const override { return damp; }
    void SetDamping(const Vector3& d) override { damp = d; }
    CameraLens lens() const override { return l; }
    void SetLens(const CameraLens& lens) override { l = lens; }
};

struct ViewCamera final : Vornex::Mgrs::SceneCamera {
    // Stays null for the label camera, which takes part only through its lens.
    engine::Transform* pose = nullptr;
    bool on = true;
    CameraLens l;
    engine::Transform* transform() const override { return pose; }
    bool enabled() const override { return on; }
    void SetEnabled(bool e) override { on = e; }
    CameraLens lens() const override { return l; }
    void SetLens(const CameraLens& lens) override { l = lens; }
};

// Hands each test a manager with its cameras bound but Init not yet run, so that a test can set
// the screen, bounds and listeners first and then call Init itself.
class CameraMgrTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mgr = engine::GameObject::Create("CameraMgr")->AddComponent<CameraMgr>();
        follow = engine::GameObject::Create("CameraFollow")->transform();
        auto v = std::make_unique<RigCamera>();
        v->pose = engine::GameObject::Create("VirtualCamera")->transform();
        // A pitch other than zero lets the Init test tell angles read from the rig from angles
        // left at their default.
        v->pose->SetEulerAngles({45, 0, 0});
        v->target = follow;
        v->l.orthographic = orthographic;
        v->l.orthographicSize = 10;
        // This rig gets no lens settings of its own, so an orthographic or refitted lens found on
        // it later must have been written by the manager.
        auto a = std::make_unique<RigCamera>();
        a->pose = engine::GameObject::Create("AnimCamera")->transform();
        auto m = std::make_unique<ViewCamera>();
        m->pose = engine::GameObject::Create("Main Camera")->transform();
        auto label = std::make_unique<ViewCamera>();
        // The raw pointers have to be taken before the moves below empty the unique_ptrs. From
        // then on the manager owns the fakes, and the pointers are good only as long as it keeps
        // them.
        vcam = v.get();
        anim = a.get();
        main = m.get();
        labels = label.get();
        mgr->BindCameras(std::move(v), std::move(a), std::move(m), std::move(label));
    }
    // One frame: input latched by the loop, then the launcher's camera update.
    void Frame() {
        RunFrames(1);
        mgr->LogicUpdate();
    }
    // Feeds one event and runs one frame, so each phase gets its own LogicUpdate. Coordinates are
    // pixels with y growing downwards: going from 1000 to 904 is 96 pixels up.
    void Drag(PointerPhase phase, float x, float y) {
        Input::FeedPointer(phase, {x, y});
        Frame();
    }

    bool orthographic = false;
    CameraMgr* mgr = nullptr;
    engine::Transform* follow = nullptr;
    RigCamera* vcam = nullptr;
    RigCamera* anim = nullptr;
    ViewCamera* main = nullptr;
    ViewCamera* labels = nullptr;
};

// The ratio is height over width, and at 1.778667 the orthographic factor is 1. A taller screen
// scales the tangent of the half angle: 2400 / 1080 = 2.2222, divided by 1.778667 is 1.2494, and
// tan 30° × 1.2494 = 0.7213 belongs to a half angle of 35.8°, hence 71.61°. A squatter screen
// keeps 60°, while its orthographic factor drops below 1 (1.5 / 1.778667 = 0.843).
TEST(CameraMathTest, LensKeepsTheReferenceFramingOnEveryRatio) {
    struct Case {
        int w, h;
        float fov;
        float orthFactor;
    } cases[] = {
        {1080, 1920, 60.f, 1920.f / 1080.f / 1.778667f},
        {1080, 1620, 60.f, 1.5f / 1.778667f},
        {1080, 2400, 71.61f, 1.2494f},
        {720, 1600, 71.61f, 1.2494f},
    };
    // 1080x2400 and 720x1600 have the same ratio and must give the same lens, because the pixel
    // count itself plays no part.
    for (auto& c : cases) {
        float r = static_cast<float>(c.h) / static_cast<float>(c.w);
        EXPECT_NEAR(CameraMath::FieldOfView(r), c.fov, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(CameraMath::OrthographicSize(r, 1.f, 1.f), c.orthFactor, 1e-4f)
            << c.w << "x" << c.h;
    }
    // At the reference ratio only the base size and the zoom are left: 10 × 1.05 = 10.5.
    EXPECT_FLOAT_EQ(CameraMath::OrthographicSize(1.778667f, 10.f, 1.05f), 10.5f);
}

// Screen y starts at the top edge, and the unrotated camera looks along +z, so depth 10 takes z
// from 3 to 13. In perspective the half height at that depth is 10 × tan 30° = 5.77 and the half
// width is 0.5625 (1080 / 1920) of it, 3.25.
TEST(CameraMathTest, ScreenPointsLieOnTheViewFrustumAtTheDepth) {
    CameraLens persp;  // 60°
    // The orthographic size is half the view height and does not grow with depth: the top edge
    // lies at y 2 + 4 = 6 and the left edge at x 1 − 4 × 0.5625 = −1.25.
    CameraLens ortho{.orthographic = true, .orthographicSize = 4};
    Vector3 pos(1, 2, 3);
    // The scalar part comes first, so this is the identity rotation.
    engine::Quaternion none(1, 0, 0, 0);
    float t30 = std::tan(30.f * engine::math::Deg2Rad);
    struct Case {
        const char* what;
        const CameraLens& lens;
        engine::Vector2 screen;
        Vector3 expected;
    } cases[] = {
        {"centre", persp, {540, 960}, {1, 2, 13}},
        {"top edge, perspective", persp, {540, 0}, {1, 2 + 10 * t30, 13}},
        {"bottom-right, perspective",
         persp,
         {1080, 1920},
         {1 + 10 * t30 * 0.5625f, 2 - 10 * t30, 13}},
        {"top-left, orthographic", ortho, {0, 0}, {1 - 4 * 0.5625f, 6, 13}},
    };
    for (auto& c : cases) {
        Vector3 p = CameraMath::ScreenToWorldPoint(pos, none, c.lens, 1080, 1920, c.screen, 10);
        EXPECT_NEAR(glm::length(p - c.expected), 0.f, 1e-4f) << c.what;
    }
    // A camera turned to look straight down sees the screen centre below it.
    Vector3 down = CameraMath::ScreenToWorldPoint(pos, engine::math::Euler({90, 0, 0}), persp, 1080,
                                                  1920, {540, 960}, 10);
    // A pitch of +90° turns the view from +z to −y, so depth 10 takes y from 2 to −8 and leaves x
    // and z alone.
    EXPECT_NEAR(glm::length(down - Vector3(1, -8, 3)), 0.f, 1e-4f);
}

TEST_F(CameraMgrTest, InitTakesTheRigsBaseValuesAndFitsThePerspectiveLens) {
    struct Case {
        int w, h;
        float fov;
    } cases[] = {{1080, 1920, 60.f}, {1080, 2400, 71.61f}};
    for (auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        // The previous pass leaves its fitted angle in the lens. Putting 60 back makes "changed"
        // mean the same thing in both passes.
        vcam->l.fieldOfView = 60;
        // No screen has the ratio 0, so each pass starts as if no lens had been fitted yet.
        mgr->mLastRatio = 0;
        engine::LogCapture log;
        mgr->Init();
        EXPECT_NEAR(vcam->l.fieldOfView, c.fov, 0.01f);
        EXPECT_NEAR(anim->l.fieldOfView, c.fov, 0.01f) << "the animation camera gets the same lens";
        EXPECT_NEAR(labels->l.fieldOfView, c.fov, 0.01f) << "the label camera copies the lens";
        EXPECT_EQ(log.Contains("newVal"), c.fov != 60.f) << "only a changed lens is reported";
        EXPECT_TRUE(log.Contains("CameraMgr init ratio"));
    }
    EXPECT_FLOAT_EQ(mgr->mCameraBaseDis, 20.f);
    EXPECT_NEAR(mgr->mCameraBaseEuler.x, 45.f, 1e-3f);
    EXPECT_EQ(mgr->MainCamera(), main);
}

// The angle 50 is a marker that neither screen produces, so it reveals whether the lens was
// written. It survives a frame at an unchanged ratio, is replaced after the resize, and is
// replaced again by setting the zoom although the ratio is then the same.
TEST_F(CameraMgrTest, TheLensIsRecomputedOnlyWhenTheRatioChangesOrTheZoomIsSet) {
    mgr->Init();
    vcam->l.fieldOfView = 50;  // as if set by hand: untouched while the ratio stays
    Frame();
    EXPECT_FLOAT_EQ(vcam->l.fieldOfView, 50.f);
    engine::Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_NEAR(vcam->l.fieldOfView, 71.61f, 0.01f);
    vcam->l.fieldOfView = 50;
    mgr->SetmCameraOrthScale(1.05f);  // forced
    EXPECT_NEAR(vcam->l.fieldOfView, 71.61f, 0.01f);
}

// The same scene with an orthographic virtual camera. The flag must be set before the base SetUp
// runs, because that is where it is copied into the lens.
class OrthographicCameraMgrTest : public CameraMgrTest {
protected:
    void SetUp() override {
        orthographic = true;
        CameraMgrTest::SetUp();
    }
};

// The base size of 10 becomes 10 × 1.2494 = 12.494 on this screen and 13.119 with the zoom of
// 1.05. The animation and label cameras start out perspective, so the checks also show that the
// projection type is copied along with the size.
TEST_F(OrthographicCameraMgrTest, OrthographicSizeFollowsRatioAndZoom) {
    engine::Screen::SetSize(1080, 2400);
    mgr->Init();
    EXPECT_NEAR(vcam->l.orthographicSize, 10 * 1.2494f, 1e-3f);
    EXPECT_TRUE(anim->l.orthographic);
    EXPECT_NEAR(anim->l.orthographicSize, 10 * 1.2494f, 1e-3f);
    mgr->SetmCameraOrthScale(1.05f);
    EXPECT_NEAR(vcam->l.orthographicSize, 10 * 1.2494f * 1.05f, 1e-3f);
    EXPECT_NEAR(labels->l.orthographicSize, 10 * 1.2494f * 1.05f, 1e-3f);
    EXPECT_TRUE(labels->l.orthographic);
}

// Each coasting frame takes 200 / 1920 = 0.104 off the speed. Counting from 1, nine reductions
// leave 0.0625 and the tenth gives −0.042, which is below the floor of 0.0001 and ends the
// coasting.
TEST_F(CameraMgrTest, AxisDragCoastsWithAFixedStepPerFrameUntilBelowTheFloor) {
    mgr->mCtrlMode = CtrlMode::Z;
    mgr->mIsCameraCanMove = true;
    // The bounds lie far outside the path of the drag, so no clamp can shorten a step and distort
    // the readings.
    mgr->CameraLowest = {-100, -100, -100};
    mgr->CameraHighest = {100, 100, 100};
    mgr->Init();

    Drag(PointerPhase::Down, 540, 1000);
    Drag(PointerPhase::Move, 540, 904);  // 96 px up: a step of 96 / 1920 × 20 = 1
    EXPECT_NEAR(mgr->LastTouchSpeed(), 1.f, 1e-5f);
    EXPECT_NEAR(follow->position().z, -1.f, 1e-5f) << "the view follows the finger";
    Drag(PointerPhase::Up, 540, 904);  // the release frame still drags by 0, then coasts
    EXPECT_TRUE(mgr->AutoMove());

    std::vector<float> z{follow->position().z};
    std::vector<float> speeds{mgr->LastTouchSpeed()};
    // The cap ends the loop even if the coasting never stops; the check after it then reports the
    // failure instead of the test hanging.
    while (mgr->AutoMove() && z.size() < 50) {
        Frame();
        z.push_back(follow->position().z);
        speeds.push_back(mgr->LastTouchSpeed());
    }
    EXPECT_FALSE(mgr->AutoMove());
    // The last pair counts as well: the speed is not clipped at zero, so the reduction that ends
    // the coasting is as large as the others.
    for (size_t i = 1; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i - 1] - speeds[i], 200.f / 1920.f, 1e-5f) << "frame " << i;
    EXPECT_NEAR(200.f / 1920.f, 0.104f, 0.001f);
    EXPECT_LT(speeds.back(), 0.0001f);
    EXPECT_GE(speeds[speeds.size() - 2], 0.0001f);
    EXPECT_FLOAT_EQ(z.back(), z[z.size() - 2]) << "the frame that stops does not move";
}

// A positive y lowers z, so the moves lead from 0 to −4 and −8, then to −12, which is held at −10.
// The move by −20 would end at +10 and is held at 0.
TEST_F(CameraMgrTest, AxisModesClampToTheBoundsAndReportClosest) {
    mgr->mCtrlMode = CtrlMode::Z;
    mgr->mIsCameraCanMove = true;
    mgr->CameraLowest = {0, 0, -10};
    mgr->CameraHighest = {0, 0, 0};
    std::vector<bool> closest;
    // Subscribed before Init, because the report that Init forces is the first entry expected in
    // the list.
    mgr->ClosestEvent.AddPermanent([&](bool c) { closest.push_back(c); });
    mgr->Init();  // forced report
    mgr->MoveCameraFollow({0, 4});
    Frame();
    mgr->MoveCameraFollow({0, 4});
    Frame();
    EXPECT_FLOAT_EQ(follow->localPosition().z, -8.f);
    mgr->MoveCameraFollow({0, 4});
    EXPECT_FLOAT_EQ(follow->localPosition().z, -10.f) << "held at the lower bound";
    mgr->MoveCameraFollow({0, -20});
    Frame();
    EXPECT_FLOAT_EQ(follow->localPosition().z, 0.f);
    // Four moves and the forced report leave only three entries: after Init the event tells of
    // changes, not of every move.
    EXPECT_EQ(closest, (std::vector<bool>{false, true, false}));
}

// Dragging needs both the scene's permission and an enabled main camera; the two failing cases
// each take away one of them.
TEST_F(CameraMgrTest, NothingDragsUnlessTheCameraMayMove) {
    struct Case {
        const char* what;
        bool canMove;
        bool cameraOn;
        bool moves;
    } cases[] = {
        {"allowed", true, true, true},
        {"not allowed by the scene", false, true, false},
        {"camera hidden", true, false, false},
    };
    mgr->mCtrlMode = CtrlMode::Free;
    mgr->CameraLowest = {-100, -100, -100};
    mgr->CameraHighest = {100, 100, 100};
    mgr->Init();
    for (auto& c : cases) {
        // Starting again from x 0 keeps the shift left by one case from passing for a move in the
        // next.
        follow->SetPosition({0, 0, -10});
        mgr->mIsCameraCanMove = c.canMove;
        mgr->ShowCamera(c.cameraOn);
        EXPECT_EQ(mgr->CanCtrl(), c.moves) << c.what;
        Drag(PointerPhase::Down, 500, 1000);
        Drag(PointerPhase::Move, 596, 1000);
        Drag(PointerPhase::Up, 596, 1000);
        EXPECT_NEAR(follow->position().x, c.moves ? -1.f : 0.f, 1e-5f) << c.what;
    }
}

// In this mode the height follows from the depth alone. The target starts at y 3 in each case, yet
// ends at 8 for z 6, at 5 for both z 5 and z 0, and at 0 for z −6.
TEST_F(CameraMgrTest, FreeDragPansAndBoundsTheHeightByDepth) {
    mgr->mCtrlMode = CtrlMode::Free;
    mgr->mIsCameraCanMove = true;
    mgr->CameraLowest = {-100, -100, -100};
    mgr->CameraHighest = {100, 100, 100};
    mgr->Init();
    struct Case {
        float z;
        float height;
    } cases[] = {{6, 8}, {5, 5}, {0, 5}, {-3, 2}, {-6, 0}};
    for (auto& c : cases) {
        // Placed one unit ahead of the wanted depth, because the drag below takes z back by
        // exactly 1.
        follow->SetPosition({0, 3, c.z + 1});
        Drag(PointerPhase::Down, 500, 1000);
        Drag(PointerPhase::Move, 500, 904);  // 96 px up: back by 1 along z
        Drag(PointerPhase::Up, 500, 904);
        EXPECT_NEAR(follow->position().z, c.z, 1e-4f);
        EXPECT_FLOAT_EQ(follow->position().y, c.height) << "at depth " << c.z;
        // The drag overwrites the y bounds of ±100 set above. Both get the same value, which
        // leaves the clamp a single height to choose.
        EXPECT_FLOAT_EQ(mgr->CameraHighest.y, c.height);
        EXPECT_FLOAT_EQ(mgr->CameraLowest.y, c.height);
    }
}

TEST_F(CameraMgrTest, RotationModesTurnTheVirtualCamera) {
    mgr->mIsCameraCanMove = true;
    mgr->Init();
    // The mode is switched between drags without another Init, so it has to take effect from the
    // next drag on.
    mgr->mCtrlMode = CtrlMode::FreeRotationY;
    Drag(PointerPhase::Down, 500, 1000);
    Drag(PointerPhase::Move, 596, 1000);  // 96 px right: 10° of yaw
    Drag(PointerPhase::Up, 596, 1000);
    Vector3 e = vcam->pose->eulerAngles();
    EXPECT_NEAR(e.x, 45.f, 1e-3f);
    EXPECT_NEAR(e.y, 10.f, 1e-3f);

    mgr->mCtrlMode = CtrlMode::FreeRotation;
    // Clears the 10° of yaw from the first half, so the second drag is measured from the starting
    // pose.
    vcam->pose->SetEulerAngles({45, 0, 0});
    Drag(PointerPhase::Down, 500, 1000);
    Drag(PointerPhase::Move, 500, 1096);  // 96 px down: pitch up by 10°
    Drag(PointerPhase::Up, 500, 1096);
    EXPECT_NEAR(vcam->pose->eulerAngles().x, 55.f, 1e-3f);
}

TEST_F(CameraMgrTest, FollowPoseAndCameraOperations) {
    mgr->Init();
    auto* avatar = engine::GameObject::Create("Avatar")->transform();
    mgr->SetCameraFollow(avatar);
    EXPECT_EQ(mgr->CameraFollow(), avatar);
    mgr->SetCameraFollow(nullptr);
    EXPECT_EQ(mgr->CameraFollow(), follow) << "none means the default target";

    mgr->CameraInitPos = {1, 2, 3};
    mgr->CameraHighest = {0, 9, 0};
    engine::LogCapture log;
    mgr->ResetPos();
    EXPECT_TRUE(log.Contains("CamraMgr ResetPos"));
    EXPECT_EQ(follow->localPosition(), Vector3(1, 2, 3));
    mgr->CameraToHighest();
    EXPECT_EQ(follow->localPosition(), Vector3(0, 9, 0));

    mgr->ScaleCameraDis(1.5f);
    EXPECT_FLOAT_EQ(vcam->distance, 30.f);
    mgr->SetCameraDis(12);
    EXPECT_FLOAT_EQ(vcam->distance, 12.f);
    mgr->ResetDamping({0, 0.5f, 2});
    EXPECT_EQ(vcam->damp, Vector3(0, 0.5f, 2));
    mgr->SetCameraRot({30, 90, 0});
    EXPECT_NEAR(glm::length(mgr->CameraForward() - vcam->pose->forward()), 0.f, 1e-5f);

    auto* label = engine::GameObject::Create("Label");
    mgr->LookCamera(label);
    // The label copies the camera's forward and up directions, so it stands parallel to the view
    // instead of being aimed at the camera's position.
    EXPECT_NEAR(glm::length(label->transform()->forward() - mgr->CameraForward()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(label->transform()->up() - vcam->pose->up()), 0.f, 1e-5f);

    main->pose->SetPosition({0, 10, -10});
    // The depth used is the base distance of 20 taken by Init, not the 12 set on the rig above:
    // the main camera looks along +z from z −10, which gives z 10.
    Vector3 p = mgr->ScreenToWorldPoint(540, 960);
    EXPECT_NEAR(glm::length(p - Vector3(0, 10, 10)), 0.f, 1e-4f) << "at the framing distance";

    mgr->ShowCamera(false);
    EXPECT_FALSE(mgr->CameraEnabled());
}

TEST_F(CameraMgrTest, WithoutAMainCameraShowCameraReportsIt) {
    // This replaces the fakes the manager owned, so the fixture's raw camera pointers must not be
    // used in the rest of this test.
    mgr->BindCameras(nullptr, nullptr, nullptr, nullptr);
    engine::LogCapture log;
    mgr->Init();
    mgr->ShowCamera(true);
    EXPECT_TRUE(log.Contains("m_camera is not find"));
    EXPECT_FALSE(mgr->CanCtrl());
    mgr->mCtrlMode = CtrlMode::Z;
    Frame();  // nothing bound: nothing to drive, nothing breaks
    EXPECT_EQ(mgr->CameraFollow(), nullptr);
}

}  // namespace

namespace {

TEST_F(CameraMgrTest, ThePerspectiveZoomBacksTheCameraAwayByTheZoomAndReturns) {
    // The touch speed's zoom grows the view by the share it grows the orthographic size: the
    // perspective camera stands that much farther from what it follows, and comes back.
    mgr->Init();
    const float fov = vcam->l.fieldOfView;
    struct Step {
        float zoom;
        float distance;
    } steps[] = {{1.f, 20.f}, {1.02f, 20.4f}, {1.05f, 21.f}, {1.f, 20.f}};
    // Each zoom applies to the unzoomed distance of 20, not to the last result: 20 × 1.05 = 21,
    // where compounding on 20.4 would give 21.42. The last step back to 1 shows that no drift is
    // left behind.
    for (const Step& s : steps) {
        mgr->SetmCameraOrthScale(s.zoom);
        Frame();
        EXPECT_NEAR(vcam->distance, s.distance, 1e-4f) << "zoom " << s.zoom;
        EXPECT_NEAR(mgr->AppliedCameraDistance(), s.distance, 1e-4f);
        EXPECT_FLOAT_EQ(vcam->l.fieldOfView, fov) << "the lens keeps its field of view";
    }
    // The zoom is back at 1 here, so 12 becomes the new unzoomed distance and 12 × 1.05 = 12.6
    // follows.
    mgr->SetCameraDis(12);
    mgr->SetmCameraOrthScale(1.05f);
    Frame();
    EXPECT_NEAR(vcam->distance, 12.6f, 1e-4f) << "the zoom applies to a distance set by hand";
}

}  // namespace
