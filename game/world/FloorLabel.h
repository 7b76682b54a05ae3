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
    /// A label farther from the camera than this share of its designed distance grows with the
    /// distance, up to MAX_GROW times, so it stays readable when the view backs away to show
    /// more floors.
    static constexpr float LEGIBLE_DEPTH_SHARE = 1.3f;
    static constexpr float MAX_GROW = 2.0f;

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
    /// Sizes the label for its distance from the camera (see LEGIBLE_DEPTH_SHARE).
    void KeepLegible();

    static const engine::ComponentFields& Fields();
};
