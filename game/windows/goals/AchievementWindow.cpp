/*
 * Shows the current factory's achievements in a recycling list and confirms each claim in a panel
 * over it. OnOpen takes the data and sets the list's count; the list then calls ScrollCallBack for
 * its cells, which passes each entry to the AchievementView on that cell. A claim comes back from
 * the view through ShowComplete, and OK or the back key dismisses the panel.
 */
#include "game/windows/goals/AchievementWindow.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "framework/data/EnumTraits.h"
#include "game/ads/AdManager.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/goals/AchievementView.h"

void AchievementWindow::InitCtrl() {
    engine::GameObject* root = gameObject();
    btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
    rowTemplate = Util::GetChildControl<engine::GameObject>(
        root, "Root/BG/achievementBg/Scroll/achievements/achievement");
    if (rowTemplate) rowTemplate->SetActive(false);
    circularScroll = Util::GetChildControl<engine::LoopList>(root, "Root/BG/achievementBg/Scroll");
    // The callback is set here, before OnOpen gives the list its count and asks for a refresh.
    if (circularScroll)
        circularScroll->SetFillCallback(
            [this](engine::GameObject* cell, int ID) { ScrollCallBack(cell, ID); });
    completePanel = Util::GetChildControl<engine::GameObject>(root, "Root/Complete");
    if (completePanel) completePanel->SetActive(false);
    txtTip = Util::GetChildControl<engine::Text>(root, "Root/Complete/txtTip");
    btnOK = Util::GetChildControl<engine::Button>(root, "Root/Complete/btnOK");
    // The same object as circularScroll, taken here as its ScrollRect to set the scroll position.
    SR = Util::GetChildControl<engine::ScrollRect>(root, "Root/BG/achievementBg/Scroll");
}

void AchievementWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    if (btnOK) mSubscriptions += btnOK->onClick().Add([this] { OnOKClick(); });
}

void AchievementWindow::OnOpen() {
    // Must be filled before the count is set, since ScrollCallBack checks ids against it and reads
    // its entries.
    dataList = AchievementMgr::Instance().GetDataList(FactoryMgr::Instance().CurFactoryID());
    engine::LogInfo("AchievementWindow {0}", dataList.size());
    if (circularScroll) {
        circularScroll->SetCount(static_cast<int>(dataList.size()));
        circularScroll->RefreshAll();
    }
    StartCoroutine(ScrollToTopNextFrame(), "ScrollToTop");
}

engine::Routine AchievementWindow::ScrollToTopNextFrame() {
    // The position is set one frame after OnOpen has given the list its new count; 1 is the top.
    co_await engine::NextFrame{};
    if (SR) SR->SetVerticalNormalizedPosition(1);
}

void AchievementWindow::ScrollCallBack(engine::GameObject* cell, int ID) {
    if (!cell) return;
    // A cell gets its view on first use and keeps it when the list reuses the cell for another id.
    AchievementView* view = Util::AddMissingComponent<AchievementView>(cell);
    // Ids start at 1. With five entries, 1 reads dataList[0] and 5 reads dataList[4], while 0 and
    // 6 clear the cell.
    if (ID < 1 || ID > static_cast<int>(dataList.size())) {
        view->ClearData();
        return;
    }
    view->SetData(cell, dataList[ID - 1]);
}

std::string AchievementWindow::CompleteText(std::string_view factoryName, float profit) {
    return "Reward: " + std::string(factoryName) + " profit X" +
           engine::NumberFormat::Float(profit);
}

void AchievementWindow::ShowComplete(std::string_view factoryName, float profit) {
    // The text is built before RefreshAll: factoryName may point into the claiming view's own
    // string, which the refill can assign anew.
    if (txtTip) txtTip->SetText(CompleteText(factoryName, profit));
    if (completePanel) completePanel->SetActive(true);
    if (circularScroll) circularScroll->RefreshAll();
}

void AchievementWindow::OnBackKey() {
    // Back acts as OK while the panel is up, so it also asks for the interstitial; the window
    // closes only at the next press.
    if (completePanel && completePanel->activeSelf())
        OnOKClick();
    else
        CloseWindow();
}

void AchievementWindow::OnOKClick() {
    if (completePanel) completePanel->SetActive(false);
    Orbwell::AdManager::Instance()->ShowInterstitialAD();
}
