#pragma once
// The scene view of one factory: the root component of the factory's template. It owns what
// lives in the factory (layout piece, floor views, avatar, robots, gate queue, cash piles and
// earn texts), drives them every frame and runs a half-second tick that spawns the avatar and
// watches the number of piles. Everything it places comes from the object pool and goes back.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "framework/core/CountDown.h"

#include <map>
#include <memory>
#include <vector>

class FactoryInfo;
class FloorInfo;
class BaseFactoryUI;
class BaseFloor;
class BaseFloorCash;
class FxEarnProxy;
class Layout;
class Person;
class Robot;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The sky the scene shows while a factory view is bound: the main camera's gradient.
struct SunBox {
    bool set = false;
    engine::Vector4 zenith{0.36f, 0.58f, 0.86f, 1};
    engine::Vector4 horizon{0.80f, 0.88f, 0.95f, 1};
};

class BaseFactory final : public engine::Component {
    GS_COMPONENT(BaseFactory)
public:
    static constexpr int MAX_CASH_COUNT = 50;
    static constexpr float GATE_QUEUE_SPACING = 0.8f;
    static constexpr float FIXED_INTERVAL = 0.5f;

    // Set in the factory's template.
    engine::Ref<engine::Transform> mFloors;
    engine::Ref<engine::Transform> mRobotBornPos;
    engine::Ref<engine::Transform> mPersonBornPos;
    engine::Ref<engine::Transform> mGatePos;
    engine::Ref<engine::Transform> mLeavePos;
    SunBox mSunBox;
    engine::Ref<engine::GameObject> mMainScene;

    FactoryInfo* mFacInfo() const { return _mFacInfo; }
    void SetmFacInfo(FactoryInfo* info) { _mFacInfo = info; }

    engine::Ref<BaseFactoryUI> mBaseFactoryUI;
    engine::Ref<Layout> mLayout;
    std::map<int, engine::Ref<BaseFloor>> mFloorViewDic;
    /// The bare stages of the floors above the next one to buy (BaseFloor::SetStageView).
    std::map<int, engine::Ref<BaseFloor>> mStageViewDic;
    engine::Ref<Person> mPerson;
    std::vector<engine::Ref<Robot>> mRobots;
    std::vector<engine::Ref<FxEarnProxy>> earnProxyList;
    std::vector<engine::Ref<BaseFloorCash>> mBaseFloorCashes;
    /// The piles of mBaseFloorCashes flying to the counter, in that list's order: the only
    /// piles a frame has anything to do for.
    std::vector<engine::Ref<BaseFloorCash>> mFlyingCashes;
    std::unique_ptr<CountDown> mCountDown;
    std::vector<engine::Ref<Robot>> mQueueRobots;

    // Binding and teardown.
    void SetData(FactoryInfo* info);
    void ClearData();
    void ClearRobots();
    void ClearRobot(Robot* robot);
    void ClearFloors();

    // Layout and floors.
    void CreateLayoutView();
    void OnReloadLayout();
    void CreateFloorViews();
    BaseFloor* GenFloorView(FloorInfo* floor);
    engine::Transform* floorParent(int floorNum) const;
    void OnReloadFloor(FloorInfo* floor);
    void OnReloadFloors();
    /// A bare stage under every floor anchor that has no floor view, none under the others.
    void RefreshStageViews();
    /// A floor with room for a robot, preferring one other than the robot's current floor.
    BaseFloor* TakeFloor(engine::Transform* currentFloor);

    // Avatar.
    void CreatePersonView();

    // Gate queue.
    int GateAppendRobot(Robot* robot);
    int GateRobotQueueIndex(const Robot* robot) const;
    engine::Vector3 GateQueuePos(int index) const;
    void GateRemoveRobot(Robot* robot);

    // Cash.
    void GenCash(Robot* robot, BaseFloor* floor);
    void ClearCash(BaseFloorCash* cash);
    /// A listed pile was taken: its flight runs in this view's frame from now on.
    void StartFlight(BaseFloorCash* cash);
    /// Game seconds this view has run its frame: the piles' drops are dated by it, so a pile
    /// lies (for the cash magnet) only while the view runs, as the view's frame counts it.
    double PileClock() const { return mPileClock; }
    /// The next number in the order piles are listed in.
    uint64_t NextPileListing() { return ++mPileListings; }
    /// The half-second check: with more than MAX_CASH_COUNT piles it offers collecting them all
    /// for an advert; the advert itself only ever starts from the offer's button.
    void TriggerCollectCashes();
    void OnCollectCashes();
    /// The cash magnet's research: piles that have lain its wait are taken (and fly).
    void CollectPilesLyingLong();
    struct PileTally {
        int count = 0;
        double coins = 0;
    };
    /// The piles still lying on the floors (not those already flying to the counter).
    PileTally TallyPiles() const;
    /// Keeps the collect-all offer away until the given game time.
    void PutOffCollectOffer(double until) { mCollectOfferAfter = until; }
    double CollectOfferAfter() const { return mCollectOfferAfter; }

    // Earn texts.
    void ShowEarn(FloorInfo* floor, double gain);
    void ShowEarn(const engine::Vector3& position, double gain);
    void HideEarn(FxEarnProxy* proxy);

    // Ticks.
    void LogicUpdate();
    void FixedLogicUpdate();

    /// The robot spawn of the half-second tick: one robot while both the population and the
    /// gate queue are under the factory's limits and no robot stands on the spawn point.
    void SpawnRobotIfRoom();
    bool RobotBornPosTaken() const;

    static const engine::ComponentFields& Fields();
    void ReadSunBox(const nlohmann::json& fields, engine::PrefabContext& context);

private:
    void ApplySunBox() const;
    void RefreshNewWorldWindow() const;

    void FlyPiles();

    FactoryInfo* _mFacInfo = nullptr;
    double mCollectOfferAfter = 0;
    double mPileClock = 0;
    uint64_t mPileListings = 0;
    std::vector<engine::Ref<BaseFloorCash>> mFlyingNow;  // this frame's flights, room kept
};
