#include "app/Game.h"

#include "app/Init.h"
#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/core/CoDelegator.h"

#include <cstdio>

namespace {

std::vector<engine::HeadlessPlatform::FocusChange> FocusScript(const LaunchOptions& o) {
    std::vector<engine::HeadlessPlatform::FocusChange> script;
    for (double t : o.loseFocusAt) script.push_back({t, false});
    for (double t : o.regainFocusAt) script.push_back({t, true});
    return script;
}

}  // namespace

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Launch>();
    engine::ComponentRegistry::Register<CoDelegator>();
}

void BuildMainScene() {
    engine::GameObject* launch = engine::GameObject::Create("Launch");
    launch->AddComponent<Launch>();
}

int RunGame(const LaunchOptions& options) {
    if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "gearstack: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    Init::OnBeforeSceneLoadRuntimeMethod();
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.clock) engine::WallClock::Set(*options.clock);
    engine::WallClock::SetOffset(options.clockOffset);

    if (!options.headless) {
        // wired by: the windowed platform — an SDL2 + OpenGL ES window opens here.
        engine::LogWarning("No window support in this build yet; running headless.");
    }
    auto platform = std::make_unique<engine::HeadlessPlatform>(options.dt, FocusScript(options));
    engine::AppConfig config;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    engine::App app(std::move(platform), config);
    std::string error;
    if (!app.Init(&error)) {
        std::fprintf(stderr, "gearstack: %s\n", error.c_str());
        return 1;
    }
    RegisterAllComponents();
    BuildMainScene();
    return app.Run();
}
