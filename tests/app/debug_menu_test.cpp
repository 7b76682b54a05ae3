/*
 * Boots the main scene frame by frame, checks in which frame the debug entries turn up, then runs
 * them by label and reads their effects from the gift source, the launcher and the log. An entry
 * is a pair of label and action, so the actions are called directly and no drawn menu is needed.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Log.h"
#include "framework/core/DebugMgr.h"
#include "game/goals/TipMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vornex::Core::DebugMgr;

class LaunchDebugMenuTest : public testsupport::SceneFixture {};

TEST_F(LaunchDebugMenuTest, EntriesAreRegisteredTheFrameAfterTheManagersStart) {
    Launch::SetPlayStartAnim(false);
    app();
    RegisterAllComponents();
    BuildMainScene();
    DebugMgr* debug = DebugMgr::Instance();
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->IsDebug->Value(), 0) << "off for players";
    int frames = 0;
    // The cap of 100 frames turns a launcher that never finishes into a failed assertion instead
    // of an endless loop.
    while (!Launch::Instance()->inited && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_TRUE(Launch::Instance()->inited);
    EXPECT_TRUE(debug->Menus().empty()) << "registered one tick after the managers";
    RunFrames(1);
    std::vector<std::string> labels;
    for (auto& [label, action] : debug->Menus()) labels.push_back(label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"2小时", "加钱", "钻石", "Gift", "OpenBoost", "飞行",
                                        "Gift", "UnlockAll", "主场景", "表演", "机器人", "清除"}));
    // Runs every entry with the label. "Gift" stands twice in the list, so the gift check below
    // walks the list itself and breaks after the first match.
    auto press = [&](const std::string& label) {
        for (auto& [name, action] : debug->Menus())
            if (name == label) action();
    };

    // Each gift entry raises a cash gift and a chest at once, past the limit of two pending.
    TipGift& gifts = *TipMgr::Instance().tipGift;
    ASSERT_EQ(gifts.curShowCount, 0);
    for (auto& [name, action] : debug->Menus())
        if (name == "Gift") {
            action();
            break;
        }
    EXPECT_EQ(gifts.curShowCount, 2) << "the first cash gift of a run always comes";
    EXPECT_FALSE(gifts.firstGift);

    Launch* launch = Launch::Instance();
    // One press has to leave all three flags false, and a second press on one of them brings it
    // back to true.
    for (const char* label : {"主场景", "表演", "机器人"}) press(label);
    EXPECT_FALSE(launch->mIsShowMain);
    EXPECT_FALSE(launch->mIsShowFloor);
    EXPECT_FALSE(launch->mIsShowRotot);
    press("表演");
    EXPECT_TRUE(launch->mIsShowFloor) << "each press toggles";
    engine::LogCapture log;
    debug->IsDebugLog->SetValue(1);
    press("飞行");
    EXPECT_TRUE(log.Contains("SendMsg ShowFlyReward"));
}

}  // namespace
