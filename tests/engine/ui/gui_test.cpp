#include "engine/ui/GUI.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/ImGuiLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace engine;

// Headless ImGui at a given screen size, pressing with the scripted pointer.
class GuiHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        ImGuiLayer::InitHeadless();
    }
    // Runs one frame of `gui` with the pointer at a reference point (or away).
    void Frame(const std::function<void()>& gui, const Vector2* referencePointer = nullptr,
               bool down = false) {
        if (referencePointer)
            ImGuiLayer::SetScriptedPointer(*referencePointer * 0.5f, down);
        else
            ImGuiLayer::ClearScriptedPointer();
        ImGuiLayer::BeginFrame(1 / 60.f);
        gui();
        ImGuiLayer::EndFrame();
    }
    // Down in one frame, up in the next, as a finger does; returns which buttons fired.
    std::vector<int> Click(const std::vector<Rect>& buttons, Vector2 at) {
        std::vector<int> fired;
        auto gui = [&] {
            for (size_t i = 0; i < buttons.size(); ++i)
                if (GUI::Button(buttons[i], "Gift")) fired.push_back(static_cast<int>(i));
        };
        Frame(gui, &at, true);
        Frame(gui, &at, false);
        return fired;
    }
};

TEST_F(GuiHeadless, ScalesTheReferenceScreenToTheDisplay) {
    Frame([] {
        EXPECT_TRUE(GUI::Available());
        EXPECT_FLOAT_EQ(GUI::Scale(), 0.5f);
        EXPECT_EQ(GUI::ToDisplay(Rect(40, 100, 200, 70)), Rect(20, 50, 100, 35));
    });
    EXPECT_FALSE(GUI::Available());
}

TEST_F(GuiHeadless, AButtonFiresOnReleaseOverItAndTwinLabelsStayApart) {
    // Two buttons with the same text, as the debug menu has, one row apart.
    std::vector<Rect> rows = {{40, 70, 200, 70}, {40, 140, 200, 70}};
    struct Case {
        Vector2 at;
        std::vector<int> fired;
    } cases[] = {
        {{140, 105}, {0}},
        {{140, 175}, {1}},
        {{140, 250}, {}},  // below both
        {{20, 105}, {}},   // left of the column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(Click(rows, c.at), c.fired);
    }
}

TEST_F(GuiHeadless, PressingWithoutReleasingOrOutsideAFrameDoesNothing) {
    Rect button(40, 70, 200, 70);
    Vector2 on(100, 100);
    int fired = 0;
    auto gui = [&] { fired += GUI::Button(button, "∨"); };
    Frame(gui, &on, true);
    Frame(gui, &on, true);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(GUI::IsPointerOverControl());
    Vector2 away(900, 1800);
    Frame(gui, &away, false);  // released elsewhere: no press
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(GUI::IsPointerOverControl());
    EXPECT_FALSE(GUI::Button(button, "∨"));  // between frames
    GUI::Label(button, "fps:60");            // and no crash drawing outside a frame
}

}  // namespace

namespace {

// The engine's own pointer (what scripted input and the bot feed) presses overlay buttons, and a
// press on a button counts as over the interface, not as a scene tap.
TEST(GuiEnginePointer, EnginePointerPressesButtonsAndMarksTheInterface) {
    using namespace engine;
    ImGuiLayer::InitHeadless();
    int presses = 0;
    auto frame = [&](std::optional<PointerPhase> phase) {
        if (phase) Input::FeedPointer(*phase, {100, 100});
        Input::BeginFrame();
        bool overBefore = Input::IsPointerOverUI();
        ImGuiLayer::BeginFrame(1 / 60.f);
        if (GUI::Button(Rect(40, 40, 200, 140), "Go")) ++presses;
        ImGuiLayer::EndFrame();
        return overBefore;
    };
    frame(PointerPhase::Move);
    EXPECT_TRUE(frame(PointerPhase::Down)) << "hovered in the previous frame";
    frame(PointerPhase::Up);
    frame(std::nullopt);
    EXPECT_EQ(presses, 1);
    ImGuiLayer::Shutdown();
    EXPECT_FALSE(Input::IsPointerOverUI()) << "no interface, nothing over it";
}

}  // namespace
