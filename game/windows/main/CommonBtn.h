#pragma once
// A purchase button of the bottom bar (income, size, ...): shows its price, greys out when the
// purchase is impossible and, when only the coins are missing, offers the purchase for an advert.
// Its event says whether the action was earned by an advert.
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/CheckResult.h"

class CommonBtn final : public engine::Component {
    GS_COMPONENT(CommonBtn)
public:
    static constexpr const char* kAdPlacement = "fly";

    engine::Ref<engine::Button> btnMain;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::GameObject> goADInfo;
    engine::Ref<engine::UIImage> imgAD;
    CheckResult mCheckResult = CheckResult::DefaultFail();
    /// Raised with true when the action was earned by an advert, false for a paid one.
    engine::Event<bool> mCommonEvent;

    void RefreshAD(const CheckResult& result);
    void OnNormal();
    void SuccessAD();

    void OnEnable() override;
    static const engine::ComponentFields& Fields();

private:
    engine::Subscription mClick;
    bool mHooked = false;
};
