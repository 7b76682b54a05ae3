#pragma once
// The frame loop (one thread), the top of the engine. Per frame: platform events (focus, quit) →
// time → fixed steps (physics and triggers) → Start/Update → routines → tweens → LateUpdate →
// render (scene, world UI, screen UI, OnGUI) → prefs commit → end of frame (destroyed objects
// freed). The loop steps the engine's own systems itself, in that order; the layers above plug
// into the phases with hooks, which run after the engine's part of each phase.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/platform/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class FramePhase {
    Input,  // after events and time, before Start/Update: feed input (Input::BeginFrame follows)
    FixedStep,   // each fixed step, before the components' FixedUpdate
    Tweens,      // after routines
    Render,      // scene and world-space UI
    GuiBegin,    // before the components' OnGUI
    GuiEnd,      // after OnGUI (screen UI drawn, frame presented)
    Commit,      // end of frame; also at focus loss and at quit
    EndOfFrame,  // after the frame is complete (screenshots, limits)
    Count
};

/// Engine systems the loop steps itself. Each is off until switched on, so a test runs only
/// what it sets up.
enum class EngineSystem {
    Physics,  // each fixed step, before the hooks and the components' FixedUpdate
    Tweens,   // after routines, before the Tweens hooks
    Gui,      // the ImGui frame around OnGUI (windowed runs switch it on with the window)
    Count
};

struct AppConfig {
    int maxFrames = -1;      // quit after this many frames (-1: no limit)
    double maxSeconds = -1;  // quit after this much game time (-1: no limit)
};

class App {
public:
    using Hook = std::function<void()>;
    /// The hook runs until the handle is dropped (or its engine context ends).
    [[nodiscard]] static Subscription AddHook(FramePhase phase, Hook hook);
    /// A hook kept until its engine context ends.
    static void AddPermanentHook(FramePhase phase, Hook hook);
    /// No hooks and every engine system off, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
    static void RunHooks(FramePhase phase);
    static void Enable(EngineSystem system, bool on = true);
    static bool IsEnabled(EngineSystem system);

    App(std::unique_ptr<Platform> platform, AppConfig config);
    ~App();

    bool Init(std::string* error);
    /// Runs one frame; false once the app should stop.
    bool RunFrame();
    /// Runs frames until quit or a limit, then shuts down. Returns the process exit code.
    int Run();
    /// Quit notifications, final commit, scene teardown. Safe to call twice.
    void Shutdown();

    Platform& platform() { return *mPlatform; }

private:
    void HandleFocus(bool focused);
    std::unique_ptr<Platform> mPlatform;
    AppConfig mConfig;
    double mFixedAccumulator = 0;
    bool mShutDown = false;
    int mFrames = 0;
};

}  // namespace engine
