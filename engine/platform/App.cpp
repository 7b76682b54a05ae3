#include "engine/platform/App.h"

#include "engine/core/Application.h"
#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImGuiLayer.h"

#include <array>

namespace engine {

namespace {
struct LoopState {
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> hooks;
    std::array<bool, static_cast<size_t>(EngineSystem::Count)> systems{};
};

StateSlot<LoopState> gLoop;

std::array<Event<>, static_cast<size_t>(FramePhase::Count)>& Hooks() {
    return gLoop->hooks;
}
std::array<bool, static_cast<size_t>(EngineSystem::Count)>& Systems() {
    return gLoop->systems;
}
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Subscription App::AddHook(FramePhase phase, Hook hook) {
    return Hooks()[static_cast<size_t>(phase)].Add(std::move(hook));
}
void App::AddPermanentHook(FramePhase phase, Hook hook) {
    Hooks()[static_cast<size_t>(phase)].AddPermanent(std::move(hook));
}
std::unique_ptr<ModuleState> App::NewContextState() {
    return gLoop.InstallFresh();
}
void App::Enable(EngineSystem system, bool on) {
    Systems()[static_cast<size_t>(system)] = on;
}
bool App::IsEnabled(EngineSystem system) {
    return Systems()[static_cast<size_t>(system)];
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
    Input::Sources().Invoke();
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
        if (IsEnabled(EngineSystem::Physics)) Physics::Step();
        RunHooks(FramePhase::FixedStep);
        SceneManager::RunFixedUpdate();
        Time::SetInFixedStep(false);
    }
    // A long stall is dropped rather than replayed as a burst of steps.
    if (mFixedAccumulator > fixed) mFixedAccumulator = 0;

    SceneManager::RunStart();
    SceneManager::RunUpdate();
    RoutineRunner::Step();
    if (IsEnabled(EngineSystem::Tweens)) Tweens::Update();
    RunHooks(FramePhase::Tweens);
    SceneManager::RunLateUpdate();
    int width = 0, height = 0;
    const bool draws = mPlatform->DrawableSize(width, height);
    if (draws) SceneRenderer::DrawFrame(Graphics::renderer(), width, height);
    RunHooks(FramePhase::Render);
    const bool gui = IsEnabled(EngineSystem::Gui);
    if (gui) ImGuiLayer::BeginFrame(Time::unscaledDeltaTime());
    RunHooks(FramePhase::GuiBegin);
    SceneManager::RunOnGUI();
    // The interface is drawn over the scene before a due screenshot reads the frame back.
    if (gui) ImGuiLayer::EndFrame();
    if (draws) {
        Screenshot::CaptureIfDue(Graphics::renderer());
        mPlatform->Present();
    }
    RunHooks(FramePhase::GuiEnd);
    RunHooks(FramePhase::Commit);
    SceneManager::FlushDestroyed();
    RunHooks(FramePhase::EndOfFrame);
    // Buffered log lines reach the console and the file within a second even when none follow.
    log::FlushIfDue();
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
