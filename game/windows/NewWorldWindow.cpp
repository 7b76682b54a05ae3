/*
 * Shows the price of the current world and opens that world on a click. Opening the window, the
 * unlock-all message and Update while it is open all lead to RefreshPoint, which reads the current
 * factory afresh, so no price is kept here. OnEnterClick looks first at the grey cover that
 * RefreshPoint last set, then asks the factory again before it unlocks anything.
 */
#include "game/windows/NewWorldWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/ui/TemplateRow.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/MsgTipWindow.h"

NewWorldPoint::NewWorldPoint(engine::GameObject* go) {
    ItemGO = go;
    imgYes = Util::GetChildControl<engine::GameObject>(go, "yes");
}

void NewWorldPoint::Show(bool achieved) {
    if (ItemGO) ItemGO->SetActive(true);
    if (imgYes) imgYes->SetActive(achieved);
}

void NewWorldPoint::Hide() {
    if (ItemGO) ItemGO->SetActive(false);
}

void NewWorldWindow::InitCtrl() {
    txtDesc = Util::GetChildControl<engine::Text>(gameObject(), "Root/TopBG/Text");
    btnEnter = Util::GetChildControl<engine::Button>(gameObject(), "Root/TopBG/btnEnter");
    imgUnActive =
        Util::GetChildControl<engine::GameObject>(gameObject(), "Root/TopBG/btnEnter/unactive");
    pointPrefab =
        Util::GetChildControl<engine::GameObject>(gameObject(), "Root/TopBG/point/pointBg");
    // The template itself stays hidden; RefreshPoint shows a clone of it.
    if (pointPrefab) pointPrefab->SetActive(false);
}

void NewWorldWindow::InitMsg() {
    if (btnEnter) mSubscriptions += btnEnter->onClick().Add([this] { OnEnterClick(); });
    mSubscriptions +=
        Send::Subscribe(SendType::UnlockAllView, {this, &NewWorldWindow::RefreshNewWorld});
}

void NewWorldWindow::Update() {
    // The grey cover follows the balance while the window is open.
    if (hasOpen) RefreshPoint();
}

void NewWorldWindow::RefreshPoint() {
    // Runs on each refresh but clones only while the list is empty, so one point is made and
    // reused. If no clone comes back, the list stays empty and the next refresh tries again.
    if (pointList.empty()) {
        if (engine::GameObject* point = Vornex::UI::CloneTemplate(pointPrefab.Get()))
            pointList.push_back(std::make_unique<NewWorldPoint>(point));
    }
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (i == 0)
            pointList[i]->Show(true);
        else
            pointList[i]->Hide();
    }
    if (txtDesc) txtDesc->SetText(kDesc);
    FactoryInfo* cur = FactoryMgr::Instance().CurFactoryInfo();
    // Without a current factory the cover and the price keep their last state.
    if (!cur) return;
    if (imgUnActive) imgUnActive->SetActive(!cur->CanUnlock().mSuccess);
    if (textCost) textCost->SetText(Util::ShortStr(cur->UnlockCost(), false));
}

void NewWorldWindow::OnEnterClick() {
    // An active cover swallows the click without a tip. The check below covers a template without
    // a cover and a balance that changed after the last refresh.
    if (imgUnActive && imgUnActive->activeSelf()) return;
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* cur = factories.CurFactoryInfo();
    if (!cur || !cur->CanUnlock().mSuccess) {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Money Not Enough");
        return;
    }
    // The window stands over the current world while it is locked, so entering opens that world;
    // the second factory message rebuilds the scene around it, which closes the window.
    if (cur->IsUnlock()) {
        factories.EnterNextWorld();
    } else if (cur->TryUnlock()) {
        Send::SendMsg(SendType::FactoryChange);
    }
}

const engine::ComponentFields& NewWorldWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(NewWorldWindow, textCost)};
    return table;
}
