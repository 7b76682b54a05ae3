#pragma once
// The three mission slots, the state of every table mission and the lifetime counters that
// feed them. Progress comes from the coin balance, the play time and the economy's unlock,
// upgrade, prestige and rebuild events; collecting pays the reward in diamonds and refills the slot
// at once.
#include "engine/core/Event.h"
#include "framework/core/KeyCfgProp.h"
#include "framework/core/Singleton.h"
#include "game/goals/MissionData.h"
#include "game/goals/MissionInfo.h"

#include <memory>
#include <vector>

class DataMgr;

class MissionMgr : public Singleton<MissionMgr> {
public:
    ~MissionMgr();

    int MaxSelectMission = 3;
    /// Completable slots as last counted by RefreshMissionTip.
    int CompleteCount = 0;
    std::vector<std::unique_ptr<MissionInfo>> mCurMissionList;
    std::vector<std::unique_ptr<MissionData>> mMissionDataList;
    std::unique_ptr<KeyIntCfgProp> mKeyUpgradeTimes;
    std::unique_ptr<KeyDoubleCfgProp> mKeyTotalEarn;
    std::unique_ptr<KeyDoubleCfgProp> mKeyTotalSpend;
    std::unique_ptr<KeyIntCfgProp> mKeyPrestigeTimes;

    /// After the tables and the game data manager: loads the slots, fills the empty ones and
    /// starts listening to the coin balance, the play time and the economy's events.
    void Init();
    /// Stops listening to the game data manager and the economy.
    void Clear();
    bool IsInited() const { return mKeyUpgradeTimes != nullptr; }

    void OnUpgradeAttr(int val);
    void OnUnlockFac();
    void OnUnlockFloor();
    /// A floor bought a prestige level.
    void OnPrestigeFloor();
    /// A factory was rebuilt one level up.
    void OnRebuildFactory();
    void OnSummonHero();
    void OnMergeHero();
    void OnCoinChange(double newVal, double oldVal);
    void OnPlayTimeChange(double newVal, double oldVal);

    /// Pays and empties the slot when it can complete, then refills every empty slot.
    void CompleteMission(int index);
    MissionInfo* MissionInfoByType(MissionType type);
    MissionData* GetMissionData(int missionID);
    /// The first idle table mission of a type no slot holds, or else a generated one.
    void FillMissionInfo(MissionInfo& info);
    void RefreshMissionTip();

    std::vector<MissionType> mCurMissionTypes() const;
    static const std::vector<MissionType>& RandomTypeList();

    int UpgradeTimes() const { return mKeyUpgradeTimes ? mKeyUpgradeTimes->Val() : 0; }
    double TotalEarn() const { return mKeyTotalEarn ? mKeyTotalEarn->Val() : 0.0; }
    double TotalSpend() const { return mKeyTotalSpend ? mKeyTotalSpend->Val() : 0.0; }
    int PrestigeTimes() const { return mKeyPrestigeTimes ? mKeyPrestigeTimes->Val() : 0; }
    /// Rebuilds are never undone: the factory levels summed over the worlds count them all.
    static int RebuildTimes();

private:
    void RefreshFirst(MissionType type);
    void IncFirst(MissionType type, double val);

    engine::Subscription mCoinListener;
    engine::Subscription mPlayTimeListener;
    engine::SubscriptionBag mEconomyListeners;
};
