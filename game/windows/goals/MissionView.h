#pragma once
// One row of the mission window: the slot's description, progress bar, reward and collect
// button. A collected row slides out to the right; the row showing the new mission slides in
// from the left.
#include "engine/core/Subscription.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class MissionInfo;
class MissionWindow;

class MissionView {
public:
    static constexpr float kSlideSeconds = 0.5f;

    MissionView(MissionWindow* window, engine::GameObject* row);

    engine::Ref<engine::GameObject> ItemGO;
    /// The sliding body of the row.
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::UIImage> imgFill;
    engine::Ref<engine::Text> txtReward;
    /// Covers the collect button while the mission is not done.
    engine::Ref<engine::GameObject> imgBtnLock;
    engine::Ref<engine::Button> btnComplete;
    MissionInfo* missionInfo = nullptr;
    engine::TweenHandle tweener;
    float offsetBgX = 750;
    /// The next SetData slides the row in.
    bool refreshX = false;

    void SetData(MissionInfo* info);
    void Refresh();
    /// Flies the diamonds from the button and collects the slot.
    void OnCompleteClick();
    /// The row of the collected slot slides out, then the window refreshes its list. True when
    /// this row shows that slot.
    bool CheckComplete(int index);
    void ClearData();

    /// The slot's description with its goal in place of {0}.
    static std::string DescText(const MissionInfo& info);

private:
    MissionWindow* mWindow;
    engine::Subscription mClick;
};
