#include "engine/platform/EngineContext.h"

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
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiLayer.h"

namespace engine {

EngineContext::EngineContext() {
    // Module order, bottom first: a module's state may use the ones below it as it is made
    // (resources install the prefab resolver into the new scene state).
    auto* states = &mStates;
    auto add = [states](std::unique_ptr<ModuleState> state) {
        states->push_back(std::move(state));
    };
    add(context::NewTeardownState());
    add(Time::NewContextState());
    add(WallClock::NewContextState());
    add(Random::NewContextState());
    add(Application::NewContextState());
    add(Screen::NewContextState());
    add(PlayerPrefs::NewContextState());
    add(RoutineRunner::NewContextState());
    add(ComponentRegistry::NewContextState());
    add(Prefab::NewContextState());
    add(SceneManager::NewContextState());
    add(Resources::NewContextState());
    add(Audio::NewContextState());
    add(Graphics::NewContextState());
    add(Screenshot::NewContextState());
    add(Physics::NewContextState());
    add(Tweens::NewContextState());
    add(BTLeafRegistry::NewContextState());
    add(Input::NewContextState());
    add(EventSystem::NewContextState());
    add(GUI::NewContextState());
    add(ImGuiLayer::NewContextState());
    add(App::NewContextState());
}

EngineContext::~EngineContext() {
    SceneManager::Clear();
    context::RunTeardowns();
    // A slot emptied above may have made objects on its way out.
    SceneManager::Clear();
    RoutineRunner::Clear();
    Tweens::KillAll();
    ImGuiLayer::Shutdown();
    while (!mStates.empty()) mStates.pop_back();
}

}  // namespace engine
