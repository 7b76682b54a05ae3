/*
 * Keeps the world buttons, the red dot and the world label in line with FactoryMgr. The refresh
 * countdown, the factory messages and the purchase handlers all end in RefreshWorldBtn, which
 * works everything out anew and so may be called at any time. Purchase buttons report through
 * their mCommonEvent, and the handlers pass the paid or advert-earned upgrade to the current
 * FactoryInfo.
 */
#include "game/windows/main/MainBottomView.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/RebuildWindow.h"

#include <fmt/format.h>

std::string MainBottomView::WorldText(const FactoryInfo& factory) {
    std::string text = "WORLD " + Util::ShortStr(factory.RefFactoryID());
    // Level 0 adds nothing, so a world that was not rebuilt shows only its number.
    if (factory.Level() > 0) text += "  " + RebuildWindow::LevelMark(factory.Level());
    return text;
}

void MainBottomView::InitCtrl() {
    // Polls every half second, so changes that send none of the messages below still reach the
    // bar. The base class's Tick drives it.
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshByFixed(); }, "MainBottomView");
    // The array holds plain pointers, so a button that is not set is simply skipped.
    for (CommonBtn* btn : {cBtnRunner.Get(), cBtnMerge.Get(), cBtnLayout.Get(), cBtnIncome.Get()})
        if (btn) btn->gameObject()->SetActive(false);
}

void MainBottomView::InitMsg() {
    // NextFactor is static, so these two handlers capture nothing; it checks again that the move
    // is possible.
    if (btnPre) mSubscriptions += btnPre->onClick().Add([] { NextFactor(false); });
    if (btnNext) mSubscriptions += btnNext->onClick().Add([] { NextFactor(true); });
    // Listens to the button's own event and not to its click, because only the event tells an
    // advert-earned action from a paid one.
    if (cBtnIncome)
        mSubscriptions += cBtnIncome->mCommonEvent.Add([this](bool isAD) { OnIncome(isAD); });
    if (cBtnLayout)
        mSubscriptions += cBtnLayout->mCommonEvent.Add([this](bool isAD) { OnLayout(isAD); });
    if (cBtnRunner)
        mSubscriptions += cBtnRunner->mCommonEvent.Add([this](bool isAD) { OnRunner(isAD); });
    if (cBtnMerge)
        mSubscriptions += cBtnMerge->mCommonEvent.Add([this](bool isAD) { OnMerge(isAD); });
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryChange, {this, &MainBottomView::OnFactorChange});
    mSubscriptions +=
        Send::Subscribe(SendType::UnlockAllView, {this, &MainBottomView::OnUnlockAllView});
    // A rebuild raises the world's level.
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryUpgrade, {this, &MainBottomView::OnUnlockAllView});
}

void MainBottomView::OnIncome(bool isAD) {
    if (FactoryInfo* cur = FactoryMgr::Instance().CurFactoryInfo()) {
        // An advert-earned upgrade takes the OnSuccess path, a paid one the ordinary path. Without
        // a current factory the press changes nothing.
        if (isAD)
            cur->OnSuccessUpIncome();
        else
            cur->UpIncome();
    }
    RefreshWorldBtn();
}

void MainBottomView::OnLayout(bool isAD) {
    if (FactoryInfo* cur = FactoryMgr::Instance().CurFactoryInfo()) {
        if (isAD)
            cur->OnSuccessUpLayout();
        else
            cur->UpLayout();
    }
    RefreshWorldBtn();
}

void MainBottomView::RefreshIncome() {
    FactoryInfo* cur = FactoryMgr::Instance().CurFactoryInfo();
    if (!cBtnIncome || !cur) return;
    // RefreshAD activates the button for every status but locked, so calling this brings back a
    // button that InitCtrl hid.
    cBtnIncome->RefreshAD(cur->CanIncomeUp());
    if (cBtnIncome->txtDesc) cBtnIncome->txtDesc->SetText("INCOME");
    if (cBtnIncome->txtCost)
        cBtnIncome->txtCost->SetText(Util::ShortStr(cur->IncomeUpCost(), false));
    // CommonBtn has no field for this second text, so it is looked up by its child name on each
    // call; a button without it is left as it is.
    if (auto* mul = Util::GetChildControl<engine::Text>(cBtnIncome->gameObject(), "txtCost (1)"))
        mul->SetText(fmt::format("X{0}", engine::NumberFormat::General(cur->IncomeMul())));
}

void MainBottomView::RefreshLayout() {
    FactoryInfo* cur = FactoryMgr::Instance().CurFactoryInfo();
    if (!cBtnLayout || !cur) return;
    // As with income, this shows the button again unless the check says locked.
    cBtnLayout->RefreshAD(cur->CanUpLayout());
    if (cBtnLayout->txtDesc) cBtnLayout->txtDesc->SetText("SIZE");
    if (cBtnLayout->txtCost)
        cBtnLayout->txtCost->SetText(Util::ShortStr(cur->UpLayoutCost(), false));
}

void MainBottomView::RefreshWorldBtn() {
    FactoryMgr& factories = FactoryMgr::Instance();
    const bool showNext = factories.IsShowNext();
    if (btnNext) btnNext->gameObject()->SetActive(showNext);
    if (btnPre) btnPre->gameObject()->SetActive(factories.IsShowPre());
    if (NextRedPoint) {
        // Off first, so that the dot stays off whenever one of the conditions below fails.
        NextRedPoint->SetActive(false);
        FactoryInfo* cur = factories.CurFactoryInfo();
        FactoryInfo* next = factories.NextFactoryInfo();
        // The dot invites the player onward: the next button is visible, the current world is
        // complete and the next one exists but is still locked. Once that world is unlocked, the
        // next refresh clears the dot.
        if (showNext && cur && cur->IsCompleted() && next && !next->IsUnlock())
            NextRedPoint->SetActive(true);
    }
    if (txtWorld) {
        FactoryInfo* cur = factories.CurFactoryInfo();
        // Without a current factory the label is emptied, so no old world name stays.
        txtWorld->SetText(cur ? WorldText(*cur) : std::string());
    }
}

const engine::ComponentFields& MainBottomView::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(MainBottomView, btnNext, btnPre,
                                                         NextRedPoint, txtWorld, cBtnIncome,
                                                         cBtnLayout, cBtnRunner, cBtnMerge)};
    return table;
}
