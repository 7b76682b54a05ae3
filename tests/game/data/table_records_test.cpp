/*
 * Feeds small tab-separated texts through the table reader and checks the typed records that come
 * out. LoadRows is the common path: it empties a record type's static cacheMap, parses the text
 * and fills the map, after which GetRef or GetByKeys looks rows up. The tests fix how cells turn
 * into enums and numbers, which bad values drop a row and which are read as 0, and what the log
 * says about them. Since the maps are static, rows stay in place until the next LoadRows of the
 * same type.
 */
#include "engine/core/Log.h"
#include "framework/data/D2TableMgr.h"
#include "framework/data/TableName.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefHero.h"
#include "game/data/RefLayout.h"
#include "game/data/RefMission.h"
#include "game/data/RefShop.h"
#include "game/data/RefSpin.h"
#include "game/data/RefTipGift.h"
#include "game/data/RefTipGuide.h"
#include "game/data/RefTipNews.h"
#include "game/data/RefUpgrade.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;

// Loads a two-line header plus `rows` into T's cacheMap (emptied first).
template <class T>
void LoadRows(const std::string& header, const std::string& rows) {
    // The map outlives a test, so rows of an earlier load would otherwise mix with these.
    T::cacheMap.Clear();
    D2Table table =
        D2TableMgr::LoadTableByText(TableNameOf<T>(), "about\n" + header + "\n" + rows, 2, 3);
    D2TableMgr::LoadByTable<int, T>(T::cacheMap, table);
}

TEST(TableRecords, EveryTableReadsItsColumnsSilently) {
    // One capture spans the twelve loads, so a complaint from any of them fails the check after
    // the last.
    LogCapture log;
    LoadRows<RefSpin>("Index\tRewardType\tValue\tProbability", "1\tDiamond\t50\t10\n");
    LoadRows<RefFactory>("Index\tPrefabName\tFactoryType\tUnlockTime\tUnlockCost\tRebuildSeconds",
                         "1\tFactory_1\tB\t0\t1e6\t7200\n");
    LoadRows<RefFloor>("FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost",
                       "101\t1\t1\t5\tFloor_1\tCash_1\t30\n");
    LoadRows<RefHero>("HeroID\tFactoryID\tLevel\tPrefabName\tBaseSpeed\tUnitPrice",
                      "7\t1\t2\tHero\t1.5\t30\n");
    LoadRows<RefLayout>("LayoutID\tFactoryID\tLevel\tPrefabName\tUnlockCost",
                        "11\t1\t0\tLayout_1\t250\n");
    LoadRows<RefTipGift>("Index\tTipGiftType\tDesc", "1\tGoldProduct\tA gift\n");
    LoadRows<RefTipNews>("Index\tTitle\tDesc", "1\tHeadline\tBody\n");
    LoadRows<RefTipGuide>("Index\tTipGuideType\tIconStr\tDesc\tTime",
                          "1\tSpin\ttip!03\tSpin it\t30\n");
    LoadRows<RefMission>("MissionId\tMissionType\tCondition\tDesc\tRewardType\tRewardValue",
                         "1\tPlayTime\t600\tPlay\tCoin\t100\n");
    LoadRows<RefAchievement>("Index\tFactoryID\tDesc\tFloorNum\tCondition\tProfit\tDifficulty",
                             "1\t1\tBuild\t3\t5\t0.25\t1.5\n");
    LoadRows<RefShop>("ItemId\tItemType\tParam\tValue\tDesc", "1\tBoost\t2\t120\tDouble\n");
    LoadRows<RefUpgrade>(
        "Index\tFactoryID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindR"
        "ate",
        "1\t1\tEpic\tFaster\tico\tdesc\t500\t0.1\tFreeCash\t20\t1.15\n");
    // Checked before the lookups, because a GetRef that finds nothing writes a log line too.
    EXPECT_TRUE(log.Lines().empty());

    // Enum cells are matched by member name.
    EXPECT_EQ(RefSpin::GetRef(1)->RewardType, RewardType::Diamond);
    EXPECT_EQ(RefSpin::GetRef(1)->Probability, 10);
    EXPECT_EQ(RefFactory::GetRef(1)->FactoryType, FactoryType::B);
    // A cost may be written with an exponent.
    EXPECT_EQ(RefFactory::GetRef(1)->UnlockCost, 1e6f);
    // The table above has no name column, so the name is built from the index: "World " and 1.
    EXPECT_EQ(RefFactory::GetRef(1)->DisplayName(), "World 1") << "a table without names";
    EXPECT_EQ(RefFactory::GetRef(1)->RebuildSeconds, 7200.f);
    EXPECT_EQ(RefFloor::GetRef(101)->UnlockTime, 5.f);
    EXPECT_EQ(RefFloor::GetRef(101)->CashPrefab, "Cash_1");
    EXPECT_EQ(RefHero::GetRef(7)->BaseSpeed, 1.5f);
    EXPECT_EQ(RefLayout::GetRef(11)->PrefabName, "Layout_1");
    EXPECT_EQ(RefTipGift::GetRef(1)->TipGiftType, TipGiftType::GoldProduct);
    EXPECT_EQ(RefTipNews::GetRef(1)->Title, "Headline");
    EXPECT_EQ(RefTipGuide::GetRef(1)->TipGuideType, TipGuideType::Spin);
    EXPECT_EQ(RefTipGuide::GetRef(1)->Time, 30.f);
    EXPECT_EQ(RefMission::GetRef(1)->MissionType, MissionType::PlayTime);
    EXPECT_EQ(RefAchievement::GetRef(1)->Difficulty, 1.5f);
    EXPECT_EQ(RefAchievement::GetRef(1)->AchievementType, AchievementType::Product)
        << "a table without the type column counts shows";
    EXPECT_EQ(RefShop::GetRef(1)->ItemType, ItemType::Boost);
    EXPECT_EQ(RefUpgrade::GetRef(1)->ProfitType, ProfitType::FreeCash);
    EXPECT_EQ(RefUpgrade::GetRef(1)->UpgradeType, UpgradeType::Epic);
    // An exact comparison works because the cell and the literal both round to the float nearest
    // 1.15.
    EXPECT_EQ(RefUpgrade::GetRef(1)->GrindRate, 1.15f);
}

TEST(TableRecords, CellConversionsTheModelsRelyOn) {
    LoadRows<RefFloor>("FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost",
                       "1\t1\t1\t1.5\tF\tC\t30\n");
    // The cell "1.5" is not cut to 1: text that is not a whole number reads as 0.
    EXPECT_EQ(RefFloor::GetRef(1)->UnlockTime, 0.f);  // whole minutes only

    LoadRows<RefLayout>("LayoutID\tFactoryID\tLevel\tPrefabName\tUnlockCost",
                        "1\t1\t0\tL\t123456789\n");
    // Near this size floats are 8 apart, so 123456789 becomes its nearest neighbour, 123456792.
    EXPECT_EQ(RefLayout::GetRef(1)->UnlockCost, 123456792.0);  // single precision

    // Row 1 gives the mission type as the number 101 and the reward in lower case; row 2 leaves
    // both cells empty.
    LoadRows<RefMission>("MissionId\tMissionType\tCondition\tDesc\tRewardType\tRewardValue",
                         "1\t101\t1\td\tdiamond\t5\n2\t\t1\td\t\t5\n");
    // The cell says "diamond", so letter case does not matter when names are matched.
    EXPECT_EQ(RefMission::GetRef(1)->RewardType, RewardType::Diamond);
    EXPECT_EQ(RefMission::GetRef(1)->MissionType, MissionType::PlayTime);  // by value
    EXPECT_EQ(RefMission::GetRef(2)->MissionType, MissionType::Null);      // empty: zero member

    // The same column holds a lower-case name, the number 2 and an empty cell in turn.
    LoadRows<RefAchievement>(
        "Index\tFactoryID\tDesc\tFloorNum\tCondition\tProfit\tDifficulty\tAchievementType",
        "1\t1\td\t0\t5\t1\t1\tprestige\n2\t1\td\t0\t1\t1\t1\t2\n3\t1\td\t0\t1\t1\t1\t\n");
    EXPECT_EQ(RefAchievement::GetRef(1)->AchievementType, AchievementType::Prestige);
    EXPECT_EQ(RefAchievement::GetRef(2)->AchievementType, AchievementType::Rebuild);
    // An empty cell gives the same type as a table without the column.
    EXPECT_EQ(RefAchievement::GetRef(3)->AchievementType, AchievementType::Product);
}

TEST(TableRecords, RowsWithAnIdOutsideTheUsableRangeAreSkippedWithAnError) {
    LogCapture log;
    // The models step to the next factory and the floor before: these ends of the int range
    // would overflow.
    LoadRows<RefFactory>("Index\tPrefabName\tFactoryType\tUnlockTime\tUnlockCost\tRebuildSeconds",
                         "1\tF1\tA\t0\t0\t1\n2147483647\tF2\tA\t0\t0\t1\n");
    // The first row breaks the lower bound with its id, the second the upper bound with its floor
    // number, and the third is good and must survive its neighbours.
    LoadRows<RefFloor>("FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost",
                       "-2147483648\t1\t1\t0\tF\tC\t30\n2\t1\t2147483647\t0\tF\tC\t30\n"
                       "3\t1\t3\t0\tF\tC\t30\n");
    EXPECT_EQ(RefFactory::cacheMap.Count(), 1u);
    EXPECT_TRUE(RefFactory::cacheMap.Find(1));
    EXPECT_EQ(RefFloor::cacheMap.Count(), 1u);
    EXPECT_TRUE(RefFloor::cacheMap.Find(3));
    // One error per dropped row: one factory and two floors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("column FloorID: -2147483648 is outside 0..1000000"));

    // A cell that is no number at all keeps its silent 0.
    LogCapture quiet;
    LoadRows<RefFloor>("FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost",
                       "4\tabc\t1\t0\tF\tC\t30\n");
    // The row itself is kept; just the unreadable cell becomes 0.
    EXPECT_EQ(RefFloor::GetRef(4)->Factory, 0);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(TableRecords, NumbersThatAreNotFiniteAreATableErrorNamingFileRowAndColumn) {
    // A NaN research profit used to turn the balance into NaN, which the save then lost.
    const char* header =
        "Index\tFactoryID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGr"
        "indRate";
    // Several spellings of not-a-number and infinity, in mixed case. 1e39 is an ordinary number as
    // a double but exceeds the largest float, about 3.4e38, so it must be caught as well.
    for (const char* cell : {"NaN", "nan", "Infinity", "-Infinity", "inf", "-INF", "1e39"}) {
        // Captured anew for each spelling, so the count of one error belongs to that cell.
        LogCapture log;
        LoadRows<RefUpgrade>(
            header, std::string("4\t1\tEpic\tN\tI\tD {0}\t5\t") + cell + "\tRevenue\t3\t0.5\n");
        // Unlike an id out of range, a bad profit does not drop the row: the cell reads as 0 and
        // the columns after it keep their values.
        ASSERT_TRUE(RefUpgrade::cacheMap.Find(4)) << cell;
        EXPECT_EQ(RefUpgrade::GetRef(4)->Profit, 0.f) << cell;
        EXPECT_EQ(RefUpgrade::GetRef(4)->GrindRate, 0.5f) << cell;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << cell;
        // The message quotes the cell as written, which lets a table author search for it.
        EXPECT_TRUE(log.Contains(std::string("Table refdata/upgrade row 3 column Profit: \"") +
                                 cell + "\" is not a finite number"))
            << cell;
    }
}

TEST(TableRecords, NegativePricesAndUnlockCostsAreATableErrorAndReadAsZero) {
    LogCapture log;
    // The bad cell here is a whole-number column, while the two tables after it check
    // floating-point ones.
    LoadRows<RefShop>("ItemId\tItemType\tParam\tValue\tDesc", "11\tBoost\t-30\t1800\tx\n");
    // A rebuild priced at less than a second of income would be all but free: 0, no rebuild.
    LoadRows<RefFactory>("Index\tPrefabName\tFactoryType\tUnlockTime\tUnlockCost\tRebuildSeconds",
                         "2\tF\tA\t0\t-2.5e8\t0.5\n");
    LoadRows<RefLayout>("LayoutID\tFactoryID\tLevel\tPrefabName\tUnlockCost", "12\t1\t2\tL\t-1\n");
    EXPECT_EQ(RefShop::GetRef(11)->Param, 0);
    EXPECT_EQ(RefFactory::GetRef(2)->UnlockCost, 0.f);
    EXPECT_EQ(RefFactory::GetRef(2)->RebuildSeconds, 0.f);
    EXPECT_EQ(RefLayout::GetRef(12)->UnlockCost, 0.f);
    // Shop and layout give one error each, and the factory row gives two, for UnlockCost and
    // RebuildSeconds.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("column RebuildSeconds: 0.5 is below 1; reading 0"));
    EXPECT_TRUE(log.Contains("Table refdata/shop row 3 column Param: -30 is below 0; reading 0"));
    // The message prints the parsed number, so -2.5e8 in the table shows as -2.5E+08.
    EXPECT_TRUE(log.Contains("Table refdata/factory row 3 column UnlockCost: -2.5E+08 is below 0"));
    EXPECT_TRUE(log.Contains("Table refdata/layout row 3 column UnlockCost: -1 is below 0"));
}

// A prestige price below one unlock (or no number) would make the step cheaper than the
// floor itself or free: a table error, and the floor offers no prestige.
TEST(TableRecords, APrestigePriceBelowOneUnlockIsATableErrorAndOffersNone) {
    // PrestigeCost is the last column, so the loop can append the tested cell to a fixed start of
    // the row.
    const char* header = "FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost";
    struct Case {
        const char* cell;
        // The value the record must hold. A price such as 2.5 is kept with its fraction, while 0.5
        // lies below 1 and is read as 0 instead of being raised to 1.
        float read;
        const char* error;  // null: read silently
    } cases[] = {
        {"30", 30, nullptr},
        {"2.5", 2.5f, nullptr},
        {"0.5", 0, "row 3 column PrestigeCost: \"0.5\" is not a price of 1 unlock or more"},
        {"-4", 0, "row 3 column PrestigeCost: \"-4\" is not a price of 1 unlock or more"},
        {"abc", 0, "row 3 column PrestigeCost: \"abc\" is not a price of 1 unlock or more"},
        {"", 0, "Table refdata/floor row 3 column PrestigeCost: \"\" is not a price of 1 unlock"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // With the empty cell the row ends in a tab, so the column is present but blank. That is a
        // different case from the missing column tested last.
        LoadRows<RefFloor>(header, std::string("7\t1\t1\t0\tF\tC\t") + c.cell + "\n");
        ASSERT_TRUE(RefFloor::cacheMap.Find(7)) << c.cell;
        EXPECT_EQ(RefFloor::GetRef(7)->PrestigeCost, c.read) << c.cell;
        // A good price must log no error, and a bad one exactly one.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1 : 0) << c.cell;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.cell;
        }
    }
    // A table written before the column: every row says so, and no floor offers a prestige.
    LogCapture log;
    LoadRows<RefFloor>("FloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab",
                       "8\t1\t1\t0\tF\tC\n");
    EXPECT_EQ(RefFloor::GetRef(8)->PrestigeCost, 0.f);
    // Just the column name is looked for, which leaves the wording for a missing column free.
    EXPECT_TRUE(log.Contains("PrestigeCost"));
}

TEST(TableRecords, RecordsStayInFileOrderSoTheFirstMatchWins) {
    // The ids run 9, then 3, so a map sorted by key would give the opposite order. Both rows share
    // factory 1 and level 0, hence a search by those two would match either and depends on which
    // comes first.
    LoadRows<RefLayout>("LayoutID\tFactoryID\tLevel\tPrefabName\tUnlockCost",
                        "9\t1\t0\tearlier\t1\n3\t1\t0\tlater\t2\n");
    std::vector<std::string> order;
    for (const auto& [key, layout] : RefLayout::cacheMap) order.push_back(layout->PrefabName);
    EXPECT_EQ(order, (std::vector<std::string>{"earlier", "later"}));
}

TEST(TableRecords, GetRefNamesTheTableInItsOwnWords) {
    struct Case {
        // GetRef returns a different type per table; wrapping the call as a bool lets one array
        // hold them all.
        std::function<bool()> lookUp;
        const char* message;
    };
    // The texts are fixed per table and do not always follow the type name: RefFactory says RefMap
    // and RefLayout says data. The cases need key 404 to be absent from whatever rows earlier
    // tests left in the maps.
    const Case cases[] = {
        {[] { return RefSpin::GetRef(404) != nullptr; }, "error RefSpin key:404"},
        {[] { return RefFactory::GetRef(404) != nullptr; }, "error RefMap key:404"},
        {[] { return RefFloor::GetRef(404) != nullptr; }, "error RefFloor key:404"},
        {[] { return RefHero::GetRef(404) != nullptr; }, "error RefHero key:404"},
        {[] { return RefLayout::GetRef(404) != nullptr; }, "error data key:404"},
        {[] { return RefTipGift::GetRef(404) != nullptr; }, "error RefTipGift key:404"},
        {[] { return RefTipNews::GetRef(404) != nullptr; }, "error RefTipNews key:404"},
        {[] { return RefTipGuide::GetRef(404) != nullptr; }, "error RefTipGuide key:404"},
        {[] { return RefMission::GetRef(404) != nullptr; }, "error RefMission key:404"},
        {[] { return RefAchievement::GetRef(404) != nullptr; }, "error RefAchievement key:404"},
        {[] { return RefShop::GetRef(404) != nullptr; }, "error RefShop key:404"},
        {[] { return RefUpgrade::GetRef(404) != nullptr; }, "error RefUpgrade key:404"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.lookUp()) << c.message;
        // Stops the test when the line is missing, since the next check indexes into the list.
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_EQ(log.Lines()[0].text, c.message);
    }
}

TEST(TableRecords, HeroByFactoryAndLevelIsTheFirstInLoadOrder) {
    // Both heroes match factory 2 and level 1. The one with the higher id comes first in the text,
    // so a search in id order would return the wrong one.
    LoadRows<RefHero>("HeroID\tFactoryID\tLevel\tPrefabName\tBaseSpeed\tUnitPrice",
                      "5\t2\t1\tfirst\t1\t1\n1\t2\t1\tsecond\t1\t1\n");
    EXPECT_EQ(RefHero::GetByKeys(2, 1)->PrefabName, "first");
    LogCapture log;
    // A miss gives null and also logs both keys.
    EXPECT_EQ(RefHero::GetByKeys(2, 9), nullptr);
    EXPECT_TRUE(log.Contains("error RefHero key: facID 2 level 9"));
}

TEST(TableRecords, TableNamesComeFromTheTypeNames) {
    // The Ref prefix is dropped and the rest put in lower case.
    EXPECT_EQ(TableNameOf<RefTipGift>(), "tipgift");
    EXPECT_EQ(TableNameOf<RefAchievement>(), "achievement");
    // A default-made record is enough to ask for its key column. The spelling differs between
    // tables, ID here and Id in the next two, so it cannot be derived from the type name.
    EXPECT_EQ(RefFloor().GetFirstKeyName(), "FloorID");
    EXPECT_EQ(RefShop().GetFirstKeyName(), "ItemId");
    EXPECT_EQ(RefMission().GetFirstKeyName(), "MissionId");
}

}  // namespace
