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

TEST(HudFreeArea, NarrowBuffBarsOnATabletStillHangFromTheTopBar) {
    // 1536 x 2048: the buff bar is a third of the screen wide and its texts sit on either side
    // of the middle; none of it is a column.
    const std::vector<Rect> hud{Rect(0, 0, 1536, 245),     Rect(26, 371, 171, 145),
                                Rect(1339, 371, 169, 145), Rect(503, 253, 530, 58),
                                Rect(565, 266, 137, 32),   Rect(879, 266, 65, 32),
                                Rect(0, 1836, 1536, 212),  Rect(448, 1661, 638, 157)};
    EXPECT_EQ(FreeAreaBetween(hud, 1536, 2048), Rect(197, 311, 1142, 1350));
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
