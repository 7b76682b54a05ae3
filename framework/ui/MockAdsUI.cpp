/*
 * Shows a mock advert panel with a countdown and reports its closing through a callback.
 * ShowMessge hides the close button, CountDown brings it back at the end, and both the button and
 * Hide answer true before they hide the panel.
 */
#include "framework/ui/MockAdsUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Vornex::Mgrs {

bool MockAdsUI::IsShown() const {
    return Container && Container->activeSelf();
}

void MockAdsUI::OnEnable() {
    // Once mBound is set, later enablings do not add a second click handler.
    if (mBound || !closeBtn) return;
    mBound = true;
    mCloseClick = closeBtn->onClick().Add([this] { OnCloseClick(); });
}

void MockAdsUI::OnDestroy() {
    mCloseClick = {};
}

void MockAdsUI::ShowMessge(const std::string& text, float showCloseMills,
                           std::function<void(bool)> cb) {
    // A request made while the panel is up is answered false and leaves the current advert alone.
    if (IsShown()) {
        engine::LogInfo("activeSelf return ");
        if (cb) cb(false);
        return;
    }
    if (Container) Container->SetActive(true);
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    if (textUI) textUI->SetText(text);
    callback = std::move(cb);
    StartCoroutine(CountDown(static_cast<int>(showCloseMills)), "CountDown");
}

engine::Routine MockAdsUI::CountDown(int seconds) {
    // The argument counts seconds: 5 shows 5, 4, 3, 2, 1 and then the button; 0 brings the button
    // at once.
    for (int n = seconds; n > 0; --n) {
        if (timeTextUI) timeTextUI->SetText(std::to_string(n));
        co_await engine::WaitSeconds{1.0f};
    }
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void MockAdsUI::OnCloseClick() {
    engine::LogInfo("OnCloseClick");
    if (callback) callback(true);
    if (Container) Container->SetActive(false);
}

void MockAdsUI::Hide() {
    if (!IsShown()) return;
    if (callback) callback(true);
    Container->SetActive(false);
}

const engine::ComponentFields& MockAdsUI::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MockAdsUI, Container, closeBtn, textUI, timeTextUI)};
    return table;
}

}  // namespace Vornex::Mgrs
