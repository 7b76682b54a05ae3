#include "engine/core/Application.h"
#include "engine/render/PngFile.h"
#include "engine/render/XvfbWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

GameObject* Centred(const char* name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return go;
}

// A bar and a line of text laid out across the screen's middle, then turned upright together
// with their parent: both are drawn along the vertical instead.
TEST(UiTurnXvfb, ImagesAndTextAreDrawnTurnedWithTheirParent) {
    GS_REQUIRE_WINDOW();
    XvfbWindow& w = XvfbWindow::Get();
    Screen::SetSize(XvfbWindow::Width, XvfbWindow::Height);  // half the reference size
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));

    GameObject* canvas = Centred("Canvas", nullptr, {0, 0});
    canvas->AddComponent<Canvas>();
    GameObject* wheel = Centred("Wheel", canvas, {0, 0});
    // A red bar of 600 x 40 reference pixels, and a white text line of 60 px 200 px above it.
    Centred("Bar", wheel, {600, 40})->AddComponent<UIImage>()->SetColor({1, 0, 0, 1});
    GameObject* label = Centred("Label", wheel, {700, 100});
    label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});
    auto* text = label->AddComponent<Text>();
    text->SetText("IIIIIIIIIIIIIIIIIIII");
    text->SetFontSize(60);
    text->SetAlignment(TextAnchor::MiddleCenter);
    wheel->transform()->SetLocalEulerAngles({0, 0, 90});

    Image image = w.DrawGuiFrame(nullptr);
    auto red = [&](int x, int y) {
        Vector4 p = image.Pixel(x, y);
        return p.r > 0.8f && p.g < 0.2f && p.b < 0.2f;
    };
    // Screen centre (270, 480); the bar now runs from y = 330 to 630 and is 20 pixels wide.
    EXPECT_TRUE(red(270, 350)) << "the turned bar, above the centre";
    EXPECT_TRUE(red(270, 610)) << "below the centre";
    EXPECT_FALSE(red(400, 480)) << "where the upright bar would reach";
    // The text's line now stands left of the centre (a quarter turn counter-clockwise takes
    // "above" to "left"), about 100 screen pixels away.
    auto bright = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += image.Pixel(x, y).g > 0.8f;
        return n;
    };
    EXPECT_GT(bright(150, 200, 330, 630), 100) << "glyphs in a column left of the bar";
    EXPECT_EQ(bright(100, 440, 360, 390), 0) << "none where the upright line would be";
}

}  // namespace
