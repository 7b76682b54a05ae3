/*
 * Launches one pooled coin effect and checks its stages: the burst away from the start, the flight
 * that begins by itself, the landing and the return to the pool. The tests move time in fixed
 * 0.025 s frames, so they reach a stage by counting frames. SetUp initialises the pool because
 * landing and clearing both hand the coin back to it.
 */
#include "engine/platform/App.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/data/ObjectPool.h"
#include "game/world/FxCoinProxy.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// One coin on a plain parent, launched 5 units (one unit = 192 px) below its target.
class FxCoinProxyTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        engine::App::Enable(engine::EngineSystem::Tweens);
        ObjectPool::Instance().Init();
        parent = engine::GameObject::Create("Layer");
        coinGo = engine::GameObject::Create("FxFly(Clone)", parent->transform());
        coin = coinGo->AddComponent<FxCoinProxy>();
        coin->SetData("coin_02");
    }
    void Launch() { coin->Spawn(kStart, kTarget, 0.75f, 1.0f); }
    /// Seconds of the flight from the burst's end to the target at 5 units per second.
    float FlightSeconds() const {
        // Pixels to units to seconds. The burst ends 144 px from the start, so 816 to 1104 px
        // remain, depending on the direction: 4.25 to 5.75 units, or 0.85 to 1.15 s.
        return glm::length(kTarget - coin->flyPos) / coin->unitLength / coin->speed;
    }
    bool Pooled() const {
        return !coinGo->activeSelf() &&
               coinGo->transform()->parent() == ObjectPool::Instance().PoolTrans();
    }

    static constexpr float kDt = 0.025f;
    const engine::Vector3 kStart{100, 100, 0};
    const engine::Vector3 kTarget{100, 100 + 5 * 192, 0};
    engine::GameObject* parent = nullptr;
    engine::GameObject* coinGo = nullptr;
    FxCoinProxy* coin = nullptr;
};

TEST_F(FxCoinProxyTest, BurstsToItsCircleThenFliesToTheTargetAndGoesBackToThePool) {
    Launch();
    EXPECT_EQ(coin->transform()->localPosition(), kStart);
    EXPECT_NEAR(glm::length(coin->flyPos - kStart), 0.75f * 192, 0.01f);
    EXPECT_FLOAT_EQ(coin->flyPos.z, kStart.z) << "the burst stays in the screen's plane";
    EXPECT_FALSE(coin->canCollect);

    RunFrames(16, kDt);  // 0.4 s: the burst (0.5 s per unit, 0.375 s) is over
    // The tolerance is 28.8 px because the flight has already begun: 0.025 s at 960 px per second
    // is 24 px.
    EXPECT_NEAR(glm::length(coin->transform()->localPosition() - coin->flyPos), 0,
                0.75f * 192 * 0.2f);
    EXPECT_FALSE(coin->canCollect) << "it collected itself";
    EXPECT_TRUE(coin->tweener.IsActive()) << "on its way to the target";

    // Stops about four frames short of landing; the 12 frames after that (0.3 s) cover the rest
    // with room to spare.
    const int before = static_cast<int>((FlightSeconds() - 0.1f) / kDt);
    RunFrames(before, kDt);
    EXPECT_TRUE(coinGo->activeSelf()) << "still flying just before it lands";
    RunFrames(12, kDt);
    EXPECT_TRUE(Pooled());
    EXPECT_NEAR(glm::length(coin->transform()->localPosition() - kTarget), 0, 0.5f);
}

TEST_F(FxCoinProxyTest, ACoinCollectedTwiceFliesOnce) {
    Launch();
    coin->Collect();  // during the burst: not collectable yet
    EXPECT_FALSE(coin->canCollect);
    RunFrames(16, kDt);
    const engine::Vector3 onTheWay = coin->transform()->localPosition();
    // Counted after the first flight has begun, so a second flight would show as a higher number.
    const int tweens = engine::Tweens::ActiveCount();
    coin->Collect();
    coin->Collect();
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens) << "no second flight";
    RunFrames(1, kDt);
    EXPECT_GT(coin->transform()->localPosition().y, onTheWay.y) << "the first flight goes on";
    RunFrames(static_cast<int>(FlightSeconds() / kDt) + 4, kDt);
    EXPECT_TRUE(Pooled()) << "it lands on the first flight's time";
}

TEST_F(FxCoinProxyTest, ClearingStopsTheFlightAndGivesTheCoinBack) {
    Launch();
    // 0.1 s, still inside the 0.375 s burst.
    RunFrames(4, kDt);
    coin->ClearData();
    EXPECT_TRUE(Pooled());
    EXPECT_FALSE(coin->tweener.IsActive());
    EXPECT_EQ(ObjectPool::Instance().poolDic["FxFly(Clone)"].size(), 1u);
}

}  // namespace
