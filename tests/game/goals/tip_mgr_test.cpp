/*
 * Drives the tip manager through simulated time and checks when gifts, guides and news are raised,
 * how they hold each other back and what a new Init() resets. Run() advances a frame and then
 * calls the manager's update, while a MsgRecorder collects the ShowTip messages that Raised()
 * turns back into tips. Timers and pending counts live in the singleton, so SetUp loads the tables
 * before Init() and TearDown destroys the instance. Several tests pass the timers by and call the
 * raise methods or change the pending counts directly.
 */
#include "../economy/EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/RefTipGift.h"
#include "game/data/RefTipGuide.h"
#include "game/data/RefTipNews.h"
#include "game/goals/TipMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using gs::test::MsgRecorder;

// The economy with the shipped tip tables and a started tip manager, driven frame by frame.
class TipMgrTest : public gs::test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The fixed seed makes the draws repeat from run to run, so a test that counts them gives
        // a stable result.
        engine::Random::InitState(11);
        RefDataMgr::Instance().LoadGeneric<int, RefTipGift>(RefTipGift::cacheMap);
        RefDataMgr::Instance().LoadGeneric<int, RefTipGuide>(RefTipGuide::cacheMap);
        RefDataMgr::Instance().LoadGeneric<int, RefTipNews>(RefTipNews::cacheMap);
        // Has to follow the table loads: the gift list built here has one entry per RefTipGift
        // row.
        Tips().Init();
    }
    void TearDown() override {
        TipMgr::DestroyInstance();
        EconomyFixture::TearDown();
    }
    static TipMgr& Tips() { return TipMgr::Instance(); }
    static TipGift& Gifts() { return *TipMgr::Instance().tipGift; }
    /// Whole seconds of frames through the tip manager's update.
    static void Run(float seconds, float dt = 0.5f) {
        // Run(120) makes 240 frames of 0.5 s. The small slack keeps float rounding from adding a
        // frame, Run(0) makes none, and a length that is no multiple of dt is rounded up to a
        // whole frame.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            Step(dt);
            Tips().LogicUpdate();
        }
    }
    /// The tips raised, of one kind or of every kind.
    static std::vector<TipInfo*> Raised(const MsgRecorder& recorder,
                                        std::optional<TipType> kind = std::nullopt) {
        std::vector<TipInfo*> tips;
        for (const auto& [id, payload] : recorder.Received()) {
            // The payload is read as a TipInfo* for ShowTip alone, since other messages carry
            // other arguments.
            TipInfo* tip = id == SendType::ShowTip ? MsgArg<TipInfo*>(payload, 0) : nullptr;
            if (tip && (!kind || tip->tipType == *kind)) tips.push_back(tip);
        }
        return tips;
    }
};

TEST_F(TipMgrTest, TheFirstCashGiftOfARunAlwaysComesAndEachKindIsItsTablesFirstRow) {
    MsgRecorder shown({SendType::ShowTip});
    Run(120);
    auto tips = Raised(shown, TipType::Gift);
    ASSERT_EQ(tips.size(), 1u) << "the cash gift at 120 s, no chest before 180 s";
    auto* gift = dynamic_cast<TipGiftInfo*>(tips[0]);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->GiftType(), TipGiftType::Cash);
    EXPECT_FALSE(Gifts().firstGift);
    EXPECT_EQ(gift->GetIconStr(), "chest_16");
    EXPECT_EQ(Gifts().GetGiftTip(TipGiftType::GoldProduct)->GetIconStr(),
              "Upgrade_MineralTreasure");
    EXPECT_EQ(Gifts().GetGiftTip(TipGiftType::None), nullptr);
}

// Reaching two pending gifts restarts both timers from zero, and they hold still until one is
// handed back; from there each needs its whole interval again.
TEST_F(TipMgrTest, TwoPendingGiftsResetAndHoldBothTimersUntilOneIsHandedBack) {
    struct Case {
        const char* name;
        float runBefore;  // seconds of timer progress before the limit is reached
    };
    // Each lead time stays below the 120 s of the cash timer, so no gift comes by itself and the
    // two raised by hand make exactly two.
    for (const Case& c :
         {Case{"fresh timers", 0}, Case{"half-run timers", 60}, Case{"nearly due", 119}}) {
        SCOPED_TRACE(c.name);
        // Sets firstGift again, so the RandomGift() below is certain to raise, and clears the
        // count left by the previous case.
        Tips().Init();
        Run(c.runBefore);
        TipGiftInfo* cash = Gifts().GetGiftTip(TipGiftType::Cash);
        // Two gifts pending, as the debug entry raises them past any timer.
        Gifts().RandomGift();
        Gifts().RandomGold();
        ASSERT_EQ(Gifts().curShowCount, 2);
        EXPECT_EQ(Gifts().mGiftCountDown.CurTime(), 0);
        EXPECT_EQ(Gifts().mGoldCountDown.CurTime(), 0);

        MsgRecorder shown({SendType::ShowTip});
        // Long enough for five cash intervals and three chest intervals, had the timers run.
        // Guides may appear meanwhile, hence the filter on gifts.
        Run(600);
        EXPECT_TRUE(Raised(shown, TipType::Gift).empty()) << "no gift comes while two are pending";
        EXPECT_EQ(Gifts().mGiftCountDown.CurTime(), 0);

        cash->Recycle();
        EXPECT_EQ(Gifts().curShowCount, 1);
        Run(1);
        EXPECT_FLOAT_EQ(Gifts().mGiftCountDown.CurTime(), 1) << "running again from zero";
        EXPECT_FLOAT_EQ(Gifts().mGoldCountDown.CurTime(), 1);
    }
}

TEST_F(TipMgrTest, LaterCashGiftsComeOnADrawOfAtMostOneHalf) {
    Gifts().RandomGift();  // the first one, whatever the draw
    ASSERT_FALSE(Gifts().firstGift);
    int raised = 0;
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        // Nothing is handed back here, so the count keeps growing and each draw adds 0 or 1 to it.
        int before = Gifts().curShowCount;
        Gifts().RandomGift();
        raised += Gifts().curShowCount - before;
        EXPECT_EQ(Gifts().mGiftCountDown.mTargetTime, 120);
    }
    // At a chance of one half, 400 draws average 200 with a standard deviation of 10. The accepted
    // range of 141 to 259 is therefore almost six deviations to either side.
    EXPECT_GT(raised, draws / 2 - 60);
    EXPECT_LT(raised, draws / 2 + 60);
}

// The chest interval is set when a chest is raised, from the gold research of the current
// factory: 180 − 50 s per whole bonus; the first interval of a run is the plain 180 s.
TEST_F(TipMgrTest, TheChestIntervalFollowsTheGoldResearch) {
    UpgradeInfo* gold = nullptr;
    for (auto& info : UpgradeMgr::Instance().upgradeDic[UpgradeType::Epic])
        if (info->Ref().ProfitType == ProfitType::GoldProduct) gold = info.get();
    ASSERT_TRUE(gold);
    struct Case {
        int levels;
        float interval;
    };
    // Levels must rise from case to case, because the loop below can only upgrade. Two levels give
    // a profit of 0.1, and 0.1 / -0.02 takes 5 s off 180; six levels give 0.3 and take off 15 s.
    for (const Case& c : {Case{0, 180}, Case{2, 175}, Case{6, 165}}) {
        SCOPED_TRACE(c.levels);
        while (gold->Level() < c.levels) gold->Upgrade(true);
        const float profit =
            UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct, Factories().CurFactoryID());
        Tips().Init();
        EXPECT_EQ(Gifts().mGoldCountDown.mTargetTime, 180) << "the first interval is plain";
        MsgRecorder shown({SendType::ShowTip});
        Run(180, 1);
        ASSERT_EQ(Raised(shown, TipType::Gift).size(), 2u)
            << "the cash gift at 120 s, the chest at 180 s";
        EXPECT_FLOAT_EQ(Gifts().mGoldCountDown.mTargetTime, 180 + profit / -0.02f);
        // The fixed number catches a wrong profit, which the formula above would carry on both
        // sides.
        EXPECT_NEAR(Gifts().mGoldCountDown.mTargetTime, c.interval, 1e-3);
    }
}

TEST_F(TipMgrTest, GiftRewardsAreSecondsOfBaseIncome) {
    const double base = Factories().IncomeBasePerSec();
    ASSERT_GT(base, 0);
    for (TipGiftType type : {TipGiftType::Cash, TipGiftType::GoldProduct}) {
        // The cash share is 0.3f widened to double. A plain 0.3 would move k by about 4e-7 at k =
        // 10, far outside the 1e-9 tolerance below.
        const double share = type == TipGiftType::GoldProduct ? 3.0 : 0.30000001192092896;
        for (int i = 0; i < 50; ++i) {
            double reward = Gifts().GetGiftTip(type)->GetRewardCount();
            // Undoes the reward formula: what remains must be a whole number of seconds from 10 to
            // 29.
            double k = reward / (base * share);
            EXPECT_NEAR(k, std::round(k), 1e-9);
            EXPECT_GE(k, 10);
            EXPECT_LE(k, 29);
        }
    }
}

TEST_F(TipMgrTest, GuidesComeFromAchievementOnAndCoolDownForTheirTime) {
    MsgRecorder shown({SendType::ShowTip});
    engine::LogCapture log;
    Run(120);
    auto tips = Raised(shown);
    ASSERT_EQ(tips.size(), 2u) << "a cash gift and a guide";
    auto* guide = dynamic_cast<TipGuideInfo*>(tips[1]);
    ASSERT_TRUE(guide);
    EXPECT_GT(guide->GuideType(), TipGuideType::Research);
    EXPECT_FALSE(guide->canUse);
    EXPECT_TRUE(log.Contains("RandomGuide list 16"));
    EXPECT_EQ(guide->GetIconStr(), "tip!03");

    guide->Recycle();
    EXPECT_EQ(Tips().tipGuide->curShowCount, 0);
    EXPECT_FALSE(guide->canUse) << "closing does not end the cooldown";
    // The cooldown counts from the raise, not from Recycle(). With a Time of 60 the checks fall at
    // 59 s and 61 s, a frame or more clear of the limit.
    Run(guide->refTipGuide->Time - 1);
    EXPECT_FALSE(guide->canUse);
    Run(2);
    EXPECT_TRUE(guide->canUse) << "usable again its Time after it was raised";
}

TEST_F(TipMgrTest, AGuideTimerWithEveryGuideOnCooldownRaisesNothing) {
    // Use() starts the cooldown without showing anything, which leaves no candidate to draw from.
    for (auto& guide : Tips().tipGuide->infoList) guide->Use();
    MsgRecorder shown({SendType::ShowTip});
    engine::LogCapture log;
    Tips().tipGuide->RandomGuide();
    EXPECT_TRUE(log.Contains("RandomGuide list 0"));
    EXPECT_TRUE(Raised(shown).empty());
}

TEST_F(TipMgrTest, NewsWaitsWhileAnyGiftOrGuideIsPendingAndEachItemShowsOncePerRun) {
    TipNews& news = *Tips().tipNews;
    Run(100);
    EXPECT_FLOAT_EQ(news.mNewsCD.CurTime(), 100);
    // Stands in for a pending gift without raising a tip; real gifts and guides falling due in the
    // next 300 s only add to the hold.
    Gifts().ChangeShowCount(1);
    Run(300);
    EXPECT_EQ(news.curShowCount, 0) << "held back by the pending gift";
    EXPECT_FLOAT_EQ(news.mNewsCD.CurTime(), 100) << "the news timer keeps its progress";
    Gifts().ChangeShowCount(-Gifts().curShowCount);
    Tips().tipGuide->ChangeShowCount(-Tips().tipGuide->curShowCount);
    // With both timers back at zero, neither source falls due in the 80 s that take the news timer
    // from 100 to 180.
    Tips().tipGuide->mGuideCountDown.Reset();
    Gifts().mGiftCountDown.Reset();
    Run(80);
    EXPECT_EQ(news.curShowCount, 1) << "raised 180 s of open timer after start";
    news.ChangeShowCount(-1);

    MsgRecorder shown({SendType::ShowTip});
    // Two passes more than there are items, so the calls go on after the list is used up.
    for (size_t i = 0; i < news.infoList.size() + 2; ++i) {
        news.RandomTip();
        for (TipInfo* tip : Raised(shown)) tip->Recycle();
        // Without this, tips from earlier passes would be recycled again.
        shown.Clear();
    }
    int usable = 0;
    for (auto& item : news.infoList) usable += item->canUse;
    EXPECT_EQ(usable, 0) << "every item shown once, none again";
    EXPECT_EQ(news.curShowCount, 0);
}

TEST_F(TipMgrTest, EveryLaunchStartsWithFreshSources) {
    Gifts().RandomGift();
    Gifts().RandomGold();
    Tips().tipGuide->RandomGuide();
    Tips().tipNews->RandomTip();
    Run(50);
    Tips().Init();
    EXPECT_EQ(Gifts().curShowCount, 0);
    EXPECT_TRUE(Gifts().firstGift);
    EXPECT_EQ(Gifts().mGiftCountDown.CurTime(), 0);
    // Equal to the row count, so a second Init() replaces the list instead of adding to it.
    EXPECT_EQ(Gifts().infoList.size(), RefTipGift::cacheMap.Count());
    EXPECT_EQ(Tips().tipGuide->curShowCount, 0);
    for (auto& guide : Tips().tipGuide->infoList) EXPECT_TRUE(guide->canUse);
    EXPECT_EQ(Tips().tipNews->curShowCount, 0);
    for (auto& item : Tips().tipNews->infoList) EXPECT_TRUE(item->canUse);
    EXPECT_TRUE(Tips().CanShowNews());
}

TEST_F(TipMgrTest, NothingAdvancesBeforeInit) {
    // SetUp has already called Init(), so that instance is dropped; the next Tips() call makes a
    // new one with inited still false.
    TipMgr::DestroyInstance();
    MsgRecorder shown({SendType::ShowTip});
    Run(600);
    EXPECT_TRUE(Raised(shown).empty());
    EXPECT_FALSE(Tips().inited);
}

}  // namespace
