#pragma once
// A binary min-heap in array form (children of i at 2i+1 and 2i+2). Elements order by their
// CompareTo (directly or through a pointer-like element) or, failing that, by operator<.
#include "engine/core/Log.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace Vornex::Schedule {

/// Three-way comparison used by HeapQueue: negative when a sorts before b.
template <class T>
struct HeapCompare {
    int operator()(const T& a, const T& b) const {
        if constexpr (requires {
                          { a.CompareTo(b) } -> std::convertible_to<int>;
                      }) {
            return a.CompareTo(b);
        } else if constexpr (requires {
                                 { (*a).CompareTo(*b) } -> std::convertible_to<int>;
                             }) {
            return (*a).CompareTo(*b);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }
};

template <class T, class Compare = HeapCompare<T>>
class HeapQueue {
public:
    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    /// The smallest element. Must not be called on an empty queue.
    const T& First() const { return items.front(); }
    const T& Peek() const { return items.front(); }
    void Clear() { items.clear(); }
    bool Contains(const T& item) const {
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    void Push(T item) {
        items.push_back(std::move(item));
        SiftTowardsRoot(0, items.size() - 1);
    }

    /// Removes and returns the smallest element; an empty queue logs an error and gives T{}.
    T Pop() {
        if (items.empty()) {
            engine::LogError("HeapQueue.Pop on an empty queue");
            return T{};
        }
        T last = std::move(items.back());
        items.pop_back();
        if (items.empty()) return last;
        T result = std::move(items[0]);
        items[0] = std::move(last);
        SiftTowardsLeaves(0);
        return result;
    }

    /// Takes the first element equal to item out of the queue and restores heap order.
    /// Returns false when no element is equal.
    bool Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        size_t pos = static_cast<size_t>(it - items.begin());
        size_t last = items.size() - 1;
        if (pos != last) items[pos] = std::move(items[last]);
        items.pop_back();
        if (pos >= items.size()) return true;
        // The element moved into the gap may belong above or below it.
        if (pos > 0 && !LessOrEqual(items[(pos - 1) / 2], items[pos]))
            SiftTowardsRoot(0, pos);
        else
            SiftTowardsLeaves(pos);
        return true;
    }

    /// The heap in array form (read-only), for callers that must walk every element.
    const std::vector<T>& Items() const { return items; }

private:
    bool LessOrEqual(const T& a, const T& b) const { return mCompare(a, b) <= 0; }

    // Moves the item at pos towards the root until its parent is not greater.
    void SiftTowardsRoot(size_t start, size_t pos) {
        T item = std::move(items[pos]);
        while (pos > start) {
            size_t parent = (pos - 1) / 2;
            if (LessOrEqual(items[parent], item)) break;
            items[pos] = std::move(items[parent]);
            pos = parent;
        }
        items[pos] = std::move(item);
    }

    // Moves the item at pos down to a leaf along the smaller children, then back towards the
    // root; fewer comparisons than a classic sift-down for items that belong near the bottom.
    void SiftTowardsLeaves(size_t pos) {
        size_t end = items.size();
        size_t start = pos;
        T item = std::move(items[pos]);
        size_t child = 2 * pos + 1;
        while (child < end) {
            size_t right = child + 1;
            if (right < end && LessOrEqual(items[right], items[child])) child = right;
            items[pos] = std::move(items[child]);
            pos = child;
            child = 2 * pos + 1;
        }
        items[pos] = std::move(item);
        SiftTowardsRoot(start, pos);
    }

    std::vector<T> items;
    Compare mCompare;
};

}  // namespace Vornex::Schedule
