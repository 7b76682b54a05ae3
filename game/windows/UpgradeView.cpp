/*
 * Binds one reusable list row to a research entry and keeps its display and buttons in step with
 * it. SetData finds the controls on first use, rewrites the fixed texts only when the entry
 * changes, and then calls Refresh for everything that moves with level and balance. Refresh also
 * stores canUpgrade, which the buy click relies on later. The click handlers act on the entry and
 * leave redrawing to the next Refresh.
 */
#include "game/windows/UpgradeView.h"

#include "framework/core/Util.h"
#include "game/economy/UpgradeInfo.h"
#include "game/world/RewardAd.h"

namespace {
// Names in the "UI" atlas: the price's currency, coins for common research, diamonds for epic.
constexpr const char* kCoinSprite = "coin_02";
constexpr const char* kDiamondSprite = "diamond_11";
}  // namespace

void UpgradeView::Init(engine::GameObject* go) {
    // Runs once per view, because a second pass would subscribe the buttons again and one tap
    // would then buy twice. The view therefore stays tied to the first row object it gets.
    if (mInited || !go) return;
    mInited = true;
    ItemGO = go;
    Trans = go->transform();
    imgOver = Util::GetChildControl<engine::UIImage>(go, "BG/over");
    imgIcon = Util::GetChildControl<engine::UIImage>(go, "BG/icon");
    txtLv = Util::GetChildControl<engine::Text>(go, "BG/txtLv");
    txtName = Util::GetChildControl<engine::Text>(go, "BG/txtName");
    txtDesc = Util::GetChildControl<engine::Text>(go, "BG/txtDesc");
    imgFill = Util::GetChildControl<engine::UIImage>(go, "BG/fillBg/fill");
    txtFill = Util::GetChildControl<engine::Text>(go, "BG/fillBg/Text");
    btnUpgrade = Util::GetChildControl<engine::Button>(go, "BG/Btns/btnUpgrade");
    if (auto* cover = Util::GetChildControl<engine::GameObject>(go, "BG/Btns/btnUpgrade/unactive"))
        trBtnUnactive = cover->transform();
    txtCost = Util::GetChildControl<engine::Text>(go, "BG/Btns/btnUpgrade/txtCount");
    imgCurrency = Util::GetChildControl<engine::UIImage>(go, "BG/Btns/btnUpgrade/currency");
    imgLock = Util::GetChildControl<engine::GameObject>(go, "unactive");
    btnFree = Util::GetChildControl<engine::Button>(go, "BG/Btns/btnAds");
    txtFreeCount = Util::GetChildControl<engine::Text>(go, "BG/Btns/btnAds/Text");
    if (btnUpgrade) mButtons += btnUpgrade->onClick().Add([this] { OnUpgradeClick(); });
    if (btnFree) {
        mButtons += btnFree->onClick().Add([this] { OnFreeClick(); });
        // Hidden until Refresh finds free levels to offer.
        btnFree->gameObject()->SetActive(false);
    }
}

void UpgradeView::SetData(engine::GameObject* go, UpgradeInfo* info) {
    Init(go);
    upgradeInfo = info;
    // Without an entry, Refresh and both click handlers return early, so the row does nothing.
    if (!info) return;
    const RefUpgrade& ref = info->Ref();
    // Name, icon, description and currency depend on the entry alone, so periodic refreshes of the
    // same entry skip them.
    if (ref.Index != curUpgradeID) {
        curUpgradeID = ref.Index;
        if (txtName) txtName->SetText(ref.Name);
        Util::SetSprite(imgIcon.Get(), ref.Icon, "UI");
        Util::SetText(txtDesc.Get(), ref.Desc, info->GetProfitStr(1));
        Util::SetSprite(imgCurrency.Get(),
                        ref.UpgradeType == UpgradeType::Epic ? kDiamondSprite : kCoinSprite, "UI");
    }
    Refresh();
    if (ItemGO) ItemGO->SetActive(true);
}

void UpgradeView::Refresh() {
    if (!upgradeInfo) return;
    UpgradeInfo& info = *upgradeInfo;
    const float progress = info.GetLvProgress();
    const bool unlocked = info.IsUnLock();
    canUpgrade = info.CanUpgrade();
    // Progress of 1 or more counts as the top level: the buy button gives way to the finished
    // mark.
    isMax = progress >= 1.0f;
    Util::SetText(txtLv.Get(), "LV {0}", info.Level());
    if (imgOver) imgOver->gameObject()->SetActive(isMax);
    if (btnUpgrade) btnUpgrade->gameObject()->SetActive(!isMax);
    if (imgFill) imgFill->SetFillAmount(progress);
    // At level 0 there is no bonus yet, so the bar carries no text.
    if (txtFill) txtFill->SetText(info.Level() != 0 ? info.GetProfitStr(0) : std::string());
    if (txtCost) txtCost->SetText(Util::ShortStr(info.GetCost(), false));
    if (trBtnUnactive) trBtnUnactive->gameObject()->SetActive(!canUpgrade);
    if (imgLock) imgLock->SetActive(!unlocked);
    // A count of 3 shows "level+3"; a count of 0 hides the button.
    if (info.Ref().UpgradeType == UpgradeType::Common && btnFree) {
        const int n = info.CanFreeUpgradeCount();
        btnFree->gameObject()->SetActive(n > 0);
        Util::SetText(txtFreeCount.Get(), "level+{0}", n);
    } else if (btnFree) {
        // A reused row may still show the button from a common entry, so other types have to hide
        // it.
        btnFree->gameObject()->SetActive(false);
    }
}

void UpgradeView::OnUpgradeClick() {
    // The last refresh decides, so a tap never pays more than the row showed as affordable;
    // the entry is asked again because the balance may have fallen since.
    if (!canUpgrade || !upgradeInfo || !upgradeInfo->CanUpgrade()) return;
    upgradeInfo->Upgrade(false);
}

void UpgradeView::OnFreeClick() {
    if (!upgradeInfo) return;
    // The callback holds the entry rather than the view, because the row may show another entry by
    // the time the advert ends.
    UpgradeInfo* info = upgradeInfo;
    ShowRewardAD(kFreePlacement,
                 [info] {
                     // The level may have reached the top while the advert ran, so it is asked
                     // again before the free upgrade.
                     if (!info->IsMax()) info->Upgrade(true);
                 },
                 {});
}

// Only hides the row. The entry and its id stay, so showing the same entry again skips the fixed
// texts.
void UpgradeView::ClearData() {
    if (ItemGO) ItemGO->SetActive(false);
}
