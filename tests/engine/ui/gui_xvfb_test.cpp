#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/XvfbWindow.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiLayer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

TEST(GuiXvfb, DrawsButtonsOverTheSceneWithTheSystemFonts) {
    GS_REQUIRE_WINDOW();
    LogCapture log;
    XvfbWindow& w = XvfbWindow::Get();
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));
    EXPECT_TRUE(log.Contains("Font (Latin): ")) << "DejaVu Sans is installed by setup.sh";
    EXPECT_TRUE(log.Contains("Font (CJK): ")) << "WenQuanYi Micro Hei is installed by setup.sh";

    // The three backgrounds get the same red, so the sampled colour does not depend on whether the
    // button is hovered or pressed.
    GUIStyle box = GUISkin::Default().button;
    box.background = box.hoverBackground = box.activeBackground = {1, 0, 0, 1};
    Image image = w.DrawGuiFrame([&] {
        // 540 x 960 is half the reference: this button covers pixels 50..250 x 100..200.
        GUI::Button({100, 200, 400, 200}, "隐藏 ∨", box);
        GUI::Label({100, 600, 600, 100}, "fps:60");
    });

    EXPECT_NEAR(GUI::ReferenceWidth * 0.5f, XvfbWindow::Width, 0.5f);
    // (60, 110) lies 10 pixels inside the button's top-left corner on both axes; (40, 90) lies 10
    // pixels outside it, where the blue scene must remain.
    Vector4 corner = image.Pixel(60, 110), outside = image.Pixel(40, 90);
    EXPECT_GT(corner.r, 0.95f);
    EXPECT_LT(corner.b, 0.05f);
    EXPECT_LT(outside.r, 0.05f);
    EXPECT_GT(outside.b, 0.95f);
    // The label's white glyphs show somewhere in its rectangle.
    int bright = 0;
    for (int y = 300; y < 350; ++y)
        for (int x = 50; x < 350; ++x) bright += image.Pixel(x, y).g > 0.5f;
    EXPECT_GT(bright, 30);
}

}  // namespace

namespace {

// The atlas starts with the shipped texts' characters; one a text shows later joins it before
// the next frame, so the second frame draws it.
TEST(GuiXvfb, CharactersFirstShownLaterJoinTheAtlas) {
    GS_REQUIRE_WINDOW();
    using namespace engine;
    XvfbWindow& w = gs_test::XvfbWindow::Get();
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));
    const ImWchar hidden = 0x9690;  // 隐
    ASSERT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(hidden), nullptr)
        << "no shipped text uses it, so the first atlas lacks it";
    size_t before = ImGuiLayer::ExtraGlyphCount();
    GUIStyle white = GUISkin::Default().label;
    white.textColor = {1, 1, 1, 1};
    white.fontSize = 80;
    Image image = w.DrawGuiFrame([&] { GUI::Label({100, 600, 600, 120}, "隐藏", white); });
    // Neither of the two characters was in the first atlas, so the count grows by two from the
    // value read before drawing.
    EXPECT_EQ(ImGuiLayer::ExtraGlyphCount(), before + 2);
    EXPECT_NE(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(hidden), nullptr);
    ImGuiLayer::Shutdown();
    int bright = 0;
    for (int y = 300; y < 360; ++y)
        for (int x = 50; x < 350; ++x) bright += image.Pixel(x, y).g > 0.5f;
    EXPECT_GT(bright, 30);
}

}  // namespace

namespace {

// In a window the SDL back end alone would see only the device; the engine's pointer, which
// scripted input and the bot feed, presses the buttons as well.
TEST(GuiXvfb, TheEnginesPointerPressesButtonsInAWindow) {
    GS_REQUIRE_WINDOW();
    using namespace engine;
    XvfbWindow& w = gs_test::XvfbWindow::Get();
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));
    Screen::SetSize(XvfbWindow::Width, XvfbWindow::Height);
    const Rect button{100, 200, 400, 200};  // 50..250 x 100..200 in the window
    int pressed = 0;
    auto frame = [&](std::optional<PointerPhase> phase, Vector2 at) {
        if (phase) Input::FeedPointer(*phase, at);
        Input::BeginFrame();
        w.DrawGuiFrame([&] { pressed += GUI::Button(button, "∨") ? 1 : 0; });
    };
    frame(std::nullopt, {0, 0});
    EXPECT_TRUE(GUI::HitsControl({150, 150})) << "the latest frame's button";
    EXPECT_FALSE(GUI::HitsControl({300, 150}));
    frame(PointerPhase::Down, {150, 150});
    frame(PointerPhase::Up, {150, 150});
    frame(std::nullopt, {150, 150});
    ImGuiLayer::Shutdown();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
