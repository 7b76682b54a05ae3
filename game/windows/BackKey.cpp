#include "game/windows/BackKey.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "framework/ui/WindowMgr.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Open all game (the joystick, the drone's wrapper, the main display), the loading screen the
// start-up closes, and the toast that fades by itself: none of them is the player's to close.
constexpr std::array<std::string_view, 5> kNotClosedByBack = {
    "VirtualJoystickWindow", "FlyWrapperWindow", "MainWindow", "LoadingWindow", "MsgTipWindow"};

bool ClosedByBack(std::string_view key) {
    return std::find(kNotClosedByBack.begin(), kNotClosedByBack.end(), key) ==
           kNotClosedByBack.end();
}

}  // namespace

std::string HandleBackKey() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return {};
    if (engine::AdNetwork::IsShowing()) {
        // The advert covers every window: the key is its close button's, or nobody's.
        auto* overlay = engine::SceneManager::FindObjectOfType<engine::AdOverlay>();
        engine::Button* close = overlay ? overlay->closeButton() : nullptr;
        if (!close || !close->IsInteractable()) return {};
        engine::LogInfo("Back key: closing the advert");
        engine::AdNetwork::Close();
        return "advert";
    }
    auto& windows = Vornex::UI::WindowMgr::Instance();
    // The toast may sit above the window it speaks for; the window is what the key closes.
    for (auto it = windows.openList.rbegin(); it != windows.openList.rend(); ++it) {
        if (*it == "MsgTipWindow") continue;
        if (!ClosedByBack(*it)) return {};
        const std::string key = *it;
        Vornex::UI::BaseWindow* window = windows.GetWindow(key);
        if (!window) return {};
        engine::LogInfo("Back key: closing {}", key);
        window->OnBackKey();
        return key;
    }
    return {};
}
