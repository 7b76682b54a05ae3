/*
 * Adds the framework's component types to the engine's ComponentRegistry. It has to run before the
 * first prefab or scene that names one of them is loaded, and a new framework component needs its
 * own line.
 */
#include "framework/ui/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/DebugMgr.h"
#include "framework/ui/AdsMgr.h"
#include "framework/ui/ListView.h"
#include "framework/ui/MockAdsUI.h"
#include "framework/ui/PzButton.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowInfo.h"

// BaseWindow is not listed: its constructor is protected, so only subclasses can be created.
void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<CoDelegator>();
    engine::ComponentRegistry::Register<Vornex::Core::DebugMgr>();
    engine::ComponentRegistry::Register<Vornex::UI::UIRootTwoD>();
    engine::ComponentRegistry::Register<Vornex::UI::WindowInfo>();
    engine::ComponentRegistry::Register<Vornex::Mgrs::AdsMgr>();
    engine::ComponentRegistry::Register<Vornex::Mgrs::MockAdsUI>();
    engine::ComponentRegistry::Register<Vornex::UI::PzButton>();
    engine::ComponentRegistry::Register<Vornex::UI::ListView>();
}
