/*
 * Shows a gold item tip and pays its reward when the sell button is tapped. OpenWindow stores the
 * tip and its reward before WindowMgr opens the window, so Refresh and OnSellClick work with the
 * same amount. The window keeps the tip until OnPreClose, which recycles it however the window was
 * closed.
 */
#include "game/windows/tips/TipGoldItemWindow.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/data/LocalAssetMgr.h"
#include "game/ads/AdManager.h"
#include "game/data/ResConfig.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/Wallet.h"
#include "game/windows/UiWorldPoint.h"

void TipGoldItemWindow::OpenWindow(TipInfo* info) {
    // The cast yields null for a null tip as well as for a tip of another kind, so one test covers
    // both.
    tipGiftInfo = dynamic_cast<TipGiftInfo*>(info);
    if (!tipGiftInfo) {
        engine::LogError("tipGiftInfo cant be null");
        GS_CONTRACT(false, "TipGoldItemWindow::OpenWindow without a gift tip");
        return;
    }
    reward = tipGiftInfo->GetRewardCount();
    Vornex::UI::WindowMgr::Instance().OpenWindow<TipGoldItemWindow>();
}

// Finds its controls by path, except txtCount, which is bound through Fields().
void TipGoldItemWindow::InitCtrl() {
    engine::GameObject* root = gameObject();
    btnSell = Util::GetChildControl<engine::Button>(root, "Root/btnOK");
    txtTitle = Util::GetChildControl<engine::Text>(root, "Root/title/txtTitle");
    txtDesc = Util::GetChildControl<engine::Text>(root, "Root/txtTip");
    imgIcon = Util::GetChildControl<engine::UIImage>(root, "Root/iconGold");
}

void TipGoldItemWindow::InitMsg() {
    if (btnSell) mSubscriptions += btnSell->onClick().Add([this] { OnSellClick(); });
}

void TipGoldItemWindow::OnPreClose() {
    BaseWindow::OnPreClose();
    TipGiftInfo* tip = tipGiftInfo;
    // Cleared before Recycle, so a repeated OnPreClose finds null and does not recycle the tip
    // twice.
    tipGiftInfo = nullptr;
    if (tip) tip->Recycle();
}

void TipGoldItemWindow::Refresh() {
    if (txtTitle) txtTitle->SetText(Title);
    if (txtDesc) txtDesc->SetText(Desc);
    if (imgIcon)
        imgIcon->SetSprite(LocalAssetMgr::Instance().Load_UISprite(
            "UI", ResConfig::DefaultOrBuiltIn().Sprite_TipGift_GoldItem));
    if (txtCount) txtCount->SetText(Util::ShortStr(reward));
}

void TipGoldItemWindow::OnSellClick() {
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, UiWorldPoint(this), 10});
    Wallet::AddCoin(reward);
    CloseWindow();
    // Comes after payment and closing, so neither depends on whether the advert appears.
    Orbwell::AdManager::Instance()->ShowInterstitialAD();
}

const engine::ComponentFields& TipGoldItemWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(TipGoldItemWindow, txtCount)};
    return table;
}
