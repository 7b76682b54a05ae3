/*
 * Feeds small JSON prefabs through Prefab::Parse and Instantiate and checks both the object tree
 * that results and the messages logged on the way. Parse fails on text that is not JSON; damage
 * inside valid JSON is logged with its place while the rest is built, unless the root itself is
 * damaged. Nested prefabs are fetched through a resolver shared by the whole program, so a test
 * that sets one clears it again. The component types used in the JSON must be registered before
 * Instantiate runs.
 */
#include "engine/scene/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using engine::GameObject;

namespace {

// Test component with one field of each kind the prefabs use: a number, a reference to an object
// by name and a colour.
class Spinner : public engine::Component {
    GS_COMPONENT(Spinner)
public:
    // The default of 0 is what remains when the JSON value is refused.
    float speed = 0;
    engine::Ref<GameObject> target;
    engine::Vector4 tint{1, 1, 1, 1};
    bool sawChildInAwake = false;
    // Records what exists at the moment Awake runs. Both the child and the resolved reference are
    // needed, so waking a component as soon as it is added would leave this false.
    void Awake() override { sawChildInAwake = transform()->Find("Blade") != nullptr && target; }
    static const engine::ComponentFields& Fields() {
        // The table is built once, on first use. The member names double as the JSON keys, so
        // renaming a member changes what prefabs must write.
        static const engine::ComponentFields table{GS_FIELDS(Spinner, speed, target, tint)};
        return table;
    }
};

// A reader that trips over a JSON kind it did not expect.
class Thrower : public engine::Component {
    GS_COMPONENT(Thrower)
public:
    static const engine::ComponentFields& Fields() {
        // Maps the key to a reading method instead of a member, which lets the component parse the
        // JSON itself.
        static const engine::ComponentFields table{{"nested", &Thrower::ReadNested}};
        return table;
    }
    // Receives the component's whole JSON object. With "nested" given as {}, the second at()
    // throws because the key is absent.
    void ReadNested(const nlohmann::json& f, engine::PrefabContext&) {
        (void)f.at("nested").at("missing");
    }
};

class PrefabTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Thrower is left out here; the one test that needs it registers it.
        engine::ComponentRegistry::Register<Spinner>();
    }
};

// The component names Blade as its target although Blade comes later in the text, so the reference
// can only be resolved once the children exist.
constexpr const char* kFan = R"({
  "name": "Fan", "tag": "Finish", "layer": 3, "position": [1, 2, 3], "scale": 2,
  "components": [ { "type": "Spinner", "speed": 4.5, "target": "Blade", "tint": "#ff000080" } ],
  "children": [ { "name": "Blade", "active": false, "rotation": [0, 90, 0] } ]
})";

TEST_F(PrefabTest, BuildsTheTreeWithFieldsAndReferences) {
    std::string error;
    auto prefab = engine::Prefab::Parse(kFan, "Prefab/Test/Fan", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* fan = engine::Instantiate(*prefab);
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->name(), "Fan");
    EXPECT_EQ(fan->tag(), "Finish");
    EXPECT_EQ(fan->layer(), 3);
    EXPECT_EQ(fan->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(fan->transform()->localScale(), engine::Vector3(2));
    auto* s = fan->GetComponent<Spinner>();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->speed, 4.5f);
    // The last two hex digits are alpha: 0x80 is 128, about 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.f, 1e-6);
    // Find also reaches an inactive child, which is how Blade can be looked up here.
    GameObject* blade = fan->transform()->Find("Blade")->gameObject();
    EXPECT_EQ(s->target.Get(), blade);
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_TRUE(s->sawChildInAwake) << "Awake runs after the whole tree and its references exist";
}

TEST_F(PrefabTest, ReportsBadInputAndKeepsTheRest) {
    engine::LogCapture log;
    std::string error;
    // Text that is not JSON gives no prefab at all, and the reason goes into the error string.
    EXPECT_FALSE(engine::Prefab::Parse("{ not json", "Prefab/Bad", &error));
    EXPECT_FALSE(error.empty());
    auto prefab = engine::Prefab::Parse(
        R"({"name":"X","components":[{"type":"NoSuchType"},{"type":"Spinner","speed":"fast","target":"Missing"}]})",
        "Prefab/X");
    // An unknown component type or a wrong field value does not make Parse fail; the log receives
    // those reports.
    ASSERT_TRUE(prefab);
    GameObject* x = engine::Instantiate(*prefab);
    ASSERT_TRUE(x);
    // Both of Spinner's fields are bad, yet the component itself is kept.
    EXPECT_TRUE(x->GetComponent<Spinner>());
    EXPECT_TRUE(log.Contains("unknown component type NoSuchType"));
    EXPECT_TRUE(log.Contains("field speed must be a number"));
    EXPECT_TRUE(log.Contains("names a missing object Missing"));
}

// A misspelt field would otherwise leave its default in place without a word: it is named with
// the file and the object it sits on, once, and the fields spelt right are still read.
TEST_F(PrefabTest, AFieldTheTypeLacksIsWarnedAboutWithFileObjectAndName) {
    engine::LogCapture log;
    auto prefab = engine::Prefab::Parse(R"({"name":"Fan","children":[{"name":"Hub","children":[
        {"name":"Blade","components":[{"type":"Spinner","sped":3,"speed":2,"enabled":true}]}]}]})",
                                        "Prefab/Fan");
    GameObject* go = engine::Instantiate(*prefab);
    ASSERT_TRUE(go);
    auto* spinner = go->transform()->Find("Hub/Blade")->gameObject()->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->speed, 2);
    // Exactly one warning also proves that "type" and "enabled", which are not in Spinner's table,
    // are not taken for misspelt fields.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The object path starts below the root, so it reads Hub/Blade without Fan.
    EXPECT_TRUE(log.Contains("Prefab Prefab/Fan object Hub/Blade: Spinner has no field sped"));
}

TEST_F(PrefabTest, NestedPrefabsResolveThroughTheLoader) {
    auto blade = engine::Prefab::Parse(
        R"({"name":"Blade","components":[{"type":"Spinner","speed":1}]})", "B");
    // The lambda holds blade by reference, so the resolver must not outlive this test.
    engine::Prefab::SetResolver(
        [&](const std::string& path) { return path == "Prefab/B" ? blade : nullptr; });
    // The including node's own name replaces the one in the included file, so the child is found
    // as Left and not as Blade.
    auto fan = engine::Prefab::Parse(
        R"({"name":"Fan","children":[{"prefab":"Prefab/B","name":"Left"}]})", "F");
    GameObject* go = engine::Instantiate(*fan);
    // Cleared before the assertions, since a failed ASSERT returns at once and would leave the
    // resolver set.
    engine::Prefab::SetResolver(nullptr);
    ASSERT_TRUE(go->transform()->Find("Left"));
    EXPECT_TRUE(go->transform()->Find("Left")->gameObject()->GetComponent<Spinner>());
}

// A damaged node is reported at its place and left out with its subtree; its siblings and the
// rest of the tree are built as written.
struct BadNode {
    // JSON text placed as the second of the root's three children.
    const char* node;
    // The expected place as a path of keys and indices. A trailing colon pins the end of the path,
    // so a deeper place does not match.
    const char* where;
    const char* message;
    // Before and After. It is 3 when the damage lies deeper and the node itself survives.
    int built = 2;  // children of the root that remain
};

class PrefabShapeTest : public PrefabTest, public testing::WithParamInterface<BadNode> {};

TEST_P(PrefabShapeTest, ReportsTheFileAndPlaceAndSkipsTheNode) {
    engine::LogCapture log;
    // Siblings on both sides show that building goes on after the damaged node, and they fix its
    // index at 1, hence the places beginning with /children/1.
    std::string text = std::string(R"({"name":"Root","children":[{"name":"Before"},)") +
                       GetParam().node + R"(,{"name":"After"}]})";
    auto prefab = engine::Prefab::Parse(text, "Prefab/Test/Damaged");
    ASSERT_TRUE(prefab);
    GameObject* root = engine::Instantiate(*prefab);
    ASSERT_TRUE(root);
    // Must hold before children are fetched by index below.
    ASSERT_EQ(root->transform()->childCount(), GetParam().built);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Before");
    EXPECT_EQ(root->transform()->GetChild(GetParam().built - 1)->gameObject()->name(), "After");
    std::string expected = std::string("Prefab Prefab/Test/Damaged at ") + GetParam().where;
    // One damaged node gives one error, with no further ones from its subtree. This also guards
    // the access to the first line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find(expected), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(GetParam().message), std::string::npos)
        << log.Lines()[0].text;
}

// Two numbers are chosen to overflow: 4294967296 is 2^32 and would wrap to layer 0 in 32 bits, and
// 1e300 is far above the largest float, about 3.4e38. For the child 7 only that inner entry is
// dropped, so N stays and the root keeps 3 children.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrefabShapeTest,
    testing::Values(BadNode{R"({"name":5})", "/children/1/name", "name must be a text"},
                    BadNode{R"("Blade")", "/children/1:", "a node must be an object"},
                    BadNode{R"([{"name":"Inner"}])", "/children/1:", "a node must be an object"},
                    BadNode{R"({"name":"N","children":[7]})",
                            "/children/1/children/0:", "a node must be an object", 3},
                    BadNode{R"({"children":{"name":"C"}})", "/children/1/children",
                            "children must be a list"},
                    BadNode{R"({"tag":false})", "/children/1/tag", "tag must be a text"},
                    BadNode{R"({"layer":4294967296})", "/children/1/layer", "from 0 to 31"},
                    BadNode{R"({"position":[1e300,0,0]})", "/children/1/position",
                            "position must be [x, y, z]"},
                    BadNode{R"({"scale":"big"})", "/children/1/scale", "scale must be"},
                    BadNode{R"({"prefab":3})", "/children/1/prefab", "prefab must be a text"}));

TEST_F(PrefabTest, NumbersATypeCannotHoldAreRefusedAndReadersThatThrowAreContained) {
    engine::ComponentRegistry::Register<Thrower>();
    engine::LogCapture log;
    auto prefab = engine::Prefab::Parse(
        R"({"name":"X","components":[{"type":"Spinner","speed":1e300},{"type":"Thrower","nested":{}}]})",
        "Prefab/X");
    GameObject* x = engine::Instantiate(*prefab);
    ASSERT_TRUE(x);
    // 1e300 is valid JSON and fits a double, but not the float field, so it is refused instead of
    // becoming infinity.
    EXPECT_FLOAT_EQ(x->GetComponent<Spinner>()->speed, 0) << "left at its default";
    EXPECT_TRUE(log.Contains("Prefab Prefab/X at /components/0: field speed is out of range"));
    EXPECT_TRUE(
        log.Contains("Prefab Prefab/X at /components/1: component Thrower could not be read"));
    // The exception ends the reading of this component only; the object keeps it.
    EXPECT_TRUE(x->GetComponent<Thrower>());
}

TEST_F(PrefabTest, ARootOfTheWrongShapeBuildsNothing) {
    engine::LogCapture log;
    auto prefab = engine::Prefab::Parse(R"({"name":["Fan"],"children":[{"name":"Blade"}]})", "P");
    // The root has no parent to carry on without it, so its damage loses the whole tree, the valid
    // child Blade included.
    EXPECT_EQ(engine::Instantiate(*prefab), nullptr);
    EXPECT_TRUE(log.Contains("Prefab P at /name: name must be a text"));
}

// Templates that include each other in a loop, or nest without end, are refused with the chain
// of files; the rest of the including template is built.
TEST_F(PrefabTest, IncludeCyclesAndDeepNestingAreRefusedNamingTheChain) {
    // Includes are looked up during Instantiate: these files are parsed before the resolver is
    // set, and A names B before B exists.
    std::map<std::string, std::shared_ptr<engine::Prefab>> files;
    files["A"] =
        engine::Prefab::Parse(R"({"name":"A","children":[{"prefab":"B"},{"prefab":"B"}]})", "A");
    files["B"] =
        engine::Prefab::Parse(R"({"name":"B","children":[{"name":"Leaf"},{"prefab":"A"}]})", "B");
    files["Self"] = engine::Prefab::Parse(R"({"name":"S","children":[{"prefab":"Self"}]})", "Self");
    // A chain of distinct files deeper than any template needs.
    for (int i = 0; i < 80; ++i)
        files["D" + std::to_string(i)] = engine::Prefab::Parse(
            R"({"name":"D","children":[{"prefab":"D)" + std::to_string(i + 1) + R"("}]})",
            "D" + std::to_string(i));
    // Returns null for an unknown path. D79 names D80, which is not in the map, but the depth
    // limit stops the chain long before that.
    engine::Prefab::SetResolver([&](const std::string& p) {
        auto it = files.find(p);
        return it == files.end() ? nullptr : it->second;
    });
    struct Case {
        const char* file;
        const char* message;
        // A includes B twice, and each copy builds Leaf and then refuses A, which makes 2 errors.
        // The other two chains break at a single point.
        int errors;
    };
    for (const Case& c :
         {Case{"A", "Prefab B at /children/1/prefab: includes itself (A -> B -> A)", 2},
          Case{"Self", "Prefab Self at /children/0/prefab: includes itself (Self -> Self)", 1},
          Case{"D0", "nesting deeper than 64 levels (D0 -> D1 -> D2", 1}}) {
        // A new capture for each case keeps the error counts separate.
        engine::LogCapture log;
        GameObject* root = engine::Instantiate(*files[c.file]);
        ASSERT_TRUE(root) << c.file;
        EXPECT_TRUE(log.Contains(c.message)) << c.file;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.file;
    }
    // The lambda refers to the local map, so it is removed before the map goes away.
    engine::Prefab::SetResolver(nullptr);
    auto a = engine::Instantiate(*files["A"]);
    EXPECT_EQ(a->transform()->childCount(), 0) << "without the loader nothing is included";
}

}  // namespace
