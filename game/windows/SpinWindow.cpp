/*
 * Lays the prize table out around the wheel and turns the wheel so that the drawn slot ends at the
 * top. StartSpin draws the table index first, and the animation only leads to that result. The
 * index travels in the tween's completion callback to OnSpinEnd, which credits the reward and then
 * sends the coin effect. RefreshList must have filled the views before a spin, since the target
 * angle is read from them.
 */
#include "game/windows/SpinWindow.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/CurrencyType.h"
#include "game/goals/SpinMgr.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/RewardedOffer.h"
#include "game/windows/UiWorldPoint.h"

#include <cmath>

void SpinWindow::InitCtrl() {
    engine::GameObject* go = gameObject();
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    btnSpin = Util::GetChildControl<engine::Button>(go, "Root/BG/btnHire");
    if (engine::GameObject* wheel = Util::GetChildControl<engine::GameObject>(go, "Root/BG/spinBg"))
        spinParent = wheel->transform();
    // Emptied first, so running this again does not add the same children twice. Views follow
    // child order, which makes the i-th child slot i.
    viewList.clear();
    if (spinParent)
        for (engine::Transform* child : spinParent->children())
            viewList.emplace_back(child->gameObject());
}

void SpinWindow::OnPreOpen() {
    RefreshList();
}

void SpinWindow::RefreshList() {
    const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
    const size_t n = infos.size();
    // Negative steps go clockwise: 8 prizes give -45 degrees, so slot 3 sits at -135. An empty
    // table gives 0 and avoids the division.
    const float step = n > 0 ? -360.0f / static_cast<float>(n) : 0.0f;
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (i < n)
            viewList[i].SetData(infos[i], step * static_cast<float>(i));
        else
            viewList[i].Clear();
    }
}

void SpinWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    if (btnSpin) mSubscriptions += btnSpin->onClick().Add([this] { OnSpinClick(); });
}

void SpinWindow::OnCloseClick() {
    CloseWindow();
}

void SpinWindow::OnSpinClick() {
    ShowRewardADFor(this, "Spin");
}

void SpinWindow::SuccessAD() {
    StartSpin();
}

void SpinWindow::StartSpin() {
    const int index = SpinMgr::Instance().GetSpinIndex();
    engine::LogInfo("Get Spin: {}", index);
    float target = 0;
    // Turning the wheel by the opposite of a slot's angle brings that slot to the top: a slot at
    // -135 needs the wheel at 135. Without a match the target stays 0, which is slot 0.
    for (const SpinView& view : viewList)
        if (view.spinInfo && view.spinInfo->refSpin->Index == index) target = -view.angle;
    // With no wheel to turn, the prize is still paid, at once.
    if (!spinParent) {
        OnSpinEnd(index);
        return;
    }
    const float z = spinParent->localEulerAngles().z;
    // The turn is relative, so the present angle is taken off first. From 90 to a target of 135 it
    // is 45 + 1080 = 1125 degrees, and the full turns do not change where it stops.
    tweener = engine::Tweens::LocalRotateBy(spinParent.Get(),
                                            {0, 0, target - z + SPIN_TURNS_DEGREES}, SPIN_TIME)
                  .OnComplete([this, index] {
                      tweener = {};
                      OnSpinEnd(index);
                  });
}

void SpinWindow::OnSpinEnd(int index) {
    const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(index);
    if (!info) return;
    const bool mystery = info->refSpin->RewardType == RewardType::Item;
    // The mystery slot hides one of the wheel's other prizes, told once the wheel stops.
    if (mystery) {
        info = SpinMgr::Instance().DrawMysteryPrize();
        if (!info) return;
    }
    info->GetReward();
    // Here info is already the drawn prize, so the toast and the coin effect below describe what
    // was credited, not the mystery slot.
    if (mystery)
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(MysteryText(*info));
    // Diamonds fly one per diamond won, while a cash amount can be huge and uses a fixed number of
    // coins.
    if (info->refSpin->RewardType == RewardType::Diamond)
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, UiWorldPoint(this),
                                              static_cast<int>(info->GetRewardValue())});
    else
        Send::SendMsg(SendType::ShowFlyCoin,
                      {CurrencyType::Cash, UiWorldPoint(this), FLY_COIN_COUNT});
}

std::string SpinWindow::MysteryText(const SpinInfo& prize) {
    const double value = prize.GetRewardValue();
    if (prize.refSpin->RewardType == RewardType::Diamond)
        return "Mystery prize: " + engine::NumberFormat::General(value) +
               (value == 1 ? " diamond!" : " diamonds!");
    return "Mystery prize: " + Util::ShortStr(value, false) + " coins!";
}
