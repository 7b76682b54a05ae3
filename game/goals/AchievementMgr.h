#pragma once
// The achievements grouped by factory, the profit bonus of the claimed ones, and the save of the
// running counts when the game saves.
#include "engine/core/Event.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subject.h"
#include "game/economy/AchievementProfit.h"
#include "game/goals/AchievementData.h"

#include <map>
#include <memory>
#include <vector>

class FactoryInfo;
class FloorInfo;

class AchievementMgr : public Singleton<AchievementMgr> {
public:
    using DataList = std::vector<std::shared_ptr<AchievementData>>;

    /// Lends the floor prices the claimed achievements' bonus for as long as it lives.
    AchievementMgr();
    ~AchievementMgr();

    std::map<int, DataList> infoDic;
    /// Told whenever an achievement is claimed; the floor prices recompute on it (it is the
    /// subject they observe through the economy's AchievementProfit).
    Subject& mSubject = AchievementProfit::Instance().mSubject;

    /// After the tables and the factories: groups the rows, brings the rebuild achievements up
    /// to the factory levels, saves the counts on every raise of onSaveGame (the launcher's
    /// save event, which outlives this subscription until Clear) and listens to the economy's
    /// prestige and rebuild events.
    void Init(engine::Event<>& onSaveGame);
    void InitDic();
    /// Drops the save and economy subscriptions.
    void Clear();

    /// One production event of a floor of a factory.
    void AddAchievement(int FactoryID, int floorNum, int value);
    /// A floor bought a prestige level: its world's prestige achievements count it, stored at
    /// once.
    void OnFloorPrestiged(const FloorInfo& floor);
    /// A factory went up a level: its rebuild achievements read the level it reached.
    void OnFactoryUpgraded(const FactoryInfo& factory);
    /// Profit of the factory's claimed achievements, added to its floors' price factor.
    float GetProfit(int facID);
    DataList GetDataList(int facID);
    int GetCanCompleteCount(int facID);
    void SaveData();
    void OnSaveGame() { SaveData(); }

private:
    /// The achievements of one kind in a factory, in table order.
    std::vector<AchievementData*> OfType(int facID, AchievementType type);

    engine::Subscription mSaveListener;
    engine::SubscriptionBag mEconomyListeners;
};
