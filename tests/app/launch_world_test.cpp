// The shipped game with its real factory content: the view of the current factory is built when
// the game runs, the avatar arrives and the camera follows it, and standing on the next floor's
// pad buys it.
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/Tags.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/CameraMgr.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/Person.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LaunchWorldTest : public testing::Test {
protected:
    void SetUp() override {
        Launch::SetPlayStartAnim(false);
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(0.05),
                                            engine::AppConfig{});
        app->Init(nullptr);
        // As the game's own run switches them on.
        engine::App::Enable(engine::EngineSystem::Tweens);
        engine::App::Enable(engine::EngineSystem::Physics);
        RegisterAllComponents();
        BuildMainScene();
    }
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    BaseFactory* View() const {
        GameLogicMgr* logic = GameLogicMgr::Instance();
        return logic ? logic->mCurFacView.Get() : nullptr;
    }
    engine::Collider* PadOf(BaseFloor* floor) const {
        for (auto* c : floor->gameObject()->GetComponentsInChildren<engine::Collider>())
            if (c->gameObject()->CompareTag(Tags::TriggerFloor)) return c;
        return nullptr;
    }

    std::unique_ptr<engine::App> app;
};

TEST_F(LaunchWorldTest, TheRunningGameShowsTheFactoryAndTheAvatarBuysTheNextFloor) {
    engine::LogCapture log;
    Frames(40);  // tables, managers, then a second of play
    BaseFactory* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mFacInfo(), FactoryMgr::Instance().CurFactoryInfo());
    ASSERT_EQ(view->mFloorViewDic.size(), 2u) << "floor 1 and the locked floor 2";
    Person* person = view->mPerson.Get();
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(Vornex::Mgrs::CameraMgr::Instance()->CameraFollow(), person->transform());

    BaseFloor* floor2 = view->mFloorViewDic.at(2).Get();
    engine::Collider* pad = PadOf(floor2);
    ASSERT_NE(pad, nullptr);
    FloorInfo* info = floor2->mFloorInfo();
    DataMgr::Instance()->AddCoin(info->UnlockCost() * 10);
    person->transform()->SetPosition(pad->transform()->position());
    Frames(80);  // four seconds on the pad
    EXPECT_TRUE(info->IsUnlock());
    EXPECT_TRUE(log.Contains("mEnableTrigger false"));
    EXPECT_EQ(view->mFloorViewDic.size(), 3u) << "floor 3 is now the one on offer";
    EXPECT_EQ(info->Level(), 1) << "one purchase per stop";

    // The debug switch hides the factory's scenery.
    ASSERT_TRUE(view->mMainScene);
    Launch::Instance()->mIsShowMain = false;
    Frames(1);
    EXPECT_FALSE(view->mMainScene->activeSelf());
    Launch::Instance()->mIsShowMain = true;

    // Moving to the next world replaces the view; a locked world shows its first floor only.
    FactoryMgr::Instance().NextFactor(true);
    Frames(20);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->mFacInfo(), FactoryMgr::Instance().GetFactoryInfo(2));
    EXPECT_EQ(View()->mFloorViewDic.size(), 1u);
    EXPECT_FALSE(View()->mPerson);
    EXPECT_FALSE(person->gameObject()->activeSelf()) << "the avatar went back to the pool";
    engine::Transform* follow = Vornex::Mgrs::CameraMgr::Instance()->CameraFollow();
    EXPECT_NE(follow, person->transform()) << "the camera is back on its default target";
    EXPECT_NE(follow, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
