#pragma once
// The three mission slots with their progress; collecting one pays its diamonds and slides the
// refilled slot in. The list and the close button hold still while a row slides.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "framework/core/SendType.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/goals/MissionView.h"

#include <memory>
#include <string>
#include <vector>

class MissionWindow final : public Vornex::UI::BaseWindowWrapper<MissionWindow> {
    GS_COMPONENT(MissionWindow)
public:
    /// A collection slide runs.
    bool inAnim = false;
    engine::Ref<engine::Button> btnClose;
    /// The hidden row; copies go under its parent.
    engine::Ref<engine::GameObject> rowTemplate;
    /// The prefab the row template was made from: the scene copies templates from their files.
    std::string rowPrefab = "ui/Prefab/MissionItem";
    /// Rows made so far; the list never shrinks.
    std::vector<std::unique_ptr<MissionView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    void InitMsg() override;
    void RefreshList();
    void OnCloseClick();
    /// A slide ended: the list follows the slots again.
    void CheckAnim();

    static const engine::ComponentFields& Fields();

private:
    void OnMissionValueChange(const MsgPayload&) { RefreshList(); }
    void OnMissionComplete(const MsgPayload& payload);
};
