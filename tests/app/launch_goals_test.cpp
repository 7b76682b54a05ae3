/*
 * Starts the main scene without the intro, then checks that a mission follows the coin balance as
 * it changes and that the launcher's save writes achievement progress to LocalSave.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/LocalSave.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class LaunchGoalsTest : public testing::Test {
protected:
    void SetUp() override { Launch::SetPlayStartAnim(false); }
};

TEST_F(LaunchGoalsTest, TheLauncherStartsTheGoalsAndTheSaveStoresAchievementCounts) {
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 20});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    for (int i = 0; i < 20; ++i) app.RunFrame();
    ASSERT_TRUE(Launch::Instance() && Launch::Instance()->inited);

    MissionMgr& missions = MissionMgr::Instance();
    ASSERT_TRUE(missions.IsInited());
    ASSERT_EQ(missions.mCurMissionList.size(), 3u);
    EXPECT_EQ(missions.mCurMissionList[0]->mMissionID.Val(), 1);
    // The balance at start-up is not fixed here, so it is read first and only the gain of 25 is
    // checked.
    double earned = missions.mCurMissionList[2]->mData.Val();
    DataMgr::Instance()->AddCoin(25);
    EXPECT_DOUBLE_EQ(missions.mCurMissionList[2]->mData.Val(), earned + 25)
        << "the slots follow the live coin balance";

    AchievementMgr::Instance().AddAchievement(1, 1, 3);
    Launch::Instance()->SaveData();
    // The default of -1 sets a key that was never written apart from a stored count; the 3 added
    // above must come back.
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_101", -1), 3);
}

}  // namespace
