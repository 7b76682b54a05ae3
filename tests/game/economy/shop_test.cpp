/*
 * Checks the shop's timed profit buffs and its items against a wall clock and a save that the
 * tests control. Opening a buff stores its end time and raises one shared multiplier, which the
 * floor prices observe; LogicUpdate later finds the buff ended, lowers the multiplier and clears
 * the stored time. A restart rebuilds the buffs from the save and the clock, so tests that play
 * through one set both before calling Reload. Boost items feed the same default buff, while time
 * warps pay coins at once and leave the multiplier alone.
 */
#include "EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Util.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ShopTest : public gs::test::EconomyFixture {
protected:
    ShopMgr& Shop() { return ShopMgr::Instance(); }
    BuffStatusInfo& Buff(BuffTypeSub type) { return *Shop().mBuffStatusInfos.at(type); }
    float Multi() { return Shop().mStateProfitMulti.Val(); }
    ShopItemInfo& Item(int itemId) {
        for (auto& [type, list] : Shop().mItemInfoDic)
            for (auto& item : list)
                if (item->Ref().ItemId == itemId) return *item;
        ADD_FAILURE() << "no shop item " << itemId;
        return *Shop().mItemInfoDic.begin()->second.front();
    }
    FloorInfo& FirstFloor() { return *Factory(1).FloorByNum(1); }
    double Diamonds() { return Data().KeyDiamondProp->Val(); }
    double Coins() { return Data().KeyCoinProp->Val(); }
    /// One frame: the wall clock and game time move together, then the shop checks its buffs.
    void Frame(float dt) {
        // The clock has to move before LogicUpdate, which compares it with the end times; the
        // other way round a buff would be found ended one frame later. Step supplies the game time
        // that paces the check.
        engine::WallClock::Advance(dt);
        Step(dt);
        Shop().LogicUpdate();
    }
    static int64_t StoredEnd(BuffTypeSub type) {
        return LocalSave::GetLong(BuffStatusInfo::Key_Buff_End_Time(type), 0);
    }
};

// Each buff adds its multiplier less one to a base of 1, so 2 and 8 give 1 + 1 + 7 = 9 rather than
// 16, and all four give 1 + 1 + 7 + 23 + 71 = 103.
TEST_F(ShopTest, EachBuffGivesItsMultiplierAndTogetherTheyAddTheirExcess) {
    using B = BuffTypeSub;
    struct Case {
        std::vector<B> open;
        float multi;
    } cases[] = {{{}, 1},
                 {{B::Shop_Profit_2}, 2},
                 {{B::Shop_Profit_8}, 8},
                 {{B::Shop_Profit_24}, 24},
                 {{B::Shop_Profit_72}, 72},
                 {{B::Shop_Profit_2, B::Shop_Profit_8}, 9},
                 {{B::Shop_Profit_2, B::Shop_Profit_72}, 73},
                 {{B::Shop_Profit_2, B::Shop_Profit_8, B::Shop_Profit_24, B::Shop_Profit_72}, 103}};
    for (const Case& c : cases) {
        // The clock stands still between cases, so without this the 60 s buffs of the previous
        // case would still be running after the reload.
        LocalSave::DeleteAll();  // a first start for each case
        Reload();
        for (B type : c.open) Buff(type).OpenBuffer(60);
        EXPECT_FLOAT_EQ(Multi(), c.multi) << c.open.size() << " buffs";
    }
    // The key is pinned as text because a changed name would leave the end times in existing saves
    // unread.
    EXPECT_EQ(BuffStatusInfo::Key_Buff_End_Time(B::Shop_Profit_2), "Buff_End_Time_Shop_Profit_2");
}

// Research and buffs multiply each other, unlike buffs among themselves: 10 x 1.5 = 15, doubled to
// 30 by the default buff, then 15 x 9 = 135 with the second one. The two messages come from the
// two openings.
TEST_F(ShopTest, TheMultiplierStacksOnResearchInTheFloorPrice) {
    auto row = std::make_shared<RefUpgrade>();
    row->Index = 1;
    row->FactoryID = 1;
    row->ProfitType = ProfitType::ProductPrice;
    row->Profit = 0.5f;
    row->Max = 5;
    RefUpgrade::cacheMap.Clear();
    RefUpgrade::cacheMap.Set(1, row);
    Reload();
    gs::test::MsgRecorder msgs({SendType::BuffChangeProfit});
    UpgradeMgr::Instance().upgradeDic.begin()->second.front()->Upgrade(true);
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 15);
    Shop().OpenDefaultBuff(30);
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 30) << "the floor observes the multiplier";
    Buff(BuffTypeSub::Shop_Profit_8).OpenBuffer(10);
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 135);
    EXPECT_EQ(msgs.Count(SendType::BuffChangeProfit), 2);
}

// The buff is still on after four frames with 1 s left, and the fifth frame brings the clock
// exactly to the end time, which already counts as ended. One message comes from opening and one
// from ending.
TEST_F(ShopTest, ABuffEndsWithinASecondOfItsEndTimeOnTheWallClock) {
    gs::test::MsgRecorder msgs({SendType::BuffChangeProfit});
    Shop().OpenDefaultBuff(5);
    const int64_t end = Util::CurrentSeconds() + 5;
    EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).EndTime(), end);
    EXPECT_EQ(StoredEnd(BuffTypeSub::Shop_Profit_2), end);
    for (int i = 0; i < 4; ++i) Frame(1.0f);
    EXPECT_FLOAT_EQ(Multi(), 2);
    EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), 1);
    engine::LogCapture log;
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Multi(), 1);
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 10);
    EXPECT_EQ(StoredEnd(BuffTypeSub::Shop_Profit_2), 0);
    EXPECT_TRUE(log.Contains(
        fmt::format("OnProcessBuff mBuffTypeSub Shop_Profit_2 EndTime{} Timeout", end)));
    EXPECT_EQ(msgs.Count(SendType::BuffChangeProfit), 2);
    Frame(1.0f);
    EXPECT_EQ(msgs.Count(SendType::BuffChangeProfit), 2) << "an ended buff is not checked again";
}

// The first restart comes 100 s into the buff and leaves 200; the second comes 600 s after the
// purchase, 300 s too late. Start-up then leaves the ended buff out of the multiplier at once but
// does not touch its stored time. That is cleared by the check, which waits for a full second of
// frames, here two of 0.5 s.
TEST_F(ShopTest, ABuffSurvivesARestartAndOneThatEndedMeanwhileIsClearedInTheFirstSecond) {
    Shop().OpenDefaultBuff(300);
    engine::WallClock::Advance(100);
    Reload();
    EXPECT_FLOAT_EQ(Multi(), 2);
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 20);
    EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), 200);

    engine::WallClock::Advance(500);
    Reload();
    EXPECT_FLOAT_EQ(Multi(), 1) << "ended from start-up";
    EXPECT_DOUBLE_EQ(FirstFloor().UnitPrice(), 10);
    EXPECT_NE(StoredEnd(BuffTypeSub::Shop_Profit_2), 0);
    Frame(0.5f);
    EXPECT_NE(StoredEnd(BuffTypeSub::Shop_Profit_2), 0);
    Frame(0.5f);
    EXPECT_EQ(StoredEnd(BuffTypeSub::Shop_Profit_2), 0);
}

// The end time is start + 300. After the clock goes to start - 100 and one frame passes, it reads
// start - 99, so 399 s would be left; the check cuts this back to the 300 s bought. The later jump
// to start + 301 is past the end, but the multiplier is a stored state and keeps its value until
// the next check.
TEST_F(ShopTest, TheClockSetBackCannotLengthenABuffAndSetForwardEndsItEarly) {
    Shop().OpenDefaultBuff(300);
    engine::LogCapture log;
    engine::WallClock::Set(kClockStart - 100);
    Frame(1.0f);
    EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), 300) << "what it was bought for";
    EXPECT_TRUE(
        log.Contains("Buff Shop_Profit_2 has 399 s left, more than the 300 s it was "
                     "bought for"));
    EXPECT_FLOAT_EQ(Multi(), 2);
    engine::WallClock::Set(kClockStart + 301);
    EXPECT_FLOAT_EQ(Multi(), 2) << "recomputed only when the buff is found ended";
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Multi(), 1);
}

// A buff never has more left than the seconds it had just after it was last bought, counted
// from the current clock, whether the clock moved back while playing or while the game was
// closed, or the save was edited.
TEST_F(ShopTest, ABuffNeverRunsLongerThanItWasBoughtFor) {
    constexpr int64_t kYear = 365LL * 24 * 3600;
    constexpr int64_t kDay = 24LL * 3600;
    struct Case {
        const char* what;
        int64_t bought;            // seconds opened; 0: an end time written straight into the save
        int64_t storedEnd;         // with bought 0: seconds from now
        int64_t storedBoughtSecs;  // -1: none
        double clockBack;          // seconds the clock is set back while the game is closed
        // Without a usable record of the seconds bought, at most one day is left. With one, the
        // record is the limit: 9E+18 falls to 600, while 200 s under a record of 300 stays 200.
        int64_t leftAfterStart;
    } cases[] = {
        {"a year back with a 56 s buff", 56, 0, -1, double(kYear), 56},
        {"an hour back with 300 s", 300, 0, -1, 3600, 300},
        {"not back at all", 300, 0, -1, 0, 300},
        {"an end time of 9E+18 and no record", 0, 9'000'000'000'000'000'000, -1, 0, kDay},
        {"an end time of 9E+18 and a record of 600 s", 0, 9'000'000'000'000'000'000, 600, 0, 600},
        {"a record beyond a year counts as none", 0, 5 * kYear, 5 * kYear, 0, kDay},
        {"a buff within its record is left alone", 0, 200, 300, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::UseMemory();
        engine::WallClock::Set(kClockStart);
        Reload();
        BuffTypeSub type = BuffTypeSub::Shop_Profit_72;
        if (c.bought > 0) Buff(type).OpenBuffer(c.bought);
        // Written after the first start and before the second, so that the restart meets the
        // edited save. SaturatingAdd stops at the limit of int64_t where a plain sum could
        // overflow.
        if (c.storedEnd > 0)
            LocalSave::SetLong(BuffStatusInfo::Key_Buff_End_Time(type),
                               engine::math::SaturatingAdd(Util::CurrentSeconds(), c.storedEnd));
        if (c.storedBoughtSecs >= 0)
            LocalSave::SetLong(BuffStatusInfo::Key_Buff_Bought_Secs(type), c.storedBoughtSecs);
        engine::WallClock::Set(kClockStart - c.clockBack);
        Reload();
        EXPECT_EQ(Buff(type).LeftTime(), c.leftAfterStart);
        EXPECT_FLOAT_EQ(Multi(), 72);
        // The shortened end time has to reach the save as well, counted from the clock as it is
        // now; otherwise the old, distant end would be read again at the next start.
        EXPECT_EQ(LocalSave::GetLong(BuffStatusInfo::Key_Buff_End_Time(type), 0),
                  Util::CurrentSeconds() + c.leftAfterStart)
            << "stored shortened";
    }
}

// The second purchase would bring the total to kMaxBoughtSecs + 200 and is cut to the maximum. The
// reload shows that a record of exactly the maximum is still accepted; if it counted as none, the
// buff would drop to one day.
TEST_F(ShopTest, BuyingMoreThanAYearOfABuffAddsNoMore) {
    BuffStatusInfo& buff = Buff(BuffTypeSub::Shop_Profit_2);
    buff.OpenBuffer(BuffStatusInfo::kMaxBoughtSecs - 100);
    buff.OpenBuffer(300);
    EXPECT_EQ(buff.LeftTime(), BuffStatusInfo::kMaxBoughtSecs);
    Reload();
    EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), BuffStatusInfo::kMaxBoughtSecs);
}

// A wild device clock must not read every stored end time as in the future (all four buffs at
// once pay 103 times) nor as in the past (the bought time would be cleared): while it is
// unknown no buff counts and none ends, and a sound clock finds them as they were.
TEST_F(ShopTest, AClockOutsideTheTrustedYearsNeitherRunsNorEndsBuffs) {
    // The readings include values that no int64_t can hold, such as -1e19, 1e300 and NaN.
    // Converting those to an integer without a range check is undefined in C++, so the clock must
    // be judged before it is converted.
    for (double wild : {-1e19, -62135596801.0, 0.0, 946684799.0, 253402300800.0, 9.2233720368547e18,
                        1e300, std::nan("")}) {
        engine::PlayerPrefs::UseMemory();
        engine::WallClock::Set(kClockStart);
        Reload();
        Shop().OpenDefaultBuff(300);
        const int64_t end = StoredEnd(BuffTypeSub::Shop_Profit_2);
        engine::WallClock::Set(wild);
        EXPECT_FALSE(Util::IsClockKnown()) << wild;
        Reload();
        EXPECT_FLOAT_EQ(Multi(), 1) << wild;
        EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), 0) << wild;
        EXPECT_FLOAT_EQ(Shop().QueryProfitMultiTime(), 0) << wild;
        for (int i = 0; i < 3; ++i) {  // a clock moving on from a wild reading may become sound
            Step(1.0f);
            Shop().LogicUpdate();
        }
        // Three seconds of checks have passed, enough to clear an ended buff, yet the stored time
        // is unchanged. The buff that was never bought still reads 0.
        EXPECT_EQ(StoredEnd(BuffTypeSub::Shop_Profit_2), end) << wild << ": kept";
        EXPECT_EQ(StoredEnd(BuffTypeSub::Shop_Profit_72), 0) << wild;
        // With a sound clock 100 s after the purchase, the same save gives 300 - 100 = 200 s
        // again.
        engine::WallClock::Set(kClockStart + 100);
        Reload();
        EXPECT_FLOAT_EQ(Multi(), 2) << wild;
        EXPECT_EQ(Buff(BuffTypeSub::Shop_Profit_2).LeftTime(), 200) << wild;
    }
}

// Subtracting the current time from the smallest int64_t, or adding 300 s to the largest, would
// overflow, which is undefined for signed integers. The first must read as ended and the second as
// running, and buying on top of either must give an end time that is not in the past.
TEST_F(ShopTest, StoredEndTimesAtTheLimitsOfTheirTypeDoNotOverflow) {
    for (int64_t stored :
         {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        LocalSave::SetLong(BuffStatusInfo::Key_Buff_End_Time(BuffTypeSub::Shop_Profit_2), stored);
        Reload();
        BuffStatusInfo& buff = Buff(BuffTypeSub::Shop_Profit_2);
        EXPECT_EQ(buff.LeftTime() > 0, stored > 0) << stored;
        buff.OpenBuffer(300);
        EXPECT_GE(buff.EndTime(), Util::CurrentSeconds()) << stored;
    }
}

// The time left is the longest of the running buffs, not their sum: 100 s next to 299.75 changes
// nothing, while 500 s takes over. With no buff open it is 0.
TEST_F(ShopTest, TheLongestRunningBuffGivesTheTimeLeft) {
    EXPECT_FLOAT_EQ(Shop().QueryProfitMultiTime(), 0);
    Shop().OpenDefaultBuff(300);
    engine::WallClock::Advance(0.25);
    EXPECT_FLOAT_EQ(Shop().QueryProfitMultiTime(), 299.75f) << "the default buff counts fractions";
    Buff(BuffTypeSub::Shop_Profit_24).OpenBuffer(100);
    EXPECT_FLOAT_EQ(Shop().QueryProfitMultiTime(), 299.75f);
    Buff(BuffTypeSub::Shop_Profit_72).OpenBuffer(500);
    EXPECT_FLOAT_EQ(Shop().QueryProfitMultiTime(), 500) << "the others count whole seconds";
}

// Item 11 adds 1800 s. A running buff is extended from its end, 100 + 1800 = 1900, but one that
// ended 50 s ago starts from now and gets the full 1800, not 1750. A stored 0 means that there is
// no end time.
TEST_F(ShopTest, ABoostExtendsTheRunningBuffOrStartsOneFromNow) {
    const int64_t now = Util::CurrentSeconds();
    struct Case {
        int64_t storedLeft;  // seconds of the default buff left before buying; negative = ended
        int64_t leftAfter;
    } cases[] = {{100, 1900}, {-50, 1800}, {0, 1800}};
    for (const Case& c : cases) {
        LocalSave::DeleteAll();  // a first start for each case
        LocalSave::SetLong(BuffStatusInfo::Key_Buff_End_Time(BuffTypeSub::Shop_Profit_2),
                           c.storedLeft == 0 ? 0 : now + c.storedLeft);
        Reload();
        SetDiamonds(100);
        // The item's kind is asserted first, because the figures below make sense only for a
        // boost.
        ASSERT_EQ(Item(11).Ref().ItemType, ItemType::Boost);
        Item(11).Unlock();
        EXPECT_DOUBLE_EQ(Diamonds(), 100 - Item(11).Ref().Param);
        EXPECT_EQ(Shop().DefaultBoost().LeftTime(), c.leftAfter) << "left " << c.storedLeft;
    }
}

// Item 1 costs 40 diamonds and pays 3600 s of base income at once, without opening a buff, so the
// multiplier stays 1. The text shortens thousands to K and keeps a decimal only where needed, 45K
// but 1.8K.
TEST_F(ShopTest, ATimeWarpPaysSecondsOfBaseIncome) {
    SetDiamonds(100);
    double coins = Coins();
    ASSERT_EQ(Item(1).Ref().ItemType, ItemType::TimeWarp);
    const double perSecond = Factories().IncomeBasePerSec();
    // With an income of 0 the coin check below would pass even if nothing were paid.
    ASSERT_GT(perSecond, 0);
    Item(1).Unlock();
    EXPECT_DOUBLE_EQ(Coins(), coins + perSecond * 3600);
    EXPECT_DOUBLE_EQ(Diamonds(), 60);
    EXPECT_FLOAT_EQ(Multi(), 1);
    EXPECT_EQ(ShopItemInfo::TimeWarpGainText(45000), "Get 45K Cash!");
    EXPECT_EQ(ShopItemInfo::TimeWarpGainText(1800), "Get 1.8K Cash!");
}

// Unlock is called although CanUnlocked is false, to show that it refuses by itself and does not
// rely on its caller asking first.
TEST_F(ShopTest, WithoutEnoughDiamondsABuyChangesNothing) {
    gs::test::MsgRecorder msgs({SendType::BuffChangeProfit, SendType::DiamondChange});
    SetDiamonds(29);
    // Setting the purse may itself send DiamondChange, so the recorder is emptied before the
    // attempts.
    msgs.Clear();
    double coins = Coins();
    for (int id : {1, 11}) {
        EXPECT_FALSE(Item(id).CanUnlocked());
        Item(id).Unlock();
    }
    EXPECT_DOUBLE_EQ(Diamonds(), 29);
    EXPECT_DOUBLE_EQ(Coins(), coins);
    EXPECT_EQ(Shop().DefaultBoost().EndTime(), 0);
    EXPECT_TRUE(msgs.Received().empty());
}

// Lists keep the order of the table. With an empty table a kind gives an empty list, yet the four
// buffs exist all the same, since they do not come from the item rows.
TEST_F(ShopTest, ItemsAreListedByKindInTableOrder) {
    auto ids = [](const std::vector<ShopItemInfo*>& list) {
        std::vector<int> result;
        for (ShopItemInfo* item : list) result.push_back(item->Ref().ItemId);
        return result;
    };
    EXPECT_EQ(ids(Shop().GetTypeList(ItemType::TimeWarp)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ids(Shop().GetTypeList(ItemType::Boost)), (std::vector<int>{11, 12, 13}));
    RefShop::cacheMap.Clear();
    Reload();
    EXPECT_TRUE(Shop().GetTypeList(ItemType::Boost).empty());
    EXPECT_EQ(Shop().mBuffStatusInfos.size(), 4u);
}

}  // namespace
