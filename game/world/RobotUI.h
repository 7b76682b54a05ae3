#pragma once
// The small bar over a robot that fills while it waits at the head of the gate queue.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIImage.h"

class RobotUI : public engine::Component {
    GS_COMPONENT(RobotUI)
public:
    // Set in the robot's template.
    engine::Ref<engine::GameObject> mUIContainer;
    engine::Ref<engine::UIImage> mProgress;

    /// Hides the bar.
    void SetData();
    /// Keeps a visible bar facing the camera.
    void LogicUpdate();
    /// Shows current / maximum as the fill; a full bar hides.
    void SetProgress(float current, float maximum);
    bool IsShowing() const;

    static const engine::ComponentFields& Fields();

private:
    /// The bar's canvas is switched off while the bar is hidden.
    void ShowCanvas(bool show);
};
