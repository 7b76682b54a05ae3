/*
 * Shows what a rebuild of the current factory costs and what still blocks it, and carries it out
 * on confirm. MissingText is the one source for the refusal line, the cover on the button and the
 * toast, and an empty text means that nothing is missing. Refresh redraws from the current factory
 * on opening, on three messages and on a timer. OnConfirmClick asks again and leaves the final
 * decision to TryUpgradeFactory.
 */
#include "game/windows/RebuildWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/MsgTipWindow.h"

#include <fmt/format.h>

namespace {

// Null when there is no manager or no current factory; Refresh and OnConfirmClick then do nothing
// more.
FactoryInfo* Current() {
    return FactoryMgr::HasInstance() ? FactoryMgr::Instance().CurFactoryInfo() : nullptr;
}

std::string UpperName(const FactoryInfo& factory) {
    std::string name = factory.mRefFactory->DisplayName();
    // Changes plain a to z only, so the bytes of accented or other UTF-8 letters pass through
    // untouched.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

void Toast(const std::string& text) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}

}  // namespace

// A lack of coins still counts as offered, because the window itself shows how many are missing. A
// locked factory is turned away before its upgrade status is asked.
bool RebuildWindow::IsOffered(const FactoryInfo& factory) {
    if (!factory.IsUnlock()) return false;
    const CheckStatus status = factory.CheckUpgradeFactory().mCheckStatus;
    return status == CheckStatus::Success || status == CheckStatus::Fail_CoinNotEnough;
}

std::string RebuildWindow::LevelMark(int level) {
    return level > 0 ? fmt::format("★{}", level) : std::string();
}

std::string RebuildWindow::MissingText(const FactoryInfo& factory) {
    switch (factory.CheckUpgradeFactory().mCheckStatus) {
        case CheckStatus::Success:
            return {};
        case CheckStatus::Fail_CoinNotEnough:
            // With a price of 5000 and 3200 coins held, the difference handed to ShortStr is 1800.
            return fmt::format("Need {} more coins",
                               Util::ShortStr(factory.UpgradeCost() - Wallet::Coins(), true));
        case CheckStatus::Fail_MAX:
            return fmt::format("{} is at its highest level", factory.mRefFactory->DisplayName());
        // Any status without a case above ends in this sentence, so a new CheckStatus value needs
        // its own case if the floors are not the reason.
        default:
            return "Every floor must reach level 10 first";
    }
}

void RebuildWindow::InitCtrl() {
    engine::GameObject* go = gameObject();
    txtTitle = Util::GetChildControl<engine::Text>(go, "Root/BG/txtTitle");
    txtLevel = Util::GetChildControl<engine::Text>(go, "Root/BG/txtLevel");
    txtKept = Util::GetChildControl<engine::Text>(go, "Root/BG/txtKept");
    txtReset = Util::GetChildControl<engine::Text>(go, "Root/BG/txtReset");
    txtGain = Util::GetChildControl<engine::Text>(go, "Root/BG/txtGain");
    txtCost = Util::GetChildControl<engine::Text>(go, "Root/BG/cost/Value");
    txtMissing = Util::GetChildControl<engine::Text>(go, "Root/BG/txtMissing");
    btnConfirm = Util::GetChildControl<engine::Button>(go, "Root/BG/btnConfirm");
    imgUnActive = Util::GetChildControl<engine::GameObject>(go, "Root/BG/btnConfirm/unactive");
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    // These three texts are constants, so they are set once here and Refresh leaves them alone.
    if (txtKept) txtKept->SetText(kKept);
    if (txtReset) txtReset->SetText(kReset);
    if (txtGain) txtGain->SetText(kGain);
}

void RebuildWindow::InitMsg() {
    if (btnConfirm) mSubscriptions += btnConfirm->onClick().Add([this] { OnConfirmClick(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { CloseWindow(); });
    // The price follows the balance, and a world switch or an unlock-all changes the factory.
    for (SendType id : {SendType::CoinChange, SendType::FactoryChange, SendType::UnlockAllView})
        mSubscriptions += Send::Subscribe(id, {this, &RebuildWindow::OnRefresh});
}

void RebuildWindow::Update() {
    if (!hasOpen) return;
    // Unscaled time keeps the refresh running at its half-second pace even when the game's time
    // scale is changed or zero.
    mSinceRefresh += engine::Time::unscaledDeltaTime();
    if (mSinceRefresh >= kRefreshInterval) Refresh();
}

void RebuildWindow::Refresh() {
    // Reset before the factory check, so a missing factory is looked for again after the interval
    // and not on each frame. A refresh caused by a message restarts the interval too.
    mSinceRefresh = 0;
    FactoryInfo* factory = Current();
    if (!factory) return;
    if (txtTitle) txtTitle->SetText("REBUILD " + UpperName(*factory));
    if (txtLevel)
        txtLevel->SetText(fmt::format("LEVEL {}  →  {}", factory->Level(), factory->Level() + 1));
    if (txtCost) txtCost->SetText(Util::ShortStr(factory->UpgradeCost(), true));
    const std::string missing = MissingText(*factory);
    if (txtMissing) txtMissing->SetText(missing);
    // The cover is only a picture of the state here; OnConfirmClick does its own check and does
    // not read it.
    if (imgUnActive) imgUnActive->SetActive(!missing.empty());
}

void RebuildWindow::OnConfirmClick() {
    FactoryInfo* factory = Current();
    if (!factory) return;
    // Refused, the player hears why: the price is checked again at the tap, since the balance
    // may have changed since the last refresh.
    const std::string missing = MissingText(*factory);
    // TryUpgradeFactory runs only when nothing is missing. If it refuses all the same, the first
    // text is empty, so the reason is asked for anew.
    if (!missing.empty() || !factory->TryUpgradeFactory()) {
        Toast(missing.empty() ? MissingText(*factory) : missing);
        Refresh();
        return;
    }
    // Level is read after the upgrade succeeded, so the log and the toast both name the level just
    // reached.
    engine::LogInfo("Rebuild {} to level {}", factory->RefFactoryID(), factory->Level());
    CloseWindow();
    Toast(fmt::format("{} rebuilt: {}", factory->mRefFactory->DisplayName(),
                      LevelMark(factory->Level())));
}
