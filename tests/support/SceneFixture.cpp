/*
 * Creates the app on first use and runs its frames with a delta the test picks.
 */
#include "support/SceneFixture.h"

namespace testsupport {

namespace {
// A platform whose frame delta the fixture can change between frames.
class SteppedPlatform final : public engine::Platform {
public:
    double delta = 1.0 / 60.0;
    bool Init(std::string*) override { return true; }
    void PollEvents(engine::PlatformEvents&) override {}
    double NextFrameDelta() override { return delta; }
    bool IsHeadless() const override { return true; }
};
}  // namespace

void SceneFixture::TearDown() {
    // The app goes before the engine context, so that it never outlives the context it was running
    // in.
    mApp.reset();
    mEngine.reset();
}

void SceneFixture::NewEngine() {
    mApp.reset();
    mEngine.reset();
    mEngine.emplace();
}

engine::App& SceneFixture::app() {
    if (!mApp) {
        mApp =
            std::make_unique<engine::App>(std::make_unique<SteppedPlatform>(), engine::AppConfig{});
        mApp->Init(nullptr);
    }
    return *mApp;
}

void SceneFixture::RunFrames(int n, double dt) {
    // The downcast is valid because app() builds the App with a SteppedPlatform and nothing else.
    auto& platform = static_cast<SteppedPlatform&>(app().platform());
    platform.delta = dt;
    for (int i = 0; i < n; ++i) app().RunFrame();
}

}  // namespace testsupport
