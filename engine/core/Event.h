#pragma once
// A listener list. Add returns a Subscription that removes the listener when destroyed, so an
// owner holds the handle (usually in a SubscriptionBag) for as long as it wants to hear; a
// listener that lives as long as the event itself is added with AddPermanent.
//
// While the event is being invoked, a listener added is first called by the next Invoke, and a
// listener removed that has not been reached yet is not called any more.
#include "engine/core/ListenerList.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Add(Handler handler) { return List().Subscribe(std::move(handler)); }
    /// A listener kept until the event is cleared or destroyed.
    void AddPermanent(Handler handler) { List().Add(std::move(handler)); }

    void Clear() {
        if (mList) mList->Clear();
    }
    size_t Count() const { return mList ? mList->Count() : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        if (!mList) return;
        mList->Walk([&](const Handler& handler) { handler(args...); });
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using Listeners = ListenerList<Handler>;
    // Made on the first registration: most events (every button's click) never get one.
    Listeners& List() {
        if (!mList) mList = std::make_shared<Listeners>();
        return *mList;
    }
    std::shared_ptr<Listeners> mList;
};

}  // namespace engine
