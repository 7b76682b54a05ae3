#pragma once
// The whole game started headless in a throw-away data folder and played until it runs, for
// tests that drive it frame by frame through its own input.
#include "app/Game.h"
#include "app/Launch.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace gs::test {

class RunningGame : public testing::Test {
protected:
    static constexpr double kDt = 0.05;

    /// Boots with the intro off and 20 frames a second; `adjust` changes further options.
    void Boot(const std::function<void(LaunchOptions&)>& adjust = {}) {
        LaunchOptions o;
        o.headless = true;
        o.intro = false;
        o.dt = kDt;
        o.dataDir = saves.Path().string();
        if (adjust) adjust(o);
        run = std::make_unique<GameRun>(o);
        ASSERT_TRUE(run->booted());
        for (int i = 0; i < 100 && !(Launch::Instance() && Launch::Instance()->inited); ++i)
            Frames(1);
        ASSERT_TRUE(Launch::Instance() && Launch::Instance()->inited);
    }
    void TearDown() override { run.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->app().RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kDt)) + 1); }

    ScopedTempDir saves;
    std::unique_ptr<GameRun> run;
};

}  // namespace gs::test
