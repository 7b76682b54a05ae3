#pragma once
// The window that greets a floor that has just opened: the floor's stage turning slowly in a
// picture, and an OK button. The stage is a pooled copy of the floor's template moved to the
// interface layer, which only the window's own camera draws, into the picture's texture; it goes
// back to the pool on OK.
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <memory>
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
    /// The picture the preview camera draws (template-wired).
    engine::Ref<engine::UIImage> mPreviewImage;
    /// "FLOOR n" above the preview (optional).
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Camera> mPreviewCamera;

    void OpenWindow(FloorInfo* floor);
    void OnOKClick();

    void InitCtrl() override;
    void InitMsg() override;
    void OnClose() override;
    void OnDestroy() override;
    static const engine::ComponentFields& Fields();

private:
    void ReturnModel();

    engine::TweenHandle mSpin;
    std::shared_ptr<engine::RenderTexture> mPicture;
    /// The model's objects with the layers they had in the pool, given back with it.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> mModelLayers;
};
