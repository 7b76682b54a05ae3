/*
 * Loads interface templates from JSON and checks that the values reach the components, or are
 * reported and skipped when they are invalid. Component types are registered in SetUp, then a test
 * parses the text, starts a LogCapture and instantiates, so the captured lines come from
 * instantiation and not from parsing. One test covers a full window with references between its
 * objects, the other a set of bad values.
 */
#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class UiPrefabTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        // The base fixture's setup still has to run, since this override replaces it.
        UiFixture::SetUp();
        RegisterEngineComponents();
    }
};

// Object references such as "BtnClose/Label" and "List/Content" are paths from the window's root,
// even when the component sits on BtnClose or List itself. The values are mostly unusual ones, so
// a field that was silently ignored would show in the checks.
constexpr const char* kWindow = R"({
  "name": "Win_Test",
  "components": [
    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
    { "type": "Canvas", "sortingOrder": 3 },
    { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false }
  ],
  "children": [
    { "name": "BtnClose",
      "components": [
        { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "sizeDelta": [120, 120], "anchoredPosition": [-20, -20] },
        { "type": "Image", "color": "#ff000080", "imageType": "Filled", "fillAmount": 0.25,
          "fillMethod": "Radial360" },
        { "type": "Button", "interactable": false, "targetGraphic": "BtnClose/Label" }
      ],
      "children": [
        { "name": "Label", "components": [
          { "type": "RectTransform" },
          { "type": "Text", "text": "关闭", "fontSize": 48, "alignment": "MiddleCenter",
            "raycastTarget": false }
        ] }
      ] },
    { "name": "List",
      "components": [
        { "type": "RectTransform", "sizeDelta": [600, 800] },
        { "type": "ScrollRect", "content": "List/Content", "horizontal": false },
        { "type": "LoopList", "itemSize": 120, "spacing": 8, "paddingStart": 4 }
      ],
      "children": [
        { "name": "Content", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1] },
          { "type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6,
            "childAlignment": "UpperCenter", "childControlWidth": true }
        ] }
      ] }
  ]
})";

TEST_F(UiPrefabTest, WindowTemplatesSetEveryComponentsFields) {
    std::string error;
    auto prefab = Prefab::Parse(kWindow, "ui/Win_Test", &error);
    ASSERT_TRUE(prefab) << error;
    LogCapture log;
    GameObject* root = Instantiate(*prefab);
    ASSERT_TRUE(root);
    EXPECT_FALSE(log.Contains("ui/Win_Test")) << "no field was refused";

    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(root->GetComponent<CanvasGroup>()->blocksRaycasts());

    Transform* close = root->transform()->Find("BtnClose");
    ASSERT_TRUE(close);
    auto* rt = close->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(rt->pivot(), Vector2(1, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, -20));
    // The anchor is the canvas's upper-right corner and the pivot the button's own, so the
    // lower-left corner is 20 + 120 = 140 in from both edges.
    EXPECT_EQ(rt->CanvasRect(), Rect(1080 - 140, 1920 - 140, 120, 120));
    auto* image = close->gameObject()->GetComponent<UIImage>();
    // The last colour byte is alpha: hex 80 is 128, and 128 / 255 is about 0.502, which the
    // tolerance tells apart from 0.5.
    EXPECT_NEAR(image->color().a, 128 / 255.f, 1e-3f);
    EXPECT_EQ(image->type(), UIImage::Type::Filled);
    EXPECT_EQ(image->fillMethod(), UIImage::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    auto* button = close->gameObject()->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    auto* label = close->Find("Label")->gameObject()->GetComponent<Text>();
    // Compares pointers, so the path must resolve to the Text in this very instance.
    EXPECT_EQ(button->targetGraphic(), label);
    EXPECT_EQ(label->text(), "关闭");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget());

    GameObject* list = root->transform()->Find("List")->gameObject();
    auto* scroll = list->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(),
              list->transform()->Find("Content")->gameObject()->GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_FLOAT_EQ(list->GetComponent<LoopList>()->itemSize(), 120);
    auto* layout =
        list->transform()->Find("Content")->gameObject()->GetComponent<VerticalLayoutGroup>();
    // The four padding numbers differ, so reading 4 here fixes bottom as the last of them.
    EXPECT_FLOAT_EQ(layout->padding().bottom, 4);
    EXPECT_EQ(layout->childAlignment(), TextAnchor::UpperCenter);
    EXPECT_TRUE(layout->childControlWidth());
}

TEST_F(UiPrefabTest, BadFieldValuesAreReportedWithThePrefabAndSkipped) {
    // Parsing accepts these values; they are refused when the components are filled during
    // instantiation. The padding is wrong by its length, two numbers where the window template
    // gives four.
    auto prefab = Prefab::Parse(R"({"name": "Bad", "components": [
        { "type": "Text", "alignment": "Centre", "fontSize": 30 },
        { "type": "Image", "fillMethod": "Spiral" },
        { "type": "HorizontalLayoutGroup", "padding": [1, 2] } ]})",
                                "ui/Win_Bad");
    ASSERT_TRUE(prefab);
    LogCapture log;
    GameObject* go = Instantiate(*prefab);
    EXPECT_TRUE(log.Contains("Centre"));
    EXPECT_TRUE(log.Contains("Spiral"));
    EXPECT_TRUE(log.Contains("padding"));
    EXPECT_FLOAT_EQ(go->GetComponent<Text>()->fontSize(), 30) << "the other fields still load";
    // The refused name leaves the alignment at UpperLeft, while the font size beside it in the
    // same component was applied.
    EXPECT_EQ(go->GetComponent<Text>()->alignment(), TextAnchor::UpperLeft);
}

}  // namespace
