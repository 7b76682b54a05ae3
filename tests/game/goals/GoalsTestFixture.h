/*
 * Gives each goal test a known start: the economy is set up, the random seed is fixed, both tables
 * are loaded and then the mission and achievement managers are initialised on top of them. Tests
 * may swap a table for rows of their own; the swap ends in a reload, so floors, slots and
 * achievements are looked up again afterwards. The save event belongs to the fixture, so nothing
 * saves achievement counts until a test invokes it.
 */
#pragma once
// The economy fixture with the shipped mission and achievement tables and both goal managers
// started as the launcher starts them, on a save event the test raises itself.
#include "../economy/EconomyTestFixture.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "framework/core/LocalSave.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefMission.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"

#include <memory>
#include <string>
#include <vector>

namespace gs::test {

class GoalsFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Seeded before StartGoals because initialising the missions may draw random ones.
        engine::Random::InitState(7);
        RefDataMgr::Instance().LoadGeneric<int, RefMission>(RefMission::cacheMap);
        RefDataMgr::Instance().LoadGeneric<int, RefAchievement>(RefAchievement::cacheMap);
        StartGoals();
    }

    /// A restart: every model is rebuilt from the store.
    void ReloadGame() {
        Reload();
        StartGoals();
    }
    /// A first start with this mission table.
    void UseMissions(const std::vector<RefMission>& rows) {
        // SetUp has already stored rows 1 to 3 as being done; without this wipe those states would
        // apply to the new rows with the same ids.
        LocalSave::DeleteAll();
        RefMission::cacheMap.Clear();
        for (const RefMission& row : rows)
            RefMission::cacheMap.Set(row.MissionId, std::make_shared<RefMission>(row));
        ReloadGame();
    }
    // Unlike UseMissions this keeps the store, so factory levels reached earlier survive the swap.
    // Counts and states are stored by table index, so a row that reuses an index picks up what is
    // stored under it.
    void UseAchievements(const std::vector<RefAchievement>& rows) {
        RefAchievement::cacheMap.Clear();
        for (const RefAchievement& row : rows)
            RefAchievement::cacheMap.Set(row.Index, std::make_shared<RefAchievement>(row));
        ReloadGame();
    }

    static RefMission Mission(int id, MissionType type, int condition, int reward) {
        RefMission row;
        row.MissionId = id;
        row.MissionType = type;
        row.Condition = condition;
        row.Desc = "Goal {0}";
        row.RewardType = RewardType::Diamond;
        row.RewardValue = reward;
        return row;
    }
    // A floorNum of 0 matches any floor of the factory. The goal is condition times difficulty,
    // and profit is added to the factory's price factor once claimed.
    static RefAchievement Achievement(int index, int factory, int floorNum, int condition,
                                      float profit, float difficulty = 1,
                                      AchievementType type = AchievementType::Product) {
        RefAchievement row;
        row.Index = index;
        row.FactoryID = factory;
        row.Desc = "Host {0} shows.";
        row.FloorNum = floorNum;
        row.Condition = condition;
        row.Profit = profit;
        row.Difficulty = difficulty;
        row.AchievementType = type;
        return row;
    }

    MissionMgr& Missions() { return MissionMgr::Instance(); }
    MissionInfo& Slot(int index) { return *MissionMgr::Instance().mCurMissionList.at(index); }
    AchievementMgr& Achievements() { return AchievementMgr::Instance(); }

    engine::Event<> mSaveGame;

private:
    void StartGoals() {
        MissionMgr::Instance().Init();
        AchievementMgr::Instance().Init(mSaveGame);
    }
};

}  // namespace gs::test
