#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

TEST(Damp, CoversNinetyNinePercentInTheDampingTimeWhateverTheFrameRate) {
    EXPECT_FLOAT_EQ(Damp(5, 0, 0.016f), 5);  // no damping: all at once
    EXPECT_FLOAT_EQ(Damp(5, 1, 0), 0);
    for (int frames : {1, 10, 60, 240}) {
        float left = 1;
        for (int i = 0; i < frames; ++i) left -= Damp(left, 2, 2.f / static_cast<float>(frames));
        EXPECT_NEAR(left, 0.01f, 1e-4f) << frames << " frames";
    }
}

class CameraRig : public testsupport::SceneFixture {
protected:
    // A brain camera, a target, and a virtual camera looking straight along +z at it.
    void SetUp() override {
        SceneFixture::SetUp();
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Camera>();
        brain = cameraObject->AddComponent<CameraBrain>();
        target = GameObject::Create("Target")->transform();
        main = MakeRig("CM vcam1", 10);
    }
    VirtualCamera* MakeRig(const char* name, int priority) {
        VirtualCamera* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFollow(target);
        v->SetCameraDistance(10);
        return v;
    }
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
    VirtualCamera* main = nullptr;
};

TEST_F(CameraRig, FramesTheTargetAtItsDistanceAndDampsEachCameraAxis) {
    main->SetDamping({0, 1, 2});
    target->SetPosition({1, 2, 3});
    brain->ManualUpdate(1 / 60.f);  // the first update jumps straight there
    EXPECT_EQ(cameraObject->transform()->position(), Vector3(1, 2, -7));

    target->SetPosition({5, 6, 7});  // a jump of 4 on every axis
    brain->ManualUpdate(0.5f);
    Vector3 p = main->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 5);                         // no damping on x
    EXPECT_NEAR(p.y, 2 + Damp(4, 1, 0.5f), 1e-5f);   // 90 % after half a second
    EXPECT_NEAR(p.z, -7 + Damp(4, 2, 0.5f), 1e-5f);  // slower on z
    EXPECT_EQ(cameraObject->transform()->position(), p);

    // Damping runs in the camera's axes: turned to look along +x, world z is its x axis.
    main->transform()->SetEulerAngles({0, 90, 0});
    main->SetDamping({0, 3, 3});
    main->InvalidatePreviousState();
    brain->ManualUpdate(0.1f);
    target->SetPosition({5, 6, 10});
    brain->ManualUpdate(0.1f);
    EXPECT_NEAR(main->transform()->position().z, 10, 1e-4f);
    EXPECT_NEAR(main->transform()->position().x, -5, 1e-4f);
}

TEST_F(CameraRig, TheHighestPriorityIsLiveAndItsLensReachesTheCamera) {
    VirtualCamera* anim = MakeRig("CM AnimCamera", 5);
    Lens lens;
    lens.orthographic = true;
    lens.orthographicSize = 7.5f;
    main->SetLens(lens);
    anim->SetLens(lens);  // the camera manager hands both rigs the same lens
    anim->transform()->SetEulerAngles({90, 0, 0});  // looking down
    brain->ManualUpdate(1 / 60.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), main);
    EXPECT_TRUE(main->IsLive());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.5f);

    anim->SetPriority(20);
    brain->ManualUpdate(1 / 60.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), anim);
    EXPECT_NEAR(cameraObject->transform()->position().y, 10, 1e-4f);
    EXPECT_NEAR(glm::dot(cameraObject->transform()->forward(), Vector3(0, -1, 0)), 1, 1e-5f);

    anim->SetPriority(10);  // a tie: the one enabled last wins
    brain->ManualUpdate(1 / 60.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), anim);
    anim->SetEnabled(false);
    brain->ManualUpdate(1 / 60.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), main);
}

TEST_F(CameraRig, WithoutATargetTheRigStaysAndTheLoopDrivesTheBrain) {
    main->SetFollow(nullptr);
    main->transform()->SetPosition({3, 4, 5});
    RunFrames(2);
    EXPECT_EQ(cameraObject->transform()->position(), Vector3(3, 4, 5));
    main->SetFollow(target);
    Destroy(target->gameObject());  // gone at the end of the frame; then it counts as none
    RunFrames(1);
    EXPECT_EQ(main->Follow(), nullptr);
    Vector3 stopped = cameraObject->transform()->position();
    RunFrames(2);
    EXPECT_EQ(cameraObject->transform()->position(), stopped);
    EXPECT_EQ(Camera::main(), camera);
}

// The kept projection answers as the view of the moment does, after every kind of change.
TEST_F(CameraRig, ScreenPointsFollowThePoseLensAndScreenOfTheMoment) {
    const Vector3 point{1, 2, 15};
    const auto fresh = [&] { return camera->View().WorldToScreenPoint(point); };
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"moved",
         [&] {
             cameraObject->transform()->SetPosition({0.5f, -1, 2});
         }},
        {"turned",
         [&] {
             cameraObject->transform()->SetRotation(math::Euler({5, 10, 0}));
         }},
        {"zoomed", [&] { camera->SetFieldOfView(40); }},
        {"orthographic", [&] { camera->SetOrthographic(true); }},
        {"narrower viewport",
         [&] {
             camera->SetRect({0, 0, 0.5f, 1});
         }},
    };
    const uint64_t first = camera->projectionVersion();
    for (const auto& [name, change] : changes) {
        const uint64_t before = camera->projectionVersion();
        change();
        EXPECT_EQ(camera->WorldToScreenPoint(point), fresh()) << name;
        EXPECT_EQ(camera->projectionVersion() == before, std::string(name) == "nothing") << name;
    }
    EXPECT_GT(camera->projectionVersion(), first);
}

}  // namespace
