#pragma once
// The scene-side manager of the world: owns the one view of the current factory, builds it when
// the game becomes ready and rebuilds or refreshes it when the economy announces a change.
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "framework/core/SendType.h"
#include "framework/core/SingletonV2.h"
#include "game/economy/GameStatus.h"

class BaseFactory;
class FactoryInfo;

class GameLogicMgr final : public Vornex::Core::SingletonV2<GameLogicMgr> {
    GS_COMPONENT(GameLogicMgr)
public:
    engine::Ref<BaseFactory> mCurFacView;

    /// Subscribes to the game status and to the model messages. Called once by the launcher.
    void Init();
    /// Every frame, after the camera manager.
    void LogicUpdate();

    void OnGameStatus(Vornex::Mgrs::GameStatusData data);
    void InitFactory();
    /// The view of the factory, bound to it; null when its template is missing.
    BaseFactory* CreateView(FactoryInfo* info);

    void OnFactoryChange(const MsgPayload& args);
    void OnFactoryUpgrade(const MsgPayload& args);
    void OnUnlockAllView(const MsgPayload& args);
    void OnFloorEarnCoin(const MsgPayload& args);
    void OnFloorUnlock(const MsgPayload& args);
    void OnFloorUpgrade(const MsgPayload& args);
    void OnFloorPrestigeUpgrade(const MsgPayload& args);
    void OnReloadLayout(const MsgPayload& args);

protected:
    void OnDestroy() override;

private:
    /// Replaces the current view with a fresh one of the current factory.
    void RebuildView();
    bool mInited = false;
    // The status event and bus messages, from Init to OnDestroy.
    engine::SubscriptionBag mSubscriptions;
};
