#include "app/Game.h"

#include "app/Init.h"
#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/core/CoDelegator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<engine::HeadlessPlatform::FocusChange> FocusScript(const LaunchOptions& o) {
    std::vector<engine::HeadlessPlatform::FocusChange> script;
    for (double t : o.loseFocusAt) script.push_back({t, false});
    for (double t : o.regainFocusAt) script.push_back({t, true});
    return script;
}

std::unique_ptr<engine::Platform> MakePlatform(const LaunchOptions& o) {
    if (o.headless) {
        if (o.windowSizeGiven) engine::Screen::SetSize(o.windowWidth, o.windowHeight);
        return std::make_unique<engine::HeadlessPlatform>(o.dt, FocusScript(o));
    }
    engine::WindowOptions window;
    window.width = o.windowWidth;
    window.height = o.windowHeight;
    std::optional<double> fixedDelta;
    if (!o.screenshotPath.empty()) {
        // A screenshot shows the frame at a game time, the same on every machine: fixed steps.
        fixedDelta = o.dt;
        engine::Screenshot::Request(o.screenshotPath, *o.screenshotAt);
    }
    return std::make_unique<engine::SdlPlatform>(window, fixedDelta);
}

std::filesystem::path AssetRoot(const LaunchOptions& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (auto dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    return GS_SOURCE_ASSETS;
}

// Scene content shown in the window until the factory view builds the world: a small lit
// factory floor with its own camera rig and light.
void BuildPreviewStage(const LaunchOptions& o) {
    std::filesystem::path file = AssetRoot(o) / "Prefab/Scene/TestFactory.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto prefab = in ? engine::Prefab::Parse(text.str(), "Prefab/Scene/TestFactory", &error) : nullptr;
    if (!prefab) {
        engine::LogError("The preview stage {} cannot be loaded: {}", file.string(),
                         in ? error : std::string("no such file"));
        return;
    }
    engine::Instantiate(*prefab);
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

    auto platform = MakePlatform(options);
    engine::AppConfig config;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    engine::App app(std::move(platform), config);
    std::string error;
    if (!app.Init(&error)) {
        std::fprintf(stderr, "gearstack: %s\n", error.c_str());
        return 1;
    }
    // Headless runs still open an ImGui frame around OnGUI (nothing is drawn), so interface
    // code runs the same with and without a window.
    if (options.headless) engine::ImGuiLayer::StartHeadless();
    RegisterAllComponents();
    BuildMainScene();
    if (!options.headless) BuildPreviewStage(options);
    int code = app.Run();
    engine::ImGuiLayer::Shutdown();
    using engine::Screenshot;
    if (Screenshot::state() == Screenshot::State::Failed) return 1;
    if (Screenshot::state() == Screenshot::State::Pending) {
        engine::LogError("The run ended at game time {:.3f} s, before the screenshot time {} s; "
                         "{} was not written",
                         engine::Time::timeAsDouble(), Screenshot::atSeconds(), Screenshot::path());
        engine::log::Flush();
        return 1;
    }
    return code;
}
