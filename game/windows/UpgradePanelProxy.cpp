/*
 * Drives one research tab by joining a recycling list to the entries of one upgrade type. SetData
 * takes the entries from UpgradeMgr and has the list refill; the list then calls ScrollCallBack,
 * which finds or makes the view for a row object and hands it an entry. ClearData only drops the
 * tab's click handler, so rows and views stay for the next SetData.
 */
#include "game/windows/UpgradePanelProxy.h"

#include "framework/core/CoDelegator.h"
#include "framework/core/Util.h"
#include "framework/ui/TemplateRow.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/windows/UpgradeWindow.h"

UpgradePanelProxy::UpgradePanelProxy(UpgradeWindow& window, engine::GameObject* root,
                                     UpgradeType type, engine::Button* tab)
    : upgradeType(type), mWindow(window) {
    ItemGO = root;
    Trans = root ? root->transform() : nullptr;
    btnTitle = tab;
    SR = Util::GetChildControl<engine::ScrollRect>(root, "panel");
    circularScroll = Util::GetChildControl<engine::LoopList>(root, "panel");
    viewPrefab = Util::GetChildControl<engine::GameObject>(root, "panel/upgrades/upgrade");
    if (engine::LoopList* list = circularScroll.Get()) {
        // Both list callbacks capture this, so the proxy must keep its address and outlive their
        // use; the window holds it through a unique_ptr.
        list->SetItemFactory([this](engine::Transform* parent) {
            return Vornex::UI::CloneTemplate(viewPrefab.Get(), parent);
        });
        list->SetFillCallback(
            [this](engine::GameObject* row, int index) { ScrollCallBack(row, index); });
    }
    if (viewPrefab) viewPrefab->SetActive(false);
}

void UpgradePanelProxy::Show(UpgradeType type) {
    if (ItemGO) ItemGO->SetActive(type == upgradeType);
    // The tab of the shown panel is lit.
    if (btnTitle)
        if (auto* on = Util::GetChildControl<engine::GameObject>(btnTitle->gameObject(), "on"))
            on->SetActive(type == upgradeType);
}

void UpgradePanelProxy::SetData() {
    // The pointers are borrowed, and the list belongs to the factory current at this moment.
    infoList =
        UpgradeMgr::Instance().GetTypeList(upgradeType, FactoryMgr::Instance().CurFactoryID());
    if (engine::LoopList* list = circularScroll.Get()) {
        // infoList has to be replaced before this, because filling rows reads it through
        // ScrollCallBack.
        list->SetCount(static_cast<int>(infoList.size()));
        list->RefreshAll();
    }
    if (btnTitle) mTitleClick = btnTitle->onClick().Add([this] { OnTitleClick(); });
    // The list lays its rows out at the next layout pass; scrolling before it would be undone.
    engine::Ref<engine::ScrollRect> sr = SR;
    // Captures a reference to the scroll view instead of this, and checks it when the tick comes.
    CoDelegator::NextTickCall([sr] {
        if (engine::ScrollRect* s = sr.Get()) s->SetNormalizedPosition({0, 1});
    });
}

void UpgradePanelProxy::ClearData() {
    mTitleClick = {};
}

void UpgradePanelProxy::OnTitleClick() {
    mWindow.ChangeUpgradeType(upgradeType);
}

void UpgradePanelProxy::RefreshList() {
    // Inactive rows are skipped; they are brought up to date by SetData when the list fills them
    // again.
    for (auto& view : viewList)
        if (view->ItemGO && view->ItemGO->activeSelf()) view->Refresh();
}

UpgradeView* UpgradePanelProxy::ViewOf(engine::GameObject* row) {
    if (auto it = mViewByRow.find(row); it != mViewByRow.end()) return it->second;
    viewList.push_back(std::make_unique<UpgradeView>());
    // The map's raw pointers stay valid while viewList grows, since the vector moves only the
    // unique_ptrs.
    mViewByRow[row] = viewList.back().get();
    return viewList.back().get();
}

void UpgradePanelProxy::ScrollCallBack(engine::GameObject* row, int index) {
    // List indices start at 1: index 1 shows infoList[0], and with 5 entries 0 and 6 are ignored.
    if (!row || index < 1 || index > static_cast<int>(infoList.size())) return;
    ViewOf(row)->SetData(row, infoList[static_cast<size_t>(index - 1)]);
}
