#pragma once
// The bottom bar of the main display: the buttons that move to the previous and the next
// factory, with a red dot when the current factory is complete and the next one still locked.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SendType.h"
#include "game/windows/main/CommonBtn.h"
#include "game/windows/main/MainDisplayPart.h"

#include <string>

class FactoryInfo;

class MainBottomView final : public MainDisplayPart {
    GS_COMPONENT(MainBottomView)
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPre;
    engine::Ref<engine::GameObject> NextRedPoint;
    /// The current factory's number and level between the two buttons (optional).
    engine::Ref<engine::Text> txtWorld;
    /// Purchase buttons of the factory; all hidden, the pads sell what the player buys.
    engine::Ref<CommonBtn> cBtnIncome;
    engine::Ref<CommonBtn> cBtnLayout;
    engine::Ref<CommonBtn> cBtnRunner;
    engine::Ref<CommonBtn> cBtnMerge;

    void InitCtrl() override;
    void InitMsg() override;
    void RefreshWorldBtn();
    void RefreshByFixed() { RefreshWorldBtn(); }
    /// isAD: earned by an advert, so free.
    void OnIncome(bool isAD);
    void OnLayout(bool isAD);
    void OnRunner(bool) {}
    void OnMerge(bool) {}
    void RefreshIncome();
    void RefreshLayout();
    /// "WORLD 2", with the world's level once it was rebuilt ("WORLD 2  ★3").
    static std::string WorldText(const FactoryInfo& factory);

    static const engine::ComponentFields& Fields();

private:
    void OnFactorChange(const MsgPayload&) {
        RefreshWorldBtn();
        RefreshWorldBtn();
    }
    void OnUnlockAllView(const MsgPayload&) { RefreshWorldBtn(); }
};
