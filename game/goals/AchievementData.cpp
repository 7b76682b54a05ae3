/*
 * Moves one achievement from counting to claimed. Counts arrive through AddValue, which changes
 * memory only, or RaiseValue, which also stores them; both stop once the goal is met, and the step
 * that meets it sends AchievementCanComplete. Complete then switches the stored state, after which
 * CanComplete is false, so a second claim does nothing.
 */
#include "game/goals/AchievementData.h"

#include "engine/core/Math.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Send.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/goals/AchievementMgr.h"

#include <fmt/format.h>

AchievementData::AchievementData(std::shared_ptr<RefAchievement> row)
    : refAchievement(std::move(row)),
      mCurValueKey(fmt::format(fmt::runtime(ACHIEVEMENT_CUR_VALUE_KEY), refAchievement->Index)),
      m_curValue(LocalSave::GetInt(std::string_view(mCurValueKey), 0)),
      m_state(fmt::format(fmt::runtime(ACHIEVEMENT_STATE_KEY), refAchievement->Index),
              static_cast<int32_t>(AchievementState::Doing)) {}

void AchievementData::SetCurValue(int value) {
    m_curValue = value;
    LocalSave::SetInt(std::string_view(mCurValueKey), value);
}

void AchievementData::AddValue(int floorNum, int value) {
    const RefAchievement& row = Ref();
    if (row.FloorNum != floorNum && row.FloorNum != 0) return;
    if (State() != AchievementState::Doing || CanComplete()) return;
    // The count is not clipped to the goal: 9 of 10 plus 5 leaves 14 and sends the message, and
    // the next call returns early.
    m_curValue += value;
    if (CanComplete()) Send::SendMsg(SendType::AchievementCanComplete, {row.FactoryID});
}

void AchievementData::RaiseValue(int value) {
    if (State() != AchievementState::Doing || CanComplete() || value <= m_curValue) return;
    SetCurValue(value);
    if (CanComplete()) Send::SendMsg(SendType::AchievementCanComplete, {Ref().FactoryID});
}

bool AchievementData::CanComplete() const {
    return State() == AchievementState::Doing && m_curValue >= GetCondition();
}

void AchievementData::Complete() {
    if (!CanComplete()) return;
    // The state changes before the observers are told, so a profit recomputed during Notify
    // already includes this achievement.
    SetState(AchievementState::Complete);
    SoundMgr::Play(SoundNames::Collect);
    AchievementMgr::Instance().mSubject.Notify();
    Send::SendMsg(SendType::AchievementProfitChange);
}

// Difficulty 1.5 with Condition 5 gives 7.5, so the goal is 7.
int AchievementData::GetCondition() const {
    const RefAchievement& row = Ref();
    // A large difficulty times a large target leaves the int range: it saturates.
    return engine::math::TruncToInt(
        static_cast<double>(row.Difficulty * static_cast<float>(row.Condition)));
}

// May pass 1: a count of 14 against a goal of 10 gives 1.4.
float AchievementData::GetProgress() const {
    return static_cast<float>(m_curValue) / static_cast<float>(GetCondition());
}
