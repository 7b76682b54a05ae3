/*
 * Tests how ad requests are routed: to the platform object if one is set, otherwise to a mock
 * panel that counts down before it can be closed. The fixture builds the panel by hand, and the
 * tests then drive it with fixed frame steps, its close button and direct calls to Hide. Reward
 * requests answer through a callback, so the tests watch both the panel's visibility and when that
 * callback arrives.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/AdsMgr.h"
#include "framework/ui/MockAdsUI.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Vornex::Mgrs::AdsMgr;
using Vornex::Mgrs::IAdsPlatform;
using Vornex::Mgrs::MockAdsUI;

// Stands in for a real ad service: it counts normal ads and holds the reward callback, so the test
// decides when and with what result it is answered.
class RecordingPlatform final : public IAdsPlatform {
public:
    int normal = 0;
    std::function<void(bool)> rewardCallback;
    void ShowNormalAd() override { ++normal; }
    void ShowRewardAd(std::function<void(bool)> callback) override {
        rewardCallback = std::move(callback);
    }
};

// The framework's facade over its mock panel: a canvas holding "AdsMgr" with the child
// "MockAdsUI" (panel, texts, close button), as a scene would lay it out.
class AdsMgrTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* canvas = testsupport::MakeCanvas();
        engine::GameObject* mgrGo = testsupport::MakeRect("AdsMgr", canvas);
        engine::GameObject* mockGo = testsupport::MakeRect("MockAdsUI", mgrGo);
        engine::GameObject* panel = testsupport::MakePanel("Container", mockGo);
        mockGo->SetActive(false);  // it binds its button when first enabled, once wired
        mock = mockGo->AddComponent<MockAdsUI>();
        // These fields must be set while mockGo is still inactive, because enabling it binds the
        // close button.
        mock->Container = panel;
        mock->textUI = testsupport::MakeRect("Text", panel)->AddComponent<engine::Text>();
        mock->timeTextUI = testsupport::MakeRect("Time", panel)->AddComponent<engine::Text>();
        mock->closeBtn = testsupport::MakePanel("Close", panel)->AddComponent<engine::Button>();
        // The panel starts hidden on its own, since mockGo is activated on the next line and would
        // otherwise show it.
        panel->SetActive(false);
        mockGo->SetActive(true);
        // Added last, when the child "MockAdsUI" it looks for already exists and is wired.
        mgr = mgrGo->AddComponent<AdsMgr>();
    }
    bool Shown() const { return mock->Container->activeSelf(); }
    bool CloseShown() const { return mock->closeBtn->gameObject()->activeSelf(); }

    MockAdsUI* mock = nullptr;
    AdsMgr* mgr = nullptr;
};

TEST_F(AdsMgrTest, WithoutAPlatformTheMockPanelCountsDownBeforeItsCloseButtonAppears) {
    ASSERT_EQ(mgr->mockAdsUI.Get(), mock) << "found as the child \"MockAdsUI\"";
    struct Case {
        bool reward;
        const char* text;
        int seconds;
    };
    // Both kinds run on the same panel in turn, so the second round also shows that closing makes
    // it usable again.
    for (const Case& c : {Case{false, "Normal Ads!", 1}, Case{true, "Reward Ads!", 5}}) {
        SCOPED_TRACE(c.text);
        // An optional keeps "not answered yet" apart from an answer of false.
        std::optional<bool> result;
        if (c.reward)
            mgr->ShowRewardAd("Spin", [&](bool ok) { result = ok; });
        else
            mgr->ShowAd();
        RunFrames(1);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(mock->textUI->text(), c.text);
        EXPECT_EQ(mock->timeTextUI->text(), std::to_string(c.seconds));
        EXPECT_FALSE(CloseShown());
        // Stops short of the limit: for 5 seconds this is 19 frames of 0.25, or 4.75 seconds. The
        // two frames after it bring that to 5.25 and the button appears.
        RunFrames(c.seconds * 4 - 1, 0.25);
        EXPECT_FALSE(CloseShown());
        RunFrames(2, 0.25);
        EXPECT_TRUE(CloseShown());
        mock->closeBtn->onClick().Invoke();
        EXPECT_FALSE(Shown());
        if (c.reward) {
            EXPECT_EQ(result, true);
        }
    }
}

TEST_F(AdsMgrTest, ASecondShowWhileThePanelIsUpAnswersFalseAtOnce) {
    std::optional<bool> first;
    std::optional<bool> second;
    mgr->ShowRewardAd("a", [&](bool ok) { first = ok; });
    mgr->ShowRewardAd("b", [&](bool ok) { second = ok; });
    // The refused request is answered inside its own call, while the first stays open and keeps
    // the panel.
    EXPECT_EQ(second, false);
    EXPECT_FALSE(first);
    // Hiding the panel is what completes the first request, and it counts as a reward earned.
    mock->Hide();
    EXPECT_EQ(first, true);
    EXPECT_FALSE(Shown());
}

TEST_F(AdsMgrTest, ASetPlatformTakesTheRequestsInsteadOfThePanel) {
    RecordingPlatform platform;
    mgr->AdsPlatform = &platform;
    std::optional<bool> result;
    mgr->ShowAd();
    mgr->ShowRewardAd("Spin", [&](bool ok) { result = ok; });
    EXPECT_EQ(platform.normal, 1);
    ASSERT_TRUE(platform.rewardCallback);
    // The platform's answer reaches the caller unchanged, here false, and the mock panel is never
    // shown.
    platform.rewardCallback(false);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(Shown());
}

}  // namespace
