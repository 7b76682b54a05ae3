/*
 * Checks events and the handles that keep listeners registered. Add returns a Subscription that
 * removes its listener when dropped, reset or assigned over, a bag holds several of them, and
 * AddPermanent registers without a handle. The later tests change the listener list, or destroy
 * the event itself, from inside a running Invoke and compare what was called with the delivery
 * rules.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Event;
using engine::Subscription;
using engine::SubscriptionBag;

namespace {

TEST(Subscription, DroppingTheHandleRemovesTheListener) {
    Event<int> event;
    std::vector<int> seen;
    {
        Subscription s = event.Add([&](int v) { seen.push_back(v); });
        EXPECT_TRUE(s.Active());
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(event.Empty());

    Subscription moved = event.Add([&](int v) { seen.push_back(v); });
    // The registration passes to target and the moved-from handle turns inactive, so the listener
    // is still called exactly once for 3.
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved.Active());
    event.Invoke(3);
    target = Subscription();  // assigning over a handle releases its registration
    event.Invoke(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

// The event dies first here. The handles must notice this, since resetting one or clearing the bag
// would otherwise reach into a destroyed event.
TEST(Subscription, AHandleMayOutliveItsSource) {
    Subscription survivor;
    SubscriptionBag bag;
    {
        Event<> event;
        survivor = event.Add([] {});
        bag += event.Add([] {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // nothing to remove from, and nothing to crash on
    bag.Clear();
}

TEST(Subscription, ABagRemovesEverythingItHoldsWhenCleared) {
    Event<> click, change;
    int clicks = 0, changes = 0;
    SubscriptionBag bag;
    bag += click.Add([&] { ++clicks; });
    bag += change.Add([&] { ++changes; });
    click.AddPermanent([&] { ++clicks; });
    click();
    change();
    bag.Clear();
    click();
    change();
    // The first click calls both listeners and the second only the permanent one, which makes
    // three.
    EXPECT_EQ(clicks, 3) << "the permanent listener stays";
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bag.Empty());
}

// Listeners that change the list while it is invoked: additions wait for the next Invoke,
// removals of a listener not yet reached take effect at once.
TEST(Event, ChangesDuringInvokeFollowTheDeliveryRules) {
    Event<> event;
    std::vector<std::string> journal;
    std::optional<Subscription> second, third, late;
    Subscription first = event.Add([&] {
        journal.push_back("first");
        // The check on late keeps the second Invoke from adding another listener.
        if (!late) late = event.Add([&] { journal.push_back("late"); });
        second.reset();  // removes "second" before its turn
    });
    second = event.Add([&] { journal.push_back("second"); });
    third = event.Add([&] {
        journal.push_back("third");
        third.reset();  // removes itself while running
    });
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    journal.clear();
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
    // "second" and "third" are gone, which leaves "first" and "late".
    EXPECT_EQ(event.Count(), 2u);
}

// The outer call logs head0 and then invokes again with depth 1, which reaches head1 and tail1.
// Only then is tail removed, so the outer walk skips it and tail0 never appears.
TEST(Event, NestedInvokesSeeRemovalsAndSweepOnlyAfterTheOutermost) {
    Event<int> event;
    std::vector<std::string> journal;
    std::optional<Subscription> tail;
    Subscription head = event.Add([&](int depth) {
        journal.push_back("head" + std::to_string(depth));
        if (depth == 0) {
            event.Invoke(1);
            tail.reset();
        }
    });
    tail = event.Add([&](int depth) { journal.push_back("tail" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"head0", "head1", "tail1"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // The first listener frees the event while its Invoke is still on the stack, so the walk must
    // not depend on the event object after that.
    event->AddPermanent([&] { event.reset(); });
    event->AddPermanent([&] { ++after; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1) << "the walk in progress finishes over the kept list";
}

TEST(Event, ClearDuringInvokeStopsTheRest) {
    Event<> event;
    int calls = 0;
    event.AddPermanent([&] {
        ++calls;
        event.Clear();
    });
    event.AddPermanent([&] { ++calls; });
    event.Invoke();
    // The second Invoke finds an empty list, so the count stays at 1.
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
