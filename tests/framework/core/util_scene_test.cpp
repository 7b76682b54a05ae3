/*
 * Runs the scene helpers of Util on a small tree of objects that is rebuilt for each test.
 * Searching, layers, activation, child lookup and transform setters work on that tree directly,
 * while the instantiation tests add prefabs to it, first from parsed text and then from a file in
 * a temporary asset folder. Object removal completes as frames run, so that check steps a frame
 * first. Log output is captured to compare the exact lines.
 */
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class Marker : public engine::Component {
    GS_COMPONENT(Marker)
public:
    // Goes up each time the component becomes active, which lets a test tell a real activation
    // from a call that changed nothing.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// root
// ├── a
// │   └── target        (depth 2: found only after every direct child was checked)
// └── b
//     └── c
//         └── target
class UtilScene : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root = GameObject::Create("root");
        a = GameObject::Create("a", root->transform());
        deepFirst = GameObject::Create("target", a->transform());
        b = GameObject::Create("b", root->transform());
        c = GameObject::Create("c", b->transform());
        // Shares its name with the object under `a`, so a search has to choose between them by
        // order.
        deepSecond = GameObject::Create("target", c->transform());
    }
    // Raw pointers that do not keep the objects alive; they must not be used once a test has
    // destroyed its part of the tree.
    GameObject *root, *a, *b, *c, *deepFirst, *deepSecond;
};

TEST_F(UtilScene, FindRecurseLooksAtDirectChildrenFirstThenEachSubtree) {
    EXPECT_EQ(Util::FindRecurse(root->transform(), "b"), b->transform());
    // Neither child of the root matches, so the search goes into the subtree of `a`, the first
    // child, and finds its target before it gets to `b`.
    EXPECT_EQ(Util::FindRecurse(root->transform(), "target"), deepFirst->transform());
    EXPECT_EQ(Util::FindRecurse(b->transform(), "target"), deepSecond->transform());
    EXPECT_EQ(Util::FindRecurse(root->transform(), "root"), nullptr) << "descendants only";
    EXPECT_EQ(Util::FindRecurse(nullptr, "a"), nullptr);
}

TEST_F(UtilScene, LayersActivationAndChildren) {
    Util::SetLayerRecursively(b, 5);
    EXPECT_EQ(b->layer(), 5);
    // Two levels below `b`, so the layer has to travel through `c`; the sibling `a` keeps layer 0.
    EXPECT_EQ(deepSecond->layer(), 5);
    EXPECT_EQ(a->layer(), 0);

    Marker* marker = Util::AddMissingComponent<Marker>(c);
    // The cast selects the overload that takes a component and looks on that component's object.
    // It must return the existing marker instead of adding another.
    EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(marker)), marker);
    EXPECT_EQ(c->GetComponents<Marker>().size(), 1u);
    Util::SetExpandActive(c, true);
    EXPECT_EQ(marker->enables, 1) << "already active: nothing happens";
    // Going off and on again is a real change, which takes the count from 1 to 2.
    Util::SetExpandActive(c, false);
    Util::SetExpandActive(c, true);
    EXPECT_EQ(marker->enables, 2);

    EXPECT_EQ(Util::GetChildControl<Marker>(root, "b/c"), marker);
    // The object exists but carries no marker, which gives null just like a path that leads
    // nowhere.
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "a"), nullptr);
    // A GameObject is not a component, so asking for one returns the object at the path itself.
    EXPECT_EQ(Util::GetChildControl<GameObject>(root, "b/c/target"), deepSecond);
    EXPECT_EQ(Util::GetChildControl<Transform>(root, "missing"), nullptr);

    // Taken before the clearing, because `a` and `b` are raw pointers and cannot tell that their
    // objects are gone.
    engine::Ref<GameObject> first(a), second(b);
    Util::ClearChildren(root->transform());
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(UtilScene, SettersReplaceOneLocalValue) {
    Transform* t = a->transform();
    t->SetLocalPosition({1, 2, 3});
    // Starting from (1, 2, 3), each setter must leave the other two coordinates as they were.
    Util::SetPosX(t, 7);
    Util::SetPosY(t, 8);
    EXPECT_EQ(t->localPosition(), Vector3(7, 8, 3));
    Util::SetPosZ(t, 9);
    EXPECT_EQ(t->localPosition(), Vector3(7, 8, 9));

    Util::SetRotY(a, 90);
    // Set after Y on purpose: the check below shows that turning X to 30 keeps the earlier 90.
    Util::SetRotX(a, 30);
    Vector3 euler = t->localEulerAngles();
    EXPECT_NEAR(euler.x, 30, 1e-3);
    EXPECT_NEAR(euler.y, 90, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
    Util::SetScale(t, 2.5f);
    EXPECT_EQ(t->localScale(), Vector3(2.5f));
}

TEST_F(UtilScene, UpLookRotationAimsFromThePosition) {
    Transform* t = a->transform();
    t->SetPosition({1, 0, 1});
    // The first two vectors are points, not directions. Seen from the position (1, 0, 1) they lie
    // at (0, 5, 0) and (0, 0, 3), which gives up along Y and forward along Z.
    Util::UpLookRotation(t, {1, 5, 1}, {1, 0, 4}, true);
    EXPECT_LT(glm::length(t->forward() - Vector3(0, 0, 1)), 1e-4f);
    EXPECT_LT(glm::length(t->up() - Vector3(0, 1, 0)), 1e-4f);
    // This form takes the directions as they are, so the object's position plays no part.
    Util::UpLookRotationByDir(t, {0, 1, 0}, {1, 0, 0}, false);
    EXPECT_LT(glm::length(t->forward() - Vector3(1, 0, 0)), 1e-4f);
}

TEST_F(UtilScene, AddGameObjInstantiatesUnderTheParent) {
    auto prefab = engine::Prefab::Parse(R"({"name": "Crate", "position": [0, 2, 0],
        "children": [ { "name": "Lid" } ]})",
                                        "Prefab/Test/Crate");
    ASSERT_TRUE(prefab);
    GameObject* crate = Util::AddGameObj(b->transform(), *prefab);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->parent(), b->transform());
    // The position written in the template is kept as the local position under the new parent.
    EXPECT_EQ(crate->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_NE(crate->transform()->Find("Lid"), nullptr);
}

TEST_F(UtilScene, LogLinesCarryTheComponentTypeName) {
    engine::LogCapture log;
    Marker* marker = a->AddComponent<Marker>();
    Util::Log(marker, "ready");
    // Both calls put the component's type name in brackets before the text; only the level
    // differs.
    Util::LogWarning(marker, "late");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "[Marker] ready");
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "[Marker] late");
}

}  // namespace

namespace {

TEST_F(UtilScene, AddGameObjByPathInstantiatesOrReportsTheMissingTemplate) {
    gs::test::TempAssetRoot assets;
    // The file has to exist before it is requested, and the path passed to AddGameObj below leaves
    // out the .json ending.
    assets.Write("Prefab/Floor/Stage.json", R"({"name":"Stage","children":[{"name":"Pad"}]})");
    GameObject* stage = Util::AddGameObj(root->transform(), "Prefab/Floor/Stage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->transform()->parent(), root->transform());
    EXPECT_TRUE(stage->transform()->Find("Pad"));
    engine::LogCapture log;
    // A missing template gives null and a log line naming the path, so callers have to check the
    // result.
    EXPECT_EQ(Util::AddUIObj(root->transform(), "ui/Win_Missing"), nullptr);
    EXPECT_TRUE(log.Contains("filePath ui/Win_Missing not existed!"));
}

}  // namespace
