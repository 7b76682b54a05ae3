/*
 * Tests values that recompute themselves when something they depend on changes. A StateVal holds
 * an expression and a callback that runs once, on the first read; that callback is where it
 * registers with its sources, which may be a Subject, another StateVal or a property with a change
 * event. From then on a notification recomputes the value at once and passes on to its own
 * observers. Much of the checking concerns lifetimes, since observer and source can disappear in
 * either order.
 */
#include "framework/core/StateVal.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a keyed property: raises its change event on every assignment.
class FakeProperty : public OnChangeTrigger {
public:
    engine::Event<>& OnChangeAct() override { return mChanged; }
    void Set(int v) {
        value = v;
        mChanged.Invoke();
    }
    int value = 0;

private:
    engine::Event<> mChanged;
};

struct CountingObserver : Observer {
    int count = 0;
    void ReCompute() override { ++count; }
};

TEST(Subject, NotifiesEveryObserverInOrderIncludingDuplicates) {
    Subject subject;
    CountingObserver a, b;
    subject.Register(&a);
    subject.Register(&b);
    subject.Register(&a);
    subject.Notify();
    // Registering twice is not merged: `a` stands in the list twice and is told twice by one
    // Notify.
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 1);
}

// A floor's price dies with its factory while the managers' subjects live on, and the other way
// round at shutdown: either side may go first.
TEST(StateVal, ObservationsEndWithEitherSide) {
    Subject research;
    FakeProperty level;
    {
        StateVal<int> price;
        price.BindExpr([] { return 1; }).BindInted([&] { price.Observe(research).Observe(level); });
        // The first read runs the callback that registers `price` with both sources; without it
        // there would be nothing to take down.
        price.Val();
        EXPECT_EQ(research.ObserverCount(), 1u);
    }
    EXPECT_EQ(research.ObserverCount(), 0u);
    EXPECT_TRUE(level.OnChangeAct().Empty());
    // Both sources now fire with their observer gone; a registration left behind would reach a
    // dead object.
    research.Notify();
    level.Set(1);

    StateVal<int> survivor;
    {
        Subject shortLived;
        FakeProperty property;
        // The reverse case: the sources leave scope first, while the value that observes them
        // lives on.
        survivor.Observe(shortLived).Observe(property);
    }
    survivor.SetVal(2);  // its handles to the dead sources are dropped with it, harmlessly
}

TEST(Subject, AnObserverRemovedDuringNotifyIsNotToldAfterwards) {
    Subject subject;
    CountingObserver late;
    struct Remover : Observer {
        Subject* subject;
        Observer* victim;
        void ReCompute() override { subject->Unregister(victim); }
    } remover;
    remover.subject = &subject;
    remover.victim = &late;
    // The remover is registered first, so when it acts `late` is still waiting for its turn in the
    // same notification.
    subject.Register(&remover);
    subject.Register(&late);
    subject.Notify();
    EXPECT_EQ(late.count, 0);
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(StateVal, WithoutExpressionReadsZeroAndRunsOnInitedOnce) {
    StateVal<double> value;
    int inits = 0;
    value.BindInted([&] { ++inits; });
    // With no expression bound the value is the zero of its type, yet the read still counts as the
    // first one and runs the callback.
    EXPECT_EQ(value.Val(), 0.0);
    EXPECT_EQ(value.Val(), 0.0);
    EXPECT_EQ(inits, 1);
}

// A floor's price: base × a multiplier value × the level property, wired on first read.
struct PriceFixture : ::testing::Test {
    FakeProperty level;
    StateVal<double> multiplier;
    StateVal<double> price;
    Subject research;
    double researchBonus = 1;
    int priceInits = 0;

    void SetUp() override {
        level.value = 2;
        multiplier.BindExpr([] { return 1.5; });
        price.BindExpr([this] { return 10.0 * multiplier.Val() * level.value * researchBonus; })
            .BindInted([this] {
                ++priceInits;
                price.Observe(multiplier).Observe(level).Observe(research);
            });
    }
};

TEST_F(PriceFixture, DependenciesRegisterOnFirstReadAndRecomputeEagerly) {
    // Nobody is listening yet; the new level is simply picked up by the first read, as 10 × 1.5 ×
    // 3 = 45.
    level.Set(3);
    EXPECT_FALSE(price.IsInited()) << "nothing observed before the first read";
    EXPECT_DOUBLE_EQ(price.Val(), 45.0);
    level.Set(4);
    EXPECT_DOUBLE_EQ(price.Val(), 60.0);
    // A plain number raises no event, so the price learns of it through the research notification:
    // 10 × 1.5 × 4 × 2 = 120.
    researchBonus = 2;
    research.Notify();
    EXPECT_DOUBLE_EQ(price.Val(), 120.0);
    multiplier.BindExpr([] { return 0.5; });
    multiplier.ReCompute();  // the multiplier's own recomputation reaches the price
    // Now 10 × 0.5 × 4 × 2 = 40. The price was not notified directly but through the multiplier it
    // observes.
    EXPECT_DOUBLE_EQ(price.Val(), 40.0);
    EXPECT_EQ(priceInits, 1);
}

TEST_F(PriceFixture, EveryAssignmentOfAnObservedPropertyRecomputesEvenWhenUnchanged) {
    int recomputes = 0;
    // Replaces just the expression. The callback bound in SetUp stays and registers with `level`
    // on the first read.
    price.BindExpr([&] {
        ++recomputes;
        return 1.0 * level.value;
    });
    price.Val();
    // Discards the computation made by the first read, so that the two assignments alone are
    // counted.
    recomputes = 0;
    level.Set(level.value);
    level.Set(level.value);
    EXPECT_EQ(recomputes, 2);
}

TEST(StateVal, AssigningNotifiesObserversEvenWhenUnchanged) {
    StateVal<int> source;
    CountingObserver watcher;
    source.Register(&watcher);
    // Zero is what the value holds already, and still each assignment is announced.
    source.SetVal(0);
    source.SetVal(0);
    EXPECT_EQ(watcher.count, 2);
}

TEST(StateVal, NotificationsBeforeTheFirstReadRecomputeWithoutRunningOnInited) {
    StateVal<int> value;
    int inits = 0, next = 1;
    value.BindExpr([&] { return next++; }).BindInted([&] { ++inits; });
    // The two calls use up 1 and 2, so the first read returns 3 instead of reusing the last
    // result.
    value.ReCompute();
    value.ReCompute();
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(value.Val(), 3) << "the first read computes once more";
    EXPECT_EQ(inits, 1);
}

}  // namespace
