#include "game/windows/NewFloorWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/ObjectPool.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/Layers.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFloor.h"

#include <fmt/format.h>

namespace {

constexpr const char* kFloorFolder = "Floor";
// Far below the plaza, so the preview never meets the factory and the scene camera never sees
// it (it draws another layer anyway).
const engine::Vector3 kPreviewOrigin{0, -400, 0};
// Where the preview camera stands from the stage, and what it looks at: a stage is about ten
// units across, its machines a few units tall.
const engine::Vector3 kPreviewEye{0, 7, -11.5};
const engine::Vector3 kPreviewLook{0, 1.2f, 0.5f};
constexpr float kPreviewFov = 38.0f;

// The picture is drawn by a camera, under the whole interface, and shows through a hole in the
// panel; the scene's labels and the main display's layer would draw over it, so both step
// aside while the new floor is shown.
void ShowSceneOverlays(bool shown) {
    engine::Canvas::SetWorldSpaceShown(shown);
    Vornex::UI::UIRootTwoD* root = Vornex::UI::UIRootTwoD::Instance();
    if (!root || !root->normalCanvas) return;
    engine::GameObject* layer = root->normalCanvas->gameObject();
    auto* group = layer->GetComponent<engine::CanvasGroup>();
    if (!group) group = layer->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(shown ? 1.f : 0.f);
    group->SetBlocksRaycasts(shown);
}

void CollectLayers(engine::GameObject* go,
                   std::vector<std::pair<engine::Ref<engine::GameObject>, int>>& out) {
    out.emplace_back(go, go->layer());
    for (engine::Transform* child : go->transform()->children())
        CollectLayers(child->gameObject(), out);
}

}  // namespace

void NewFloorWindow::InitCtrl() {
    engine::GameObject* holder = engine::GameObject::Create("NewFloorPreview");
    holder->transform()->SetPosition(kPreviewOrigin);
    mModelContainer = holder->transform();

    engine::GameObject* eye = engine::GameObject::Create("NewFloorPreviewCamera");
    eye->transform()->SetPosition(kPreviewOrigin + kPreviewEye);
    eye->transform()->LookAt(kPreviewOrigin + kPreviewLook);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(kPreviewFov);
    camera->SetDepth(10);
    camera->SetCullingMask(Layers::UI);
    camera->background().clear = engine::CameraClear::Gradient;
    camera->background().zenith = {0.16f, 0.24f, 0.38f, 1};
    camera->background().horizon = {0.33f, 0.47f, 0.66f, 1};
    camera->SetEnabled(false);
    mPreviewCamera = camera;
}

void NewFloorWindow::OpenWindow(FloorInfo* floor) {
    if (!floor) {
        engine::LogError("FloorInfo is null!");
        return;
    }
    ReturnModel();  // a second floor opening while the window shows one replaces the preview
    mFloorInfo = floor;
    Vornex::UI::WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    engine::LogInfo(fmt::format("OpenWindow  {0} Model/{1}", floor->RefFloorID(), floor->Prefab()));
    if (txtTitle) txtTitle->SetText(fmt::format("FLOOR {0} OPEN!", floor->FloorNum()));

    engine::Transform* holder = mModelContainer.Get();
    engine::GameObject* model = ObjectPool::Instance().Get(kFloorFolder, floor->Prefab(), holder);
    if (model) {
        mModel = model;
        if (BaseFloor* view = model->GetComponent<BaseFloor>()) view->SetUIView();
        model->transform()->SetLocalPosition(engine::Vector3(0));
        model->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        model->transform()->SetLocalScale(engine::Vector3(1));
        mModelLayers.clear();
        CollectLayers(model, mModelLayers);
        for (auto& [go, layer] : mModelLayers)
            if (go) go->SetLayer(static_cast<int>(LayerEnums::UI));
    }
    if (holder) {
        mSpin.Kill();
        holder->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        mSpin = engine::Tweens::LocalRotateBy(holder, {0, 360, 0}, kTurnSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetRealTime()
                    .SetLoops(-1, engine::LoopType::Incremental);
    }
    if (engine::Camera* camera = mPreviewCamera.Get()) camera->SetEnabled(true);
    ShowSceneOverlays(false);
    PlacePreviewCamera();
}

void NewFloorWindow::InitMsg() {
    if (btnOK) mSubscriptions += btnOK->onClick().Add([this] { OnOKClick(); });
}

void NewFloorWindow::OnOKClick() {
    if (mFloorInfo && mFloorInfo->FloorNum() > kFloorsWithoutAdvert) {
        // wired by: adverts — AdManager::ShowInterstitialAD() after the third floor and above.
        engine::LogInfo("NewFloorWindow: interstitial after floor {}", mFloorInfo->FloorNum());
    }
    ReturnModel();
    CloseWindow();
}

void NewFloorWindow::ReturnModel() {
    mSpin.Kill();
    if (engine::Camera* camera = mPreviewCamera.Get()) camera->SetEnabled(false);
    ShowSceneOverlays(true);
    if (engine::GameObject* model = mModel.Get()) {
        // Back to the layers it came with: its labels draw on their own layer in the scene.
        for (auto& [go, layer] : mModelLayers)
            if (go) go->SetLayer(layer);
        ObjectPool::Instance().Recycle(model);
        model->transform()->SetLocalScale(engine::Vector3(1));
    }
    mModelLayers.clear();
    mModel = {};
    mFloorInfo = nullptr;
}

void NewFloorWindow::OnClose() {
    BaseWindow::OnClose();
    // However the window was closed, the stage goes back to the pool.
    ReturnModel();
}

void NewFloorWindow::LateUpdate() {
    if (hasOpen) PlacePreviewCamera();
}

void NewFloorWindow::PlacePreviewCamera() {
    engine::Camera* camera = mPreviewCamera.Get();
    engine::RectTransform* area = mPreviewArea.Get();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!camera || !area || w <= 0 || h <= 0) return;
    // The box follows the window's opening animation, so the picture grows with the panel.
    const engine::Rect box = area->CanvasRect();
    const engine::Vector2 low = engine::Canvas::CanvasToScreen({box.xMin(), box.yMin()});
    const engine::Vector2 high = engine::Canvas::CanvasToScreen({box.xMax(), box.yMax()});
    camera->SetRect({low.x / w, (h - low.y) / h, (high.x - low.x) / w, (low.y - high.y) / h});
}

void NewFloorWindow::OnDestroy() {
    mSpin.Kill();
    ShowSceneOverlays(true);
    BaseWindow::OnDestroy();
}

void NewFloorWindow::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnOK", btnOK, context);
    engine::prefab::ReadRef(fields, "mPreviewArea", mPreviewArea, context);
    engine::prefab::ReadRef(fields, "txtTitle", txtTitle, context);
}
