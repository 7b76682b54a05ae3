#pragma once
// One of the three mission slots: a table mission or a generated one, with its progress, goal,
// reward and description, each stored under the slot's own key.
#include "framework/core/KeyCfgProp.h"
#include "game/data/TableEnums.h"

#include <string>

class MissionData;

class MissionInfo {
public:
    /// Loads the slot's six stored values.
    explicit MissionInfo(int index);

    int MissionIndex;
    KeyIntCfgProp mMissionID;
    KeyDoubleCfgProp mData;
    KeyDoubleCfgProp mTarget;
    KeyIntCfgProp mReward;
    KeyStringCfgProp mDesc;
    KeyIntCfgProp mType;

    ::MissionType MissionType() const { return static_cast<::MissionType>(mType.Val()); }

    /// A table mission; its progress starts from the lifetime counts.
    void SetData(const MissionData& data);
    /// A generated mission, counted from zero.
    void SetData(::MissionType type, double target, int reward, const std::string& desc);
    /// Progress of the lifetime types (1 to 5) is read from its source; others keep theirs.
    void UpdateDataByGlobal();
    void IncData(double val);
    /// Progress summed from fractions (play time comes as sixths of a minute) may fall a rounding
    /// step short of a whole goal; a shortfall below a billionth of the goal counts as reached.
    bool CanComplete() const {
        double target = mTarget.Val();
        return target > 0 && mData.Val() >= target - target * 1e-9;
    }
    /// Empties the slot.
    void Reset();
};
