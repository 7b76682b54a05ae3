#pragma once
// The second bottom bar of the main display: the previous/next world buttons, the unlock button
// of the next world with its price (interactable once the coins are held) and the shop,
// research, achievement and mission buttons.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SendType.h"
#include "game/windows/main/MainDisplayPart.h"

class MainEggBottomView final : public MainDisplayPart {
    GS_COMPONENT(MainEggBottomView)
public:
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPre;
    engine::Ref<engine::GameObject> NextRedPoint;
    engine::Ref<engine::Button> mBtnUnlock;
    engine::Ref<engine::Text> mTxtUnlockCost;
    /// Names the world the unlock button opens (optional).
    engine::Ref<engine::Text> mTxtUnlockTitle;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnLabs;
    engine::Ref<engine::Button> btnAchievement;
    engine::Ref<engine::Button> btnMission;

    void InitMsg() override;
    void RefreshWorldBtn();
    void OnUnlock();

    static const engine::ComponentFields& Fields();

private:
    void OnRefresh(const MsgPayload&) { RefreshWorldBtn(); }
};
