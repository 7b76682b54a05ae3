// Look-ups by type, the remembered active state and the per-hook passes: what they answer must
// stay what a full search of the hierarchy would answer.
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// The hooks append here, so one list shows the order across objects and passes.
std::vector<std::string> gCalls;

// Not a Component, so a look-up for it has to search by interface and return a pointer to that
// part of the object.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Hello() const = 0;
};

// A second base ahead of Component puts the component part at a non-zero offset.
struct Padding {
    virtual ~Padding() = default;
    double weight = 1;
};

class Mover : public Padding, public engine::Component, public Greeter {
    GS_COMPONENT(Mover)
public:
    std::string Hello() const override { return "mover"; }
};

class FastMover final : public Mover {
    GS_COMPONENT(FastMover)
public:
    std::string Hello() const override { return "fast"; }
    void Update() override { gCalls.push_back("fast:Update"); }
};

// Overrides a hook without declaring itself: it must still be visited.
class UndeclaredMover final : public Mover {
public:
    void Update() override { gCalls.push_back("undeclared:Update"); }
};

class Plain final : public engine::Component {
    GS_COMPONENT(Plain)
public:
    std::string id;
    void Start() override { gCalls.push_back(id + ":Start"); }
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
};

// Removes itself while the Start pass is still going through the components, to show that those
// after it are not skipped.
class SelfDestroying final : public engine::Component {
    GS_COMPONENT(SelfDestroying)
public:
    void Start() override { engine::DestroyImmediate(this); }
};

class ComponentLookup : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The list is global and outlives a test, so entries from an earlier one would spoil the
        // comparison.
        gCalls.clear();
    }
};

TEST_F(ComponentLookup, FindsDerivedClassesAndInterfacesAtTheirOwnAddress) {
    GameObject* fastObject = GameObject::Create("fast");
    FastMover* fast = fastObject->AddComponent<FastMover>();
    GameObject* moverObject = GameObject::Create("mover");
    Mover* mover = moverObject->AddComponent<Mover>();
    // Asked twice each, so the remembered answer is checked as well as the first one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The casts give the address of the matching base part inside the object. With several
        // bases these differ from the address of the component part, so an unadjusted pointer
        // would fail here.
        EXPECT_EQ(fastObject->GetComponent<Mover>(), static_cast<Mover*>(fast));
        EXPECT_EQ(fastObject->GetComponent<Greeter>(), static_cast<Greeter*>(fast));
        // A virtual call through the found pointer checks that it is usable, not just equal.
        EXPECT_EQ(fastObject->GetComponent<Greeter>()->Hello(), "fast");
        // A miss is asked for twice as well: the second round must still answer null.
        EXPECT_EQ(fastObject->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(moverObject->GetComponent<FastMover>(), nullptr) << "a base is not its subclass";
        EXPECT_EQ(moverObject->GetComponent<Greeter>(), static_cast<Greeter*>(mover));
        EXPECT_EQ(moverObject->GetComponent<engine::Transform>(), moverObject->transform());
        // Two, because the object's transform is a component too, next to the Mover.
        EXPECT_EQ(moverObject->GetComponents<engine::Component>().size(), 2u);
    }
}

TEST_F(ComponentLookup, ActiveStateFollowsAncestorsAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    hidden->SetActive(false);

    struct Step {
        const char* what;
        std::function<void()> apply;
        bool childActive, grandchildActive;
    };
    // The steps build on each other, so their order matters. Grandchild is switched off while root
    // is off, which changes nothing visible yet; when root comes on, child is active but
    // grandchild stays off by its own flag. The later moves test the parent's state instead: under
    // hidden both turn inactive, and back under root or with no parent at all both are active
    // again.
    const std::vector<Step> steps = {
        {"root off", [&] { root->SetActive(false); }, false, false},
        {"grandchild off under an inactive root", [&] { grandchild->SetActive(false); }, false,
         false},
        {"root on, grandchild still off", [&] { root->SetActive(true); }, true, false},
        {"grandchild on", [&] { grandchild->SetActive(true); }, true, true},
        {"child moved under an inactive parent",
         [&] { child->transform()->SetParent(hidden->transform()); }, false, false},
        {"child moved back", [&] { child->transform()->SetParent(root->transform()); }, true, true},
        {"child moved to the root of the scene", [&] { child->transform()->SetParent(nullptr); },
         true, true},
    };
    for (const Step& step : steps) {
        step.apply();
        // Asking after every step gives the objects an answer to remember, so the next step fails
        // if it leaves an old one in place.
        EXPECT_EQ(child->activeInHierarchy(), step.childActive) << step.what;
        EXPECT_EQ(grandchild->activeInHierarchy(), step.grandchildActive) << step.what;
    }
}

TEST_F(ComponentLookup, PassesVisitOverridersInCreationOrder) {
    GameObject* go = GameObject::Create("A");
    // The id can be set after adding because Start waits for the first frame; it is not called by
    // AddComponent.
    go->AddComponent<Plain>()->id = "p1";
    go->AddComponent<FastMover>();
    go->AddComponent<UndeclaredMover>();
    // Sits between the two Plain components, so p2:Start in the expected list proves that the pass
    // went on after this one was destroyed.
    go->AddComponent<SelfDestroying>();
    go->AddComponent<Plain>()->id = "p2";
    RunFrames(1);
    // Each pass finishes for all components before the next begins: both Start calls, then the
    // updates, then the late updates.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"p1:Start", "p2:Start", "fast:Update", "undeclared:Update",
                                        "p1:LateUpdate", "p2:LateUpdate"}));
    EXPECT_EQ(go->GetComponent<SelfDestroying>(), nullptr);
    gCalls.clear();
    go->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(gCalls.empty()) << "inactive objects are skipped by every pass";
}

}  // namespace
