/*
 * Empties the bar each time the window is about to open, then sets it from LoadingProgress
 * messages.
 */
#include "game/windows/LoadingWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"

#include <algorithm>

void LoadingWindow::OnPreOpen() {
    if (progressFill) progressFill->SetFillAmount(0);
}

void LoadingWindow::InitMsg() {
    mSubscriptions +=
        Send::Subscribe(SendType::LoadingProgress, {this, &LoadingWindow::OnLoadingProgress});
}

void LoadingWindow::OnLoadingProgress(const MsgPayload& payload) {
    const float progress = MsgArg<float>(payload, 0);
    // A report outside 0 to 1 is held at the nearest end: 1.2 fills the bar, -0.1 empties it.
    if (progressFill) progressFill->SetFillAmount(std::clamp(progress, 0.f, 1.f));
}

const engine::ComponentFields& LoadingWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(LoadingWindow, progressFill)};
    return table;
}
