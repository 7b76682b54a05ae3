#pragma once
// The real main scene on a headless platform, set up as the game binary sets it up (tweens,
// physics, the headless overlay), running from the managers' frame on (no intro).
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/ui/WindowMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport {

class BootedGameTest : public testing::Test {
protected:
    static constexpr double kDt = 0.05;

    // Each test's own engine starts with an empty store in memory: a fresh save.
    void SetUp() override { Launch::SetPlayStartAnim(false); }
    void TearDown() override {
        app.reset();
        mEngine.reset();
    }
    /// Ends the game and its engine and starts a new engine, as a second launch would.
    void NewEngine() {
        TearDown();
        mEngine.emplace();
        SetUp();
    }
    void Boot(double dt = kDt) {
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(dt),
                                            engine::AppConfig{});
        app->Init(nullptr);
        StartGameScene(/*headless=*/true);
    }
    /// Runs frames until the game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (engine::Time::timeAsDouble() + 1e-9 < seconds) app->RunFrame();
    }

    std::optional<engine::EngineContext> mEngine;
    std::unique_ptr<engine::App> app;
};

}  // namespace testsupport
