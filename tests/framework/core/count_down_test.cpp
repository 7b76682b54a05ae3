/*
 * Advances the engine clock with Time::BeginFrame and calls Tick once per frame, checking on which
 * ticks the countdown fires and that Reset clears the elapsed time.
 */
#include "framework/core/CountDown.h"

#include "engine/core/Time.h"
#include "engine/platform/EngineContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CountDown, FiresWhenTheTargetIsReachedAndDropsTheOvershoot) {
    struct {
        float target;
        double frame;
        // With target 0.5 and frames of 0.3 the time reaches 0.3, then 0.6, which fires and
        // restarts from 0, not 0.1, hence one firing every two ticks.
        const char* firesOn;  // one character per tick, 'x' when it fired
    } cases[] = {
        {0.5f, 0.3, "-x-x-x"},
        {0.5f, 0.5, "xxxx"},
        {1.0f, 0.25, "---x---x"},
        {0.0f, 0.1, "xxx"},
    };
    for (const auto& c : cases) {
        engine::EngineContext engine;
        int fired = 0;
        CountDown timer(
            c.target, [&] { ++fired; }, "refresh");
        std::string got;
        for (size_t i = 0; c.firesOn[i]; ++i) {
            engine::Time::BeginFrame(c.frame);
            int before = fired;
            timer.Tick();
            got.push_back(fired > before ? 'x' : '-');
        }
        EXPECT_EQ(got, c.firesOn) << "target " << c.target << ", frame " << c.frame;
    }
}

TEST(CountDown, ResetRestartsThePeriodAndNoActionIsFine) {
    CountDown timer(0.5f);
    engine::Time::BeginFrame(0.4);
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.CurTime(), 0.4f);
    timer.Reset();
    EXPECT_EQ(timer.CurTime(), 0.f);
    // A single 0.6 frame passes the 0.5 target, so the time returns to 0 with no action to call.
    engine::Time::BeginFrame(0.6);
    timer.Tick();
    EXPECT_EQ(timer.CurTime(), 0.f);
}

}  // namespace
