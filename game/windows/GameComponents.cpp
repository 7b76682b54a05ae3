/*
 * Registers the game's component types with the engine's ComponentRegistry, through which prefabs
 * and the main scene find them by name. RegisterGameComponents is the entry point: it goes through
 * the camera, managers, windows and the views inside them, then hands over to
 * RegisterWorldComponents. Each registration is a separate call that takes no arguments and passes
 * nothing to the next. The types must be declared by the headers above, so a new component usually
 * takes two edits: its include and its Register line.
 */
#include "game/windows/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrbSDKBundleBehaviour.h"
#include "game/economy/DataMgr.h"
#include "game/windows/CollectAllWindow.h"
#include "game/windows/FlyRewardView.h"
#include "game/windows/FlyRewardWindow.h"
#include "game/windows/FlyWrapperWindow.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/NewFloorWindow.h"
#include "game/windows/NewWorldWindow.h"
#include "game/windows/OfflineWindow.h"
#include "game/windows/RebuildWindow.h"
#include "game/windows/SaveImportWindow.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/SpinWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "game/windows/VirtualJoystickWindow.h"
#include "game/windows/goals/AchievementView.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/goals/MissionWindow.h"
#include "game/windows/main/BuffViews.h"
#include "game/windows/main/CommonBtn.h"
#include "game/windows/main/MainBottomView.h"
#include "game/windows/main/MainEggBottomView.h"
#include "game/windows/main/MainLeftView.h"
#include "game/windows/main/MainRebuildView.h"
#include "game/windows/main/MainRightView.h"
#include "game/windows/main/MainTopView.h"
#include "game/windows/main/MainWindow.h"
#include "game/windows/tips/TipGiftWindow.h"
#include "game/windows/tips/TipGoldItemWindow.h"
#include "game/windows/tips/TipGuideWindow.h"
#include "game/windows/tips/TipNewsWindow.h"
#include "game/world/CameraMgr.h"
#include "game/world/TimeLineInvoke.h"
#include "game/world/TimeLineMgr.h"
#include "game/world/UserClicker.h"
#include "game/world/WorldComponents.h"

// Has to run before loading the first prefab or scene that names one of these types, since a name
// can be resolved only once its type is registered. Plain classes don't belong here:
// GroupItemView, for example, is no engine component and is built in code around an existing
// GameObject.
void RegisterGameComponents() {
    engine::ComponentRegistry::Register<Vornex::Mgrs::CameraMgr>();
    engine::ComponentRegistry::Register<UserClicker>();
    engine::ComponentRegistry::Register<TimeLineMgr>();
    engine::ComponentRegistry::Register<TimeLineInvoke>();
    // DataMgr is registered like any window, although other code reaches it through
    // DataMgr::Instance().
    engine::ComponentRegistry::Register<DataMgr>();
    engine::ComponentRegistry::Register<LoadingWindow>();
    engine::ComponentRegistry::Register<MsgTipWindow>();
    engine::ComponentRegistry::Register<VirtualJoystickWindow>();
    engine::ComponentRegistry::Register<MainWindow>();
    engine::ComponentRegistry::Register<SettingWindow>();
    engine::ComponentRegistry::Register<SaveImportWindow>();
    engine::ComponentRegistry::Register<MainTopView>();
    engine::ComponentRegistry::Register<MainBottomView>();
    engine::ComponentRegistry::Register<MainLeftView>();
    engine::ComponentRegistry::Register<MainRightView>();
    engine::ComponentRegistry::Register<TopBuffView>();
    engine::ComponentRegistry::Register<LeftBuffView>();
    engine::ComponentRegistry::Register<ProfitBtn>();
    engine::ComponentRegistry::Register<Orbwell::AdManager>();
    engine::ComponentRegistry::Register<Orbwell::OrbSDKBundleBehaviour>();
    engine::ComponentRegistry::Register<UpgradeWindow>();
    engine::ComponentRegistry::Register<ShopWindow>();
    engine::ComponentRegistry::Register<NewFloorWindow>();
    engine::ComponentRegistry::Register<NewWorldWindow>();
    engine::ComponentRegistry::Register<CollectAllWindow>();
    engine::ComponentRegistry::Register<MainEggBottomView>();
    engine::ComponentRegistry::Register<MainRebuildView>();
    engine::ComponentRegistry::Register<RebuildWindow>();
    engine::ComponentRegistry::Register<CommonBtn>();
    engine::ComponentRegistry::Register<MissionWindow>();
    engine::ComponentRegistry::Register<AchievementWindow>();
    engine::ComponentRegistry::Register<AchievementView>();
    engine::ComponentRegistry::Register<TipGiftWindow>();
    engine::ComponentRegistry::Register<TipGoldItemWindow>();
    engine::ComponentRegistry::Register<TipGuideWindow>();
    engine::ComponentRegistry::Register<TipNewsWindow>();
    // A window and the view it drives are registered separately: FlyWrapperWindow refers to a
    // FlyRewardView in its flyRewardProxy field, so a prefab holding the pair needs both types
    // known.
    engine::ComponentRegistry::Register<FlyWrapperWindow>();
    engine::ComponentRegistry::Register<FlyRewardView>();
    engine::ComponentRegistry::Register<FlyRewardWindow>();
    engine::ComponentRegistry::Register<OfflineWindow>();
    engine::ComponentRegistry::Register<SpinWindow>();
    // The world's types have their own list behind this call, so a caller needs only
    // RegisterGameComponents to get both.
    RegisterWorldComponents();
}
