/*
 * Builds a canvas with a bar on the interface layer and a label off it, then plays press, hold and
 * release at three points through real frames. For each point the captured log and the touch
 * acceleration in DataMgr show whether the press was taken as a scene tap or as one on the
 * interface.
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"
#include "game/world/UserClicker.h"
#include "support/SceneFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::PointerPhase;

class UserClickerTest : public testsupport::SceneFixture {};

TEST_F(UserClickerTest, PressesOnTheInterfaceAreNotSceneTaps) {
    engine::GameObject::Create("CameraMgr")->AddComponent<UserClicker>();
    DataMgr* data = engine::GameObject::Create("DataMgr")->AddComponent<DataMgr>();
    // The interface covers the top 300 pixels; a raycast target off the interface layer (a
    // label in the world) covers the bottom 300 and counts as the scene.
    engine::GameObject* canvas = testsupport::MakeCanvas();
    canvas->SetLayer(Util::UI_LAYER);
    testsupport::MakePanel(
        "TopBar", canvas,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 300}})
        ->SetLayer(Util::UI_LAYER);
    testsupport::MakePanel(
        "Label", canvas,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 300}});
    struct Case {
        const char* what;
        engine::Vector2 at;
        bool onInterface;
    } cases[] = {
        {"button", {540, 100}, true}, {"scene", {540, 1200}, false}, {"label", {540, 1800}, false}};
    // The cases share one scene and one DataMgr, so each takes a fresh log and reads its own
    // starting acceleration.
    for (auto& c : cases) {
        engine::LogCapture log;
        const float accBefore = data->TouchAcc();
        Input::FeedPointer(PointerPhase::Down, c.at);
        RunFrames(1);
        RunFrames(3);  // held: a press counts once
        // Without this release the pointer would still be down when the next case presses.
        Input::FeedPointer(PointerPhase::Up, c.at);
        RunFrames(1);
        // The count covers every Info line, so a message repeated during the held frames would
        // make it 2 or more and fail.
        EXPECT_EQ(log.Count(engine::LogLevel::Info), c.onInterface ? 1 : 0) << c.what;
        EXPECT_EQ(log.Contains("Clicked on the UI"), c.onInterface) << c.what;
        if (c.onInterface)
            EXPECT_EQ(data->TouchAcc(), accBefore) << "no touch acceleration from the interface";
        else
            EXPECT_EQ(data->TouchAcc(), DataMgr::Touch_MaxAcc) << "a scene tap accelerates";
    }
}

}  // namespace
