/*
 * Draws one mission slot and animates its row when the mission is collected. A valid click sends
 * the coin effect and completes the mission through the manager; CheckComplete, called by the
 * window, then slides the body out to the right. When that slide ends the window refreshes its
 * list, and the next SetData brings the row back in from the left with the slot's new content. The
 * single tween handle serves both slides and also blocks clicks while either runs.
 */
#include "game/windows/goals/MissionView.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/CurrencyType.h"
#include "game/goals/MissionMgr.h"
#include "game/windows/TextFill.h"
#include "game/windows/UiWorldPoint.h"
#include "game/windows/goals/MissionWindow.h"

#include <string>

MissionView::MissionView(MissionWindow* window, engine::GameObject* row)
    : ItemGO(row), mWindow(window) {
    bg = Util::GetChildControl<engine::GameObject>(row, "BG");
    txtDesc = Util::GetChildControl<engine::Text>(row, "BG/Text");
    imgFill = Util::GetChildControl<engine::UIImage>(row, "BG/fillBg/fill");
    txtReward = Util::GetChildControl<engine::Text>(row, "BG/btnCollect/txtCount");
    imgBtnLock = Util::GetChildControl<engine::GameObject>(row, "BG/btnCollect/btnCollectUnactive");
    btnComplete = Util::GetChildControl<engine::Button>(row, "BG/btnCollect");
}

void MissionView::SetData(MissionInfo* info) {
    if (bg) {
        engine::Transform* body = bg->transform();
        // refreshX is consumed here, so only the first SetData after a collection animates: the
        // body jumps to x = -750 and reaches 0 in half a second. Other calls put it straight at 0.
        if (refreshX) {
            refreshX = false;
            body->SetLocalPosition({-offsetBgX, 0, 0});
            // The handle is emptied at the end, because OnCompleteClick ignores clicks for as long
            // as it is active.
            tweener = engine::Tweens::LocalMoveX(body, 0, kSlideSeconds).OnComplete([this] {
                tweener = {};
            });
        } else {
            body->SetLocalPosition({0, 0, 0});
        }
    }
    missionInfo = info;
    Refresh();
    // SetData runs on every progress change, so the click is hooked only when no hook is active;
    // after ClearData has reset it, the next SetData hooks it again.
    if (btnComplete && !mClick.Active())
        mClick = btnComplete->onClick().Add([this] { OnCompleteClick(); });
    // A slot without a mission hides its whole row. Refresh has already returned early if the
    // pointer was null.
    if (ItemGO) ItemGO->SetActive(info && info->MissionType() != MissionType::Null);
}

std::string MissionView::DescText(const MissionInfo& info) {
    return FillPlaceholder(info.mDesc.Val(), Util::ShortStr(info.mTarget.Val()));
}

void MissionView::Refresh() {
    if (!missionInfo) return;
    if (txtDesc) txtDesc->SetText(DescText(*missionInfo));
    if (txtReward) txtReward->SetText(std::to_string(missionInfo->mReward.Val()));
    const double target = missionInfo->mTarget.Val();
    // A target of 0 gives an empty bar instead of a division by zero; 30 of 120 gives a fill of
    // 0.25.
    if (imgFill)
        imgFill->SetFillAmount(target > 0 ? static_cast<float>(missionInfo->mData.Val() / target)
                                          : 0.f);
    if (imgBtnLock) imgBtnLock->SetActive(!missionInfo->CanComplete());
}

void MissionView::OnCompleteClick() {
    if (tweener.IsActive() || !missionInfo || !missionInfo->CanComplete()) return;
    // The reward and the button's position are read before the mission is completed, since
    // completing it can refill the slot and move the row.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, UiWorldPoint(btnComplete.Get()),
                                          static_cast<int>(missionInfo->mReward.Val())});
    MissionMgr::Instance().CompleteMission(missionInfo->MissionIndex);
}

bool MissionView::CheckComplete(int index) {
    // A row without a body cannot slide, so it answers false and the window does not wait for it.
    if (!missionInfo || missionInfo->MissionIndex != index || !bg) return false;
    refreshX = true;
    // A slide-in may still be running on the same body; it is stopped first so that two tweens do
    // not compete for its x position.
    tweener.Kill(false);
    MissionWindow* window = mWindow;
    tweener = engine::Tweens::LocalMoveX(bg->transform(), offsetBgX, kSlideSeconds)
                  .OnComplete([this, window] {
                      // Cleared first: the refresh starts this row's slide in.
                      tweener = {};
                      window->CheckAnim();
                  });
    return true;
}

void MissionView::ClearData() {
    mClick.Reset();
    if (ItemGO) ItemGO->SetActive(false);
}
