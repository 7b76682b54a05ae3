/*
 * Follows the reward drone through one whole visit and checks that it stays within the area the
 * interface leaves free. For each screen size a new engine is booted, a message calls the drone,
 * and its drawn rectangle is sampled every tenth of a second until it is gone.
 */
#include "app/tools/BootedGameTest.h"
#include "framework/core/Send.h"
#include "game/windows/FlyRewardView.h"
#include "game/windows/FlyWrapperWindow.h"
#include "game/windows/InterfaceCover.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FlyRewardPathTest : public testsupport::BootedGameTest {};

// The drone as the interface draws it this frame, or nothing while it is away.
std::optional<engine::Rect> DroneOnScreen() {
    for (const CoverRect& c : InterfaceCoverRects())
        if (c.window == "FlyWrapperWindow" && c.name == "Flyer") return c.rect;
    return std::nullopt;
}

TEST_F(FlyRewardPathTest, TheDroneFliesOnlyInTheFreeAreaAtEveryScreenSize) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
    for (const Size& size : sizes) {
        // A fresh engine per size, with the size set before the boot so that the interface is laid
        // out for it.
        NewEngine();
        engine::Screen::SetSize(size.width, size.height);
        Boot();
        RunUntil(1.0);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        const engine::Rect free = HudFreeArea();
        // If the free area were as wide as the screen, the side checks below would prove little.
        ASSERT_LT(free.width, static_cast<float>(size.width)) << at << ": the columns are up";
        Send::SendMsg(SendType::ShowFlyReward);
        int seen = 0;
        float leftmost = 1e9f, rightmost = -1e9f;
        // Its whole visit: entering, wandering side to side, leaving after thirty seconds.
        for (double t = engine::Time::timeAsDouble(); seen == 0 || DroneOnScreen();) {
            // Until the drone is first seen its absence does not end the loop; the limit of 60 s
            // does.
            t += 0.1;
            RunUntil(t);
            ASSERT_LT(t, 60.0) << at << ": the drone never left";
            std::optional<engine::Rect> drone = DroneOnScreen();
            if (!drone) continue;
            ++seen;
            constexpr float kSlack = 1;
            EXPECT_GE(drone->xMin(), free.xMin() - kSlack) << at << " at " << t;
            EXPECT_LE(drone->xMax(), free.xMax() + kSlack) << at << " at " << t;
            EXPECT_GE(drone->yMin(), free.yMin() - kSlack) << at << " at " << t;
            EXPECT_LE(drone->yMax(), free.yMax() + kSlack) << at << " at " << t;
            leftmost = std::min(leftmost, drone->center().x);
            rightmost = std::max(rightmost, drone->center().x);
        }
        // Thirty seconds at 0.1 s a step give about 300 samples, so 250 leaves some room.
        EXPECT_GT(seen, 250) << at << ": about thirty seconds on screen";
        EXPECT_GT(rightmost - leftmost, free.width * 0.2f) << at << ": it still wanders";
    }
}

}  // namespace
