#pragma once
// A clean engine for each test: empty scene, no routines, time and clock at zero, no hooks.
// Frames run through the real app loop on a headless platform.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

void ResetEngine();

class SceneFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs n frames of the real loop with the given frame delta.
    void RunFrames(int n = 1, double dt = 1.0 / 60.0);
    engine::App& app();

private:
    std::unique_ptr<engine::App> mApp;
    double mDt = 1.0 / 60.0;
};

}  // namespace testsupport
