#pragma once
// All factories, and the choice of the current one. Only the current factory is shown, but every
// factory's model is updated each frame.
#include "framework/core/KeyCfgProp.h"
#include "framework/core/Singleton.h"
#include "game/economy/FactoryInfo.h"

#include <map>
#include <memory>

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    static constexpr int MAX_FAC_LEVEL = 10;
    static constexpr int MAX_FLOOR_COUNT = 8;
    static constexpr int MAX_FLOOR_LEVEL = 10;
    static constexpr int MAX_GATE_LEVEL = 10;
    static constexpr int MAX_GATE_CHECK_TIME_LEVEL = 10;

    /// Builds a model per factory row with its floors, corrects the stored current id into the
    /// table's range and, on a fresh install, opens the first factory.
    void Init();

    /// The current factory; null (logged) when the tables hold none.
    FactoryInfo* CurFactoryInfo();
    /// The reference income of every reward.
    double IncomeBasePerSec();
    double IncomePerSec();
    void LogicUpdate();
    void PostLogicUpdate() {}
    void Clear() {}

    int GetNextFactoryID(bool isNext);
    bool IsShowNext();
    bool IsShowUnlock();
    bool IsShowPre();
    /// Moves to the next or previous factory without a range test; callers offer it only when
    /// IsShowNext or IsShowPre hold.
    void NextFactor(bool isNext);
    /// Unlocks the next factory if its price is held (not spent) and enters it.
    bool EnterNextWorld();
    FactoryInfo* NextFactoryInfo();
    FactoryInfo* LastFactoryInfo();
    FactoryInfo* GetFactoryInfo(int id);
    int UnlockedFacCount() const;
    int UnlockedFloorCount() const;
    void UnlockAll();

    int CurFactoryID() const { return mKeyCurFacID ? mKeyCurFacID->Val() : 0; }

    std::map<int, std::unique_ptr<FactoryInfo>> mFactoryDic;
    std::unique_ptr<KeyIntCfgProp> mKeyCurFacID;
    int MaxFactoryID = 0;
    int MinFactoryID = 0;

private:
    void EnterUnlockedWorldIfStoredIsNot();
};
