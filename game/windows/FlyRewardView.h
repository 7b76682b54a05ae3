#pragma once
// The bonus object that flies across the screen now and then: it enters from the right, wanders
// from side to side, and leaves after thirty seconds unless the player taps it, which opens the
// flying reward window with its offer. It keeps to the part of the screen the main display
// leaves free: it appears at that area's edge rather than behind a column. Positions are in screen
// units of `unitSize` reference pixels from the centre of the screen (five units from the centre to
// the top edge), x to the right and y up; their z is the depth of the interface plane and is kept
// only for the record. Its timing follows game time.
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/core/SendType.h"
#include "game/windows/FlyRewardType.h"

#include <vector>

class FlyRewardView final : public engine::Component {
    GS_COMPONENT(FlyRewardView)
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    static constexpr float ENTER_TIME = 2.0f;
    static constexpr float LEAVE_TIME = 2.0f;
    static constexpr int PATH_POINTS = 5;

    engine::Vector3 OFFSET_POS{0, -1, 0};
    int dir = 1;
    float startTime = 0;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Transform> rewardModelContainer;
    engine::Vector3 spawnPos{4, 0, 99};
    engine::Vector3 repePos{2, 3, 99};
    engine::TweenHandle moveTW;
    engine::TweenHandle repeTW;
    bool isRecycle = false;
    engine::RoutineHandle coDelay;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<engine::Ref<engine::Transform>> rewardModelList;
    std::vector<engine::Vector3> posList{{2, 3, 99}, {0, 0, 100}, {2, -3, 99}};
    /// Reference pixels per position unit.
    float unitSize = 192;

    /// The window's creation step: collects the models, shifts every position by OFFSET_POS
    /// and hides the object.
    void InitCtrl();
    void OnOpen();
    void OnClose();
    void LogicUpdate();

    void OnShowFlyReward(const MsgPayload& = {});
    void Show();
    void Reset();
    void RandomPos();
    void RepeMove();
    /// From start to end in `count` points: a gentle wave just above 1.2 × start.y.
    std::vector<engine::Vector3> GetMovePath(const engine::Vector3& start,
                                             const engine::Vector3& end, int count) const;
    /// The wave's offset at point i: up for odd points, down for even ones.
    static float GetRamdomLength(int i);
    void RecycleMove();
    void StopAnim();
    void Hide();
    void OnRewardClick();

    /// The nearest position to pos (in position units) at which the whole object lies in the
    /// main display's free area, so it is never under the bars or the side columns.
    engine::Vector3 KeepInFreeArea(const engine::Vector3& pos) const;

    /// Whether the object is on screen.
    bool IsShown() const;
    /// The object's position, in position units.
    engine::Vector3 CurrentPos() const;

    static const engine::ComponentFields& Fields();
    void ReadPosList(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    /// After the frame's tweens: the path's curve may swing past its points, never past the
    /// free area.
    void LateUpdate() override;

private:
    engine::Transform* Flyer() const;
    engine::Vector3 ToLocal(const engine::Vector3& pos) const;
    engine::TweenHandle FollowPath(const engine::Vector3& end, float duration);
    engine::Routine WanderAgain();

    engine::SubscriptionBag mSubscriptions;
    bool mCreated = false;
};
