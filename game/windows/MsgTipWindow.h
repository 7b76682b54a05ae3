#pragma once
// The toast: one line of text that shows for closeTime seconds, fades out over half a second and
// closes itself. A second toast while one shows only replaces the text; the timer keeps running.
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <string>

class MsgTipWindow final : public Vornex::UI::BaseWindowWrapper<MsgTipWindow> {
    GS_COMPONENT(MsgTipWindow)
public:
    static constexpr float kCloseDelay = 0.5f;

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Button> btnClose;
    float curTime = 0;
    float closeTime = 1.5f;
    engine::RoutineHandle coDelay;

    /// Shows the text; opens the toast unless it is open already.
    void ShowTip(const std::string& titleStr);
    void OnCloseClick();

    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void Update() override;
    static const engine::ComponentFields& Fields();

private:
    bool DelayPending() const { return coDelay.IsValid() && !coDelay.IsDone(); }
    engine::Routine CloseAfterDelay();

    // The toast's closing look: its text fades out while the close delay runs.
    engine::TweenHandle mCloseFade;
};
