// The joystick as the player sees it mid-drag: the translucent ring where the finger landed and
// the brighter knob pushed to its rim, over the scene.
#include "engine/core/Application.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/PngFile.h"
#include "engine/render/XvfbWindow.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/windows/VirtualJoystickWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

TEST(VirtualJoystickXvfb, DrawsTheRingAndTheKnobWhileDragging) {
    GS_REQUIRE_WINDOW();
    XvfbWindow& w = XvfbWindow::Get();
    Screen::SetSize(XvfbWindow::Width, XvfbWindow::Height);  // half the reference size
    ASSERT_TRUE(ImGuiLayer::InitWindowed(w.window().handle(), w.window().glContext()));
    RegisterEngineComponents();
    ComponentRegistry::Register<Vornex::UI::WindowInfo>();
    ComponentRegistry::Register<VirtualJoystickWindow>();
    Vornex::UI::UIRootTwoD::Create();
    Vornex::UI::WindowMgr::Instance().OpenWindow<VirtualJoystickWindow>();
    VirtualJoystickWindow* joy = VirtualJoystickWindow::Instance();
    ASSERT_TRUE(joy);

    // Pressed at screen (270, 560), dragged 100 px right: the knob (radius 32 px) sits on the
    // ring's rim (64 px), centred at (334, 560).
    PointerEventData e;
    e.position = {270, 560};
    joy->OnPointerDown(e);
    e.position = {370, 560};
    joy->OnDrag(e);
    ASSERT_TRUE(joy->mIsMove);

    Image image;
    for (int frame = 0; frame < 2; ++frame) {
        RenderView view;
        view.background.clear = CameraClear::SolidColor;
        view.background.color = {0, 0, 1, 1};
        w.renderer().BeginFrame(XvfbWindow::Width, XvfbWindow::Height);
        w.renderer().Render(view);
        ImGuiLayer::BeginFrame(1 / 60.f);
        ImGuiLayer::EndFrame();
        image = w.renderer().ReadPixels();
    }
    if (const char* dir = std::getenv("GS_UI_SHOT_DIR")) {
        std::string error;
        WritePng((std::filesystem::path(dir) / "virtual_joystick.png").string(), image, &error);
    }

    auto near = [](Vector4 a, Vector4 b) { return glm::length(a - b) < 0.1f; };
    EXPECT_TRUE(near(image.Pixel(100, 300), {0, 0, 1, 1})) << "the scene shows through elsewhere";
    Vector4 ring = image.Pixel(230, 560);
    Vector4 knob = image.Pixel(334, 560);  // the knob over the rim
    EXPECT_GT(ring.r, 0.08f) << "the ring tints the scene";
    EXPECT_LT(ring.r, 0.3f) << "but stays translucent";
    EXPECT_GT(knob.r, ring.r + 0.08f) << "the knob is brighter than the ring";
    EXPECT_TRUE(near(image.Pixel(380, 560), {0, 0, 1, 1})) << "nothing past the rim";
}

}  // namespace
