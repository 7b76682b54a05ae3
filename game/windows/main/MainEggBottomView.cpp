/*
 * Runs a bottom bar with the world buttons, an unlock button for the next world and the openers of
 * four windows. InitMsg hooks the controls that are set, subscribes to the factory, unlock and
 * coin messages, and then draws the first state. RefreshWorldBtn derives what is shown from
 * FactoryMgr, while the presses go on to FactoryMgr or WindowMgr.
 */
#include "game/windows/main/MainEggBottomView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/goals/MissionWindow.h"

#include <fmt/format.h>

void MainEggBottomView::InitMsg() {
    if (btnPre) mSubscriptions += btnPre->onClick().Add([] { NextFactor(false); });
    if (btnNext) mSubscriptions += btnNext->onClick().Add([] { NextFactor(true); });
    if (mBtnUnlock) mSubscriptions += mBtnUnlock->onClick().Add([this] { OnUnlock(); });
    // The handlers below capture this reference, which names the manager's own instance and not a
    // local, so they still work after InitMsg has returned.
    auto& windows = Vornex::UI::WindowMgr::Instance();
    if (btnShop)
        mSubscriptions += btnShop->onClick().Add([&windows] { windows.OpenWindow<ShopWindow>(); });
    if (btnLabs)
        mSubscriptions +=
            btnLabs->onClick().Add([&windows] { windows.OpenWindow<UpgradeWindow>(); });
    if (btnAchievement)
        mSubscriptions +=
            btnAchievement->onClick().Add([&windows] { windows.OpenWindow<AchievementWindow>(); });
    if (btnMission)
        mSubscriptions +=
            btnMission->onClick().Add([&windows] { windows.OpenWindow<MissionWindow>(); });
    // Coins are included because the unlock button's state depends on a check that is made against
    // the next world's cost.
    for (SendType id : {SendType::FactoryChange, SendType::UnlockAllView, SendType::CoinChange})
        mSubscriptions += Send::Subscribe(id, {this, &MainEggBottomView::OnRefresh});
    // Sets the buttons at once; otherwise they would keep their old look until the first message.
    RefreshWorldBtn();
}

void MainEggBottomView::OnUnlock() {
    // No check is made here: RefreshWorldBtn makes the button pressable only when CanUnlock
    // succeeds.
    FactoryMgr::Instance().EnterNextWorld();
}

void MainEggBottomView::RefreshWorldBtn() {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (btnPre) btnPre->gameObject()->SetActive(factories.IsShowPre());
    if (btnNext) btnNext->gameObject()->SetActive(factories.IsShowNext());
    // This bar keeps the dot off in every state, as the unlock button shows that a new world is
    // waiting.
    if (NextRedPoint) NextRedPoint->SetActive(false);
    // The unlock button is optional. The world buttons are already up to date at this point, and
    // the rest concerns only the unlock button and its texts.
    if (!mBtnUnlock) return;
    FactoryInfo* next = factories.NextFactoryInfo();
    // Both are needed: the manager must want the offer shown, and there must be a next world to
    // read the cost and number from.
    if (factories.IsShowUnlock() && next) {
        mBtnUnlock->gameObject()->SetActive(true);
        // A world that cannot be unlocked yet still shows its button and cost, only greyed. For
        // world 3 the title reads "UNLOCK WORLD 3".
        mBtnUnlock->SetInteractable(next->CanUnlock().mSuccess);
        if (mTxtUnlockCost) mTxtUnlockCost->SetText(Util::ShortStr(next->UnlockCost(), true));
        if (mTxtUnlockTitle)
            mTxtUnlockTitle->SetText(fmt::format("UNLOCK WORLD {0}", next->RefFactoryID()));
    } else {
        mBtnUnlock->gameObject()->SetActive(false);
    }
}

const engine::ComponentFields& MainEggBottomView::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MainEggBottomView, btnNext, btnPre, NextRedPoint, mBtnUnlock, mTxtUnlockCost,
                  mTxtUnlockTitle, btnShop, btnLabs, btnAchievement, btnMission)};
    return table;
}
