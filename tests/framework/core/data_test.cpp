/*
 * Checks a value that tells its listeners when it changes. Immediate listeners are called inside
 * SetValue, while the others wait in action slots until Simulation::Tick delivers them. Both lists
 * take typed listeners and ones that receive the value boxed in std::any, and GenericData gives
 * access to the same object without naming its type. Operators are told of values too and can set
 * one themselves.
 */
#include "framework/core/Data.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

using Vornex::Schedule::Simulation;

namespace {

// Notes what it hears, typed through On and boxed through OnBoxed. Listeners are built from its
// address, so it has to outlive every delivery to it.
struct Recorder {
    std::vector<int> values;
    void On(int v) { values.push_back(v); }
    std::vector<std::any> boxes;
    void OnBoxed(const std::any& v) { boxes.push_back(v); }
};

class DataTest : public ::testing::Test {
protected:
};

TEST_F(DataTest, ImmediateSubscribersHearAtOnceOthersAtTheNextTickWithTheValueOfTheChange) {
    IntData data(1);
    Recorder now, later;
    data.SubscribeImmediate({&now, &Recorder::On});
    data.Subscribe({&later, &Recorder::On});

    data.SetValue(1);
    EXPECT_TRUE(now.values.empty()) << "unchanged: nobody is told";
    data.SetValue(2);
    EXPECT_EQ(now.values, std::vector<int>{2});
    EXPECT_TRUE(later.values.empty());
    // This second change comes before the tick. The waiting listener still gets 2 and then 3,
    // because a queued delivery carries the value of its own change and not the latest one.
    data.SetValue(3);
    Simulation::Tick();
    EXPECT_EQ(later.values, (std::vector<int>{2, 3}));
    EXPECT_EQ(data.Value(), 3);
}

TEST_F(DataTest, ElevenChangesInAFrameGrowTheSlotsToElevenAndDeliverEveryValue) {
    IntData data;
    Recorder later;
    data.Subscribe({&later, &Recorder::On});
    EXPECT_EQ(data.ActionSlotCount(), 10u);
    // A change holds one slot until the tick, so the first ten use up the starting slots and the
    // eleventh adds just one.
    for (int v = 1; v <= 11; ++v) data.SetValue(v);
    EXPECT_EQ(data.ActionSlotCount(), 11u);
    Simulation::Tick();
    EXPECT_EQ(later.values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    data.SetValue(12);
    EXPECT_EQ(data.ActionSlotCount(), 11u) << "freed slots are reused";
}

TEST_F(DataTest, SubscribeCanReportTheCurrentValueAtOnce) {
    FloatData data(2.5f);
    std::vector<float> seen;
    // The final true reports 2.5 during Subscribe itself, with no change and no tick.
    data.Subscribe(Data<float>::Action([&](float v) { seen.push_back(v); }), true);
    EXPECT_EQ(seen, std::vector<float>{2.5f});
}

TEST_F(DataTest, ObjectListenersGetBoxedValuesAndCanBeRemoved) {
    IntData data;
    Recorder r;
    GenericData& generic = data;
    generic.SubscribeImmediate(ObjectAction(&r, &Recorder::OnBoxed), false);
    generic.Subscribe(ObjectAction(&r, &Recorder::OnBoxed), false);
    data.SetValue(4);
    Simulation::Tick();
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(r.boxes[0]), 4);
    EXPECT_EQ(std::any_cast<int>(r.boxes[1]), 4);

    // The action is built anew here, so it is matched by equality of object and method. One call
    // clears both the immediate and the deferred entry.
    generic.Unsubscribe(ObjectAction(&r, &Recorder::OnBoxed));
    data.SetValue(5);
    Simulation::Tick();
    EXPECT_EQ(r.boxes.size(), 2u) << "removed from both lists";
}

TEST_F(DataTest, TheSilentSubscriberIsSkippedAndTheOthersAreTold) {
    IntData data;
    Recorder silent, other;
    data.SubscribeImmediate(ObjectAction(&silent, &Recorder::OnBoxed));
    data.Subscribe(ObjectAction(&silent, &Recorder::OnBoxed));
    data.SubscribeImmediate({&other, &Recorder::On});
    data.Subscribe({&other, &Recorder::On});

    // The silent listener is in both lists and is skipped in both. The other one hears 7 twice,
    // once at once and once at the tick.
    data.SetValueSilent(std::any(7), ObjectAction(&silent, &Recorder::OnBoxed));
    Simulation::Tick();
    EXPECT_TRUE(silent.boxes.empty());
    EXPECT_EQ(other.values, (std::vector<int>{7, 7}));
}

TEST_F(DataTest, BoxedValuesOfAnotherTypeAreIgnored) {
    IntData data(1);
    Recorder r;
    data.SubscribeImmediate({&r, &Recorder::On});
    GenericData& generic = data;
    // The box has to hold exactly an int: 2.0 is not converted, although it is a whole number.
    generic.SetValue(std::any(2.0));
    generic.SetValue(std::any(std::string("3")));
    EXPECT_EQ(data.Value(), 1);
    generic.SetValue(std::any(2));
    EXPECT_EQ(std::any_cast<int>(generic.GetValue()), 2);
    EXPECT_EQ(generic.GetValueType(), std::type_index(typeid(int)));
    EXPECT_EQ(r.values, std::vector<int>{2});
}

TEST_F(DataTest, DefaultsTriggerUpdateAndQuit) {
    IntData data(5);
    Recorder r;
    data.SubscribeImmediate({&r, &Recorder::On});
    data.SetValue(8);
    // Going back to 5 tells nobody. The 5 that the recorder gets comes from TriggerUpdate, which
    // announces the current value without a change.
    data.SetDefaultValueAsValue();
    EXPECT_EQ(data.Value(), 5);
    data.TriggerUpdate();
    EXPECT_EQ(r.values, (std::vector<int>{8, 5}));

    data.SetValue(9);
    data.SetCurrentValueAsDefault();
    data.SetValue(10);
    engine::Application::NotifyQuit();
    EXPECT_EQ(data.Value(), 9) << "quitting restores the default, silently";
    EXPECT_EQ(r.values, (std::vector<int>{8, 5, 9, 10}));
}

TEST_F(DataTest, ADeliveryStillQueuedWhenTheDataGoesAwayIsDropped) {
    Recorder r;
    {
        IntData data;
        data.Subscribe({&r, &Recorder::On});
        data.SetValue(3);
    }
    // The queued 3 went away with the data at the end of the block, so the tick finds nothing to
    // run.
    EXPECT_EQ(Simulation::Tick(), 0);
    EXPECT_TRUE(r.values.empty());
}

struct EchoOperator : DataOperator {
    std::vector<int> seen;
    bool inited = false;
    void Init(std::type_index type) override { inited = type == typeid(int); }
    void OnValueUpdate(const std::any& value, std::type_index) override {
        seen.push_back(std::any_cast<int>(value));
    }
};

TEST_F(DataTest, AnOperatorSeesEveryValueAndCanSetOne) {
    IntData data(4);
    auto op = std::make_shared<EchoOperator>();
    // Adding an operator calls Init with the value's type and then reports the current value, 4,
    // before any change.
    data.AddOperator(op);
    EXPECT_TRUE(op->inited);
    EXPECT_EQ(op->seen, std::vector<int>{4});
    // The 6 goes into the data and returns to the operator through OnValueUpdate.
    op->valueOperation(std::any(6));
    EXPECT_EQ(data.Value(), 6);
    EXPECT_EQ(op->seen, (std::vector<int>{4, 6}));
    EXPECT_EQ(data.Operators().size(), 1u);
}

}  // namespace
