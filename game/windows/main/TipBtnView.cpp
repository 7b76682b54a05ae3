/*
 * Wraps one tip button in the scene and passes its current tip to the window that fits it. Show
 * fills the slot and marks it busy, a click or Close empties it through Free, and MainLeftView
 * then reuses it through isShow.
 */
#include "game/windows/main/TipBtnView.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "framework/data/LocalAssetMgr.h"
#include "game/goals/TipGiftInfo.h"
#include "game/windows/tips/TipGiftWindow.h"
#include "game/windows/tips/TipGoldItemWindow.h"
#include "game/windows/tips/TipGuideWindow.h"
#include "game/windows/tips/TipNewsWindow.h"

// The click handler captures this object's address, so a slot must not be moved or copied once
// built.
TipBtnView::TipBtnView(engine::GameObject* slot) : go(slot) {
    btnTip = Util::GetChildControl<engine::Button>(slot, "BtnInformation");
    imgIcon = Util::GetChildControl<engine::UIImage>(slot, "BtnInformation/Image");
    if (btnTip) mClick = btnTip->onClick().Add([this] { OnClick(); });
}

void TipBtnView::Show(TipInfo* tip) {
    tipInfo = tip;
    isShow = true;
    if (imgIcon && tip) {
        std::string icon = tip->GetIconStr();
        // The sprite is loaded only when there is none yet or the name differs, so a reused slot
        // with the same icon skips the load.
        if (!imgIcon->sprite() || icon != mIconName) {
            imgIcon->SetSprite(LocalAssetMgr::Instance().Load_UISprite("UI", icon));
            mIconName = std::move(icon);
        }
    }
    if (go) {
        // Moves the slot behind its siblings, so the newest tip comes last in the column even in a
        // reused slot.
        go->transform()->SetAsLastSibling();
        go->SetActive(true);
    }
}

void TipBtnView::OnClick() {
    TipInfo* tip = tipInfo;
    if (tip) {
        switch (tip->tipType) {
            case TipType::Gift: {
                // The cast yields null if the tip is not really a gift, and both branches then do
                // nothing.
                auto* gift = dynamic_cast<TipGiftInfo*>(tip);
                if (gift && gift->GiftType() == TipGiftType::GoldProduct) {
                    if (auto* window = TipGoldItemWindow::Instance()) window->OpenWindow(tip);
                } else if (gift && gift->GiftType() == TipGiftType::Cash) {
                    if (auto* window = TipGiftWindow::Instance()) window->OpenWindow(tip);
                }
                break;
            }
            case TipType::News:
                if (auto* window = TipNewsWindow::Instance()) window->OpenWindow(tip);
                break;
            case TipType::Guide:
                if (auto* window = TipGuideWindow::Instance()) window->OpenWindow(tip);
                break;
        }
    }
    // The slot is given up without recycling the tip, which has been passed to the window; Close
    // is the path that calls Recycle.
    Free();
}

void TipBtnView::Close() {
    if (tipInfo) tipInfo->Recycle();
    Free();
}

// mIconName is kept on purpose of reuse: it still matches the sprite left on the image, which lets
// the next Show compare against it.
void TipBtnView::Free() {
    tipInfo = nullptr;
    isShow = false;
    if (go) go->SetActive(false);
}
