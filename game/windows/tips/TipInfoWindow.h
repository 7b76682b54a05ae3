#pragma once
// The common part of the gift, guide and news windows: a title, an icon, a close button and an
// OK button, and the tip shown. Every way of closing hands the tip back to its source, so its
// place under the source's limit is free again.
#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Util.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/goals/TipInfo.h"

#include <source_location>
#include <string>
#include <string_view>

template <class T>
class TipInfoWindow : public Vornex::UI::BaseWindowWrapper<T> {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::Text> txtTitle;
    /// The label of btnOK.
    engine::Ref<engine::Text> txtBtn;
    engine::Ref<engine::UIImage> imgIcon;
    TipInfo* tipInfo = nullptr;

    void InitCtrl() override {
        engine::GameObject* root = this->gameObject();
        btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
        btnOK = Util::GetChildControl<engine::Button>(root, "Root/BG/btnOK");
        txtTitle = Util::GetChildControl<engine::Text>(root, "Root/BG/title");
        txtBtn = Util::GetChildControl<engine::Text>(root, "Root/BG/btnOK/Text");
        imgIcon = Util::GetChildControl<engine::UIImage>(root, "Root/BG/icon");
    }
    void InitMsg() override {
        if (btnClose) this->mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
        if (btnOK) this->mSubscriptions += btnOK->onClick().Add([this] { OnOKClick(); });
    }
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override {
        Vornex::UI::BaseWindow::OnPreClose();
        TipInfo* tip = tipInfo;
        tipInfo = nullptr;
        ClearTypedTip();
        if (tip) tip->Recycle();
    }

    virtual void OnCloseClick() {}
    virtual void OnOKClick() {}
    virtual void Refresh() {}

protected:
    TipInfoWindow() = default;
    /// The tip as the window's own kind, held as its tip. A tip of another kind, or none, is
    /// refused: the error line names the window's typed field, the contract failure the caller,
    /// and the window holds no tip.
    template <class Info>
    Info* TakeTip(TipInfo* info, std::string_view typedField, std::string_view kind,
                  std::source_location caller = std::source_location::current()) {
        auto* typed = dynamic_cast<Info*>(info);
        tipInfo = typed ? info : nullptr;
        if (!typed) {
            engine::LogError("{} cant be null", typedField);
            engine::ContractBroken(
                std::string(T::StaticTypeName) + "::OpenWindow without " + std::string(kind),
                caller);
        }
        return typed;
    }
    /// Forgets the subclass's own typed reference to the tip.
    virtual void ClearTypedTip() {}
};
