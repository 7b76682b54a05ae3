#include "app/RunningGame.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/windows/CollectAllWindow.h"
#include "game/windows/MsgTipWindow.h"
#include "game/world/BaseFactory.h"
#include "game/world/GameLogicMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vornex::UI::WindowMgr;

// The whole game headless with sixty piles dropped on its first floor: more than the avatar
// fetches, so the game offers to collect them all.
class CollectAllOfferTest : public gs::test::RunningGame {
protected:
    void Boot(engine::AdMode ads) {
        RunningGame::Boot([ads](LaunchOptions& o) { o.ads = ads; });
        Frames(40);  // the loading screen fades; an advert loads
        view = GameLogicMgr::Instance()->mCurFacView.Get();
        ASSERT_TRUE(view);
        for (int i = 0; i < 60; ++i) view->GenCash(nullptr, view->mFloorViewDic.at(1).Get());
    }
    static bool OfferOpen() { return WindowMgr::Instance().IsOpen<CollectAllWindow>(); }

    BaseFactory* view = nullptr;
};

TEST_F(CollectAllOfferTest, SixtyPilesBringAnOfferWithTheirCountAndSumAndNoAdvertUntilATap) {
    Boot(engine::AdMode::Manual);
    const BaseFactory::PileTally piles = view->TallyPiles();
    ASSERT_EQ(piles.count, 60);
    Seconds(5);
    EXPECT_FALSE(engine::AdNetwork::IsShowing()) << "no advert starts by itself";
    ASSERT_TRUE(OfferOpen());
    CollectAllWindow* offer = CollectAllWindow::Instance();
    EXPECT_EQ(offer->txtDesc->text(), CollectAllWindow::DescText(60));
    EXPECT_EQ(offer->txtCount->text(), Util::ShortStr(piles.coins));

    // "Later" keeps it away for a minute, then it comes back while the piles still lie there.
    offer->btnLater->onClick().Invoke();
    Seconds(CollectAllWindow::kPutOffSeconds - 2);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(engine::AdNetwork::IsShowing());
    Seconds(3);
    ASSERT_TRUE(OfferOpen());

    // The advert runs only from its button, and watched it collects every pile.
    const double coins = DataMgr::Instance()->KeyCoinProp->Val();
    offer->btnAD->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(engine::AdNetwork::IsShowing());
    EXPECT_FALSE(OfferOpen());
    Seconds(engine::AdNetwork::kRewardedSeconds + 0.5);
    engine::AdNetwork::Close();
    Seconds(1);
    EXPECT_LT(view->TallyPiles().count, 10) << "only piles dropped since are left";
    EXPECT_GE(DataMgr::Instance()->KeyCoinProp->Val(), coins + piles.coins);
}

TEST_F(CollectAllOfferTest, WithoutAnAdvertEachTapSaysSoOnceAndTheOfferStaysForAnotherTry) {
    Boot(engine::AdMode::Never);
    Seconds(2);
    ASSERT_TRUE(OfferOpen());
    engine::LogCapture log;
    Seconds(5);
    EXPECT_FALSE(log.Contains("AD not ready")) << "nothing is asked before a tap";
    for (int tap = 1; tap <= 2; ++tap) {
        CollectAllWindow::Instance()->btnAD->onClick().Invoke();
        Seconds(2);
        int toasts = 0;
        for (const auto& line : log.Lines())
            toasts += line.text.find("AD not ready") != std::string::npos;
        EXPECT_EQ(toasts, tap) << "one toast per request";
        EXPECT_TRUE(OfferOpen());
    }
    EXPECT_EQ(view->TallyPiles().count, 60) << "nothing paid without the advert";
}

}  // namespace
