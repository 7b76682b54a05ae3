#pragma once
// Frames of the real app loop on a headless platform. The engine itself is fresh for every test
// (the test programs' main gives each test its own engine context).
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/EngineContext.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport {

class SceneFixture : public testing::Test {
protected:
    void TearDown() override;

    /// Runs n frames of the real loop with the given frame delta.
    void RunFrames(int n = 1, double dt = 1.0 / 60.0);
    engine::App& app();
    /// Ends the app and the engine so far and starts a new one, for a table of cases that each
    /// need a fresh engine within one test.
    void NewEngine();

private:
    std::unique_ptr<engine::App> mApp;
    std::optional<engine::EngineContext> mEngine;
    double mDt = 1.0 / 60.0;
};

}  // namespace testsupport
