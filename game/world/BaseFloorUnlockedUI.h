#pragma once
// The label above an unlocked floor: its level, its visitors against its capacity and what is
// still to pay for the next level. Refreshed every 0.1 s.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/CountDown.h"

#include <memory>

class BaseFloor;
class FloorInfo;

class BaseFloorUnlockedUI : public engine::Component {
    GS_COMPONENT(BaseFloorUnlockedUI)
public:
    static constexpr float REFRESH_INTERVAL = 0.1f;

    engine::Ref<engine::GameObject> mUIContainer;
    engine::Ref<engine::Text> mTxtCoin;
    engine::Ref<engine::Text> mTxtLevel;
    engine::Ref<engine::Text> mTxtVistor;
    std::unique_ptr<CountDown> mCountDown;
    engine::Ref<BaseFloor> mBaseFloor;
    FloorInfo* mFloorInfo = nullptr;

    void SetData(BaseFloor* floor);
    void FixedLogicUpdate() { RefreshView(); }
    void RefreshView();
    void SetInvisible();
    void LogicUpdate();

    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;
};
