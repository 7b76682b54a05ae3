#pragma once
// A stand-in advert panel for development builds without an advert platform: it shows a text,
// counts down the seconds before its close button appears and reports the close.
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Vornex::Mgrs {

class MockAdsUI final : public engine::Component {
    GS_COMPONENT(MockAdsUI)
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::Text> timeTextUI;
    std::function<void(bool)> callback;

    /// Shows the panel with the text; the close button appears after showCloseMills seconds
    /// (whole seconds, despite the name). A panel already shown answers cb with false at once.
    void ShowMessge(const std::string& text, float showCloseMills, std::function<void(bool)> cb);
    void OnCloseClick();
    /// Closes a shown panel as if its close button had been pressed.
    void Hide();

    static const engine::ComponentFields& Fields();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool IsShown() const;
    engine::Routine CountDown(int seconds);

    engine::Subscription mCloseClick;
    bool mBound = false;
};

}  // namespace Vornex::Mgrs
