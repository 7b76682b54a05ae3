#pragma once
// A guide tip: the hint, its feature's icon, and a button that leads to the feature where there
// is a window for it.
#include "game/goals/TipGuideInfo.h"
#include "game/windows/tips/TipInfoWindow.h"

#include <string>

class TipGuideWindow final : public TipInfoWindow<TipGuideWindow> {
    GS_COMPONENT(TipGuideWindow)
public:
    TipGuideInfo* tipGuideInfo = nullptr;
    engine::Ref<engine::Text> txtDesc;

    /// Shows the guide; a tip that is not a guide is refused.
    void OpenWindow(TipInfo* info);

    void InitCtrl() override;
    void Refresh() override;
    /// Opens the window of the guide's feature, if it has one, and closes.
    void OnOKClick() override;
    void OnCloseClick() override { this->CloseWindow(); }

    /// "GO" for the guides whose button leads to a window of their own, "OK" for the rest.
    static const char* ButtonText(TipGuideType type);
    /// The key of the window a guide's button opens; empty when it only closes.
    static std::string TargetWindow(TipGuideType type);

protected:
    void ClearTypedTip() override { tipGuideInfo = nullptr; }
};
