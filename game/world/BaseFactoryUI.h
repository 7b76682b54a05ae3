#pragma once
// The labels on the two gate pads: each attribute's level and what is still to pay for the next
// one. Refreshed every 0.1 s; hidden while the factory is locked.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/CountDown.h"

#include <memory>

class FactoryInfo;
class SpendCoinAttr;

class BaseFactoryUI : public engine::Component {
    GS_COMPONENT(BaseFactoryUI)
public:
    static constexpr float REFRESH_INTERVAL = 0.1f;

    engine::Ref<engine::Text> mGateMainCoinTxt;
    engine::Ref<engine::Text> mGateMainInfoTxt;
    engine::Ref<engine::Text> mGateCheckTimeCoinTxt;
    engine::Ref<engine::Text> mGateCheckTimeInfoTxt;
    std::unique_ptr<CountDown> mCountDown;
    FactoryInfo* mFactoryInfo = nullptr;

    void SetData(FactoryInfo* info);
    void FixedLogicUpdate();
    void LogicUpdate();

    static const engine::ComponentFields& Fields();

private:
    static void ShowAttr(const SpendCoinAttr& attr, engine::Text* info, engine::Text* coin);
};
