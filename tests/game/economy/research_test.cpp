/*
 * Checks research from table row to effect: how levels turn into profits, prices, counts and
 * texts, and how those reach the floors and the boost. A test writes its rows into
 * RefUpgrade::cacheMap, may put levels into LocalSave, and then reloads, so that UpgradeMgr is
 * read only after a restart with both in place. Buying goes the other way, from an entry to the
 * purse, the save and the floor price.
 */
#include "EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "framework/core/LocalSave.h"
#include "game/economy/UpgradeMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The research catalogue replaced by a few rows written for the case at hand.
class ResearchTest : public gs::test::EconomyFixture {
protected:
    // The table is cleared after the base set-up, so research rows left there by it cannot join
    // the sums and counts below.
    void SetUp() override {
        EconomyFixture::SetUp();
        RefUpgrade::cacheMap.Clear();
    }

    // Factory 0 makes a row global: its bonus joins the total of each factory, while a row of
    // factory 1 counts there alone. The index is both the table key and part of the saved level's
    // key, so it must be unique within a test.
    static void AddRow(int index, int factory, UpgradeType type, ProfitType profit,
                       float profitPerLevel, int baseCost = 100, float grind = 1, int max = 10) {
        auto row = std::make_shared<RefUpgrade>();
        row->Index = index;
        row->FactoryID = factory;
        row->UpgradeType = type;
        row->ProfitType = profit;
        row->Profit = profitPerLevel;
        row->BaseCost = baseCost;
        row->GrindRate = grind;
        row->Max = max;
        RefUpgrade::cacheMap.Set(index, row);
    }
    /// Stores levels as an earlier session left them and restarts.
    void StoreLevelsAndReload(std::initializer_list<std::pair<int, int>> levels) {
        for (auto [index, level] : levels)
            LocalSave::SetInt(fmt::format("UpgradeLv_{}", index), level);
        Reload();
    }
    UpgradeMgr& Research() { return UpgradeMgr::Instance(); }
    // Searches the lists of all types, because upgradeDic is grouped by type and not by index.
    // ADD_FAILURE does not stop the test, so a miss still has to return some entry.
    UpgradeInfo& Entry(int index) {
        for (auto& [type, list] : Research().upgradeDic)
            for (auto& info : list)
                if (info->Ref().Index == index) return *info;
        ADD_FAILURE() << "no research " << index;
        return *Research().upgradeDic.begin()->second.front();
    }
    void EnterFactory(int id) { Factories().mKeyCurFacID->SetVal(id); }
};

// Entry 1 gives 4 x 0.05 = 0.2 everywhere and entry 2 gives 2 x 0.1 = 0.2 in factory 1, so the
// price bonus there is 0.4. Factory 3 has no rows and gets the global 0.2. Entry 4 shows that
// revenue does not leak into the product price.
TEST_F(ResearchTest, ProfitIsPerLevelAndSumsOverTheFactoryAndTheGlobalEntries) {
    AddRow(1, 0, UpgradeType::Epic, ProfitType::ProductPrice, 0.05f);
    AddRow(2, 1, UpgradeType::Common, ProfitType::ProductPrice, 0.1f);
    AddRow(3, 2, UpgradeType::Common, ProfitType::ProductPrice, 0.3f);
    AddRow(4, 1, UpgradeType::Common, ProfitType::Revenue, 0.5f);
    StoreLevelsAndReload({{1, 4}, {2, 2}, {3, 1}, {4, 1}});

    // An argument of 0 asks for the profit at the entry's current level, here 4; 3 asks for that
    // level instead, 3 x 0.05 = 0.15.
    EXPECT_FLOAT_EQ(Entry(1).GetProfit(0), 0.2f);
    EXPECT_FLOAT_EQ(Entry(1).GetProfit(3), 0.15f);
    struct Case {
        ProfitType type;
        int factory;
        float total;
    } cases[] = {{ProfitType::ProductPrice, 1, 0.4f}, {ProfitType::ProductPrice, 2, 0.5f},
                 {ProfitType::ProductPrice, 0, 0.2f}, {ProfitType::ProductPrice, 3, 0.2f},
                 {ProfitType::Revenue, 1, 0.5f},      {ProfitType::Revenue, 2, 0},
                 {ProfitType::ConveyorSpeed, 1, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Research().GetProfit(c.type, c.factory), c.total)
            << static_cast<int>(c.type) << " factory " << c.factory;
}

// The two types are filtered differently. A common list takes the rows whose factory equals the
// one asked for, so factory 1 does not see entry 2 of factory 0. The epic list ignores the
// factory, so asking for factory 1 also returns entry 5 of factory 2.
TEST_F(ResearchTest, TheCommonListHoldsOneFactoryAndTheEpicListEveryEntry) {
    AddRow(1, 0, UpgradeType::Epic, ProfitType::Revenue, 0.1f);
    AddRow(2, 0, UpgradeType::Common, ProfitType::Revenue, 0.1f);
    AddRow(3, 1, UpgradeType::Common, ProfitType::Revenue, 0.1f);
    AddRow(4, 2, UpgradeType::Common, ProfitType::Revenue, 0.1f);
    AddRow(5, 2, UpgradeType::Epic, ProfitType::Revenue, 0.1f);
    AddRow(6, 1, UpgradeType::Common, ProfitType::ProductPrice, 0.1f);
    Reload();

    auto ids = [](const std::vector<UpgradeInfo*>& list) {
        std::vector<int> result;
        for (UpgradeInfo* info : list) result.push_back(info->Ref().Index);
        return result;
    };
    engine::LogCapture log;
    EXPECT_EQ(ids(Research().GetTypeList(UpgradeType::Common, 1)), (std::vector<int>{3, 6}));
    EXPECT_TRUE(log.Contains("GetTypeList 1"));
    EXPECT_EQ(ids(Research().GetTypeList(UpgradeType::Common, 0)), (std::vector<int>{2}));
    EXPECT_EQ(ids(Research().GetTypeList(UpgradeType::Epic, 1)), (std::vector<int>{1, 5}));

    RefUpgrade::cacheMap.Clear();
    AddRow(1, 1, UpgradeType::Common, ProfitType::Revenue, 0.1f);
    Reload();
    EXPECT_TRUE(Research().GetTypeList(UpgradeType::Epic, 1).empty());
}

// The common price depends on the level and the current factory: factory 2 asks 1e8 times the
// price of factory 1. The epic price is BaseCost + GrindRate x level, 10 + 5 x 2 = 20 at level 2,
// in both factories. Two levels of entry 3 take 10 % off the common price, 1720 to 1548, and leave
// the epic one at 15.
TEST_F(ResearchTest, CommonPricesGrowTenfoldInStepsAndPerFactoryEpicPricesLinearly) {
    AddRow(1, 0, UpgradeType::Common, ProfitType::Revenue, 0.1f, 100, 1);
    AddRow(2, 0, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 10, 5);
    AddRow(3, 0, UpgradeType::Epic, ProfitType::ResearchCost, 0.05f);
    struct Case {
        int factory;
        int level;
        int costCut;  // levels of the 5 % research-cost entry
        double common;
        double epic;
    } cases[] = {
        {1, 0, 0, 186, 10},   {1, 1, 0, 1720, 15},    {1, 2, 0, 15800, 20},
        {2, 0, 0, 186e8, 10}, {2, 2, 0, 15800e8, 20}, {1, 1, 2, 1720 * 0.9, 15},
    };
    for (const Case& c : cases) {
        StoreLevelsAndReload({{1, c.level}, {2, c.level}, {3, c.costCut}});
        EnterFactory(c.factory);
        // Prices run from 186 to 1.58e12, so the ratio is compared, which makes 1e-6 a relative
        // tolerance for all cases.
        EXPECT_NEAR(Entry(1).GetCost() / c.common, 1, 1e-6)
            << "factory " << c.factory << " level " << c.level << " cut " << c.costCut;
        EXPECT_DOUBLE_EQ(Entry(2).GetCost(), c.epic) << "level " << c.level;
    }
}

// Bonuses of different kinds are added before they multiply the base price of 10: 10 x (1 + 0.1 +
// 0.5) = 16, not 10 x 1.1 x 1.5 = 16.5. Common research takes coins, epic research diamonds.
TEST_F(ResearchTest, BuyingPaysAddsAStoredLevelAndRepricesTheFloors) {
    AddRow(1, 1, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 100, 1);
    AddRow(2, 0, UpgradeType::Epic, ProfitType::Revenue, 0.5f, 10, 5);
    Reload();
    gs::test::MsgRecorder msgs({SendType::ResearchRefresh});
    FloorInfo& floor = *Factory(1).FloorByNum(1);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 10);
    SetCoins(1000);
    SetDiamonds(100);

    Entry(1).Upgrade(false);
    EXPECT_NEAR(Data().KeyCoinProp->Val(), 1000 - 186, 1e-3);
    EXPECT_EQ(Entry(1).Level(), 1);
    EXPECT_NEAR(floor.UnitPrice(), 11, 1e-5) << "the floor observes research";
    Entry(2).Upgrade(false);
    EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), 90);
    EXPECT_NEAR(floor.UnitPrice(), 16, 1e-5);
    Entry(2).Upgrade(true);
    EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), 90) << "an advert pays for it";
    EXPECT_EQ(msgs.Count(SendType::ResearchRefresh), 3);

    Reload();
    EXPECT_EQ(Entry(1).Level(), 1);
    EXPECT_EQ(Entry(2).Level(), 2);
    // Entry 2 is at level 2 now: 10 x (1 + 0.1 + 2 x 0.5) = 21. The floor is looked up again
    // because the earlier reference dates from before the reload.
    EXPECT_NEAR(Factory(1).FloorByNum(1)->UnitPrice(), 21, 1e-5);
}

// A common entry costs 186 at level 0, so 200 coins cover it; the epic one needs 10 diamonds. The
// advert is offered for an unlocked entry below its maximum that the player cannot afford, hence 1
// without coins and 0 with 200.
TEST_F(ResearchTest, WhatCanBeBoughtOrOnlyHadThroughAnAdvert) {
    AddRow(1, 1, UpgradeType::Common, ProfitType::Revenue, 0.1f, 100, 1, 3);
    AddRow(2, 2, UpgradeType::Common, ProfitType::Revenue, 0.1f, 100, 1, 3);
    AddRow(3, 0, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 10, 5, 3);
    struct Case {
        int level;  // of every entry
        double coins;
        double diamonds;
        bool canFirst;
        int freeFirst;
        int countFactory1;
        int countFactory2;  // priced in the current factory, 1
    } cases[] = {
        {0, 0, 0, false, 1, 0, 0},
        {0, 200, 0, true, 0, 1, 1},
        {0, 200, 10, true, 0, 2, 2},
        {3, 1e9, 1e9, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StoreLevelsAndReload({{1, c.level}, {2, c.level}, {3, c.level}});
        SetCoins(c.coins);
        SetDiamonds(c.diamonds);
        EXPECT_EQ(Entry(1).CanUpgrade(), c.canFirst) << "level " << c.level << " coins " << c.coins;
        EXPECT_EQ(Entry(1).CanFreeUpgradeCount(), c.freeFirst) << "level " << c.level;
        EXPECT_EQ(Entry(2).CanFreeUpgradeCount(), 0) << "another factory's research is locked";
        EXPECT_EQ(Research().GetCanUpgradeCount(1), c.countFactory1) << "level " << c.level;
        // The count does not look at the lock: entry 2 is counted for factory 2 although it is
        // locked here. The epic entry joins the count of both factories once 10 diamonds are
        // there.
        EXPECT_EQ(Research().GetCanUpgradeCount(2), c.countFactory2) << "level " << c.level;
    }
    EXPECT_TRUE(Entry(1).IsMax());
    EXPECT_FLOAT_EQ(Entry(1).GetLvProgress(), 1);
    EXPECT_TRUE(Entry(1).IsUnLock());
    EXPECT_FALSE(Entry(2).IsUnLock());
    EXPECT_TRUE(Entry(3).IsUnLock());
}

// GetProfitStr takes the level as an argument, so no levels are stored. Kinds that lower something
// carry a minus, 2 x 0.05 as -10%, and an unknown kind gives an empty text.
TEST_F(ResearchTest, ProfitTextsByKind) {
    struct Case {
        ProfitType type;
        float profit;
        int level;
        const char* text;
    } cases[] = {
        {ProfitType::ConveyorSpeed, 0.25f, 1, "+25%"}, {ProfitType::ProductPrice, 0.1f, 3, "+30%"},
        {ProfitType::Revenue, 0.05f, 1, "+5%"},        {ProfitType::FreeCash, 0.5f, 2, "+100%"},
        {ProfitType::AutoCollectTime, 1, 2, "30 s"},   {ProfitType::BoostTime, 0.5f, 1, "+0.5 min"},
        {ProfitType::GoldProduct, 0.05f, 2, "-10%"},   {ProfitType::ResearchCost, 0.02f, 1, "-2%"},
        {static_cast<ProfitType>(42), 1, 1, ""},
    };
    int index = 0;
    for (const Case& c : cases) AddRow(++index, 0, UpgradeType::Epic, c.type, c.profit);
    Reload();
    index = 0;
    for (const Case& c : cases)
        EXPECT_EQ(Entry(++index).GetProfitStr(c.level), c.text) << static_cast<int>(c.type);
}

// Entry 2 is there to be left out: its three levels belong to factory 1, so the boost uses entry 1
// alone. Entry 3 gives 5 x 0.1 = 0.5, which runs the conveyor at 1.5 times its speed and shortens
// the interval from 20 to about 13.33.
TEST_F(ResearchTest, BonusesReachTheBoostAndTheConveyorSpeed) {
    AddRow(1, 0, UpgradeType::Epic, ProfitType::BoostTime, 1);
    AddRow(2, 1, UpgradeType::Epic, ProfitType::BoostTime, 1);
    AddRow(3, 1, UpgradeType::Common, ProfitType::ConveyorSpeed, 0.1f);
    StoreLevelsAndReload({{1, 2}, {2, 3}, {3, 5}});
    EXPECT_FLOAT_EQ(Data().mRealMaxBoostTime(), 150) << "only global research extends the boost";
    FloorInfo& floor = *Factory(1).FloorByNum(1);
    EXPECT_FLOAT_EQ(floor.SpeedMulti(), 1.5f);
    EXPECT_FLOAT_EQ(floor.Interval(), 20 / 1.5f);
}

}  // namespace
