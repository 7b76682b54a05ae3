#include "game/world/RobotUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "game/world/CameraMgr.h"

void RobotUI::ShowCanvas(bool show) {
    // A label in the world is placed against the camera on every interface walk, shown or not;
    // eighty robots with an empty bar each cost more than the rest of the interface together.
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>())
        if (canvas->enabled() != show) canvas->SetEnabled(show);
}

void RobotUI::SetData() {
    if (engine::GameObject* bar = mUIContainer.Get()) bar->SetActive(false);
    ShowCanvas(false);
}

bool RobotUI::IsShowing() const {
    engine::GameObject* bar = mUIContainer.Get();
    return bar && bar->activeSelf();
}

void RobotUI::LogicUpdate() {
    if (!IsShowing()) return;
    // The bar's canvas turns, not the bar inside it: a world-space canvas faces as its root does.
    Vornex::Mgrs::CameraMgr::Instance()->LookCamera(gameObject());
}

void RobotUI::SetProgress(float current, float maximum) {
    engine::GameObject* bar = mUIContainer.Get();
    // A zero wait counts as done: nothing to show.
    const float ratio = maximum > 0 ? current / maximum : 1.f;
    if (ratio >= 1.f) {
        if (bar) bar->SetActive(false);
        ShowCanvas(false);
        return;
    }
    ShowCanvas(true);
    if (bar && !bar->activeSelf()) bar->SetActive(true);
    if (engine::UIImage* fill = mProgress.Get()) fill->SetFillAmount(ratio);
}

const engine::ComponentFields& RobotUI::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(RobotUI, mUIContainer, mProgress)};
    return table;
}
