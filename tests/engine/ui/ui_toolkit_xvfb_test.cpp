#include "engine/core/Application.h"
#include "engine/render/PngFile.h"
#include "engine/render/XvfbWindow.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

GameObject* Rect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

TEST(UiToolkitXvfb, DrawsAPanelWithASpriteAFillAndATextOverTheScene) {
    GS_REQUIRE_WINDOW();
    XvfbWindow& w = XvfbWindow::Get();
    Screen::SetSize(XvfbWindow::Width, XvfbWindow::Height);  // half the reference size
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));

    GameObject* canvas = Rect("Canvas", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    canvas->AddComponent<Canvas>();
    // A red panel of 600 x 400 reference pixels in the middle: screen 120..420 x 380..580.
    GameObject* panel = Rect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0});
    panel->AddComponent<UIImage>()->SetColor({1, 0, 0, 1});
    // A green sprite in its upper-left quarter: screen 120..270 x 380..480.
    std::vector<uint8_t> green(4 * 4 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    GameObject* icon = Rect("Icon", panel, {0, 0.5f}, {0.5f, 1}, {0, 0}, {0, 0});
    icon->AddComponent<UIImage>()->SetSprite(std::make_shared<Sprite>("green", 4, 4, green));
    // A white bar filled to the half along the bottom quarter: screen 120..270 x 530..580.
    GameObject* bar = Rect("Bar", panel, {0, 0}, {1, 0.25f}, {0, 0}, {0, 0});
    auto* fill = bar->AddComponent<UIImage>();
    fill->SetType(UIImage::Type::Filled);
    fill->SetFillAmount(0.5f);
    // A radial wedge of a quarter turn from the top, clockwise, in the upper-right quarter
    // (screen 270..420 x 380..480): its top-right part is white.
    GameObject* dial = Rect("Dial", panel, {0.5f, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    auto* wedge = dial->AddComponent<UIImage>();
    wedge->SetType(UIImage::Type::Filled);
    wedge->SetFillMethod(UIImage::FillMethod::Radial360);
    wedge->SetFillOrigin(2);
    wedge->SetFillAmount(0.25f);
    // A white text in the middle band.
    GameObject* label = Rect("Label", panel, {0, 0.25f}, {1, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->SetText("Gearstack 齿轮");
    text->SetFontSize(60);
    text->SetAlignment(TextAnchor::MiddleCenter);

    Image image = w.DrawGuiFrame(nullptr);  // the interface draws itself at the frame's start
    if (const char* dir = std::getenv("GS_UI_SHOT_DIR")) {
        std::string error;
        WritePng((std::filesystem::path(dir) / "ui_toolkit.png").string(), image, &error);
    }

    auto near = [](Vector4 a, Vector4 b) { return glm::length(a - b) < 0.1f; };
    EXPECT_TRUE(near(image.Pixel(60, 300), {0, 0, 1, 1})) << "the scene outside";
    EXPECT_TRUE(near(image.Pixel(400, 460), {1, 0, 0, 1})) << "the panel";
    EXPECT_TRUE(near(image.Pixel(150, 400), {0, 1, 0, 1})) << "the sprite";
    EXPECT_TRUE(near(image.Pixel(150, 560), {1, 1, 1, 1})) << "the filled half of the bar";
    EXPECT_TRUE(near(image.Pixel(350, 560), {1, 0, 0, 1})) << "the empty half of the bar";
    EXPECT_TRUE(near(image.Pixel(400, 395), {1, 1, 1, 1})) << "inside the wedge";
    EXPECT_TRUE(near(image.Pixel(290, 460), {1, 0, 0, 1})) << "outside the wedge";
    int bright = 0;
    for (int y = 480; y < 530; ++y)
        for (int x = 120; x < 420; ++x) bright += image.Pixel(x, y).g > 0.6f;
    EXPECT_GT(bright, 100) << "the text's glyphs";
}

}  // namespace
