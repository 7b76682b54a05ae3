#pragma once
// The window that greets a floor that has just opened: the floor's stage turning slowly in a
// preview box, and an OK button. The stage is a pooled copy of the floor's template moved to the
// interface layer, which only the window's own preview camera draws; it goes back to the pool on
// OK.
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <utility>
#include <vector>

class FloorInfo;

class NewFloorWindow final : public Vornex::UI::BaseWindowWrapper<NewFloorWindow> {
    GS_COMPONENT(NewFloorWindow)
public:
    /// Seconds of one full turn of the preview.
    static constexpr float kTurnSeconds = 5.0f;
    /// Floors above this number show an interstitial advert on OK.
    static constexpr int kFloorsWithoutAdvert = 2;

    engine::Ref<engine::Button> btnOK;
    /// The turning holder of the preview.
    engine::Ref<engine::Transform> mModelContainer;
    engine::Ref<engine::GameObject> mModel;
    FloorInfo* mFloorInfo = nullptr;
    /// The box of the window the preview camera draws into (template-wired).
    engine::Ref<engine::RectTransform> mPreviewArea;
    /// "FLOOR n" above the preview (optional).
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Camera> mPreviewCamera;

    void OpenWindow(FloorInfo* floor);
    void OnOKClick();

    void InitCtrl() override;
    void InitMsg() override;
    void OnClose() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    void ReturnModel();
    void PlacePreviewCamera();

    engine::TweenHandle mSpin;
    /// The model's objects with the layers they had in the pool, given back with it.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> mModelLayers;
};
