/*
 * Drives the Send message bus from both ends: listeners register a callback under a SendType, a
 * send hands them one payload, and the tests count what arrived. Plain structs act as receivers
 * for order, duplicates, and leaving or joining in mid-send, while a scene component covers
 * receivers that the engine can destroy. Removal works by callback equality, so the comparison
 * cases come first and later tests build a new equal callback to unregister. The last tests read
 * payload values back by index and exact type.
 */
#include "framework/core/Send.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::string name;
    // Optional and not owned: several listeners can share one journal to record their order, and a
    // null one leaves just the count.
    std::vector<std::string>* journal = nullptr;
    int received = 0;
    void OnMsg(const MsgPayload&) {
        ++received;
        if (journal) journal->push_back(name);
    }
    void OnOther(const MsgPayload&) {}
};

class SendTest : public ::testing::Test {};

TEST(BroadcastCallBack, EqualWhenBoundToTheSameReceiverAndMethod) {
    Listener a, b;
    // A bound method is compared by receiver and method. A lambda has neither, so a copy equals
    // its source while a second lambda with the same empty body does not.
    BroadcastCallBack lambda([](const MsgPayload&) {});
    auto copy = lambda;
    struct {
        BroadcastCallBack left, right;
        bool equal;
    } cases[] = {
        {{&a, &Listener::OnMsg}, {&a, &Listener::OnMsg}, true},
        {{&a, &Listener::OnMsg}, {&a, &Listener::OnOther}, false},
        {{&a, &Listener::OnMsg}, {&b, &Listener::OnMsg}, false},
        {lambda, copy, true},
        {lambda, BroadcastCallBack([](const MsgPayload&) {}), false},
        {{}, {}, true},
        {{&a, &Listener::OnMsg}, {}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal) << "case " << i;
}

TEST_F(SendTest, DeliversThePayloadToEveryListenerInRegistrationOrder) {
    std::vector<std::string> journal;
    Listener first{"first", &journal}, second{"second", &journal};
    MsgPayload seen;
    // The assignment copies the payload, so it can still be examined after the send has returned.
    BroadcastCallBack capture([&](const MsgPayload& p) { seen = p; });
    Send::RegisterMsg(SendType::ShowFlyCoin, {&first, &Listener::OnMsg});
    Send::RegisterMsg(SendType::ShowFlyCoin, {&second, &Listener::OnMsg});
    Send::RegisterMsg(SendType::ShowFlyCoin, capture);
    Send::RegisterMsg(SendType::CoinChange, {&first, &Listener::OnOther});

    Send::SendMsg(SendType::ShowFlyCoin,
                  {static_cast<CurrencyType>(1), engine::Vector3(1, 2, 3), 5});

    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    // This check is fatal because the indexed reads below need three values.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(static_cast<int>(MsgArg<CurrencyType>(seen, 0)), 1);
    EXPECT_EQ(MsgArg<engine::Vector3>(seen, 1), engine::Vector3(1, 2, 3));
    EXPECT_EQ(MsgArg<int>(seen, 2), 5);
}

TEST_F(SendTest, AListenerRegisteredTwiceReceivesOnce) {
    Listener l;
    Send::RegisterMsg(SendType::CoinChange, {&l, &Listener::OnMsg});
    Send::RegisterMsg(SendType::CoinChange, {&l, &Listener::OnMsg});
    Send::SendMsg(SendType::CoinChange);
    // The second registration equals the first and adds nothing, so one send gives 1, not 2.
    EXPECT_EQ(l.received, 1);
}

TEST_F(SendTest, UnregisteringWithAnEqualCallbackStopsDelivery) {
    Listener a, b;
    Send::RegisterMsg(SendType::FactoryChange, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::FactoryChange, {&b, &Listener::OnMsg});
    Send::UnregisterMsg(SendType::FactoryChange, {&a, &Listener::OnMsg});
    Send::UnregisterMsg(SendType::FactoryChange, {&a, &Listener::OnMsg});  // no longer there
    Send::UnregisterMsg(SendType::ReloadLayout, {&a, &Listener::OnMsg});   // id never used
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(a.received, 0);
    EXPECT_EQ(b.received, 1);
    // Two were registered and one removed; the two pointless removals above must not have touched
    // the remaining entry.
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::FactoryChange), 1u);
}

struct SelfRemover {
    int received = 0;
    void OnMsg(const MsgPayload&) {
        ++received;
        // Builds a fresh callback equal to the registered one and removes it while the bus is
        // still delivering this message.
        Send::UnregisterMsg(SendType::MissionTip, {this, &SelfRemover::OnMsg});
    }
};

TEST_F(SendTest, AListenerLeavingDuringDeliveryDoesNotStopTheOthers) {
    SelfRemover leaver;
    Listener after;
    Send::RegisterMsg(SendType::MissionTip, {&leaver, &SelfRemover::OnMsg});
    Send::RegisterMsg(SendType::MissionTip, {&after, &Listener::OnMsg});
    // The first send reaches both, although the entry in front of `after` disappears on the way.
    // The second finds just `after`, which gives 1 and 2.
    Send::SendMsg(SendType::MissionTip);
    Send::SendMsg(SendType::MissionTip);
    EXPECT_EQ(leaver.received, 1);
    EXPECT_EQ(after.received, 2);
}

TEST_F(SendTest, AListenerJoiningDuringDeliveryGetsOnlyLaterMessages) {
    Listener late;
    BroadcastCallBack recruiter([&](const MsgPayload&) {
        Send::RegisterMsg(SendType::DiamondChange, {&late, &Listener::OnMsg});
    });
    Send::RegisterMsg(SendType::DiamondChange, recruiter);
    Send::SendMsg(SendType::DiamondChange);
    EXPECT_EQ(late.received, 0);
    // By now `late` is registered and gets this message. The recruiter registers it again during
    // the same send, but that duplicate adds no second delivery.
    Send::SendMsg(SendType::DiamondChange);
    EXPECT_EQ(late.received, 1);
}

TEST_F(SendTest, SendingWithoutListenersOrDebugManagerDoesNothingAndLogsNothing) {
    engine::LogCapture log;
    Send::SendMsg(SendType::ShowFlyReward);
    Listener l;
    Send::RegisterMsg(SendType::ShowFlyReward, {&l, &Listener::OnMsg});
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_EQ(l.received, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SendTest, ASubscriptionUnregistersWhenDropped) {
    Listener l;
    {
        // The handle's lifetime bounds the registration: the send inside this scope arrives, the
        // one after it does not.
        engine::Subscription s = Send::Subscribe(SendType::SpendCoin, {&l, &Listener::OnMsg});
        Send::SendMsg(SendType::SpendCoin, {1.0});
    }
    Send::SendMsg(SendType::SpendCoin, {1.0});
    EXPECT_EQ(l.received, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::SpendCoin), 0u);
}

TEST_F(SendTest, ASubscriptionMayOutliveTheBus) {
    Listener l;
    engine::Subscription s = Send::Subscribe(SendType::SpendCoin, {&l, &Listener::OnMsg});
    Send::DestroyInstance();
    EXPECT_FALSE(s.Active());
    // With the bus gone the handle has nothing to unregister from. Resetting it must not reach for
    // the instance in a way that creates a new one.
    s.Reset();
    EXPECT_FALSE(Send::HasInstance()) << "dropping the handle does not bring the bus back";
}

// Kept outside the component so that the count can still be read after the component is destroyed.
// Being global, it has to be zeroed before each scene test.
int gComponentDeliveries = 0;

class BusReceiver : public engine::Component {
    GS_COMPONENT(BusReceiver)
public:
    void OnMsg(const MsgPayload&) { ++gComponentDeliveries; }
};

class SendSceneTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gComponentDeliveries = 0;
    }
};

// A view that forgot to unregister must not be called once its object is gone.
TEST_F(SendSceneTest, AReceiverWhoseObjectWasDestroyedIsSkipped) {
    auto* go = engine::GameObject::Create("View");
    auto* view = go->AddComponent<BusReceiver>();
    Listener plain;
    Send::RegisterMsg(SendType::CoinChange, {view, &BusReceiver::OnMsg});
    Send::RegisterMsg(SendType::CoinChange, {&plain, &Listener::OnMsg});
    Send::SendMsg(SendType::CoinChange);
    // Takes effect at once, so no frame has to pass before the next send. The callback stays
    // registered, yet the component's count remains at 1 while the plain listener goes on to 2.
    engine::DestroyImmediate(go);
    Send::SendMsg(SendType::CoinChange);
    EXPECT_EQ(gComponentDeliveries, 1);
    EXPECT_EQ(plain.received, 2);

    // A new component could be given the address of the destroyed one. If the bus knew receivers
    // by address alone, this registration could pass for the stale entry and be ignored or
    // skipped.
    auto* next = engine::GameObject::Create("View")->AddComponent<BusReceiver>();
    Send::RegisterMsg(SendType::CoinChange, {next, &BusReceiver::OnMsg});
    Send::SendMsg(SendType::CoinChange);
    EXPECT_EQ(gComponentDeliveries, 2) << "a new receiver is never mistaken for the dead one";
}

TEST(SendType, NamesAndPayloadReading) {
    EXPECT_EQ(ToString(SendType::LoadingProgress), "LoadingProgress");
    EXPECT_EQ(ToString(SendType::FloorUnlock), "FloorUnlock");
    EXPECT_EQ(ToString(SendType::FactoryUpgrade), "FactoryUpgrade");
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(static_cast<SendType>(99)), "99");

    engine::LogCapture log;
    MsgPayload payload{2.5, true};
    EXPECT_EQ(MsgArg<double>(payload, 0), 2.5);
    EXPECT_TRUE(MsgArg<bool>(payload, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Sender and receiver disagreeing on a payload is a programming error: it stops a debug build;
// a release build logs it where the value was read and goes on with T{}.
TEST(SendType, AMistypedOrMissingValueBreaksTheMessageContract) {
    // The first value is a double, and reading it as float is a mismatch, not a conversion. In a
    // debug build the statement must die with the given message; in a release build the same
    // statement simply runs, so the inner comparison checks the T{} fallback.
    MsgPayload payload{2.5, true};
    EXPECT_DEBUG_DEATH(EXPECT_EQ(MsgArg<float>(payload, 0), 0.f),
                       "Message value 0 of 2 is not a float \\(tests/framework/core/send_test");
    // Index 5 lies beyond the two values, which is reported in the same way as a wrong type.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(MsgArg<FloorInfo*>(payload, 5), nullptr),
                       "Message value 5 of 2 is not a");
}

}  // namespace
