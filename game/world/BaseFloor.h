#pragma once
// The scene view of one floor: its look for the current level, the labels above it, the robots
// watching it, the ring of watch positions and the buying pad's highlight. A level-10 floor that
// can still take a prestige swaps its pad and its label for the prestige pad and label.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <array>
#include <vector>

class BaseFactory;
class BaseFloorLockedUI;
class BaseFloorPrestigeUI;
class BaseFloorUnlockedUI;
class FloorInfo;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BaseFloor : public engine::Component {
    GS_COMPONENT(BaseFloor)
public:
    static constexpr int MAX_LEVEL_SHOW = 10;
    static constexpr float WATCH_RADIUS_MIN = 6.5f;
    static constexpr float WATCH_RADIUS_MAX = 8.0f;
    static constexpr float PAD_GROW_SCALE = 1.05f;
    static constexpr float PAD_GROW_SECONDS = 0.5f;

    // Set in the floor's template.
    engine::Ref<engine::Transform> mScaledLockedView;
    engine::Ref<engine::GameObject> mModels;
    engine::Ref<BaseFloorUnlockedUI> mBaseFloorUnlockedUI;
    engine::Ref<BaseFloorLockedUI> mBaseFlooLockedUI;
    std::vector<engine::Ref<engine::Transform>> mResetPosModels;
    // The prestige pad and its label; a template without them offers no prestige.
    engine::Ref<BaseFloorPrestigeUI> mBaseFloorPrestigeUI;
    engine::Ref<engine::GameObject> mFloorPad;
    engine::Ref<engine::GameObject> mPrestigePad;
    engine::Ref<engine::Transform> mScaledPrestigeView;

    std::vector<engine::Vector3> mResetPosModelPoses;
    std::vector<engine::Vector3> mResetPosModelAngles;

    BaseFactory* mBaseFactory() const { return _mBaseFactory.Get(); }
    FloorInfo* mFloorInfo() const { return _mFloorInfo; }
    int mVistorNum = 0;

    void SetData(BaseFactory* factory, FloorInfo* floor);
    void ClearData();
    void LogicUpdate();
    void SetLevelShow(int level);
    bool CanWatch() const;
    void IncVistor(int delta) { mVistorNum += delta; }
    engine::Vector3 TakeWatchPos() const;
    void TriggerSpendView(bool onPad);
    /// The floor offers a prestige and this view has the pad to sell it on.
    bool ShowsPrestigePad() const;
    /// The preview of the new-floor window: level 1, no labels, no models.
    void SetUIView();
    /// A floor further up than the next one to buy: its bare locked stage with its price, and
    /// no pad, so the player sees how many floors there are but buys them in order.
    void SetStageView(BaseFactory* factory, FloorInfo* floor);

    static const engine::ComponentFields& Fields();

protected:
    void Awake() override;

private:
    void CacheLevelChildren();
    /// Shows the floor's own pad or the prestige pad, whichever sells something now.
    void ShowPads();

    engine::Ref<BaseFactory> _mBaseFactory;
    FloorInfo* _mFloorInfo = nullptr;
    // "Level_0" .. "Level_10" and "Level_Unlocked", looked up once: the level is applied every
    // frame.
    std::array<engine::Ref<engine::GameObject>, MAX_LEVEL_SHOW + 1> mLevelChildren;
    engine::Ref<engine::GameObject> mLevelUnlocked;
    bool mLevelChildrenCached = false;
    engine::TweenHandle mPadTween;
};
