#pragma once
// The achievements of the current factory in a recycling list; claiming one shows what it adds
// to the factory's profit.
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/data/TableEnums.h"
#include "game/goals/AchievementMgr.h"

#include <string>
#include <string_view>
#include <vector>

class AchievementView;

class AchievementWindow final : public Vornex::UI::BaseWindowWrapper<AchievementWindow> {
    GS_COMPONENT(AchievementWindow)
public:
    engine::Ref<engine::Button> btnClose;
    /// The hidden cell the list's cells are made like.
    engine::Ref<engine::GameObject> rowTemplate;
    std::vector<engine::Ref<AchievementView>> viewList;
    engine::Ref<engine::LoopList> circularScroll;
    AchievementMgr::DataList dataList;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::Text> txtTip;
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::ScrollRect> SR;

    void InitCtrl() override;
    void InitMsg() override;
    /// Fills the list with the current factory's achievements, scrolled to the top.
    void OnOpen() override;
    /// The list's fill callback, with 1-based cell ids.
    void ScrollCallBack(engine::GameObject* cell, int ID);
    void OnCloseClick() { CloseWindow(); }
    /// The claim confirmation over the list goes first, as its OK would take it away.
    void OnBackKey() override;
    /// The claim confirmation, naming the world as players know it.
    void ShowComplete(std::string_view factoryName, float profit);
    void OnOKClick();

    static std::string CompleteText(std::string_view factoryName, float profit);

private:
    engine::Routine ScrollToTopNextFrame();
};
