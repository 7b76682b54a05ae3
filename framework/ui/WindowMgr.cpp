#include "framework/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/core/Util.h"
#include "framework/data/LocalAssetMgr.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "framework/ui/UIRootTwoD.h"

#include <fmt/format.h>
#include <algorithm>

namespace Vornex::UI {

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    if (auto it = allList.find(name); it != allList.end()) {
        // A key whose creation failed stays empty; a window the scene destroyed since (a scene
        // teardown) is made again rather than read as a failure.
        if (it->second || mFailed.count(name)) return it->second.Get();
        std::erase(openList, name);
    }
    BaseWindow* window = InstantiateWin(name);
    allList[name] = window;
    if (!window) mFailed.insert(name);
    return window;
}

namespace {

// Windows live on the interface layer, which is how a tap is told from a tap on the world
// (Util::IsPointerOverUIObject); a node its template put on another layer keeps it.
void OnInterfaceLayer(engine::GameObject* go) {
    if (go->layer() == 0) go->SetLayer(Util::UI_LAYER);
    for (engine::Transform* child : go->transform()->children())
        OnInterfaceLayer(child->gameObject());
}

}  // namespace

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    auto prefab = LocalAssetMgr::Instance().Load_UI(winName);
    if (!prefab) {
        engine::LogError(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    if (!go) {
        // The template's root was refused (logged with its place); start-up goes on without it.
        engine::LogError(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    go->SetName("Win_" + winName);
    OnInterfaceLayer(go);
    BaseWindow* window = go->GetComponent<BaseWindow>();
    if (!window || !window->windowInfo()) {
        // A template without its window script (or its window settings) cannot be driven.
        engine::LogError("预制上没有挂对应的脚本:" + winName);
        engine::Destroy(go);
        return nullptr;
    }
    window->EnsureCreated();  // a template saved inactive has not run its creation step yet
    go->SetActive(false);
    WinSetParent(window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root) {
        engine::LogError("WinSetParent: no UIRootTwoD in the scene for " + window->WindowKey());
        return;
    }
    root->SortWindow(window->transform(), window->windowInfo()->windowType);
}

void WindowMgr::OpenWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::LogError("open window fail window is null " + winName);
        return;
    }
    if (window->hasOpen) return;
    if (const int group = window->windowInfo()->group; group != 0) CloseGroupWindow(group);
    openList.push_back(winName);
    // Popups announce themselves; the permanent layers (the HUD, the joystick) and toasts open
    // silently.
    const bool popup = window->windowInfo()->windowType == WindowType::Modal;
    window->transform()->SetAsLastSibling();
    window->DoOpen();
    if (popup) SoundMgr::Play(SoundNames::WindowOpen);
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::LogError("open window fail window is null " + winName);
        return;
    }
    if (!window->hasOpen) return;
    if (auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end())
        openList.erase(it);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    const std::vector<std::string> keys = openList;
    for (const std::string& key : keys) {
        auto it = allList.find(key);
        if (it == allList.end()) continue;
        BaseWindow* window = it->second.Get();
        if (window && window->windowInfo()->group == group) window->CloseWindow();
    }
}

std::shared_ptr<MaskItemView> WindowMgr::GetMaskView(engine::Transform* winTR) {
    std::erase_if(maskItemViewList, [](const auto& m) { return !m->ItemGO(); });
    std::shared_ptr<MaskItemView> view;
    for (auto& m : maskItemViewList) {
        if (m->State() == UIMaskState::None) {
            view = m;
            break;
        }
    }
    if (!view) {
        auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (!prefab) return nullptr;  // reported by the asset manager; the window opens undimmed
        view = std::make_shared<MaskItemView>(engine::Instantiate(*prefab));
        maskItemViewList.push_back(view);
    }
    view->SetData(winTR);
    return view;
}

int WindowMgr::OpenCountExcept(std::initializer_list<std::string_view> keys) const {
    return static_cast<int>(
        std::count_if(openList.begin(), openList.end(), [&](const std::string& k) {
            return std::find(keys.begin(), keys.end(), k) == keys.end();
        }));
}

bool WindowMgr::IsOpen(std::string_view key) const {
    return std::find(openList.begin(), openList.end(), key) != openList.end();
}

void WindowMgr::Clear() {
    allList.clear();
    mFailed.clear();
    openList.clear();
    maskItemViewList.clear();
}

}  // namespace Vornex::UI
