/*
 * Presents one offer and grants it after the advert. The type given to OpenWindow is stored and
 * decides the texts and icon at once, then the grant in SuccessAD. A Coin offer's amount is worked
 * out when the window is filled and kept in `reward`, so the player is paid the number shown even
 * if income changes meanwhile. The close button and SuccessAD both end in CloseWindow, but only
 * SuccessAD grants anything.
 */
#include "game/windows/FlyRewardWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/RewardedOffer.h"
#include "game/windows/UiWorldPoint.h"

void FlyRewardWindow::OpenWindow(FlyRewardType type) {
    curRewardType = type;
    if (txtReward) txtReward->gameObject()->SetActive(type == FlyRewardType::Coin);
    if (txtDesc) txtDesc->gameObject()->SetActive(type != FlyRewardType::Coin);
    const ResConfig& config = ResConfig::DefaultOrBuiltIn();
    std::string title, desc, icon;
    switch (type) {
        case FlyRewardType::Coin: {
            title = "Free Cash";
            icon = config.Sprite_FLY_Coin;
            FactoryMgr& factories = FactoryMgr::Instance();
            // Base income per second × 300 seconds × one plus the FreeCash profit of the current
            // factory: 100 a second with a profit of 0.5 gives 100 × 300 × 1.5 = 45000.
            reward = factories.IncomeBasePerSec() * FREE_CASH_SECONDS *
                     (1 + UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash,
                                                           factories.CurFactoryID()));
            if (txtReward) txtReward->SetText(Util::ShortStr(reward, false));
            break;
        }
        case FlyRewardType::Boost:
            title = "Boost";
            desc = "SPEED UP FOR 30 SEC!";
            icon = config.Sprite_FLY_Boost;
            break;
        case FlyRewardType::Profit:
            title = "Profit";
            desc = "PROFIT X2";
            icon = config.Sprite_FLY_profit;
            break;
    }
    if (txtTitle) txtTitle->SetText(title);
    // A Coin offer has no desc and leaves the old text in place, unseen because txtDesc was hidden
    // above.
    if (txtDesc && !desc.empty()) txtDesc->SetText(desc);
    Util::SetSprite(imgIcon.Get(), icon, "UI");
    Vornex::UI::WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnPreOpen() {
    // A pop still running would go on writing the scale and undo the zero set here, from which
    // OnOpen grows the panel.
    mPop.Kill(false);
    if (bg) bg->SetLocalScale(engine::Vector3(0));
}

void FlyRewardWindow::OnOpen() {
    if (!bg) return;
    // OutBack carries the scale a little past 1 before it settles; real time keeps the pop
    // independent of the game's time scale.
    mPop = engine::Tweens::Scale(bg.Get(), 1.f, BG_POP_TIME)
               .SetEase(engine::Ease::OutBack)
               .SetRealTime();
}

void FlyRewardWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    if (btnSumit) mSubscriptions += btnSumit->onClick().Add([this] { OnAdClick(); });
}

void FlyRewardWindow::OnCloseClick() {
    CloseWindow();
}

void FlyRewardWindow::OnAdClick() {
    engine::LogInfo("OnAdClick");
    ShowRewardADFor(this, "fly");
}

void FlyRewardWindow::SuccessAD() {
    switch (curRewardType) {
        case FlyRewardType::Coin:
            // The start point is read from the button while the window is still open. The number
            // of flying coins is fixed and unrelated to `reward`, which AddCoin pays.
            Send::SendMsg(SendType::ShowFlyCoin,
                          {CurrencyType::Cash, UiWorldPoint(btnSumit.Get()), FLY_COIN_COUNT});
            Wallet::AddCoin(reward);
            break;
        case FlyRewardType::Boost:
            DataMgr::Instance()->OpenBoost();
            break;
        case FlyRewardType::Profit:
            ShopMgr::Instance().OpenDefaultBuff(PROFIT_BUFF_SECONDS);
            break;
    }
    CloseWindow();
}

const engine::ComponentFields& FlyRewardWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(FlyRewardWindow, bg, btnClose, txtTitle, imgIcon, txtDesc, txtReward, btnSumit)};
    return table;
}
