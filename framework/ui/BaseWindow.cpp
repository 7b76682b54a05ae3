/*
 * Runs a window from creation through opening and closing, with optional animation in between.
 * DoOpen and DoClose flip hasOpen first and ignore a repeated call; they run the hooks and hand
 * over to PlayAnim, which ends in OnOpen or OnClose, either at once or when the tween completes.
 * Messages are set up before the window is shown and dropped before the closing animation starts.
 * Opening expects a WindowInfo on the window's root and reads its settings from there.
 */
#include "framework/ui/BaseWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/data/LocalAssetMgr.h"
#include "framework/ui/MaskItemView.h"
#include "framework/ui/WindowMgr.h"

namespace Vornex::UI {

WindowInfo* BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = gameObject()->GetComponent<WindowInfo>();
    return m_windowInfo.Get();
}

void BaseWindow::EnsureCreated() {
    if (mCreated) return;
    // Set before the hooks run, so a call that comes back here from InitCtrl does nothing.
    // canvasGroup is filled only after InitCtrl; until then SetAlpha has no effect and Alpha reads
    // 1.
    mCreated = true;
    AddClose();
    InitCtrl();
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(WindowKey());
}

void BaseWindow::OnClose() {
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
    gameObject()->SetActive(false);
}

void BaseWindow::OnDestroy() {
    // A closed window already left its messages in DoClose, so only one still open has work here.
    if (!hasOpen) return;
    hasOpen = false;
    LeaveMessages();
}

void BaseWindow::LeaveMessages() {
    ClearMsg();
    mSubscriptions.Clear();
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    if (windowInfo()->ResetWindow) ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject()->SetActive(true);
    // Without an animation OnOpen runs inside this call, before AddMask; with a tween it waits for
    // the tween's completion.
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    // Subscriptions go first, so they are gone while the closing animation still shows the window.
    LeaveMessages();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

void BaseWindow::ResetWindow() {
    transform()->SetLocalPosition(windowInfo()->openPos);
    transform()->SetLocalScale(engine::Vector3(1));
    SetAlpha(1);
}

float BaseWindow::Alpha() const {
    return canvasGroup ? canvasGroup->alpha() : 1.f;
}

void BaseWindow::SetAlpha(float a) {
    if (canvasGroup) canvasGroup->SetAlpha(a);
}

engine::TweenHandle BaseWindow::FadeTo(float to, float duration) {
    // The accessors hold a Ref and test it on each use, because the tween may outlive the window.
    engine::Ref<BaseWindow> self(this);
    engine::FloatAccessor alpha{[self] { return self ? self->Alpha() : 0.f; },
                                [self](float a) {
                                    if (self) self->SetAlpha(a);
                                }};
    return engine::Tweens::Fade(std::move(alpha), to, duration, gameObject()).SetRealTime();
}

void BaseWindow::StopTween() {
    tweener.Kill(false);
    tweener = {};
    mCompanionFade.Kill(false);
    mCompanionFade = {};
}

void BaseWindow::PlayOpenAnim() {
    PlayAnim(true);
}

void BaseWindow::PlayCloseAnim() {
    PlayAnim(false);
}

// Closing runs the opening's tweens the other way; only an opening first puts the window where
// its animation starts.
void BaseWindow::PlayAnim(bool opening) {
    StopTween();
    WindowInfo* info = windowInfo();
    const float t = info->animTime;
    const float to = opening ? 1.f : 0.f;
    auto finish = [opening](BaseWindow& window) {
        if (opening)
            window.OnOpen();
        else
            window.OnClose();
    };
    switch (opening ? info->openAnimType : info->closeAnimType) {
        case OpenAnimType::None:
            finish(*this);
            return;
        case OpenAnimType::Position:
            // Position sets its start in both directions: opening moves from defaultPos to
            // openPos, closing from openPos back to defaultPos.
            transform()->SetLocalPosition(opening ? info->defaultPos : info->openPos);
            tweener = engine::Tweens::LocalMove(transform(),
                                                opening ? info->openPos : info->defaultPos, t)
                          .SetRealTime();
            break;
        case OpenAnimType::Scale:
            if (opening) transform()->SetLocalScale(engine::Vector3(0));
            tweener = engine::Tweens::Scale(transform(), to, t).SetRealTime();
            break;
        case OpenAnimType::Alpha:
            if (opening) SetAlpha(0);
            tweener = FadeTo(to, t);
            break;
        case OpenAnimType::ScaleAndAlpha:
            if (opening) {
                SetAlpha(0);
                transform()->SetLocalScale(engine::Vector3(0));
            }
            // Only the scale's handle carries the completion below, so the end hook runs once for
            // the pair.
            tweener = engine::Tweens::Scale(transform(), to, t).SetRealTime();
            mCompanionFade = FadeTo(to, t);
            break;
        case OpenAnimType::Custom:
            finish(*this);
            engine::LogError("未实现");
            return;
    }
    engine::Ref<BaseWindow> self(this);
    tweener.OnComplete([self, finish] {
        if (!self) return;
        // The handles are emptied before the hook, since OnOpen may close the window and so start
        // a new tween; clearing them afterwards would lose that tween's handle.
        self->tweener = {};
        self->mCompanionFade = {};
        finish(*self);
    });
}

void BaseWindow::AddMask() {
    WindowInfo* info = windowInfo();
    engine::LogInfo("AddMask {0}", info->mask ? "True" : "False");
    if (!info->mask) return;
    // A window reopened during its closing animation still holds the earlier mask, as OnClose has
    // not run; that one is released before another is requested.
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
    mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::AddClose() {
    WindowInfo* info = windowInfo();
    if (!info || !info->closeOnEmpty || emptyClose) return;
    auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!prefab) return;  // reported by the asset manager; the window simply has no close area
    engine::GameObject* area = engine::Instantiate(*prefab);
    if (!area) return;  // the template's faults are logged; the window has no close area
    area->SetLayer(gameObject()->layer());
    area->SetName("EmptyClose");
    area->transform()->SetParent(transform(), false);
    area->transform()->SetAsFirstSibling();
    emptyClose = area;
    if (auto* button = area->GetComponent<engine::Button>()) {
        // Handlers the template's button brought along are dropped first. The tap goes through the
        // virtual CloseWindow, so a subclass's override applies here too.
        button->onClick().Clear();
        engine::Ref<BaseWindow> self(this);
        button->onClick().AddPermanent([self] {
            if (self) self->CloseWindow();
        });
    } else {
        engine::LogError("WindowClose has no Button; " + WindowKey() +
                         " cannot close on a tap outside");
    }
}

}  // namespace Vornex::UI
