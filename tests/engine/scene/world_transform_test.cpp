// World positions and rotations are kept between calls; every change above an object must show
// in what it reports, exactly as composing the local values again gives.
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::GameObject;
using engine::Matrix4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The world matrix and rotation composed from the local values up the chain, with nothing kept.
Matrix4 ComposedMatrix(const Transform* t) {
    // The rightmost factor applies first: scale, then rotation, then translation. The parent's
    // matrix goes on the left for the same reason.
    Matrix4 local = glm::translate(Matrix4(1.f), t->localPosition()) *
                    glm::mat4_cast(t->localRotation()) * glm::scale(Matrix4(1.f), t->localScale());
    return t->parent() ? ComposedMatrix(t->parent()) * local : local;
}
// Built from the quaternions because the matrix also carries scale. The product is normalized at
// every level below the root, and a root's local rotation is returned as it is.
Quaternion ComposedRotation(const Transform* t) {
    return t->parent() ? glm::normalize(ComposedRotation(t->parent()) * t->localRotation())
                       : t->localRotation();
}

class WorldTransformTest : public testsupport::SceneFixture {};

TEST_F(WorldTransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject* root = GameObject::Create("root");
    GameObject* other = GameObject::Create("other");
    GameObject* child = GameObject::Create("child", root->transform());
    // The leaf sits two levels below root, so a change there has to pass through child to reach
    // it. Its offset of (0, 1, 0) lets turns and scaling above it show in its position too.
    GameObject* leaf = GameObject::Create("leaf", child->transform());
    other->transform()->SetLocalPosition({-5, 0, 2});
    other->transform()->SetLocalEulerAngles({0, 45, 0});
    leaf->transform()->SetLocalPosition({0, 1, 0});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each one starts from the state the previous one left, so
    // their order matters.
    const std::vector<Step> steps = {
        {"root moved",
         [&] {
             root->transform()->SetLocalPosition({3, 0, 0});
         }},
        {"root turned",
         [&] {
             root->transform()->SetLocalEulerAngles({0, 90, 0});
         }},
        {"child scaled",
         [&] {
             child->transform()->SetLocalScale({2, 2, 2});
         }},
        {"child rotated in place",
         [&] {
             child->transform()->Rotate({30, 0, 0});
         }},
        {"root turned to face a point",
         [&] {
             root->transform()->LookAt({0, 0, 10});
         }},
        {"child set in world space",
         [&] {
             child->transform()->SetPosition({1, 2, 3});
         }},
        {"child moved under another parent",
         [&] { child->transform()->SetParent(other->transform(), false); }},
        {"new parent moved",
         [&] {
             // By now child hangs under other, so this move reaches the leaf only if changes
             // follow the new parent link.
             other->transform()->Translate({0, 4, 0});
         }},
        {"child to the root of the scene", [&] { child->transform()->SetParent(nullptr); }},
    };
    for (const Step& step : steps) {
        leaf->transform()->position();  // keep the old values, so the step has to drop them
        leaf->transform()->rotation();
        step.change();
        const Transform* t = leaf->transform();
        Matrix4 composed = ComposedMatrix(t);
        // The comparison is exact, with no tolerance, so the engine must arrive at the same
        // floating-point result as the plain composition.
        EXPECT_EQ(t->localToWorldMatrix(), composed) << step.what;
        // glm stores matrices by column, and column 3 holds the translation.
        EXPECT_EQ(t->position(), Vector3(composed[3])) << step.what;
        EXPECT_EQ(t->rotation(), ComposedRotation(t)) << step.what;
    }
}

}  // namespace
