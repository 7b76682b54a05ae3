#pragma once
// What the two floor labels share: the label root shown or hidden, the coin text, the bound
// floor and the 0.1 s timer that refreshes the label.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/CountDown.h"

#include <memory>

class BaseFloor;
class FloorInfo;

class FloorLabel : public engine::Component {
public:
    static constexpr float REFRESH_INTERVAL = 0.1f;

    engine::Ref<engine::GameObject> mUIContainer;
    engine::Ref<engine::Text> mTxtCoin;
    std::unique_ptr<CountDown> mCountDown;
    engine::Ref<BaseFloor> mBaseFloor;
    FloorInfo* mFloorInfo = nullptr;

    /// Binds the floor view and its floor and refreshes at once.
    void SetData(BaseFloor* floor);
    void FixedLogicUpdate() { RefreshView(); }
    virtual void RefreshView() = 0;
    void SetInvisible();
    void LogicUpdate();

    static const engine::ComponentFields& Fields();
};
