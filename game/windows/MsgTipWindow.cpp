/*
 * Shows a toast and closes it in two stages: Update counts frame time up to closeTime, then starts
 * a fade and a coroutine of equal length, and the coroutine closes the window. While that delay is
 * pending, the count stands still and clicks are ignored. With the default closeTime a toast lasts
 * about 1.5 + 0.5 = 2 seconds.
 */
#include "game/windows/MsgTipWindow.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Util.h"

void MsgTipWindow::ShowTip(const std::string& titleStr) {
    Util::SetText(txtTitle.Get(), "{0}", titleStr);
    Vornex::UI::WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0;
}

// Clears what an interrupted closing may have left: a fade still lowering the alpha, or a delay
// that would close the new toast.
void MsgTipWindow::OnOpen() {
    mCloseFade.Kill(false);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (coDelay.IsValid()) StopCoroutine(coDelay);
    coDelay = {};
}

void MsgTipWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
}

void MsgTipWindow::OnCloseClick() {
    // Doesn't close at once: the next Update finds the time used up and starts the usual fade.
    if (!DelayPending()) curTime = closeTime;
}

void MsgTipWindow::Update() {
    if (!hasOpen || DelayPending()) return;
    curTime += engine::Time::deltaTime();
    if (curTime < closeTime) return;
    curTime = 0;
    if (canvasGroup) {
        // The fade's lambdas hold their own reference and test it, since the group may be gone
        // before the fade ends.
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        mCloseFade = engine::Tweens::Fade(
            engine::FloatAccessor{[group] { return group ? group->alpha() : 0.f; },
                                  [group](float a) {
                                      if (group) group->SetAlpha(a);
                                  }},
            0, kCloseDelay, gameObject());
    }
    coDelay = StartCoroutine(CloseAfterDelay(), "CloseAfterDelay");
}

engine::Routine MsgTipWindow::CloseAfterDelay() {
    co_await engine::WaitSeconds{kCloseDelay};
    coDelay = {};
    CloseWindow();
}

const engine::ComponentFields& MsgTipWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MsgTipWindow, closeTime, txtTitle, btnClose)};
    return table;
}
