/*
 * Keeps one mission slot in stored properties and moves its progress. A table mission takes over a
 * lifetime count through UpdateDataByGlobal, while a generated one starts at zero and grows
 * through IncData. Both of these end by sending MissionValueChange and having MissionMgr recount
 * the claimable slots.
 */
#include "game/goals/MissionInfo.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "framework/core/Send.h"
#include "framework/data/EnumTraits.h"
#include "game/economy/FactoryMgr.h"
#include "game/goals/MissionData.h"
#include "game/goals/MissionMgr.h"

namespace {

std::string SlotKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

}  // namespace

// The slot index ends each key, so slot 2 reads Missiont_ID_2. The prefixes must keep their exact
// spelling, or missions already stored would no longer be found.
MissionInfo::MissionInfo(int index)
    : MissionIndex(index),
      mMissionID(SlotKey("Missiont_ID_", index), 0),
      mData(SlotKey("Missiont_Data_", index), 0.0),
      mTarget(SlotKey("Missiont_Target_", index), 0.0),
      mReward(SlotKey("Missiont_Reward_", index), 0),
      mDesc(SlotKey("Missiont_Desc_", index), ""),
      mType(SlotKey("Missiont_Type_", index), 0) {
    engine::LogInfo("Mission mType {} mDesc {}", EnumName(MissionType()), mDesc.Val());
}

void MissionInfo::SetData(const MissionData& data) {
    const RefMission& row = data.Ref();
    mData.SetVal(0);
    mMissionID.SetVal(row.MissionId);
    mTarget.SetVal(row.Condition);
    mReward.SetVal(row.RewardValue);
    mDesc.SetVal(row.Desc);
    mType.SetVal(static_cast<int32_t>(row.MissionType));
    // Runs last because it switches on the type stored just above. A mission to unlock 3 floors,
    // taken when 5 are open, starts at 5 and can be claimed right away.
    UpdateDataByGlobal();
}

void MissionInfo::SetData(::MissionType type, double target, int reward, const std::string& desc) {
    engine::LogInfo("Mission setData target {}", engine::NumberFormat::General(target, 15));
    mData.SetVal(0);
    // CompleteMission looks this id up to mark a table row collected. Zero keeps a generated
    // mission from matching one, provided no row uses id 0.
    mMissionID.SetVal(0);
    mTarget.SetVal(target);
    mReward.SetVal(reward);
    mDesc.SetVal(desc);
    mType.SetVal(static_cast<int32_t>(type));
}

// Replaces the progress instead of adding to it, so repeated calls with unchanged sources leave
// the same value.
void MissionInfo::UpdateDataByGlobal() {
    MissionMgr& missions = MissionMgr::Instance();
    switch (MissionType()) {
        case ::MissionType::UnlockFacCount:
            mData.SetVal(FactoryMgr::Instance().UnlockedFacCount());
            break;
        case ::MissionType::UnlockFloorCount:
            mData.SetVal(FactoryMgr::Instance().UnlockedFloorCount());
            break;
        case ::MissionType::UpgradeTimes:
            mData.SetVal(missions.UpgradeTimes());
            break;
        case ::MissionType::TotalEarn:
            mData.SetVal(missions.TotalEarn());
            break;
        case ::MissionType::TotalSpend:
            mData.SetVal(missions.TotalSpend());
            break;
        case ::MissionType::PrestigeTimes:
            mData.SetVal(missions.PrestigeTimes());
            break;
        case ::MissionType::RebuildTimes:
            mData.SetVal(MissionMgr::RebuildTimes());
            break;
        default:
            break;
    }
    Send::SendMsg(SendType::MissionValueChange);
    missions.RefreshMissionTip();
}

void MissionInfo::IncData(double val) {
    mData.SetVal(mData.Val() + val);
    Send::SendMsg(SendType::MissionValueChange);
    MissionMgr::Instance().RefreshMissionTip();
}

// A zero target makes CanComplete false, and the Null type marks the slot for FillMissionInfo. No
// message is sent here; the caller recounts the slots afterwards.
void MissionInfo::Reset() {
    mData.SetVal(0);
    mMissionID.SetVal(0);
    mTarget.SetVal(0);
    mReward.SetVal(0);
    mDesc.SetVal("");
    mType.SetVal(static_cast<int32_t>(::MissionType::Null));
}
