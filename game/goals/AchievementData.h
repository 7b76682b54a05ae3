#pragma once
// One achievement of the table: a count of production events on a floor (or any floor) of one
// factory, of prestige levels bought there, or the factory level its rebuilds reached. The state
// is stored at once; the running count of shows is stored when the game saves, the rarer counts
// of the long game at once.
#include "framework/core/KeyCfgProp.h"
#include "game/data/RefAchievement.h"
#include "game/data/TableEnums.h"

#include <cstdint>
#include <memory>
#include <string_view>

enum class AchievementState : int32_t { Doing = 1, Complete = 3 };

class AchievementData {
public:
    static constexpr std::string_view ACHIEVEMENT_CUR_VALUE_KEY = "AchievementCurValue_{}";
    static constexpr std::string_view ACHIEVEMENT_STATE_KEY = "AchievementState_{}";

    /// Reads the stored count and state.
    explicit AchievementData(std::shared_ptr<RefAchievement> row);

    const RefAchievement& Ref() const { return *refAchievement; }
    std::shared_ptr<RefAchievement> refAchievement;

    int CurValue() const { return m_curValue; }
    /// Stored at once.
    void SetCurValue(int value);
    AchievementState State() const { return static_cast<AchievementState>(m_state.Val()); }
    void SetState(AchievementState state) { m_state.SetVal(static_cast<int32_t>(state)); }

    /// Counts production of a floor the row names (or of any floor for FloorNum 0) until the
    /// goal is reached; announces the first time it can be claimed.
    void AddValue(int floorNum, int value);
    /// Raises the count to `value` (never lowers it) until the goal is reached, and stores it:
    /// for counts read off the models, such as a factory level.
    void RaiseValue(int value);
    AchievementType Type() const { return Ref().AchievementType; }
    bool CanComplete() const;
    /// Claims it when it can be claimed: its profit counts for its factory from now on.
    void Complete();
    /// Difficulty × Condition in single precision, truncated.
    int GetCondition() const;
    float GetProgress() const;
    void SaveData() { SetCurValue(m_curValue); }

private:
    std::string mCurValueKey;
    int m_curValue = 0;
    KeyIntCfgProp m_state;
};
