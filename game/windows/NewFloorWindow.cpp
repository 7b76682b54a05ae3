#include "game/windows/NewFloorWindow.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ObjectPool.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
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
// The picture's size when the template leaves its box unsized.
constexpr float kPictureWidth = 820, kPictureHeight = 700;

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
    if (engine::UIImage* image = mPreviewImage.Get()) {
        // One texture pixel per reference unit of the picture's box.
        engine::Vector2 size{kPictureWidth, kPictureHeight};
        if (auto* rect = image->GetComponent<engine::RectTransform>();
            rect && rect->sizeDelta().x > 0 && rect->sizeDelta().y > 0)
            size = rect->sizeDelta();
        mPicture = std::make_shared<engine::RenderTexture>(static_cast<int>(size.x),
                                                           static_cast<int>(size.y));
        camera->SetTargetTexture(mPicture);
        image->SetTexture(mPicture);
    }
}

void NewFloorWindow::OpenWindow(FloorInfo* floor) {
    if (!floor) {
        engine::LogError("FloorInfo is null!");
        GS_CONTRACT(false, "NewFloorWindow::OpenWindow without a floor");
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
}

void NewFloorWindow::InitMsg() {
    if (btnOK) mSubscriptions += btnOK->onClick().Add([this] { OnOKClick(); });
}

void NewFloorWindow::OnOKClick() {
    if (mFloorInfo && mFloorInfo->FloorNum() > kFloorsWithoutAdvert) {
        engine::LogInfo("NewFloorWindow: interstitial after floor {}", mFloorInfo->FloorNum());
        Orbwell::AdManager::Instance()->ShowInterstitialAD();
    }
    ReturnModel();
    CloseWindow();
}

void NewFloorWindow::ReturnModel() {
    mSpin.Kill();
    if (engine::Camera* camera = mPreviewCamera.Get()) camera->SetEnabled(false);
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

void NewFloorWindow::OnDestroy() {
    mSpin.Kill();
    BaseWindow::OnDestroy();
}

const engine::ComponentFields& NewFloorWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(NewFloorWindow, btnOK, mPreviewImage, txtTitle)};
    return table;
}
