/*
 * Checks the behaviour tree engine from single nodes up to trees loaded with a prefab. Most tests
 * build a tree out of scripted leaves, tick it and compare the returned status with the steps the
 * leaves recorded in a shared list. Others cover parameters bound to a blackboard, templates with
 * faults in them and the loading of a template as an asset. The fixture registers the leaf types
 * before a test and clears the list, because templates find leaves by name and the list outlives a
 * single test.
 */
#include "engine/bt/BTComposites.h"
#include "engine/bt/BTLeafRegistry.h"
#include "engine/bt/BTTemplate.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using engine::NodeStatus;

namespace {

// Shared by the scripted leaves, so it shows the order of steps across a whole tree. Tests clear
// it when they want the steps of one phase alone.
std::vector<std::string> gEvents;

/// A leaf that plays back a script of results ('S', 'F', 'R'; the last one repeats) and records
/// its steps as "<id>:enter", "<id>:S" (an execute and its result) and "<id>:exit".
class ScriptLeaf final : public engine::BTLeaf {
    GS_BT_LEAF(ScriptLeaf)
public:
    ScriptLeaf() = default;
    ScriptLeaf(std::string id, std::string script)
        : mId(std::move(id)), mScript(std::move(script)) {}
    static const engine::LeafFields& Fields() {
        // Maps the keys a template may use to the members they fill. A key left out keeps the
        // member's initial value: id "?" and script "S".
        static const engine::LeafFields table{{"id", &ScriptLeaf::mId},
                                              {"script", &ScriptLeaf::mScript}};
        return table;
    }

protected:
    void OnEnter() override { gEvents.push_back(mId + ":enter"); }
    NodeStatus OnExecute() override {
        // The index stops at the last letter, so "RRS" plays R, R, S, S and so on. An empty script
        // is handled first because size() - 1 would wrap around to a huge number.
        char c = mScript.empty() ? 'S' : mScript[std::min(mStep++, mScript.size() - 1)];
        gEvents.push_back(mId + ":" + c);
        // A letter other than S or F counts as Running.
        return c == 'S'   ? NodeStatus::Success
               : c == 'F' ? NodeStatus::Failure
                          : NodeStatus::Running;
    }
    void OnExit() override { gEvents.push_back(mId + ":exit"); }

private:
    std::string mId = "?";
    std::string mScript = "S";
    // Entering the leaf does not reset this, so the script goes on across runs: under a Repeat,
    // "SF" succeeds in the first run and fails in the second.
    size_t mStep = 0;
};

/// Reads "speed" and writes "out" through parameters each tick.
class ParamLeaf final : public engine::BTLeaf {
    GS_BT_LEAF(ParamLeaf)
public:
    static const engine::LeafFields& Fields() {
        static const engine::LeafFields table{{"speed", &ParamLeaf::mSpeed},
                                              {"out", &ParamLeaf::mOut}};
        return table;
    }
    // The initial 0.5 is what a template gets when it does not mention "speed".
    engine::BBParameter<float> mSpeed{0.5f};
    engine::BBParameter<engine::Vector3> mOut;
    // Keeps the last value read so that tests can look at it; -1 means the leaf has not run.
    float seen = -1.f;

protected:
    NodeStatus OnExecute() override {
        seen = mSpeed.value();
        // The output goes through the parameter: a bound one passes it on to the blackboard, a
        // constant one keeps it in the node.
        mOut.SetValue({seen, 0, 0});
        return NodeStatus::Success;
    }
};

std::unique_ptr<engine::BTNode> Leaf(std::string id, std::string script) {
    return std::make_unique<ScriptLeaf>(std::move(id), std::move(script));
}

template <class C>
std::unique_ptr<engine::BTNode> Composite(std::vector<std::unique_ptr<engine::BTNode>> children) {
    auto c = std::make_unique<C>();
    // Moves the children in, so the composite owns them and runs them in the order of the list.
    for (auto& child : children) c->AddChild(std::move(child));
    return c;
}

// The same for a node with exactly one child.
template <class D>
std::unique_ptr<engine::BTNode> Decorate(std::unique_ptr<engine::BTNode> child) {
    auto d = std::make_unique<D>();
    d->SetChild(std::move(child));
    return d;
}

// Makes one leaf per letter, named a, b, c in order, which repeats its letter as its result. "SF"
// gives leaf a that succeeds and leaf b that fails.
std::vector<std::unique_ptr<engine::BTNode>> Leaves(const std::string& results) {
    std::vector<std::unique_ptr<engine::BTNode>> out;
    for (size_t i = 0; i < results.size(); ++i)
        out.push_back(Leaf(std::string(1, char('a' + i)), std::string(1, results[i])));
    return out;
}

// Drops the enter and exit steps and keeps the results, for tests that care about which leaves ran
// and not about their life cycle.
std::vector<std::string> Executed(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(":enter") == std::string::npos && e.find(":exit") == std::string::npos)
            out.push_back(e);
    return out;
}

class BehaviorTreeTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gEvents.clear();
        // The registry is not part of the tree or the scene, so what is registered here must be
        // removed again in TearDown.
        engine::BTLeafRegistry::Register<ScriptLeaf>();
        engine::BTLeafRegistry::Register<ParamLeaf>();
    }
    void TearDown() override {
        engine::BTLeafRegistry::Unregister("ScriptLeaf");
        engine::BTLeafRegistry::Unregister("ParamLeaf");
        SceneFixture::TearDown();
    }
    // The tree is a component of a new game object, which owns it; tests use the pointer without
    // deleting it.
    engine::BehaviorTree* NewTree() {
        return engine::GameObject::Create("Robot")->AddComponent<engine::BehaviorTree>();
    }
};

TEST_F(BehaviorTreeTest, ControlNodesCombineTheirChildrensResults) {
    struct Case {
        const char* node;
        std::string results;  // one result per child, in order
        NodeStatus expected;
        std::vector<std::string> executed;
    };
    // The executed lists show where a node stops. For "SFS" the sequence fails at b and c does not
    // run; for "FSF" the selector succeeds at b. With no children a sequence succeeds and a
    // selector fails. The decorators pass Running through unchanged.
    const std::vector<Case> cases = {
        {"Sequence", "SS", NodeStatus::Success, {"a:S", "b:S"}},
        {"Sequence", "SFS", NodeStatus::Failure, {"a:S", "b:F"}},
        {"Sequence", "SR", NodeStatus::Running, {"a:S", "b:R"}},
        {"Sequence", "", NodeStatus::Success, {}},
        {"Selector", "FSF", NodeStatus::Success, {"a:F", "b:S"}},
        {"Selector", "FF", NodeStatus::Failure, {"a:F", "b:F"}},
        {"Selector", "FR", NodeStatus::Running, {"a:F", "b:R"}},
        {"Selector", "", NodeStatus::Failure, {}},
        {"Inverter", "S", NodeStatus::Failure, {"a:S"}},
        {"Inverter", "F", NodeStatus::Success, {"a:F"}},
        {"Inverter", "R", NodeStatus::Running, {"a:R"}},
        {"ForceSuccess", "F", NodeStatus::Success, {"a:F"}},
        {"ForceSuccess", "S", NodeStatus::Success, {"a:S"}},
        {"ForceSuccess", "R", NodeStatus::Running, {"a:R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.results);
        gEvents.clear();
        std::string node = c.node;
        // Stays null for a node name not handled below, so a new name in the table needs a branch
        // of its own.
        std::unique_ptr<engine::BTNode> tree;
        if (node == "Sequence") tree = Composite<engine::BTSequence>(Leaves(c.results));
        if (node == "Selector") tree = Composite<engine::BTSelector>(Leaves(c.results));
        // A decorator takes one child, so its cases give a single letter and the first leaf is the
        // whole list.
        if (node == "Inverter")
            tree = Decorate<engine::BTInverter>(std::move(Leaves(c.results)[0]));
        if (node == "ForceSuccess")
            tree = Decorate<engine::BTForceSuccess>(std::move(Leaves(c.results)[0]));
        EXPECT_EQ(tree->Tick(), c.expected);
        EXPECT_EQ(Executed(gEvents), c.executed);
        // After a tick a node counts as running exactly when it returned Running.
        EXPECT_EQ(tree->IsRunning(), c.expected == NodeStatus::Running);
    }
}

TEST_F(BehaviorTreeTest, RunningChildIsResumedOnTheNextTickWithoutReentering) {
    std::vector<std::unique_ptr<engine::BTNode>> children;
    // Needs three ticks to finish. In the third, leaf b starts and finishes as well, because the
    // sequence moves on in the same tick.
    children.push_back(Leaf("a", "RRS"));
    children.push_back(Leaf("b", "S"));
    auto tree = Composite<engine::BTSequence>(std::move(children));
    EXPECT_EQ(tree->Tick(), NodeStatus::Running);
    EXPECT_EQ(tree->Tick(), NodeStatus::Running);
    EXPECT_EQ(tree->Tick(), NodeStatus::Success);
    // Leaf a is entered once and left once although it executed three times.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:enter", "a:R", "a:R", "a:S", "a:exit",
                                                 "b:enter", "b:S", "b:exit"}));
}

TEST_F(BehaviorTreeTest, RestartAndStopRunTheExitStepsOfTheRunningBranch) {
    engine::BehaviorTree* tree = NewTree();
    std::vector<std::unique_ptr<engine::BTNode>> inner;
    // This leaf does not finish by itself and sits two levels down, so its exit step shows that
    // ending the tree reaches through both composites.
    inner.push_back(Leaf("walk", "R"));
    std::vector<std::unique_ptr<engine::BTNode>> outer;
    outer.push_back(Leaf("first", "S"));
    outer.push_back(Composite<engine::BTSelector>(std::move(inner)));
    tree->SetRoot(Composite<engine::BTSequence>(std::move(outer)));

    EXPECT_EQ(tree->Tick(), NodeStatus::Running);
    gEvents.clear();
    tree->Restart();
    // Leaf "first" had already finished and left, so it has no second exit.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"walk:exit"}));
    EXPECT_FALSE(tree->IsRunning());

    gEvents.clear();
    tree->Tick();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"first:enter", "first:S", "first:exit",
                                                 "walk:enter", "walk:R"}))
        << "the tree starts again at its root";

    gEvents.clear();
    tree->Stop();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"walk:exit"}));
    // The list still holds the exit from Stop; a leaf that ran now would add to it.
    tree->Tick();
    EXPECT_EQ(gEvents.size(), 1u) << "a stopped tree does not tick";

    // A stopped tree needs Restart before it ticks again.
    tree->Restart();
    tree->Tick();
    EXPECT_TRUE(tree->IsRunning());
    gEvents.clear();
    // Deactivating the game object ends the running branch just as Stop does.
    tree->gameObject()->SetActive(false);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"walk:exit"}))
        << "disabling leaves nothing half-run";
}

/// Restarts its own tree from inside a tick, as a leaf that ends its owner does.
class RestartingLeaf final : public engine::BTLeaf {
    GS_BT_LEAF(RestartingLeaf)
protected:
    NodeStatus OnExecute() override {
        owner()->GetComponent<engine::BehaviorTree>()->Restart();
        // Recorded after Restart has returned, so its place in the list tells whether the exit ran
        // inside that call or later.
        gEvents.push_back("restart asked");
        return NodeStatus::Running;
    }
    void OnExit() override { gEvents.push_back("restarting:exit"); }
};

TEST_F(BehaviorTreeTest, RestartAskedDuringATickTakesEffectWhenTheTickReturns) {
    engine::BehaviorTree* tree = NewTree();
    tree->SetRoot(std::make_unique<RestartingLeaf>());
    EXPECT_EQ(tree->Tick(), NodeStatus::Running);
    // The exit comes second: the request waited until the leaf was no longer executing. Running it
    // at once would have ended the leaf in the middle of its own step.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"restart asked", "restarting:exit"}));
    EXPECT_FALSE(tree->IsRunning());
}

TEST_F(BehaviorTreeTest, FinishedTreeWaitsForRestartUnlessItRepeats) {
    engine::BehaviorTree* tree = NewTree();
    tree->SetRoot(Leaf("a", "S"));
    EXPECT_EQ(tree->Tick(), NodeStatus::Success);
    // A finished tree repeats its last result without running the leaf, hence one execution after
    // two ticks.
    EXPECT_EQ(tree->Tick(), NodeStatus::Success);
    EXPECT_TRUE(tree->IsFinished());
    EXPECT_EQ(Executed(gEvents).size(), 1u);
    tree->SetRepeat(true);
    // Setting repeat comes with a Restart here because the tree has already finished.
    tree->Restart();
    tree->Tick();
    tree->Tick();
    // The list was not cleared: one execution from before and two from the repeating tree make
    // three.
    EXPECT_EQ(Executed(gEvents).size(), 3u);
}

TEST_F(BehaviorTreeTest, RepeatRunsItsChildTheGivenNumberOfTimesOnePerTick) {
    auto repeat = std::make_unique<engine::BTRepeat>();
    repeat->SetTimes(3);
    repeat->SetChild(Leaf("a", "S"));
    // A successful run that is not the last one reports Running, so three runs take three ticks.
    EXPECT_EQ(repeat->Tick(), NodeStatus::Running);
    EXPECT_EQ(repeat->Tick(), NodeStatus::Running);
    EXPECT_EQ(repeat->Tick(), NodeStatus::Success);
    EXPECT_EQ(Executed(gEvents), (std::vector<std::string>{"a:S", "a:S", "a:S"}));

    gEvents.clear();
    // The new child starts a new count. Its first run succeeds, and the second fails and ends the
    // repeat before the third.
    repeat->SetChild(Leaf("b", "SF"));
    EXPECT_EQ(repeat->Tick(), NodeStatus::Running);
    EXPECT_EQ(repeat->Tick(), NodeStatus::Failure) << "a failing run ends the repeat";

    repeat->SetForever();
    repeat->SetChild(Leaf("c", "S"));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(repeat->Tick(), NodeStatus::Running);
    // The count starts from zero again after the runs above and keeps growing although there is no
    // target.
    EXPECT_EQ(repeat->completedCount(), 50);
}

TEST_F(BehaviorTreeTest, RepeatRangeDrawsItsCountFromTheSeededGenerator) {
    auto countFor = [](int seed) {
        // Seeded before the range is set and the node is ticked, so the draw depends on this seed
        // alone.
        engine::Random::InitState(seed);
        engine::BTRepeat repeat;
        repeat.SetTimesRange(2, 3);
        // The child keeps running, so the repeat is still in its first run when the target count
        // is read.
        repeat.SetChild(std::make_unique<ScriptLeaf>("a", "R"));
        repeat.Tick();
        return repeat.targetCount();
    };
    std::vector<int> seen;
    for (int seed = 1; seed <= 20; ++seed) {
        // The range 2 to 3 includes both ends. The checks after the loop require that the twenty
        // seeds produce each of them at least once.
        int n = countFor(seed);
        EXPECT_TRUE(n == 2 || n == 3) << n;
        EXPECT_EQ(countFor(seed), n) << "same seed, same count";
        seen.push_back(n);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), 2), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), 3), 0);
}

TEST_F(BehaviorTreeTest, ParametersReadTheBlackboardOrTheirConstant) {
    auto tmpl = engine::BTTemplate::Parse(R"({
        "blackboard": {"Speed": {"type": "Float", "value": 3}, "Target": {"type": "Vector3"}},
        "root": {"type": "Sequence", "children": [
            {"type": "ParamLeaf", "name": "bound", "speed": {"var": "Speed"}, "out": {"var": "Target"}},
            {"type": "ParamLeaf", "name": "constant", "speed": 1.5, "out": [9, 9, 9]},
            {"type": "ParamLeaf", "name": "default"}
        ]}})",
                                          "BT/Params");
    ASSERT_TRUE(tmpl);
    engine::BehaviorTree* tree = NewTree();
    tree->SetTemplate(tmpl);
    tree->SetRepeat(true);
    // Replaces the template's 3 before the first tick, so reading 4 shows that the parameter looks
    // at the blackboard and not at a copy made when the tree was built.
    tree->blackboard().Set("Speed", 4.f);
    tree->Tick();
    auto* seq = static_cast<engine::BTSequence*>(tree->root());
    // The casts rely on the template above: its root is a Sequence whose three children are
    // ParamLeaf nodes, in the order bound, constant, default.
    auto leaf = [&](int i) { return static_cast<ParamLeaf*>(seq->children()[i].get()); };
    EXPECT_FLOAT_EQ(leaf(0)->seen, 4.f) << "a value written between ticks reaches the node";
    // The bound leaf wrote the speed it had read, 4, to the x of its output variable.
    EXPECT_EQ(tree->blackboard().Get<engine::Vector3>("Target"), engine::Vector3(4, 0, 0));
    EXPECT_FLOAT_EQ(leaf(1)->seen, 1.5f);
    // The leaf's own write has replaced the constant 9, 9, 9.
    EXPECT_EQ(leaf(1)->mOut.value(), engine::Vector3(1.5f, 0, 0))
        << "a constant output stays in the node";
    EXPECT_FALSE(leaf(1)->mOut.IsBound());
    EXPECT_FLOAT_EQ(leaf(2)->seen, 0.5f) << "a field left out keeps the node's default";
}

TEST_F(BehaviorTreeTest, BlackboardLogsTypeMismatchesAndKeepsTheValue) {
    engine::LogCapture log;
    engine::Blackboard bb;
    bb.Define("Speed", 3.f);
    bb.Define("Agent", engine::VariableType::Object);
    // Reading with the wrong type logs the mismatch and gives zero; the 3 is not converted.
    EXPECT_EQ(bb.Get<int>("Speed"), 0);
    EXPECT_TRUE(log.Contains("cannot read variable Speed as Int: it holds Float"));
    // A write of another type is refused and reported through the return value, and the old value
    // stays.
    EXPECT_FALSE(bb.Set("Speed", std::string("fast")));
    EXPECT_FLOAT_EQ(bb.Get<float>("Speed"), 3.f);
    EXPECT_EQ(bb.Get<bool>("Missing"), false);
    EXPECT_TRUE(log.Contains("cannot read variable Missing: no such variable"));
    // The variable is defined but holds no object yet, which reads as null.
    EXPECT_EQ(bb.GetTransform("Agent"), nullptr);

    engine::GameObject* go = engine::GameObject::Create("Bot");
    // The blackboard gets a Ref and not a bare pointer, which is how it can notice the destruction
    // below.
    EXPECT_TRUE(bb.Set("Agent", engine::Ref<engine::GameObject>(go)));
    EXPECT_EQ(bb.GetTransform("Agent"), go->transform());
    engine::DestroyImmediate(go);
    EXPECT_EQ(bb.GetTransform("Agent"), nullptr) << "a destroyed object reads as none";
}

TEST_F(BehaviorTreeTest, TemplateReportsBadNodesAndBuildsTheRest) {
    engine::LogCapture log;
    // Each of the five children has one or more faults. The unknown Teleport and the Repeat with a
    // bad count are dropped. The others are built, and a field that is misspelled or has the wrong
    // type keeps its default.
    auto tmpl = engine::BTTemplate::Parse(R"({
        "blackboard": {"Speed": {"type": "Int"}},
        "root": {"type": "Sequence", "children": [
            {"type": "ScriptLeaf", "id": "a", "scrpit": "F"},
            {"type": "Teleport", "id": "b"},
            {"type": "Repeat", "times": "often", "child": {"type": "ScriptLeaf"}},
            {"type": "ParamLeaf", "speed": {"var": "Speed"}, "out": {"var": "Nowhere"}},
            {"type": "ScriptLeaf", "id": "c", "script": 7}
        ]}})",
                                          "BT/Broken");
    ASSERT_TRUE(tmpl);
    engine::Blackboard bb;
    // The variables must be defined before Build, which compares the bound fields with their
    // types.
    tmpl->DefineVariables(bb);
    auto root = tmpl->Build({&bb, nullptr});
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.Contains("BT/Broken at root/1: unknown node type Teleport"));
    EXPECT_TRUE(log.Contains("BehaviorTree BT/Broken at root/0: ScriptLeaf has no field scrpit"));
    EXPECT_TRUE(log.Contains("BT/Broken at root/2: \"times\" must be"));
    EXPECT_TRUE(log.Contains("root/3: field speed wants Float but variable Speed is Int"));
    EXPECT_TRUE(log.Contains("root/3: field out names a missing variable Nowhere"));
    EXPECT_TRUE(log.Contains("root/4: field script must be of type Text"));
    auto* seq = static_cast<engine::BTSequence*>(root.get());
    ASSERT_EQ(seq->children().size(), 3u);
    EXPECT_EQ(root->Tick(), NodeStatus::Success);
    // The default script "S" makes both scripted leaves succeed, even the one whose misspelled
    // script said F. The ParamLeaf between them records no steps, so the list has two entries.
    EXPECT_EQ(Executed(gEvents), (std::vector<std::string>{"a:S", "c:S"}));

    // Text that is cut off and an object without a root both give no template at all, unlike the
    // bad nodes above.
    EXPECT_FALSE(engine::BTTemplate::Parse("{\"root\": ", "BT/Cut"));
    EXPECT_FALSE(engine::BTTemplate::Parse("{\"blackboard\": {}}", "BT/NoRoot"));
    EXPECT_TRUE(log.Contains("BT/NoRoot must be an object with a \"root\" node"));
    // A leaf cannot take the name of a built-in node.
    EXPECT_FALSE(engine::BTLeafRegistry::Register("Sequence",
                                                  [] { return std::make_unique<ScriptLeaf>(); }));
}

TEST_F(BehaviorTreeTest, PrefabTreeLoadsItsTemplateThroughResources) {
    gs::test::TempAssetRoot assets;
    assets.Write("BT/Walker.json", R"({
        "blackboard": {"Speed": {"type": "Float", "value": 3}, "Steps": {"type": "Int", "value": 2}},
        "root": {"type": "Repeat", "times": 2, "child": {"type": "ScriptLeaf", "id": "step"}}})");
    // Makes the component type BehaviorTree known before the prefab that names it is parsed and
    // instantiated.
    engine::RegisterEngineComponents();
    auto prefab = engine::Prefab::Parse(R"({"name": "Robot", "components": [
        {"type": "BehaviorTree", "template": "BT/Walker", "blackboard": {"Speed": {"type": "Float", "value": 5}}}]})",
                                        "Prefab/Agent/Robot");
    ASSERT_TRUE(prefab);
    engine::GameObject* robot = engine::Instantiate(*prefab);
    auto* tree = robot->GetComponent<engine::BehaviorTree>();
    ASSERT_TRUE(tree && tree->root());
    // The template's variables are set first and the prefab's go over them: Speed becomes 5
    // instead of 3, while Steps, which the prefab does not mention, stays 2.
    EXPECT_FLOAT_EQ(tree->blackboard().Get<float>("Speed"), 5.f) << "the prefab's value wins";
    EXPECT_EQ(tree->blackboard().Get<int>("Steps"), 2);
    // The template repeats its leaf twice, one run per tick, so the first tick is still Running.
    EXPECT_EQ(tree->Tick(), NodeStatus::Running);
    EXPECT_EQ(tree->Tick(), NodeStatus::Success);

    engine::LogCapture log;
    EXPECT_FALSE(tree->Load("BT/Missing"));
    EXPECT_TRUE(log.Contains("tree template BT/Missing not found"));
    // After a failed load the tree reports Failure and no longer the Success of the tree it had
    // before.
    EXPECT_EQ(tree->Tick(), NodeStatus::Failure);
}

}  // namespace
