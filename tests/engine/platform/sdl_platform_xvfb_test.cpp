// The windowed platform inside the real app loop: window events become focus and quit, the
// screen follows the window, OnGUI runs inside an ImGui frame and a due screenshot is written.
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Application.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GUI.h"
#include "support/SceneFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

// Counts its OnGUI calls and notes whether the GUI was available in each; inFrame starts true, and
// a single failure keeps it false for good.
class GuiProbe final : public Component {
    GS_COMPONENT(GuiProbe)
public:
    int guiCalls = 0;
    bool inFrame = true;
    void OnGUI() override {
        ++guiCalls;
        inFrame = inFrame && GUI::Available();
        GUI::Button({40, 100, 200, 70}, "∨");
    }
};

// Goes through SDL's queue, so the platform has to pick the event up itself. SDL copies the event,
// which is why a local is enough, and the window ID ties it to the given window.
void PushWindowEvent(SDL_Window* window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

TEST(SdlPlatformXvfb, DrivesTheLoopWithEventsGuiAndScreenshots) {
    WindowOptions options;
    options.width = 360;
    options.height = 640;
    auto owned = std::make_unique<SdlPlatform>(options, 1.0 / 30.0);
    // Taken before the move into the App, which leaves owned empty; the pointer is good only while
    // the app keeps the platform.
    SdlPlatform* platform = owned.get();
    App app(std::move(owned), AppConfig{});
    std::string error;
    ASSERT_TRUE(app.Init(&error)) << error;
    EXPECT_FALSE(Graphics::IsNull());
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);

    auto* probe = GameObject::Create("Probe")->AddComponent<GuiProbe>();
    auto shot = std::filesystem::temp_directory_path() / "gs_sdl_platform_shot.png";
    // A picture left over from an earlier run would satisfy the exists check below.
    std::filesystem::remove(shot);
    // Three frames reach 0.1 s, short of 0.12; the fourth reaches 0.133 s.
    Screenshot::Request(shot.string(), 0.12);  // the fourth frame of 1/30 s

    ASSERT_TRUE(app.RunFrame());
    PushWindowEvent(platform->window().handle(), SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_FALSE(Application::IsFocused());
    PushWindowEvent(platform->window().handle(), SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(app.RunFrame()) << "the screenshot ends the run";
    EXPECT_EQ(Screenshot::state(), Screenshot::State::Written);
    EXPECT_TRUE(std::filesystem::exists(shot));
    // One call for each RunFrame, including the last one, which returned false.
    EXPECT_EQ(probe->guiCalls, 4);
    EXPECT_TRUE(probe->inFrame);
    std::filesystem::remove(shot);
}

TEST(SdlPlatformXvfb, ClosingTheWindowEndsTheRunAndTakesTheRenderer) {
    WindowOptions options;
    options.width = 360;
    options.height = 640;
    App app(std::make_unique<SdlPlatform>(options, 1.0 / 30.0), AppConfig{});
    std::string error;
    ASSERT_TRUE(app.Init(&error)) << error;
    ASSERT_TRUE(app.RunFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app.RunFrame());
    // RunFrame returning false only reports the end of the run; the teardown is this separate
    // call, so the renderer is checked after it.
    app.Shutdown();
    EXPECT_TRUE(Graphics::IsNull()) << "the renderer goes with the window";
}

}  // namespace
