// The motion of the scene content: parts turn and bob around the pose their template gave, and a
// walker's body follows its animator's state.
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/world/Bobber.h"
#include "game/world/Spinner.h"
#include "game/world/WalkerMotion.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;

class SceneMotionTest : public testsupport::SceneFixture {};

// The angle between two rotations, in degrees.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.f * std::acos(std::min(1.f, dot)) * engine::math::Rad2Deg;
}

TEST_F(SceneMotionTest, ASpinnerTurnsOnTopOfItsTemplatePoseAtItsSpeed) {
    GameObject* gear = GameObject::Create("Gear");
    const engine::Quaternion pose = engine::math::Euler({90, 0, 0});
    gear->transform()->SetLocalRotation(pose);
    auto* spinner = gear->AddComponent<Spinner>();
    spinner->speed = 90;
    RunFrames(30, 1.0 / 60.0);  // the first frame starts it; 29 frames of turning follow
    float turned = AngleBetween(gear->transform()->localRotation(), pose);
    EXPECT_NEAR(turned, spinner->angle(), 0.5f);
    EXPECT_NEAR(spinner->angle(), 90.f * 29 / 60, 2.f);
    // About its own axis: the local up of the turned gear stays where the template put it.
    Vector3 up = gear->transform()->localRotation() * Vector3(0, 1, 0);
    Vector3 poseUp = pose * Vector3(0, 1, 0);
    EXPECT_NEAR(glm::length(up - poseUp), 0.f, 1e-4f);
}

TEST_F(SceneMotionTest, ABobberStaysWithinItsTravelAroundTheTemplatePosition) {
    GameObject* core = GameObject::Create("Core");
    core->transform()->SetLocalPosition({1, 2, 3});
    auto* bob = core->AddComponent<Bobber>();
    bob->height = 0.25f;
    bob->period = 1;
    float low = 10, high = -10;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1, 1.0 / 60.0);
        Vector3 p = core->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, 3);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, 2 - 0.25f, 0.02f);
    EXPECT_NEAR(high, 2 + 0.25f, 0.02f);
}

TEST_F(SceneMotionTest, AWalkersBodyFollowsTheAnimTypeOfTheAnimatorAboveIt) {
    GameObject* walker = GameObject::Create("Walker");
    auto* animator = walker->AddComponent<engine::Animator>();
    GameObject* body = GameObject::Create("Body", walker->transform());
    auto* motion = body->AddComponent<WalkerMotion>();
    const struct {
        int animType;
        bool rises;
        bool leans;
    } kCases[] = {
        {0, false, false},   // idle: breathes in place
        {1, true, true},     // walking
        {2, true, true},     // running
        {101, true, false},  // watching: hops upright
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.animType);
        animator->SetInteger("AnimType", c.animType);
        float highest = 0, steepest = 0;
        for (int i = 0; i < 40; ++i) {
            RunFrames(1, 1.0 / 60.0);
            highest = std::max(highest, body->transform()->localPosition().y);
            steepest = std::max(steepest, AngleBetween(body->transform()->localRotation(),
                                                       engine::Quaternion(1, 0, 0, 0)));
        }
        EXPECT_EQ(highest > motion->bob * 0.5f, c.rises);
        EXPECT_EQ(steepest > motion->lean * 0.5f, c.leans);
    }
}

}  // namespace
