/*
 * Shows a gift tip's reward and pays it plainly, or multiplied after a rewarded advert. Opening
 * has to start at OpenWindow, which takes the tip and stores the reward before WindowMgr shows the
 * window. OnPreOpen then hides the free button and starts a routine that reveals it after the
 * delay. Both ways of collecting meet in CollectReward.
 */
#include "game/windows/tips/TipGiftWindow.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/Send.h"
#include "framework/data/LocalAssetMgr.h"
#include "game/data/ResConfig.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/Wallet.h"
#include "game/windows/UiWorldPoint.h"
#include "game/world/RewardAd.h"

void TipGiftWindow::OpenWindow(TipInfo* info) {
    tipGiftInfo = TakeTip<TipGiftInfo>(info, "tipGiftInfo", "a gift tip");
    if (!tipGiftInfo) return;
    // Drawn once and kept, so the amount shown by Refresh is the amount CollectReward pays; a
    // second draw could differ.
    reward = tipGiftInfo->GetRewardCount();
    Vornex::UI::WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

void TipGiftWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    engine::GameObject* root = gameObject();
    imgRewardIcon = Util::GetChildControl<engine::UIImage>(root, "Root/BG/imgRewardIcon");
    // These paths must match the node names in the prefab letter for letter, this spelling
    // included.
    imgCountIcon = Util::GetChildControl<engine::UIImage>(root, "Root/BG/txtCount/Iamge");
    txtDesc = Util::GetChildControl<engine::Text>(root, "Root/BG/txtDesc");
    txtRewardCount = Util::GetChildControl<engine::Text>(root, "Root/BG/txtCount");
    btnAD = Util::GetChildControl<engine::Button>(root, "Root/BG/btnAD");
    imgAD = Util::GetChildControl<engine::UIImage>(root, "Root/BG/btnAD/layout/icon");
    txtAdMul = Util::GetChildControl<engine::Text>(root, "Root/BG/btnAD/layout/txtMul");
    txtADReward = Util::GetChildControl<engine::Text>(root, "Root/BG/btnAD/txtCount");
    // Reads x10 with adMul at 10. It is written only here, so a later change of adMul would reach
    // the advert amount but not this label.
    if (txtAdMul) txtAdMul->SetText("x" + engine::NumberFormat::General(adMul));
}

void TipGiftWindow::InitMsg() {
    TipInfoWindow::InitMsg();
    if (btnAD) mSubscriptions += btnAD->onClick().Add([this] { OnADClick(); });
}

void TipGiftWindow::OnPreOpen() {
    if (btnOK) btnOK->gameObject()->SetActive(false);
    Refresh();
    // A delay from the previous opening may still be running. Closed after one second and reopened
    // at once, the window would otherwise show the free button after one second, not two.
    if (coDelay.IsValid()) CoDelegator::StopCoroutineEx(coDelay);
    // The window is still hidden here, and a hidden object's routines wait; the game's own
    // runner keeps the delay going.
    coDelay =
        CoDelegator::Coroutine(DelayShowBtn(engine::Ref<TipGiftWindow>(this)), "DelayShowBtn");
}

// Static and given a Ref, because the window may be destroyed during the wait; the Ref is tested
// before any member is touched.
engine::Routine TipGiftWindow::DelayShowBtn(engine::Ref<TipGiftWindow> self) {
    co_await engine::WaitSeconds{kShowOkDelay};
    if (!self) co_return;
    // Forgets the handle, so the next OnPreOpen does not try to stop a routine that is already
    // done.
    self->coDelay = {};
    if (self->btnOK) self->btnOK->gameObject()->SetActive(true);
}

void TipGiftWindow::Refresh() {
    if (txtTitle) txtTitle->SetText(Title);
    if (imgIcon)
        imgIcon->SetSprite(LocalAssetMgr::Instance().Load_UISprite(
            "UI", ResConfig::DefaultOrBuiltIn().Sprite_TipGift_Cash));
    if (txtDesc && tipGiftInfo && tipGiftInfo->refTipGift)
        txtDesc->SetText(tipGiftInfo->refTipGift->Desc);
    if (txtRewardCount) txtRewardCount->SetText(Util::ShortStr(reward));
    // The same product SuccessAD pays: a reward of 250 gives 2500 at a multiplier of 10.
    if (txtADReward) txtADReward->SetText(Util::ShortStr(reward * adMul));
}

void TipGiftWindow::OnADClick() {
    // The advert ends frames later; a window gone by then (a scene teardown) pays nothing.
    engine::Ref<TipGiftWindow> self(this);
    ShowRewardAD("TipGift",
                 [self] {
                     // The object can outlive its closing, so hasOpen is tested as well: a window
                     // closed during the advert pays nothing.
                     if (self && self->hasOpen) self->SuccessAD();
                 },
                 {});
}

void TipGiftWindow::CollectReward(float mul) {
    // Sent before CloseWindow, as the icons start from this window's position. The 10 is the
    // number of icons, whatever the amount paid.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, UiWorldPoint(this), 10});
    Wallet::AddCoin(reward * mul);
    CloseWindow();
}
