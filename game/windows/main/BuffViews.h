#pragma once
// The small timed-buff displays of the main display: a bar with its time left, a bare time
// left, and the profit ×2 offer that hides itself while a profit buff runs.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class TopBuffView final : public engine::Component {
    GS_COMPONENT(TopBuffView)
public:
    engine::Ref<engine::UIImage> imgProgress;
    engine::Ref<engine::Text> txtLeftTime;

    /// Time left with zero parts; the fill is leftTime / maxTime (full while above maxTime).
    void RefreshView(float leftTime, float maxTime);
    static const engine::ComponentFields& Fields();
};

class LeftBuffView final : public engine::Component {
    GS_COMPONENT(LeftBuffView)
public:
    engine::Ref<engine::Text> txtLeftTime;

    void RefreshView(float leftTime, float maxTime);
    static const engine::ComponentFields& Fields();
};

class ProfitBtn final : public engine::Component {
    GS_COMPONENT(ProfitBtn)
public:
    engine::Ref<engine::Button> btnMain;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtLeftTime;

    /// Offered only while no profit multiplier runs.
    void RefreshView();
    void SetLeftTime(float) {}
    static const engine::ComponentFields& Fields();
};
