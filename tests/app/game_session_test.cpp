#include "app/Game.h"
#include "app/GameSession.h"
#include "app/Launch.h"
#include "app/tools/BootedGameTest.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "framework/core/StartUp.h"
#include "game/economy/DataMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class GameSessionTest : public testsupport::BootedGameTest {
protected:
    void SetUp() override {
        testsupport::BootedGameTest::SetUp();
        Boot();
    }
    void RunUntilStarted() {
        for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app->RunFrame();
    }
};

// The scene's managers are there by contract: a scene without one stops the start-up at a line
// naming it, rather than starting a game in which that manager's features quietly do nothing.
TEST_F(GameSessionTest, AManagerMissingFromTheSceneStopsTheStartUpNamingIt) {
    for (const char* missing : {"CameraMgr", "DataMgr", "GameLogicMgr", "TimeLineMgr"}) {
        SCOPED_TRACE(missing);
        EXPECT_DEBUG_DEATH(
            {
                engine::DestroyImmediate(engine::GameObject::Find(missing));
                RunUntilStarted();
            },
            std::string("GameSession: the scene has no ") + missing);
    }
}

TEST_F(GameSessionTest, AfterStartUpAMissingManagerIsAContractNamingItsCaller) {
    RunUntilStarted();
    ASSERT_TRUE(GameSession::Current() && GameSession::Current()->Started());
    EXPECT_TRUE(DataMgr::Instance());
    engine::DestroyImmediate(engine::GameObject::Find("DataMgr"));
    EXPECT_DEBUG_DEATH(DataMgr::Instance(),
                       "DataMgr::Instance\\(\\) after start-up: the scene has no DataMgr "
                       "\\(tests/app/game_session_test.cpp:[0-9]+\\)");
    GameSession::Current()->End();  // the broken game is over: its quit may read what is gone
}

TEST_F(GameSessionTest, OnceTheGameQuitsItsManagersMayGo) {
    RunUntilStarted();
    app.reset();  // quitting, then the scene goes
    EXPECT_FALSE(Vornex::Core::StartUp::Done());
    EXPECT_EQ(DataMgr::Instance(), nullptr) << "read while the scene went: no contract";
}

}  // namespace
