#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

class Spinner : public engine::Component {
    GS_COMPONENT(Spinner)
public:
    float speed = 0;
    engine::Ref<GameObject> target;
    engine::Vector4 tint{1, 1, 1, 1};
    bool sawChildInAwake = false;
    void Awake() override { sawChildInAwake = transform()->Find("Blade") != nullptr && target; }
    void Deserialize(const nlohmann::json& f, engine::PrefabContext& ctx) override {
        engine::prefab::Read(f, "speed", speed, ctx);
        engine::prefab::ReadRef(f, "target", target, ctx);
        engine::prefab::ReadColor(f, "tint", tint, ctx);
    }
};

class PrefabTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::ComponentRegistry::Register<Spinner>();
    }
};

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
    EXPECT_NEAR(s->tint.a, 128 / 255.f, 1e-6);
    GameObject* blade = fan->transform()->Find("Blade")->gameObject();
    EXPECT_EQ(s->target.Get(), blade);
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_TRUE(s->sawChildInAwake) << "Awake runs after the whole tree and its references exist";
}

TEST_F(PrefabTest, ReportsBadInputAndKeepsTheRest) {
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(engine::Prefab::Parse("{ not json", "Prefab/Bad", &error));
    EXPECT_FALSE(error.empty());
    auto prefab = engine::Prefab::Parse(
        R"({"name":"X","components":[{"type":"NoSuchType"},{"type":"Spinner","speed":"fast","target":"Missing"}]})",
        "Prefab/X");
    ASSERT_TRUE(prefab);
    GameObject* x = engine::Instantiate(*prefab);
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->GetComponent<Spinner>());
    EXPECT_TRUE(log.Contains("unknown component type NoSuchType"));
    EXPECT_TRUE(log.Contains("field speed must be a number"));
    EXPECT_TRUE(log.Contains("names a missing object Missing"));
}

TEST_F(PrefabTest, NestedPrefabsResolveThroughTheLoader) {
    auto blade = engine::Prefab::Parse(R"({"name":"Blade","components":[{"type":"Spinner","speed":1}]})", "B");
    engine::Prefab::SetResolver([&](const std::string& path) { return path == "Prefab/B" ? blade : nullptr; });
    auto fan = engine::Prefab::Parse(R"({"name":"Fan","children":[{"prefab":"Prefab/B","name":"Left"}]})", "F");
    GameObject* go = engine::Instantiate(*fan);
    engine::Prefab::SetResolver(nullptr);
    ASSERT_TRUE(go->transform()->Find("Left"));
    EXPECT_TRUE(go->transform()->Find("Left")->gameObject()->GetComponent<Spinner>());
}

}  // namespace
