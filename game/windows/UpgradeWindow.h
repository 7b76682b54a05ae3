#pragma once
// The research window: common research of the current factory (paid in coins) and epic research
// of every factory (paid in diamonds) on two tabs. While open its rows follow the balances every
// half second and at every research bought.
#include "engine/ui/Button.h"
#include "framework/core/CountDown.h"
#include "framework/core/SendType.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/data/TableEnums.h"
#include "game/windows/UpgradePanelProxy.h"

#include <memory>

class UpgradeWindow final : public Vornex::UI::BaseWindowWrapper<UpgradeWindow> {
    GS_COMPONENT(UpgradeWindow)
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::Button> btnClose;
    std::unique_ptr<UpgradePanelProxy> common;
    std::unique_ptr<UpgradePanelProxy> epic;
    UpgradeType upgradeType = UpgradeType::Common;
    CountDown mCountDown;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnClose() override;
    void Update() override;

    void ChangeUpgradeType(UpgradeType type);
    void RefreshByFixed();
    void OnCloseClick() { CloseWindow(); }

private:
    std::unique_ptr<UpgradePanelProxy> InitProxy(const char* rootPath, const char* tabPath,
                                                 UpgradeType type);
    void OnDiamondChange(const MsgPayload&);
    void OnResearchRefresh(const MsgPayload&);
};
