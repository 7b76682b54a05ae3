#pragma once
// Boots the game from parsed options: log, start-up hook, clock, platform, scene, frame loop.
#include "app/CommandLine.h"
#include "engine/platform/App.h"
#include "engine/platform/EngineContext.h"

#include <memory>

namespace tools {
class AutoPlayer;
class InputScriptPlayer;
class ProgressLine;
}  // namespace tools

/// One run of the game in an engine of its own: log, start-up hook, clock, platform, saves and
/// the main scene are set up on construction; when the run object goes, the saves are committed
/// and closed and the engine ends with everything the game made.
class GameSession;

class GameRun {
public:
    explicit GameRun(const LaunchOptions& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// False when start-up failed; Run then returns the exit code at once.
    bool booted() const { return mBooted; }
    /// Runs the loop to the end; returns the process exit code.
    int Run();
    /// The loop, for stepping frames one at a time.
    engine::App& app() { return *mApp; }

private:
    engine::EngineContext mEngine;  // first made, last gone
    std::unique_ptr<engine::App> mApp;
    // The managers; they go after the scene that reads them.
    std::unique_ptr<GameSession> mSession;
    std::shared_ptr<bool> mDumpFailed = std::make_shared<bool>(false);
    std::unique_ptr<tools::InputScriptPlayer> mScript;
    std::unique_ptr<tools::AutoPlayer> mBot;
    std::unique_ptr<tools::ProgressLine> mProgress;
    bool mBooted = false;
    // The run's --log file is closed with the run, so a process that runs the game again (the
    // balance simulator's sessions) does not write every line once more per earlier run.
    bool mOpenedLogFile = false;
    int mExitCode = 0;
};

/// Runs the game to the end; returns the process exit code.
int RunGame(const LaunchOptions& options);

/// Creates the objects the main scene starts with (the launcher and the scene-component
/// managers); the app loop then brings them to life.
void BuildMainScene();

/// Registers every component type a prefab may name: each layer's list, then the launcher.
void RegisterAllComponents();

/// Switches on the engine systems the game runs with (tweens, physics, and headless the ImGui
/// frame around OnGUI), registers the components and builds the main scene: the start every
/// headless boot of the game shares, in the game itself, its tests and its benchmarks.
void StartGameScene(bool headless);
