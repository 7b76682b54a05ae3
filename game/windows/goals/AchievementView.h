#pragma once
// One cell of the achievement list: goal, progress and the claim button of one achievement.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/data/TableEnums.h"

#include <memory>
#include <string>

class AchievementData;

class AchievementView final : public engine::Component {
    GS_COMPONENT(AchievementView)
public:
    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtFill;
    engine::Ref<engine::UIImage> imgFill;
    engine::Ref<engine::GameObject> imgComplete;
    engine::Ref<engine::Button> btnComplete;
    /// Covers the claim button while the goal is not reached.
    engine::Ref<engine::GameObject> unActive;
    std::shared_ptr<AchievementData> data;
    int achievementID = 0;
    /// The type of the achievement's own factory.
    FactoryType factoryType = FactoryType::A;
    /// That factory's name, which the claim confirmation shows.
    std::string factoryName;

    /// Finds the cell's controls the first time.
    void Init(engine::GameObject* cell);
    void SetData(engine::GameObject* cell, std::shared_ptr<AchievementData> achievement);
    void Refresh();
    /// Claims the achievement and shows the confirmation.
    void OnCompleteClick();
    void ClearData();

private:
    engine::Subscription mClick;
};
