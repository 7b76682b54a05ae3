/*
 * An engine context owns one state object for each engine module, made from a fixed table of
 * factories and kept in that order in mStates. Its end runs the other way: the scenes, teardowns,
 * routines, tweens and interface layer are shut down while the module states still exist, and only
 * then are the states released, last made first. A new module with state of its own needs an entry
 * in the table, placed above those that use it while being made.
 */
#include "engine/platform/EngineContext.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/Analytics.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bt/BTLeafRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiLayer.h"

#include <iterator>

namespace engine {

EngineContext::EngineContext() {
    using Make = std::unique_ptr<ModuleState> (*)();
    // Module order, bottom first: a module's state may use the ones below it as it is made
    // (the resources put their prefab resolver into the new prefab state).
    static constexpr Make kModules[] = {
        &context::NewTeardownState,
        &Time::NewContextState,
        &WallClock::NewContextState,
        &Random::NewContextState,
        &Application::NewContextState,
        &Screen::NewContextState,
        &PlayerPrefs::NewContextState,
        &RoutineRunner::NewContextState,
        &ComponentRegistry::NewContextState,
        &Prefab::NewContextState,
        &SceneManager::NewContextState,
        &Resources::NewContextState,
        &Audio::NewContextState,
        &Graphics::NewContextState,
        &Screenshot::NewContextState,
        &Physics::NewContextState,
        &Tweens::NewContextState,
        &BTLeafRegistry::NewContextState,
        &Input::NewContextState,
        &EventSystem::NewContextState,
        &Button::NewContextState,
        &GUI::NewContextState,
        &ImGuiLayer::NewContextState,
        &AdNetwork::NewContextState,
        &Analytics::NewContextState,
        &App::NewContextState,
        &Clipboard::NewContextState,
    };
    mStates.reserve(std::size(kModules));
    // Runs the factories strictly in table order, so the teardown state is the first in and, in
    // the destructor, the last out.
    for (Make make : kModules) mStates.push_back(make());
}

EngineContext::~EngineContext() {
    // Scene objects go first, while the state of every module they may call on as they are
    // destroyed is still in place.
    SceneManager::Clear();
    context::RunTeardowns();
    // A slot emptied above may have made objects on its way out.
    SceneManager::Clear();
    RoutineRunner::Clear();
    Tweens::KillAll();
    // Must come before the states are released, since the interface layer's own state is among
    // them. Popping from the back then fixes the reverse order, which destroying the vector as a
    // whole would not guarantee.
    ImGuiLayer::Shutdown();
    while (!mStates.empty()) mStates.pop_back();
}

}  // namespace engine
