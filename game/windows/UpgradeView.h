#pragma once
// One row of the research window: the entry's icon, name, level, bonus bar and price, the buy
// button (greyed while the balance cannot pay) and, for common research the balance cannot
// pay, the free level by advert. Rows are reused: a row shows whichever entry the list gives it.
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class UpgradeInfo;

class UpgradeView {
public:
    /// Advert placement of the free level.
    static constexpr const char* kFreePlacement = "FreeUpgrade";

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    engine::Ref<engine::UIImage> imgOver;
    engine::Ref<engine::UIImage> imgIcon;
    engine::Ref<engine::Text> txtLv;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::UIImage> imgFill;
    engine::Ref<engine::Text> txtFill;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Transform> trBtnUnactive;
    engine::Ref<engine::Text> txtCost;
    /// The currency icon before the price: coins or diamonds, as the entry is paid.
    engine::Ref<engine::UIImage> imgCurrency;
    engine::Ref<engine::GameObject> imgLock;
    UpgradeInfo* upgradeInfo = nullptr;
    bool canUpgrade = false;
    bool isMax = false;
    int curUpgradeID = 0;
    engine::Ref<engine::Button> btnFree;
    engine::Ref<engine::Text> txtFreeCount;

    /// Finds the controls of the row the first time.
    void Init(engine::GameObject* go);
    void SetData(engine::GameObject* go, UpgradeInfo* info);
    void Refresh();
    void OnUpgradeClick();
    void OnFreeClick();
    void ClearData();

private:
    bool mInited = false;
    engine::SubscriptionBag mButtons;
};
