#pragma once
// The game data manager: currencies with their change messages, offline earnings, the ×2 speed
// boost, the touch speed that zooms the camera out while the player taps, and the timer of the
// flying rewards.
#include "game/economy/BaseDataMgr.h"

#include <cstdint>

class DataMgr : public Vornex::Mgrs::BaseDataMgr<DataMgr> {
public:
    GS_COMPONENT(DataMgr)

public:
    static constexpr float MAX_SHOW_FLY_TIME = 120.0f;
    static constexpr float Touch_MaxSpeed = 2.0f;
    static constexpr float Touch_DefaultAcc = -5.0f;
    static constexpr float Touch_MaxAcc = 5.0f;
    static constexpr float Boost_Mul = 2.0f;
    static constexpr float MAX_BOOST_TIME = 30.0f;
    /// Seconds away beyond which no more offline coins are credited.
    static constexpr int64_t MAX_OFFLINE_SECONDS = 300;
    /// The share of the base income of the time away that is credited at once on return.
    static constexpr double OFFLINE_CREDIT_SHARE = 0.1;

    void Init() override;
    void ClearData() override;
    /// Play time, then the boost, then the touch speed.
    void LogicUpdate() override;

    /// Ready, then Running; the scene builds the current factory on the Ready change.
    void Ready();
    void OnOfflineSecondsLogic(int64_t secs);

    bool BoostOpen() const { return _boostOpen; }
    void OpenBoost();
    float GetBoostSpeedMul() const { return _boostOpen ? Boost_Mul : 1.0f; }
    float GetBoostTime() const { return mRealMaxBoostTime() - boostTime; }
    /// The full length of a boost: 30 s plus a minute per point of global BoostTime research.
    float mRealMaxBoostTime() const;

    void AddTouchAcc() { mTouchAcc = Touch_MaxAcc; }
    float TouchSpeed() const { return mTouchSpeed; }
    float TouchAcc() const { return mTouchAcc; }

    bool IsShowFly() const { return _isShowFly; }
    void SetIsShowFly(bool show) { _isShowFly = show; }
    void UpdateFlyTime();
    float curShowFlyTime() const { return _curShowFlyTime; }

private:
    void UpdateBoost();
    void UpdateTouchSpeed();

    bool _isShowFly = false;
    float _curShowFlyTime = 0;
    float mTouchSpeed = 1.0f;
    float mTouchAcc = Touch_DefaultAcc;
    bool _boostOpen = false;
    float boostTime = 0;
};
