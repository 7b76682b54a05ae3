/*
 * Turns the base manager's balance and time-away events into bus messages and coin credits, and
 * runs the boost and touch zoom each frame. Init must come before LogicUpdate, which writes to a
 * property that Init creates.
 */
#include "game/economy/DataMgr.h"

#include "framework/core/Send.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/OfflineWindow.h"
#include "game/world/CameraMgr.h"
#include "game/world/PermanentWindows.h"

#include <algorithm>

namespace {}  // namespace

void DataMgr::Init() {
    BaseDataMgr::Init();
    KeyCoinProp->OnChange.AddPermanent([](double, double) { Send::SendMsg(SendType::CoinChange); });
    KeyDiamondProp->OnChange.AddPermanent(
        [](double, double) { Send::SendMsg(SendType::DiamondChange); });
    OnOfflineSeconds.AddPermanent([this](int64_t secs) { OnOfflineSecondsLogic(secs); });
}

void DataMgr::ClearData() {
    BaseDataMgr::ClearData();
}

void DataMgr::LogicUpdate() {
    BaseDataMgr::LogicUpdate();
    UpdateBoost();
    UpdateTouchSpeed();
}

void DataMgr::Ready() {
    ChangeStatus(Vornex::Mgrs::SubGameStatus::Ready);
    ChangeStatus(Vornex::Mgrs::SubGameStatus::Running);
    Vornex::UI::WindowMgr::Instance().CloseWindow<LoadingWindow>();
}

void DataMgr::OnOfflineSecondsLogic(int64_t secs) {
    // The cap comes first, so the credit and the window both use it: at a base income of 100 per
    // second, an hour away counts as 300 s and credits 3000 coins.
    secs = std::min(secs, MAX_OFFLINE_SECONDS);
    AddCoin(FactoryMgr::Instance().IncomeBasePerSec() * static_cast<double>(secs) *
            OFFLINE_CREDIT_SHARE);
    if (secs > 60)
        if (OfflineWindow* window = OfflineWindow::Instance()) window->OpenWindow(secs);
}

float DataMgr::mRealMaxBoostTime() const {
    return UpgradeMgr::Instance().GetProfit(ProfitType::BoostTime, 0) * 60 + MAX_BOOST_TIME;
}

void DataMgr::OpenBoost() {
    _boostOpen = true;
    boostTime = 0;
    Send::SendMsg(SendType::SpeedBoostOpen, {true});
}

void DataMgr::UpdateBoost() {
    if (!_boostOpen) return;
    boostTime += engine::Time::deltaTime();
    // Read every frame, so research bought during a boost lengthens it.
    if (boostTime >= mRealMaxBoostTime()) {
        boostTime = 0;
        _boostOpen = false;
        Send::SendMsg(SendType::SpeedBoostOpen, {false});
    }
}

void DataMgr::UpdateTouchSpeed() {
    float dt = engine::Time::deltaTime();
    // Touch_DefaultAcc is -5, so the acceleration falls by 15 a second: a tap's 5 drops below zero
    // after about a third of a second, and the next line then sends it straight to -5.
    mTouchAcc += dt * Touch_DefaultAcc * 3;
    if (mTouchAcc < 0) mTouchAcc = Touch_DefaultAcc;
    mTouchAcc = std::clamp(mTouchAcc, Touch_DefaultAcc, Touch_MaxAcc);
    // Like the joystick, the zoom follows taps only while no window is up besides the three
    // that stay open all game.
    float applied = OpenWindowsBesidesPermanent() == 0 ? mTouchAcc : Touch_DefaultAcc;
    mTouchSpeed = std::clamp(mTouchSpeed + applied * dt, 1.0f, Touch_MaxSpeed);
    // Speed 1 gives a scale of 1, speed 2 gives 1.05.
    if (auto* camera = Vornex::Mgrs::CameraMgr::Instance())
        camera->SetmCameraOrthScale((mTouchSpeed - 1) * 0.1f * 0.5f + 1);
}

void DataMgr::UpdateFlyTime() {
    // Once the reward is announced, the timer stands still until SetIsShowFly(false) starts
    // another 120 s wait.
    if (_isShowFly) return;
    _curShowFlyTime += engine::Time::deltaTime();
    if (_curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        _curShowFlyTime = 0;
        _isShowFly = true;
        Send::SendMsg(SendType::ShowFlyReward);
    }
}
