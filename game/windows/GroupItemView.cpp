/*
 * Drives the shop's rows: each looks up its controls once, by child path, when constructed, and
 * afterwards only its item changes. SetData attaches an item and shows the row, Clear detaches it
 * and hides the row, and a null info makes clicks and refreshes do nothing. A click asks the item
 * whether it can be unlocked, then either unlocks it or shows a toast. Rows keep a plain pointer
 * to the item and never delete it.
 */
#include "game/windows/GroupItemView.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopItemInfo.h"
#include "game/windows/MsgTipWindow.h"
#include "game/world/CameraMgr.h"

#include <string>

namespace {

constexpr const char* kNotEnoughDiamonds = "Not much diamonds";

void Toast(const std::string& text) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}

}  // namespace

GroupItemView::GroupItemView(engine::GameObject* go) {
    ItemGO = go;
    Trans = go ? go->transform() : nullptr;
    txtTitle = Util::GetChildControl<engine::Text>(go, "BG/txtCount");
    imgIcon = Util::GetChildControl<engine::UIImage>(go, "BG/bg/icon (1)");
    txtMul = Util::GetChildControl<engine::Text>(go, "BG/bg/txtMul");
    button = Util::GetChildControl<engine::Button>(go, "BG/btnBuy");
    txtCost = Util::GetChildControl<engine::Text>(go, "BG/btnBuy/txtCount");
    // Virtual, so each kind of row buys its own way.
    if (button) mClick = button->onClick().Add([this] { OnClick(); });
}

void GroupItemView::SetData(ShopItemInfo* item) {
    info = item;
    if (ItemGO) ItemGO->SetActive(true);
}

void GroupItemView::Clear() {
    info = nullptr;
    if (ItemGO) ItemGO->SetActive(false);
}

void GroupItemView::OnClick() {
    if (!info) return;
    if (info->CanUnlocked()) {
        info->Unlock();
        engine::LogInfo("Shop Item Unlocked");
    } else {
        Toast(kNotEnoughDiamonds);
    }
}

// Goes from the centre of the row's canvas rectangle to a screen point and on to the world through
// the game camera; a row without a RectTransform gives the origin.
engine::Vector3 GroupItemView::WorldPos() const {
    auto* camera = Vornex::Mgrs::CameraMgr::Instance();
    auto* rect = ItemGO ? ItemGO->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return engine::Vector3(0);
    const engine::Vector2 screen = engine::Canvas::CanvasToScreen(rect->CanvasRect().center());
    return camera->ScreenToWorldPoint(screen.x, screen.y);
}

void TimeWarpView::SetData(ShopItemInfo* item) {
    // The base call comes first because it sets info, without which Refresh returns at once.
    GroupItemView::SetData(item);
    Refresh();
}

void TimeWarpView::Refresh() {
    if (!info) return;
    const RefShop& ref = info->Ref();
    if (txtMul) txtMul->SetText(ref.Desc);
    // Value acts as seconds of base income: at 50 coins a second, a Value of 3600 shows the short
    // form of 180000.
    if (txtTitle)
        txtTitle->SetText(
            Util::ShortStr(FactoryMgr::Instance().IncomeBasePerSec() * ref.Value, false));
    if (txtCost) txtCost->SetText(std::to_string(ref.Param));
}

void TimeWarpView::OnClick() {
    if (!info) return;
    if (info->CanUnlocked()) {
        // Measured before Unlock, so nothing the purchase changes can move the point the coins
        // start from.
        const engine::Vector3 from = WorldPos();
        info->Unlock();
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, kFlyCoinCount});
        // What the row promises follows the new income.
        Refresh();
    } else {
        Toast(kNotEnoughDiamonds);
    }
}

void BoostView::SetData(ShopItemInfo* item) {
    GroupItemView::SetData(item);
    Refresh();
}

// Desc goes into the title here, whereas a time warp shows it in txtMul, which this row fills with
// a fixed X2.
void BoostView::Refresh() {
    if (!info) return;
    const RefShop& ref = info->Ref();
    if (txtMul) txtMul->SetText("X2");
    if (txtTitle) txtTitle->SetText(ref.Desc);
    if (txtCost) txtCost->SetText(std::to_string(ref.Param));
}
