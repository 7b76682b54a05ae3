#pragma once
// A list of observers told to recompute, in registration order, when the owner calls Notify.
// Register appends for good; Subscribe returns a handle that removes the registration when the
// observer's owner drops it, so an observer may die before the subject (and the subject before
// the handle).
#include "engine/core/ListenerList.h"
#include "framework/core/Observer.h"

#include <memory>

class Subject {
public:
    Subject() : mObservers(std::make_shared<engine::ListenerList<Observer*>>()) {}
    virtual ~Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Appends the observer; registering it again makes it recompute twice per notification.
    void Register(Observer* observer) { mObservers->Add(observer); }
    [[nodiscard]] engine::Subscription Subscribe(Observer* observer) {
        return mObservers->Subscribe(observer);
    }

    /// Removes every registration of the observer.
    void Unregister(Observer* observer) {
        mObservers->RemoveIf([observer](Observer* o) { return o == observer; });
    }

    size_t ObserverCount() const { return mObservers->Count(); }

    /// Observers registered while notifying are told from the next notification on; one removed
    /// before its turn is not told.
    void Notify() {
        mObservers->Walk([](Observer* observer) { observer->ReCompute(); });
    }

private:
    std::shared_ptr<engine::ListenerList<Observer*>> mObservers;
};
