#pragma once
// The base of every window: a component on the root of a window template. The window manager
// creates it once, shows it for every opening and hides it after every closing; subclasses fill
// the hooks. A window's key is its class name (its component type name).
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/WindowInfo.h"

#include <memory>
#include <string>

namespace Vornex::UI {

class MaskItemView;

class BaseWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> emptyClose;
    std::shared_ptr<MaskItemView> mask;
    bool hasOpen = false;
    engine::TweenHandle tweener;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// The WindowInfo on the window's root, looked up once.
    WindowInfo* windowInfo();
    std::string WindowKey() const { return std::string(TypeName()); }

    // Hooks, in this order.
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    /// Releases the mask and hides the window; every override must call it.
    virtual void OnClose();
    /// The message set-up step: fills mSubscriptions (bus messages, button clicks).
    virtual void InitMsg() {}
    /// The message tear-down step; mSubscriptions is emptied right after it.
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    /// Closes this window through the manager under its own key.
    virtual void CloseWindow();
    /// The back key (Escape, Android back) with this window on top: what its close button
    /// does. A window whose close means more than closing overrides it.
    virtual void OnBackKey() { CloseWindow(); }

    void DoOpen();
    void DoClose(bool needPlay);
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();

    /// The creation step, once: close area, InitCtrl, the opacity group.
    void EnsureCreated();
    void Awake() override { EnsureCreated(); }
    /// A window destroyed while open (scene teardown, quit) leaves the bus first, so no message
    /// reaches a freed window.
    void OnDestroy() override;

protected:
    BaseWindow() = default;

    /// What the window listens to while open.
    engine::SubscriptionBag mSubscriptions;

private:
    void LeaveMessages();
    void StopTween();
    /// The window's open (or close) animation, then OnOpen (OnClose).
    void PlayAnim(bool opening);
    float Alpha() const;
    void SetAlpha(float a);
    engine::TweenHandle FadeTo(float to, float duration);

    engine::Ref<WindowInfo> m_windowInfo;
    // The fade that runs beside a ScaleAndAlpha scale; stopped with it so two fades never fight.
    engine::TweenHandle mCompanionFade;
    bool mCreated = false;
};

}  // namespace Vornex::UI
