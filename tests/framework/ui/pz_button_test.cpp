/*
 * Checks how a button tells clicks, double clicks and long presses apart, and how a held press
 * repeats as ticks. Most tests send pointer input through the fixture and step time in small
 * frames; others call the pointer handlers directly, so that the event data alone decides the
 * result. The fixture subscribes a counter to each event, and a test usually checks the events
 * that must stay silent as well as the one that fires.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PzButton.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using testsupport::MakeCanvas;
using testsupport::MakePanel;
using Vornex::UI::PzButton;

namespace {

// A PzButton in the middle of the screen with every event counted.
class PzButtonTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* canvas = MakeCanvas();
        button = MakePanel("Btn", canvas, {.size = {200, 100}})->AddComponent<PzButton>();
        subs.push_back(button->onClick().Add([this] { ++clicks; }));
        subs.push_back(button->OnDoubleClick().Add([this] { ++doubles; }));
        subs.push_back(button->onLongPress().Add([this] { ++longPresses; }));
        subs.push_back(button->onLongPressTick().Add([this] {
            ++ticks;
            tickTimes.push_back(engine::Time::time());
        }));
        RunFrames(1);
    }
    // The button is 200 x 100 around this point, so it covers 440 to 640 across and 910 to 1010 in
    // height.
    const engine::Vector2 centre{540, 960};
    PzButton* button = nullptr;
    int clicks = 0, doubles = 0, longPresses = 0, ticks = 0;
    std::vector<float> tickTimes;
    std::vector<engine::Subscription> subs;
};

TEST_F(PzButtonTest, HeldPressTicksFromTheLongPressUntilRelease) {
    PressAt(centre);
    RunFrames(30, 0.01);  // 0.3 s: still a plain press
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(ticks, 0);
    // Together with the first 30 steps this makes 0.61 s, one step more than needed, so rounding
    // in the summed time cannot hold the long press back.
    RunFrames(31, 0.01);  // past 0.6 s
    EXPECT_EQ(longPresses, 1);
    ASSERT_EQ(ticks, 1) << "the first tick comes in the frame of the long press";
    EXPECT_TRUE(button->isLongPressing());

    RunFrames(50, 0.01);  // another 0.5 s of holding
    EXPECT_EQ(longPresses, 1);
    // In 0.5 s at one tick per 0.1 s at most five follow the first, six in all. A tick can only
    // fall on a frame, so small delays may add up and cost one.
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 6);
    // Ticks may come late by a frame but not early; the small allowance covers float rounding
    // only.
    for (size_t i = 1; i < tickTimes.size(); ++i)
        EXPECT_GE(tickTimes[i] - tickTimes[i - 1], 0.1f - 1e-4f);

    const int ticksAtRelease = ticks;
    ReleaseAt(centre);
    RunFrames(50, 0.01);
    EXPECT_EQ(ticks, ticksAtRelease);
    EXPECT_EQ(clicks, 0) << "a long press does not end in a click";
    EXPECT_FALSE(button->isLongPressing());
}

TEST_F(PzButtonTest, ReleaseBeforeTheLongPressTimeIsAClickOnly) {
    PressAt(centre);
    RunFrames(20, 0.02);  // 0.4 s
    ReleaseAt(centre);
    // Waits 1.2 s after the release, long enough to expose a press timer that kept running.
    RunFrames(60, 0.02);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PzButtonTest, PointerLeavingTheButtonEndsTheLongPress) {
    PressAt(centre);
    RunFrames(70, 0.01);
    ASSERT_EQ(longPresses, 1);
    MoveTo({540, 1500});  // off the button (a short move, no drag handler above)
    // Read after the pointer has left, so a tick from before the exit does not count against the
    // button.
    const int ticksAfterExit = ticks;
    RunFrames(50, 0.01);
    EXPECT_EQ(ticks, ticksAfterExit);
    MoveTo(centre);  // back over it, then released there: still no click for a long press
    ReleaseAt(centre);
    EXPECT_EQ(clicks, 0);
}

// The click count of the toolkit's pointer event picks the event.
TEST_F(PzButtonTest, ClickCountChoosesClickOrDoubleClick) {
    struct Case {
        int clickCount;
        int clicks, doubles;
    };
    // A third click in a row raises neither event; it does not start again as a single click.
    for (Case c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 0}}) {
        clicks = doubles = 0;
        engine::PointerEventData e;
        e.clickCount = c.clickCount;
        button->OnPointerClick(e);
        EXPECT_EQ(clicks, c.clicks) << "click count " << c.clickCount;
        EXPECT_EQ(doubles, c.doubles) << "click count " << c.clickCount;
    }
}

TEST_F(PzButtonTest, TwoQuickClicksAreAClickThenADoubleClickTwoSlowOnesTwoClicks) {
    ClickAt(centre);
    ClickAt(centre);  // within the double-click time of the event system
    // The first click is reported at once, without waiting to see whether a second follows, so a
    // double click gives one of each event.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);

    clicks = doubles = 0;
    RunFrames(30, 0.02);  // well past the double-click time
    ClickAt(centre);
    RunFrames(30, 0.02);
    ClickAt(centre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 0);
}

// Windows bind their controls as toolkit buttons; a PzButton is one, and its click is theirs.
TEST_F(PzButtonTest, CodeHoldingItAsAButtonHearsItsClick) {
    // Asking for the base type must return this same object, not a second button beside it. A
    // handler added through the base pointer and the fixture's own then both hear one click.
    engine::Button* asButton = button->gameObject()->GetComponent<engine::Button>();
    ASSERT_EQ(asButton, button);
    int heard = 0;
    auto sub = asButton->onClick().Add([&] { ++heard; });
    ClickAt(centre);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PzButtonTest, NotInteractableIgnoresClicksLongPressesAndSubmit) {
    button->SetInteractable(false);
    PressAt(centre);
    // Held for 0.8 s, so an enabled button would have reached its long press and begun to tick.
    RunFrames(80, 0.01);
    ReleaseAt(centre);
    button->OnSubmit();
    EXPECT_EQ(clicks + doubles + longPresses + ticks, 0);
}

TEST_F(PzButtonTest, SubmitClicksAndFlashesThePressedColourForTheFadeDuration) {
    engine::LogCapture log;
    auto* image = button->GetComponent<engine::UIImage>();
    button->SetFadeDuration(0.1f);
    button->OnSubmit();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("OnPress"));
    EXPECT_EQ(button->state(), engine::Button::State::Pressed);
    // Steps to 0.08 s, still inside the 0.1 s the pressed state is held.
    RunFrames(4, 0.02);
    EXPECT_EQ(button->state(), engine::Button::State::Pressed);
    // Now 0.28 s in. The state has been released and the tint has had more than another fade
    // duration to return to normal.
    RunFrames(10, 0.02);
    EXPECT_NE(button->state(), engine::Button::State::Pressed);
    EXPECT_EQ(image->tint(), button->colors().normal);
}

// A "+" button held down repeats the purchase button's click: the wiring lives in the template.
TEST_F(PzButtonTest, EventsWiredInTheTemplateClickTheNamedButtons) {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    std::string error;
    // Of the three names under onDoubleClick only "Buy" can be wired: "Missing" matches no child
    // and "Plus" is the button itself. A double click therefore buys once.
    auto prefab = engine::Prefab::Parse(R"({
      "name": "Row",
      "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}],
      "children": [
        {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Button"}]},
        {"name": "Plus", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "PzButton", "longPressTime": 0.3, "longPressInterval": 0.2,
           "onLongPressTick": ["Buy"], "onDoubleClick": ["Buy", "Missing", "Plus"]}]}
      ]})",
                                        "ui/Prefab/Row", &error);
    ASSERT_TRUE(prefab) << error;
    // Opened before the instantiation, because the wiring is resolved and its problems are logged
    // there.
    engine::LogCapture log;
    engine::GameObject* row = engine::Instantiate(*prefab, MakeCanvas("Other")->transform());
    EXPECT_TRUE(log.Contains("names no button at Missing"));
    EXPECT_TRUE(log.Contains("wires the button to itself"));
    auto* plus = row->transform()->Find("Plus")->gameObject()->GetComponent<PzButton>();
    auto* buy = row->transform()->Find("Buy")->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(plus && buy);
    EXPECT_FLOAT_EQ(plus->longPressTime(), 0.3f);
    EXPECT_FLOAT_EQ(plus->longPressInterval(), 0.2f);
    int bought = 0;
    auto sub = buy->onClick().Add([&] { ++bought; });

    engine::PointerEventData e;
    e.clickCount = 2;
    plus->OnPointerClick(e);
    EXPECT_EQ(bought, 1);

    bought = 0;
    // Only down and up are called, not OnPointerClick, so the purchases counted come from ticks
    // alone. With an interval of 0.2 s, a third tick would not be due before about 0.7 s.
    plus->OnPointerDown(e);
    RunFrames(60, 0.01);  // 0.6 s: the long press at 0.3 s, ticks at about 0.3 and 0.5
    plus->OnPointerUp(e);
    EXPECT_EQ(bought, 2);
}

}  // namespace
