/*
 * Checks a priority queue whose smallest item comes out first. Items are pushed and then popped or
 * removed by value, and the results are compared with a sorted vector. Both plain ints and a type
 * with its own CompareTo are used.
 */
#include "framework/core/HeapQueue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using Vornex::Schedule::HeapQueue;

namespace {

// Every parent is not greater than its children.
::testing::AssertionResult IsHeap(const std::vector<int>& items) {
    // The root has no parent, so the check starts at 1. Index 5, for example, is compared with
    // index 2.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[(i - 1) / 2] > items[i])
            return ::testing::AssertionFailure() << "parent of index " << i << " is greater";
    return ::testing::AssertionSuccess();
}

// Empties the queue it is given, so anything else has to be checked before this call.
std::vector<int> Drain(HeapQueue<int>& queue) {
    std::vector<int> out;
    while (!queue.IsEmpty()) out.push_back(queue.Pop());
    return out;
}

TEST(HeapQueue, PopsInAscendingOrder) {
    const std::vector<std::vector<int>> inputs = {
        {}, {5}, {3, 1, 2}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 2, 1, 1, 3, 3}, {7, -1, 7, 0, -1},
    };
    for (const auto& input : inputs) {
        HeapQueue<int> queue;
        for (int v : input) queue.Push(v);
        EXPECT_EQ(queue.Count(), static_cast<int>(input.size()));
        if (!input.empty()) {
            EXPECT_EQ(queue.Peek(), *std::min_element(input.begin(), input.end()));
        }
        std::vector<int> sorted = input;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Drain(queue), sorted);
    }
}

TEST(HeapQueue, RemoveLeavesAValidHeap) {
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        HeapQueue<int> queue;
        std::vector<int> expected;
        int n = static_cast<int>(rng() % 40) + 1;
        for (int i = 0; i < n; ++i) {
            // Up to 40 items drawn from 50 values, so equal items are common.
            int v = static_cast<int>(rng() % 50);
            queue.Push(v);
            expected.push_back(v);
        }
        // Between 1 and n removals: an item is always left to pick as victim, and some rounds
        // empty the queue completely.
        int removals = static_cast<int>(rng() % static_cast<unsigned>(n)) + 1;
        for (int r = 0; r < removals; ++r) {
            int victim = expected[rng() % expected.size()];
            ASSERT_TRUE(queue.Remove(victim));
            // Erases one occurrence only, because Remove takes out a single item even when others
            // are equal to it.
            expected.erase(std::find(expected.begin(), expected.end(), victim));
            // Checked after each removal, since draining at the end would not show which one broke
            // the order.
            ASSERT_TRUE(IsHeap(queue.Items())) << "round " << round;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Drain(queue), expected);
    }
}

TEST(HeapQueue, RemoveOfAnAbsentItemChangesNothing) {
    HeapQueue<int> queue;
    for (int v : {4, 1, 3}) queue.Push(v);
    EXPECT_FALSE(queue.Remove(9));
    EXPECT_TRUE(queue.Contains(3));
    EXPECT_FALSE(queue.Contains(9));
    EXPECT_EQ(queue.Count(), 3);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(HeapQueue, PopOfAnEmptyQueueLogsAndGivesTheEmptyValue) {
    engine::LogCapture log;
    HeapQueue<int> queue;
    // For int the empty value is 0, the same as a real item could be, so the logged error is what
    // tells them apart.
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

struct Stamped {
    int key;
    int order;
    // Negative means this item comes first. Only key decides the order, while equality also
    // compares order.
    int CompareTo(const Stamped& other) const { return key - other.key; }
    bool operator==(const Stamped&) const = default;
};

TEST(HeapQueue, OrdersByCompareTo) {
    HeapQueue<Stamped> queue;
    queue.Push({3, 0});
    queue.Push({1, 1});
    queue.Push({2, 2});
    EXPECT_EQ(queue.Pop().key, 1);
    EXPECT_EQ(queue.Pop().key, 2);
    EXPECT_EQ(queue.Pop().key, 3);
}

}  // namespace
