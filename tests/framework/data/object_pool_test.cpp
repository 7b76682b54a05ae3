/*
 * Follows prefab instances through ObjectPool: Get creates or reuses one, Recycle deactivates it
 * and lists it for reuse, and Clear forgets the bookkeeping. GODic holds the loaded templates,
 * while poolDic holds recycled objects under their instance name, such as "Cash(Clone)". The pool
 * is a singleton, so all tests work on the same instance, and SetUp calls Init on it after the
 * fixture has prepared the scene. Reuse depends on that order: an object has to be recycled before
 * a later Get can return it.
 */
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/ObjectPool.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class ObjectPoolTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // The override replaces the base version, so the scene has to be prepared explicitly
        // before the pool and the parents are created in it.
        SceneFixture::SetUp();
        // The height of 1 lets a test tell the template's own position from one that was reset to
        // zero.
        root.Write("Prefab/Floor/Cash.json",
                   R"({"name": "Cash", "position": [0, 1, 0], "children": [{"name": "pile"}]})");
        pool().Init();
        parentA = GameObject::Create("A")->transform();
        parentB = GameObject::Create("B")->transform();
        // Moved off the origin so that local and world positions under this parent differ.
        parentB->SetLocalPosition({10, 0, 0});
    }
    static ObjectPool& pool() { return ObjectPool::Instance(); }

    gs::test::TempAssetRoot root;
    engine::Transform* parentA = nullptr;
    engine::Transform* parentB = nullptr;
};

TEST_F(ObjectPoolTest, InitMakesThePoolObject) {
    ASSERT_NE(pool().PoolTrans(), nullptr);
    EXPECT_EQ(pool().PoolTrans()->gameObject()->name(), "Pool");
    EXPECT_EQ(pool().GetTrans(), pool().PoolTrans());
    EXPECT_EQ(&ObjectPool::Instance(), &pool());
}

TEST_F(ObjectPoolTest, RecycledObjectComesBackNamedActivatedAndUnderTheNewParent) {
    GameObject* first = pool().Get("Floor", "Cash", parentA);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Cash(Clone)");
    EXPECT_EQ(first->transform()->parent(), parentA);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 1, 0));

    // With true the object also moves under the pool's transform; with false it keeps its parent
    // and is just deactivated.
    pool().Recycle(first, true);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), pool().PoolTrans());

    // The last argument resets the local position to zero, so the template's (0, 1, 0) does not
    // come back on reuse.
    GameObject* again = pool().Get("Floor", "Cash", parentB, true);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->parent(), parentB);
    EXPECT_EQ(again->transform()->localPosition(), engine::Vector3(0, 0, 0));  // reset
}

TEST_F(ObjectPoolTest, ReuseKeepsTheWorldPositionWithoutReset) {
    GameObject* go = pool().Get("Floor", "Cash", parentA);
    go->transform()->SetPosition({3, 4, 5});
    pool().Recycle(go, true);
    GameObject* again = pool().Get("Floor", "Cash", parentB);
    // The world position survives the change of parent: below B, which stands at x = 10, the local
    // position has to become (-7, 4, 5).
    EXPECT_EQ(again->transform()->position(), engine::Vector3(3, 4, 5));
}

TEST_F(ObjectPoolTest, TwoGetsWithoutRecyclingMakeTwoInstancesFromOneLoad) {
    GameObject* a = pool().Get("Floor", "Cash", parentA);
    // With the file gone, the second instance can come just from the template kept in GODic.
    root.Remove("Prefab/Floor/Cash.json");  // a second load would now fail
    engine::LogCapture log;
    GameObject* b = pool().Get("Floor", "Cash", parentA);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->name(), "Cash(Clone)");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pool().GODic.size(), 1u);
}

TEST_F(ObjectPoolTest, RecycleWithoutResetParentLeavesTheObjectInPlaceInactive) {
    GameObject* go = pool().Get("Floor", "Cash", parentA);
    EXPECT_EQ(pool().Recycle(go, false), go);
    EXPECT_EQ(go->transform()->parent(), parentA);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectPoolTest, OverloadsWithoutAParentUseThePool) {
    GameObject* go = pool().Get("Floor", "Cash");
    EXPECT_EQ(go->transform()->parent(), pool().PoolTrans());
    root.Write("Prefab/Loose.json", R"({"name": "Loose"})");
    // This overload takes a prefab directly below the Prefab folder, without a subfolder.
    GameObject* loose = pool().Get("Loose", parentB);
    EXPECT_EQ(loose->name(), "Loose(Clone)");
    EXPECT_EQ(loose->transform()->parent(), parentB);
}

TEST_F(ObjectPoolTest, ObjectRecycledTwiceIsListedTwice) {
    GameObject* go = pool().Get("Floor", "Cash", parentA);
    pool().Recycle(go);
    // Recycle does not look for an existing entry, so the list grows to two and the next two calls
    // to Get hand out the same object. Callers should recycle an object once per Get.
    pool().Recycle(go);
    EXPECT_EQ(pool().poolDic["Cash(Clone)"].size(), 2u);
    EXPECT_EQ(pool().Get("Floor", "Cash", parentA), go);
    EXPECT_EQ(pool().Get("Floor", "Cash", parentA), go);
}

TEST_F(ObjectPoolTest, DestroyedPooledObjectsAreSkipped) {
    GameObject* go = pool().Get("Floor", "Cash", parentA);
    pool().Recycle(go);
    engine::Destroy(go);
    // Lets the destruction run its course while the pool still lists the object. Get must then
    // pass over that entry and make a new instance.
    RunFrames();
    GameObject* fresh = pool().Get("Floor", "Cash", parentA);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(ObjectPoolTest, MissingTemplateIsReportedAndYieldsNothing) {
    engine::LogCapture log;
    EXPECT_EQ(pool().Get("Agent", "Ghost", parentA), nullptr);
    EXPECT_TRUE(log.Contains("Failed Load_UIPrefab from Prefab/Agent/Ghost"));
    // A failed load stores no template, not even an empty one.
    EXPECT_TRUE(pool().GODic.empty());
}

TEST_F(ObjectPoolTest, ClearForgetsButDestroysNothing) {
    GameObject* go = pool().Get("Floor", "Cash", parentA);
    pool().Recycle(go);
    // Counted after Recycle, so the total includes the pooled object that Clear must leave alive.
    const size_t objects = engine::SceneManager::ObjectCount();
    pool().Clear();
    EXPECT_TRUE(pool().poolDic.empty());
    EXPECT_TRUE(pool().GODic.empty());
    EXPECT_EQ(engine::SceneManager::ObjectCount(), objects);
}

}  // namespace
