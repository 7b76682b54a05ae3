/*
 * Checks how the avatar pays on pads, picks up piles, moves and sends out banknotes. Several tests
 * call the trigger handlers directly with a pad's collider, which lets them count payments step by
 * step; the last test switches physics on and lets real contact do the same. The state that links
 * them is mEnableTrigger: a finished purchase clears it, moving sets it again, and pads take no
 * coins while it is clear. Piles ignore that flag and are credited once, however often they are
 * touched.
 */
#include "game/world/Person.h"
#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/data/ResConfig.h"
#include "game/economy/FactoryInfo.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/FxCashProxy.h"
#include "game/world/Robot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gs::test::WorldFixture;

class PersonTest : public WorldFixture {
protected:
    // The avatar does not exist as soon as the world is ready, so the ticks have to come before
    // mPerson is read. Both assertions are fatal because the tests use these pointers unchecked.
    void SetUp() override {
        WorldFixture::SetUp();
        Ready();
        ASSERT_NE(View(), nullptr);
        Tick(6);  // the half-second tick places the avatar
        person = View()->mPerson.Get();
        ASSERT_NE(person, nullptr);
    }
    // Searches the current view on each call. Unlocking or levelling rebuilds the floor, so a
    // collider kept from before belongs to the old view; call this again after a purchase.
    engine::Collider* FloorPad(int num) const {
        return FloorView(num)
            ->transform()
            ->Find("Pad/Trigger")
            ->gameObject()
            ->GetComponent<engine::Collider>();
    }
    // Gate pads hang under the factory view itself, not under a floor.
    engine::Collider* GatePad(const char* name) const {
        return View()->transform()->Find(name)->gameObject()->GetComponent<engine::Collider>();
    }
    /// Stands on the pad for n physics steps of one spend interval each.
    void Stand(engine::Collider* pad, int n) {
        // One percent over the interval, so that rounding cannot leave a step just short of the
        // next payment. With an interval of 0.2 s each step lasts 0.202 s. Time has to advance
        // before the stay call, which is what pays.
        const float step = ResConfig::DefaultOrBuiltIn().SpendInterval * 1.01f;
        for (int i = 0; i < n; ++i) {
            Step(step);
            person->OnTriggerStay(pad);
        }
    }
    int AnimType() const { return person->mAnimator->GetInteger("AnimType"); }

    Person* person = nullptr;
};

TEST_F(PersonTest, TheAvatarIsPlacedOnceAtItsAnchorAndFollowed) {
    EXPECT_EQ(person->transform()->parent(), View()->mPersonBornPos.Get());
    EXPECT_EQ(person->transform()->localPosition(), engine::Vector3(0));
    EXPECT_EQ(person->mBaseFactory(), View());
    // More half-second ticks follow, and none of them may place a second avatar.
    Tick(10);
    EXPECT_EQ(View()->mPerson.Get(), person);
}

TEST_F(PersonTest, AfterAPurchaseTheAvatarPaysNothingUntilTheJoystickMoves) {
    FloorInfo* floor2 = Factory(1).FloorByNum(2);
    // Far more than the floor costs, so that any later standstill in spending comes from the
    // cleared flag and not from an empty purse.
    SetCoins(floor2->UnlockCost() * 100);
    engine::Collider* pad = FloorPad(2);
    engine::LogCapture log;
    int steps = 0;
    // The step limit turns a payment that never completes into a failed assertion instead of an
    // endless loop.
    while (!floor2->IsUnlock() && steps < 1000) {
        Stand(pad, 1);
        ++steps;
    }
    ASSERT_TRUE(floor2->IsUnlock());
    EXPECT_FALSE(person->mEnableTrigger);
    EXPECT_TRUE(log.Contains("mEnableTrigger false"));

    const double coins = Coins();
    Stand(FloorPad(2), 20);  // the rebuilt floor's pad, then the next floor's
    Stand(FloorPad(3), 20);
    Stand(GatePad("GateMain"), 20);
    EXPECT_EQ(Coins(), coins) << "standing on after a purchase buys nothing";

    person->Move({1, 0});  // one frame of movement re-arms spending
    EXPECT_TRUE(person->mEnableTrigger);
    Stand(FloorPad(2), 3);
    EXPECT_LT(Coins(), coins);
    EXPECT_GT(floor2->SpentCoin(), 0) << "now paying towards its next level";
}

TEST_F(PersonTest, TheGatePadsPayIntoTheirAttributes) {
    SetCoins(1e12);
    struct Case {
        const char* pad;
        SpendCoinAttr* attr;
    } cases[] = {{"GateMain", Factory(1).mAttrGateMainLV.get()},
                 {"GateCheck", Factory(1).mAttrGateCheckTimeLV.get()}};
    for (const Case& c : cases) {
        const int level = c.attr->Level();
        int steps = 0;
        while (c.attr->Level() == level && steps++ < 1000) Stand(GatePad(c.pad), 1);
        EXPECT_EQ(c.attr->Level(), level + 1) << c.pad;
        EXPECT_FALSE(person->mEnableTrigger) << c.pad;
        // Re-arms spending. Without it the purchase on the first pad would leave the second one
        // unpaid.
        person->Move({0, 1});
    }
}

TEST_F(PersonTest, ThePadHighlightFollowsTheAvatar) {
    SetCoins(0);  // nothing to pay: only the highlight changes
    person->OnTriggerStay(FloorPad(2));
    EXPECT_EQ(person->mTriggeredFloor(), FloorView(2));
    EXPECT_EQ(person->mFlyTarget(), FloorPad(2)->transform()->position());
    // Goes from one pad straight to the next without an exit call; the newer pad simply takes over
    // the highlight.
    person->OnTriggerStay(FloorPad(1));
    EXPECT_EQ(person->mTriggeredFloor(), FloorView(1));
    engine::LogCapture log;
    person->OnTriggerExit(FloorPad(1));
    EXPECT_EQ(person->mTriggeredFloor(), nullptr);
    EXPECT_TRUE(log.Contains("OnTriggerExit false"));
}

TEST_F(PersonTest, WalkingIntoAPileTakesItWhateverTheJoystickDoes) {
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<Robot>();
    robot->SetData(View());
    View()->GenCash(robot, FloorView(1));
    BaseFloorCash* pile = View()->mBaseFloorCashes.back().Get();
    // Pads would charge nothing in this state, but picking up a pile does not depend on it.
    person->mEnableTrigger = false;
    const double coins = Coins();
    engine::LogCapture log;
    auto* collider = pile->gameObject()->GetComponent<engine::Collider>();
    person->OnTriggerEnter(collider);
    // A second contact with the same pile must not credit it again.
    person->OnTriggerEnter(collider);
    EXPECT_TRUE(log.Contains("OnTriggerEnter"));
    EXPECT_TRUE(pile->mIsRecyling);
    EXPECT_DOUBLE_EQ(Coins(), coins + pile->mCashAmount);
}

TEST_F(PersonTest, MovingRunsAtFullSpeedAndTurnsSmoothlyTowardsTheStick) {
    const engine::Vector3 start = person->transform()->position();
    const float dt = 0.02f;
    Step(dt);
    person->Move({0.3f, 0});  // a small deflection still runs at full speed
    EXPECT_EQ(AnimType(), 2);
    // The stick's length does not scale the speed. At a speed of 5, this 0.02 s step covers 0.1
    // units, not the 0.03 that a deflection of 0.3 would suggest.
    EXPECT_NEAR(glm::length(person->transform()->position() - start), person->mSpeed * dt, 1e-4f);
    const float firstYaw = person->transform()->eulerAngles().y;
    EXPECT_GT(firstYaw, 0);
    EXPECT_LT(firstYaw, 90) << "the heading is smoothed";
    // Two seconds of holding the stick to +x give the smoothed heading time to settle at 90
    // degrees.
    for (int i = 0; i < 100; ++i) {
        Step(dt);
        person->Move({1, 0});
    }
    EXPECT_NEAR(person->transform()->eulerAngles().y, 90, 0.5f);
    const engine::Vector3 facing = person->transform()->forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f) << "facing +x";
    EXPECT_NEAR(facing.y, 0, 1e-5f) << "turned about the vertical axis only";
    // Turning to −z (yaw 180) from +x goes the short way, through 135 rather than 45.
    Step(dt);
    person->Move({0, -1});
    const float yaw = person->transform()->eulerAngles().y;
    // One step is enough to see the direction of the turn: the short way raises the yaw above 90,
    // the long way would lower it.
    EXPECT_GT(yaw, 90);
    person->PlayRun(0);
    EXPECT_EQ(AnimType(), 0);
}

TEST_F(PersonTest, SpendingSendsBanknotesFromTheCounterToThePad) {
    person->SetmFlyTarget({2, 0, 5});
    // One note for every 0.1 s of the interval, with the fraction cut off: 0.35 s would give 3
    // notes. Note i then waits 0.1 × i seconds, so they leave one after another.
    const int expected = static_cast<int>(ResConfig::DefaultOrBuiltIn().SpendInterval / 0.1f);
    Send::SendMsg(SendType::SpendCoin, {12.0});
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<FxCashProxy>().empty())
        << "the avatar plays the payments it makes itself, not what the bus reports";
    person->SpendCoin(12.0);
    auto notes = engine::SceneManager::FindObjectsOfType<FxCashProxy>();
    ASSERT_EQ(static_cast<int>(notes.size()), expected);
    for (int i = 0; i < expected; ++i) {
        EXPECT_NEAR(notes[i]->mDelayTime, 0.1f * i, 1e-6f);
        EXPECT_EQ(notes[i]->mEnd, (engine::Vector3{2, 0, 5}));
        EXPECT_EQ(notes[i]->mFlyType, FlyType::V2);
    }
    // Two seconds cover the staggered starts and the flights of all the notes.
    RunFrames(120, 1.0 / 60);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<FxCashProxy>().empty())
        << "every note went back to the pool";
}

TEST_F(PersonTest, ThePhysicsStepPaysWhileTheAvatarStandsOnAPad) {
    // Physics is switched on for this test alone and off again at its end. From here the engine
    // reports the contacts, and no handler is called by hand.
    engine::App::Enable(engine::EngineSystem::Physics);
    FloorInfo* floor2 = Factory(1).FloorByNum(2);
    SetCoins(1e9);
    person->transform()->SetPosition(FloorPad(2)->transform()->position());
    engine::LogCapture log;
    RunFrames(180, 1.0 / 60);
    EXPECT_TRUE(log.Contains("OnTriggerEnter"));
    EXPECT_TRUE(floor2->IsUnlock()) << "a little over two seconds on the pad buy the floor";
    EXPECT_FALSE(person->mEnableTrigger);
    // Coins remain and the avatar is still on the pad, so a level of 1 shows that the purchase
    // stopped further spending.
    EXPECT_EQ(floor2->Level(), 1) << "and nothing more until the avatar moves";

    // A pile the avatar walks into is taken by the physics step too.
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<Robot>();
    robot->transform()->SetPosition(FloorPad(1)->transform()->position());
    robot->SetData(View());
    View()->GenCash(robot, FloorView(1));
    BaseFloorCash* pile = View()->mBaseFloorCashes.back().Get();
    person->transform()->SetPosition(pile->transform()->position());
    // A few frames, so that the physics step can notice the moved avatar touching the pile.
    RunFrames(3, 1.0 / 60);
    EXPECT_TRUE(pile->mIsRecyling);
    engine::App::Enable(engine::EngineSystem::Physics, false);
}

}  // namespace
