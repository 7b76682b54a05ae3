/*
 * Pins down when scene objects wake, start, update and die, and how lookups, references, parenting
 * and the root list behave around those moments. Recorder hooks append "id:Hook" strings to one
 * shared list, and the tests compare that list whole, so a missing, extra or misplaced call fails.
 * Frames pass only through RunFrames; Destroy takes effect at the end of a frame, while
 * DestroyImmediate, SetActive and AddComponent run their hooks inside the call.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Shared by every component, since AddComponent<T>() takes no argument through which a test could
// hand over a list of its own.
std::vector<std::string> gCalls;

class Recorder : public engine::Component {
    GS_COMPONENT(Recorder)
public:
    // Set on the pointer AddComponent returns, so on an active object Awake and OnEnable have
    // already been logged as "r"; only later hooks carry the new id.
    std::string id = "r";
    void Awake() override { gCalls.push_back(id + ":Awake"); }
    void OnEnable() override { gCalls.push_back(id + ":OnEnable"); }
    void Start() override { gCalls.push_back(id + ":Start"); }
    void Update() override { gCalls.push_back(id + ":Update"); }
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ":OnDestroy"); }
};

// Wakes inactive objects and adds a component from its Start.
class Waker : public engine::Component {
    GS_COMPONENT(Waker)
public:
    // Read in Start, so both fields must be filled in before the first RunFrames.
    std::vector<GameObject*> wake;
    GameObject* addTo = nullptr;
    void Start() override {
        gCalls.push_back("waker:Start");
        // Activation happens inside the running start pass, which is the case the ordering test
        // needs.
        for (GameObject* go : wake) go->SetActive(true);
        if (addTo) addTo->AddComponent<Recorder>()->id = "added";
    }
};

class SceneLifecycle : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Cleared after the base set-up, so hooks that ran there or in an earlier test cannot show
        // up in this one's list.
        gCalls.clear();
    }
};

TEST_F(SceneLifecycle, HooksRunInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // No frame has run yet: both hooks fire inside AddComponent because the object is active.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // Two frames tell the one-time hook from the repeated ones: Start comes once, ahead of the
    // first Update.
    RunFrames(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update",
                                                "r:LateUpdate", "r:Update", "r:LateUpdate"}));
    gCalls.clear();
    engine::Destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
    // The doomed object still gets a full Update and LateUpdate in this frame before it is torn
    // down.
    RunFrames(1);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

// A pass starts in creation order what was startable when it got there: an object woken by an
// earlier Start starts in the same pass when its component is newer than the waker's, in the next
// when older; a component added during the pass waits for the next.
TEST_F(SceneLifecycle, StartPassFollowsCreationOrderForWhatWakesDuringIt) {
    GameObject* early = GameObject::Create("early");
    // Deactivated before the component is added, so Awake, OnEnable and Start are all held back
    // until the waker activates it.
    early->SetActive(false);
    early->AddComponent<Recorder>()->id = "early";
    GameObject* waker = GameObject::Create("waker");
    auto* w = waker->AddComponent<Waker>();
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    late->AddComponent<Recorder>()->id = "late";
    // early is woken first but starts after late: the pass has already gone by its place, while
    // late still lies ahead.
    w->wake = {early, late};
    w->addTo = waker;
    // Pass one starts waker and late, pass two early and added; a further frame would expose a
    // component started twice.
    RunFrames(3);
    std::vector<std::string> starts;
    for (const std::string& call : gCalls)
        if (call.ends_with(":Start")) starts.push_back(call);
    EXPECT_EQ(starts, (std::vector<std::string>{"waker:Start", "late:Start", "early:Start",
                                                "added:Start"}));
}

// An owner tears down before its children, so it can still unhook the views it owns.
TEST_F(SceneLifecycle, DestroyingAParentTearsItDownBeforeItsChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>()->id = "p";
    child->AddComponent<Recorder>()->id = "c";
    // Drops the Awake and OnEnable entries, which were logged under the default id anyway.
    gCalls.clear();
    // No RunFrames follows, so all four hooks must have run by the time this returns.
    engine::DestroyImmediate(parent);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy", "c:OnDisable",
                                                "c:OnDestroy"}));
}

TEST_F(SceneLifecycle, InactiveObjectsAwakeOnFirstActivationAndSkipUpdates) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    // Only the parent is switched off; the child counts as inactive through its ancestor, and its
    // new component stays asleep.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // The second round adds OnDisable and OnEnable but no Awake, which runs once in a component's
    // life.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"}));
}

TEST_F(SceneLifecycle, RefReadsEmptyOnceTheObjectIsGone) {
    GameObject* go = GameObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    engine::Ref<GameObject> goRef(go);
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "still readable until the end of the frame";
    RunFrames(1);
    // References to the component and to its object both go empty, although only the object was
    // destroyed.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneLifecycle, FindsByNamePathAndTag) {
    GameObject* root = GameObject::Create("Factory");
    GameObject* floor = GameObject::Create("Floor", root->transform());
    GameObject* pad = GameObject::Create("Pad", floor->transform());
    pad->SetTag("TriggerFloor");
    // A slash path starts at a root's name and a bare name matches at any depth, while
    // Transform::Find is relative and leaves out the name of the transform it is called on.
    EXPECT_EQ(GameObject::Find("Factory/Floor/Pad"), pad);
    EXPECT_EQ(GameObject::Find("Pad"), pad);
    EXPECT_EQ(root->transform()->Find("Floor/Pad"), pad->transform());
    EXPECT_EQ(root->transform()->Find("Floor/None"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("TriggerFloor"), pad);
    // pad itself stays switched on; its inactive parent is enough to hide it from the global
    // search.
    floor->SetActive(false);
    EXPECT_EQ(GameObject::Find("Pad"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(root->transform()->Find("Floor/Pad"), pad->transform()) << "transform paths see them";
}

TEST_F(SceneLifecycle, ReparentingKeepsWorldPoseWhenAsked) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition({10, 0, 5});
    // Keeping the pose rewrites b's local position. Had (10, 0, 5) stayed as the local value, a's
    // turn and offset would put b at (15, 0, -10) in the world.
    b->transform()->SetParent(a->transform(), true);
    EXPECT_NEAR(b->transform()->position().z, 5.f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().x, 10.f, 1e-4f);
    // +z local of a parent turned 90° about y points along +x.
    b->transform()->SetParent(a->transform(), true);
    b->transform()->SetLocalPosition({0, 0, 1});
    // One unit along the parent's local z adds 1 to a's x of 10.
    EXPECT_NEAR(b->transform()->position().x, 11.f, 1e-4f);
    // Attached twice to the same parent, b is still its first child.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

// The roots keep creation order through every change of parent, and destroyed ones leave.
TEST_F(SceneLifecycle, RootObjectsFollowParentsInCreationOrder) {
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* go : engine::SceneManager::RootObjects()) out.push_back(go->name());
        return out;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "D"}));
    // B was created second, so it returns between A and C rather than at the end.
    b->transform()->SetParent(nullptr);
    c->transform()->SetParent(d->transform());
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "D"})) << "B goes back to its place";
    engine::Destroy(a);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "D"})) << "pending objects are left out";
    // Detached before its parent is destroyed; otherwise C would go down with D.
    c->transform()->SetParent(nullptr);
    engine::DestroyImmediate(d);
    RunFrames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
    GameObject::Create("E");
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "E"}));
}

TEST_F(SceneLifecycle, EulerAnglesRoundTrip) {
    for (engine::Vector3 e : {engine::Vector3{0, 0, 0}, engine::Vector3{30, 45, 60},
                              engine::Vector3{10, 200, 350}, engine::Vector3{80, 10, 5}}) {
        // The angles may come back as another triple for the same rotation, so rotations are
        // compared, not numbers.
        engine::Vector3 back = engine::math::EulerAngles(engine::math::Euler(e));
        engine::Quaternion q1 = engine::math::Euler(e), q2 = engine::math::Euler(back);
        // q and -q are one rotation: 350° returned as -10° flips the sign and gives a dot product
        // of -1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(SceneLifecycle, ComponentDestroyedAloneLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();
    engine::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "pending destruction hides it from lookups";
    RunFrames(1);
    EXPECT_TRUE(engine::Ref<GameObject>(go));
    // The one component left is not one this test added.
    EXPECT_EQ(go->components().size(), 1u);
}

}  // namespace
