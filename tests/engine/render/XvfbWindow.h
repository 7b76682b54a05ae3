#pragma once
// One window and GL context shared by the drawing tests of a program (opening a window per test
// would dominate the run under Xvfb).
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/ImGuiLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace gs_test {

class XvfbWindow {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    /// The shared window and renderer; fails the calling test when there is no display.
    static XvfbWindow& Get() {
        static XvfbWindow instance;
        instance.mWindow.MakeCurrent();  // another test may have drawn into its own window
        return instance;
    }
    bool ok() const { return mRenderer != nullptr; }
    const std::string& error() const { return mError; }
    engine::SdlWindow& window() { return mWindow; }
    engine::GlesRenderer& renderer() { return *mRenderer; }

    /// Clears to solid blue, draws one ImGui frame with `gui` inside and reads the pixels back;
    /// twice, because the first frame only sets up the GUI back end's objects.
    engine::Image DrawGuiFrame(const std::function<void()>& gui) {
        engine::Image image;
        for (int frame = 0; frame < 2; ++frame) {
            engine::RenderView view;
            view.background.clear = engine::CameraClear::SolidColor;
            view.background.color = {0, 0, 1, 1};
            mRenderer->BeginFrame(Width, Height);
            mRenderer->Render(view);
            engine::ImGuiLayer::BeginFrame(1 / 60.f);
            if (gui) gui();
            engine::ImGuiLayer::EndFrame();
            image = mRenderer->ReadPixels();
        }
        return image;
    }

private:
    XvfbWindow() {
        engine::WindowOptions options;
        options.width = Width;
        options.height = Height;
        options.vsync = false;
        if (!mWindow.Open(options, &mError)) return;
        auto renderer = std::make_unique<engine::GlesRenderer>();
        if (!renderer->Init()) {
            mError = "the renderer does not start";
            return;
        }
        mRenderer = std::move(renderer);
    }
    engine::SdlWindow mWindow;
    std::unique_ptr<engine::GlesRenderer> mRenderer;
    std::string mError;
};

}  // namespace gs_test

#define GS_REQUIRE_WINDOW()                                                   \
    do {                                                                      \
        if (!gs_test::XvfbWindow::Get().ok())                                 \
            FAIL() << "no GL window: " << gs_test::XvfbWindow::Get().error(); \
    } while (0)
