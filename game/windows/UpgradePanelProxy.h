#pragma once
// One tab of the research window: the tab button and the recycling list of one research type.
// Rows are made from the hidden template row and kept for the next opening.
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopList.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/TableEnums.h"
#include "game/windows/UpgradeView.h"

#include <map>
#include <memory>
#include <vector>

class UpgradeInfo;
class UpgradeWindow;

class UpgradePanelProxy {
public:
    UpgradePanelProxy(UpgradeWindow& window, engine::GameObject* root, UpgradeType type,
                      engine::Button* tab);

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    engine::Ref<engine::GameObject> viewPrefab;
    UpgradeType upgradeType;
    engine::Ref<engine::Button> btnTitle;
    engine::Ref<engine::LoopList> circularScroll;
    engine::Ref<engine::ScrollRect> SR;
    /// One view per row object the list has built; rows and views live as long as the window.
    std::vector<std::unique_ptr<UpgradeView>> viewList;
    std::vector<UpgradeInfo*> infoList;

    void Show(UpgradeType type);
    void SetData();
    void ClearData();
    void OnTitleClick();
    void RefreshList();
    void ScrollCallBack(engine::GameObject* row, int index);

private:
    UpgradeView* ViewOf(engine::GameObject* row);

    UpgradeWindow& mWindow;
    std::map<const engine::GameObject*, UpgradeView*> mViewByRow;
    engine::Subscription mTitleClick;
};
