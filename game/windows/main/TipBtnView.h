#pragma once
// One tip slot of the left column: a copy of the tip button template showing a pending tip's
// icon. A tap opens the tip's window and frees the slot for the next tip.
#include "engine/core/Subscription.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

#include <string>

class TipInfo;

class TipBtnView {
public:
    /// Finds "BtnInformation" and its "Image" under the slot's object.
    explicit TipBtnView(engine::GameObject* slot);

    engine::Ref<engine::GameObject> go;
    TipInfo* tipInfo = nullptr;
    bool isShow = false;
    engine::Ref<engine::Button> btnTip;
    engine::Ref<engine::UIImage> imgIcon;

    /// Shows the tip's icon and moves the slot after its siblings.
    void Show(TipInfo* tip);
    /// Opens the window of the tip's kind, then frees and hides the slot.
    void OnClick();
    /// Hands the tip back without opening it.
    void Close();

private:
    void Free();

    engine::Subscription mClick;
    // The sprite is reloaded only when the icon changes.
    std::string mIconName;
};
