#pragma once
// A move-only handle to one registration with a listener source (an Event, the message bus, a
// Subject). Destroying or resetting the handle removes the registration. The handle links to the
// source weakly: a source that dies first leaves the handle inert, so owners may keep handles to
// sources that are shorter-lived than themselves.
//
//     mSubscriptions += button->onClick().Add([this] { OnShop(); });
//     ...
//     mSubscriptions.Clear();   // every registration the bag holds is removed
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

/// What a handle talks to: the source's control block, which outlives the source's listeners
/// only as long as some handle or the source holds it.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    /// Removes the registration made under id; an unknown id is ignored.
    virtual void Unsubscribe(ListenerId id) = 0;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, ListenerId id)
        : mSource(std::move(source)), mId(id) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : mSource(std::move(other.mSource)), mId(std::exchange(other.mId, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            mSource = std::move(other.mSource);
            mId = std::exchange(other.mId, 0);
        }
        return *this;
    }

    /// Removes the registration now (if the source still lives); the handle becomes empty.
    void Reset() {
        if (auto source = mSource.lock()) source->Unsubscribe(mId);
        mSource.reset();
        mId = 0;
    }
    /// True while the handle holds a registration whose source is still alive.
    bool Active() const { return mId != 0 && !mSource.expired(); }

private:
    std::weak_ptr<SubscriptionSource> mSource;
    ListenerId mId = 0;
};

/// The registrations of one owner (a window, a view). Clearing or destroying the bag removes
/// them all, newest first, so a registration never outlives the ones it was made after.
class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;
    SubscriptionBag(SubscriptionBag&&) noexcept = default;
    SubscriptionBag& operator=(SubscriptionBag&& other) noexcept {
        if (this != &other) {
            Clear();
            mItems = std::move(other.mItems);
        }
        return *this;
    }
    ~SubscriptionBag() { Clear(); }

    void Add(Subscription subscription) { mItems.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() {
        // Taken out first: an unsubscription may run code that adds to this bag again.
        std::vector<Subscription> items = std::move(mItems);
        mItems.clear();
        while (!items.empty()) items.pop_back();
    }
    size_t Size() const { return mItems.size(); }
    bool Empty() const { return mItems.empty(); }

private:
    std::vector<Subscription> mItems;
};

}  // namespace engine
