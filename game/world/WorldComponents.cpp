/*
 * Enters the game world's component types into the engine's component registry, from the factory
 * and floor views to the effects and body motion. The single function keeps no state; its whole
 * effect is on the registry, which it reaches through static calls. Each type is passed as a
 * template argument, so its header has to be included here, and a new component needs both an
 * include and a line in the list.
 */
#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFactoryUI.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorPrestigeUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/Bobber.h"
#include "game/world/FxCashProxy.h"
#include "game/world/FxCoinProxy.h"
#include "game/world/FxEarnProxy.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/Layout.h"
#include "game/world/Person.h"
#include "game/world/ProjectorShadow.h"
#include "game/world/RenderVis.h"
#include "game/world/Robot.h"
#include "game/world/RobotNodes.h"
#include "game/world/RobotUI.h"
#include "game/world/RotateProxy.h"
#include "game/world/Spinner.h"
#include "game/world/WalkerMotion.h"
#include "game/world/WaterProxy.h"

// A template can name one of these types only after this has run, so call it before such a
// template is built.
void RegisterWorldComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameLogicMgr>();
    ComponentRegistry::Register<BaseFactory>();
    ComponentRegistry::Register<BaseFactoryUI>();
    ComponentRegistry::Register<Layout>();
    ComponentRegistry::Register<BaseFloor>();
    ComponentRegistry::Register<BaseFloorCash>();
    ComponentRegistry::Register<BaseFloorLockedUI>();
    ComponentRegistry::Register<BaseFloorUnlockedUI>();
    ComponentRegistry::Register<BaseFloorPrestigeUI>();
    ComponentRegistry::Register<Person>();
    ComponentRegistry::Register<Robot>();
    ComponentRegistry::Register<RobotUI>();
    // The one entry that is not a Register call: RobotNodes.h brings its own function, so what it
    // covers is changed there and not in this list.
    RegisterRobotNodes();
    ComponentRegistry::Register<FxEarnProxy>();
    ComponentRegistry::Register<FxCashProxy>();
    ComponentRegistry::Register<FxCoinProxy>();
    ComponentRegistry::Register<RotateProxy>();
    ComponentRegistry::Register<WaterProxy>();
    ComponentRegistry::Register<ProjectorShadow>();
    ComponentRegistry::Register<RenderVis>();
    // Motion of the scene content: turning machine parts, bobbing parts, walkers' bodies.
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<Bobber>();
    ComponentRegistry::Register<WalkerMotion>();
}
