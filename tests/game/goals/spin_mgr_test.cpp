/*
 * Checks how the wheel turns table weights into draws and what its prizes pay. Each test loads a
 * small table and gets a new manager for it. Exact draws are checked through IndexForDraw, random
 * ones through counts taken under a fixed seed. The last test compares the balances before and
 * after each reward.
 */
#include "../economy/EconomyTestFixture.h"
#include "engine/core/Random.h"
#include "game/data/RefSpin.h"
#include "game/goals/SpinMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Row {
    int index;
    RewardType type;
    int value;
    int weight;
};

// Extends the economy fixture because coin prizes depend on the base income and rewards are paid
// into the balances.
class SpinMgrTest : public gs::test::EconomyFixture {
protected:
    // Replaces the whole table and then the manager, so nothing from earlier rows remains. A
    // manager reference from an earlier call must not be used after this one.
    SpinMgr& Use(const std::vector<Row>& rows) {
        RefSpin::cacheMap.Clear();
        for (const Row& r : rows) {
            auto ref = std::make_shared<RefSpin>();
            ref->Index = r.index;
            ref->RewardType = r.type;
            ref->Value = r.value;
            ref->Probability = r.weight;
            RefSpin::cacheMap.Set(r.index, ref);
        }
        SpinMgr::DestroyInstance();
        SpinMgr& spin = SpinMgr::Instance();
        spin.InitDic();
        return spin;
    }
};

// Draws start at 1 and run up to the sum of the weights. With weights 1, 1 and 2, draw 1 gives row
// 11, draw 2 gives row 12, and draws 3 and 4 give row 13.
TEST_F(SpinMgrTest, EachRowOwnsAsManyDrawsAsItsWeightInTableOrder) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<int> winners;  // the row drawn by 1, 2, 3, ...
    } cases[] = {
        {"weights 1, 1, 2",
         {{11, RewardType::Coin, 1, 1}, {12, RewardType::Coin, 1, 1}, {13, RewardType::Coin, 1, 2}},
         {11, 12, 13, 13}},
        {"a weight of 0 is never drawn",
         {{1, RewardType::Coin, 1, 0},
          {2, RewardType::Diamond, 1, 2},
          {3, RewardType::Item, 1, 0},
          {4, RewardType::Coin, 1, 1}},
         {2, 2, 4}},
        {"keys need not follow the order",
         {{9, RewardType::Coin, 1, 2}, {3, RewardType::Coin, 1, 1}},
         {9, 9, 3}},
    };
    for (const Case& c : cases) {
        SpinMgr& spin = Use(c.rows);
        // The number of winners listed must equal the sum of the weights, or the loop would leave
        // draws unchecked or go past the last one.
        ASSERT_EQ(spin.totalProbability, static_cast<int>(c.winners.size())) << c.name;
        for (size_t draw = 1; draw <= c.winners.size(); ++draw)
            EXPECT_EQ(spin.IndexForDraw(static_cast<int>(draw)), c.winners[draw - 1])
                << c.name << ", draw " << draw;
    }
}

TEST_F(SpinMgrTest, RandomDrawsLandOnlyOnWeightedRows) {
    SpinMgr& spin = Use({{1, RewardType::Coin, 1, 0},
                         {2, RewardType::Coin, 1, 3},
                         {3, RewardType::Diamond, 1, 1},
                         {4, RewardType::Item, 1, 0}});
    engine::Random::InitState(3);
    // Entry 0 belongs to no row, so it must stay empty like those of the two weightless rows. Of
    // 400 draws, about 300 should fall on row 2 and 100 on row 3.
    int counts[5] = {};
    for (int i = 0; i < 400; ++i) ++counts[spin.GetSpinIndex()];
    EXPECT_EQ(counts[0] + counts[1] + counts[4], 0);
    EXPECT_GT(counts[2], counts[3]) << "three times the weight";
    EXPECT_GT(counts[3], 0);
}

// The item row is the mystery. It holds 50 of the 54 weight units, so a draw that failed to
// exclude it would show up at once; the rest is shared 3 to 1 between rows 1 and 3.
TEST_F(SpinMgrTest, TheMysteryPrizeIsAnotherWeightedPrizeNeverTheMysteryItself) {
    SpinMgr& spin = Use({{1, RewardType::Coin, 10, 3},
                         {2, RewardType::Item, 1, 50},
                         {3, RewardType::Diamond, 2, 1},
                         {4, RewardType::Coin, 20, 0}});
    engine::Random::InitState(5);
    int counts[5] = {};
    for (int i = 0; i < 400; ++i) {
        const SpinInfo* prize = spin.DrawMysteryPrize();
        ASSERT_TRUE(prize);
        ++counts[prize->refSpin->Index];
    }
    EXPECT_EQ(counts[2] + counts[4], 0) << "neither the mystery nor a weightless row";
    EXPECT_GT(counts[1], counts[3]) << "three times the weight";
    EXPECT_GT(counts[3], 0);
    EXPECT_EQ(Use({{1, RewardType::Item, 1, 1}}).DrawMysteryPrize(), nullptr)
        << "a wheel of mysteries alone has nothing to give";
}

// A coin prize is worth its value in seconds of base income, so 60 pays one minute's worth.
// Diamonds pay the table value as it is. An item reports 1 whatever the table says, here 7, and
// changes neither balance.
TEST_F(SpinMgrTest, APrizeIsWorthItsValueAsOfNowAndPaysIntoItsBalance) {
    const double income = Factories().IncomeBasePerSec();
    ASSERT_GT(income, 0);
    SpinMgr& spin = Use({{1, RewardType::Coin, 60, 1},
                         {2, RewardType::Diamond, 5, 1},
                         {3, RewardType::Item, 7, 1}});
    struct Case {
        int index;
        double value, coins, diamonds;
    } cases[] = {{1, 60 * income, 60 * income, 0}, {2, 5, 0, 5}, {3, 1, 0, 0}};
    for (const Case& c : cases) {
        const SpinInfo* info = spin.GetSpinInfo(c.index);
        ASSERT_TRUE(info) << c.index;
        EXPECT_DOUBLE_EQ(info->GetRewardValue(), c.value) << c.index;
        // Read anew for each prize, because the earlier ones have already changed the balances.
        const double coins = Data().KeyCoinProp->Val(), diamonds = Data().KeyDiamondProp->Val();
        info->GetReward();
        EXPECT_DOUBLE_EQ(Data().KeyCoinProp->Val() - coins, c.coins) << c.index;
        EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val() - diamonds, c.diamonds) << c.index;
    }
    EXPECT_EQ(spin.GetSpinInfo(4), nullptr);
}

}  // namespace
