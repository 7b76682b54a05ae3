#include "engine/platform/App.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

#include <array>

namespace engine {

namespace {
std::array<Event<>, static_cast<size_t>(FramePhase::Count)>& Hooks() {
    static std::array<Event<>, static_cast<size_t>(FramePhase::Count)> hooks;
    return hooks;
}
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Subscription App::AddHook(FramePhase phase, Hook hook) {
    return Hooks()[static_cast<size_t>(phase)].Add(std::move(hook));
}
void App::AddPermanentHook(FramePhase phase, Hook hook) {
    Hooks()[static_cast<size_t>(phase)].AddPermanent(std::move(hook));
}
void App::ClearHooks() {
    for (auto& h : Hooks()) h.Clear();
}
void App::RunHooks(FramePhase phase) {
    Hooks()[static_cast<size_t>(phase)].Invoke();
}

App::App(std::unique_ptr<Platform> platform, AppConfig config)
    : mPlatform(std::move(platform)), mConfig(config) {}

App::~App() {
    Shutdown();
}

bool App::Init(std::string* error) {
    Application::SetHeadless(mPlatform->IsHeadless());
    return mPlatform->Init(error);
}

void App::HandleFocus(bool focused) {
    if (focused == Application::IsFocused()) return;
    Application::NotifyFocus(focused);
    SceneManager::BroadcastFocus(focused);
    // What the focus handlers wrote must be on disk before the system may kill us.
    if (!focused) RunHooks(FramePhase::Commit);
}

bool App::RunFrame() {
    PlatformEvents events;
    mPlatform->PollEvents(events);
    if (events.focus) HandleFocus(*events.focus);
    if (events.quit) return false;

    double dt = mPlatform->NextFrameDelta();
    Time::BeginFrame(dt);
    WallClock::Advance(dt);
    RunHooks(FramePhase::Input);
    // Platform events and scripted sources have fed this frame's input; latch it once for all.
    Input::BeginFrame();
    // The interface takes its pointer events before any Update reads the input.
    EventSystem::Process();

    // Start comes before a component's first fixed step as well as its first Update.
    SceneManager::RunStart();
    mFixedAccumulator += Time::deltaTime();
    float fixed = Time::fixedDeltaTime();
    // A frame run from inside a fixed step would nest steps and end the outer one early.
    const bool nested =
        !GS_CONTRACT(!Time::InFixedStep(), "a frame's fixed steps began inside a fixed step");
    for (int steps = 0; !nested && mFixedAccumulator >= fixed && steps < kMaxFixedStepsPerFrame;
         ++steps) {
        mFixedAccumulator -= fixed;
        Time::SetInFixedStep(true);
        RunHooks(FramePhase::FixedStep);
        SceneManager::RunFixedUpdate();
        Time::SetInFixedStep(false);
    }
    // A long stall is dropped rather than replayed as a burst of steps.
    if (mFixedAccumulator > fixed) mFixedAccumulator = 0;

    SceneManager::RunStart();
    SceneManager::RunUpdate();
    RoutineRunner::Step();
    RunHooks(FramePhase::Tweens);
    SceneManager::RunLateUpdate();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::GuiBegin);
    SceneManager::RunOnGUI();
    RunHooks(FramePhase::GuiEnd);
    RunHooks(FramePhase::Commit);
    SceneManager::FlushDestroyed();
    RunHooks(FramePhase::EndOfFrame);
    ++mFrames;

    if (Application::QuitRequested()) return false;
    if (mConfig.maxFrames >= 0 && mFrames >= mConfig.maxFrames) return false;
    if (mConfig.maxSeconds >= 0 && Time::timeAsDouble() + 1e-9 >= mConfig.maxSeconds) return false;
    return true;
}

int App::Run() {
    while (RunFrame()) {
    }
    Shutdown();
    return 0;
}

void App::Shutdown() {
    if (mShutDown) return;
    mShutDown = true;
    Application::NotifyQuit();
    SceneManager::BroadcastQuit();
    RunHooks(FramePhase::Commit);
    SceneManager::Clear();
    RoutineRunner::Clear();
    mPlatform->Shutdown();
    log::Flush();
}

}  // namespace engine
