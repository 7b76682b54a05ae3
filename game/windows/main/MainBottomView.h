#pragma once
// The bottom bar of the main display: the buttons that move to the previous and the next
// factory, with a red dot when the current factory is complete and the next one still locked.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/CountDown.h"
#include "framework/core/SendType.h"

class MainBottomView final : public engine::Component {
    GS_COMPONENT(MainBottomView)
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPre;
    engine::Ref<engine::GameObject> NextRedPoint;
    /// The current factory's name between the two buttons (optional).
    engine::Ref<engine::Text> txtWorld;
    CountDown mCountDown;

    void InitCtrl();
    void InitMsg();
    void ClearMsg();
    void RefreshWorldBtn();
    void RefreshByFixed() { RefreshWorldBtn(); }
    void NextFactor(bool isNext);
    void Tick() { mCountDown.Tick(); }

    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    void OnFactorChange(const MsgPayload&) {
        RefreshWorldBtn();
        RefreshWorldBtn();
    }
    void OnUnlockAllView(const MsgPayload&) { RefreshWorldBtn(); }

    // Filled by InitMsg, emptied by ClearMsg.
    engine::SubscriptionBag mSubscriptions;
};
