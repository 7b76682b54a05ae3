#pragma once
// A news item: its headline and text; both buttons close it.
#include "game/goals/TipNewsInfo.h"
#include "game/windows/tips/TipInfoWindow.h"

class TipNewsWindow final : public TipInfoWindow<TipNewsWindow> {
    GS_COMPONENT(TipNewsWindow)
public:
    TipNewsInfo* tipNewsInfo = nullptr;
    engine::Ref<engine::Text> txtNewsTitle;
    engine::Ref<engine::Text> txtNewsDesc;

    /// Shows the news; a tip that is not news is refused.
    void OpenWindow(TipInfo* info);

    void InitCtrl() override;
    void Refresh() override;
    void OnOKClick() override { this->CloseWindow(); }
    void OnCloseClick() override { this->CloseWindow(); }

protected:
    void ClearTypedTip() override { tipNewsInfo = nullptr; }
};
