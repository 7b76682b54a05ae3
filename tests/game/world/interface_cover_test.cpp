#include "game/world/InterfaceCover.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;

// The main display at 540 x 960, in screen pixels from the top-left.
const Rect kTopBar(0, 0, 540, 115);
const Rect kCoinCounter(10, 8, 220, 55);  // inside the bar
const Rect kSettings(470, 8, 60, 55);     // inside the bar, on the right
const Rect kShop(10, 172, 85, 75);
const Rect kSpin(445, 172, 85, 75);
const Rect kBottomPanel(0, 860, 540, 100);
const Rect kUnlockWorld(120, 778, 300, 75);
const Rect kSpeedBuff(145, 118, 250, 28);
const Rect kProfitBuff(145, 151, 250, 28);

TEST(HudFreeArea, LiesBetweenTheBarsTheirButtonsAndTheColumns) {
    struct Case {
        const char* what;
        std::vector<Rect> hud;
        Rect free;
    } cases[] = {
        {"bars and columns",
         {kTopBar, kCoinCounter, kSettings, kShop, kSpin, kBottomPanel},
         Rect(95, 115, 350, 745)},
        {"the button above the bottom panel",
         {kTopBar, kShop, kSpin, kBottomPanel, kUnlockWorld},
         Rect(95, 115, 350, 663)},
        {"the buff bars under the top bar push it down",
         {kTopBar, kSpeedBuff, kProfitBuff, kShop, kSpin, kBottomPanel},
         Rect(95, 179, 350, 681)},
        {"nothing up: the whole screen", {}, Rect(0, 0, 540, 960)},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeAreaBetween(c.hud, 540, 960), c.free) << c.what;
}

TEST(InterfaceCover, FirstCoverNamesWhatOverlapsARectangle) {
    std::vector<CoverRect> covers{{kTopBar, "MainWindow", "Top"}, {kShop, "MainWindow", "BtnShop"}};
    const CoverRect* hit = FirstCover(covers, Rect(80, 200, 40, 20));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "BtnShop");
    EXPECT_EQ(FirstCover(covers, Rect(200, 300, 40, 20)), nullptr);
    EXPECT_EQ(FirstCover(covers, Rect(95, 200, 40, 20)), nullptr) << "touching is not covering";
}

}  // namespace
