#pragma once
// A list of observers told to recompute, in registration order, when the owner calls Notify.
// Observers are not owned: one that dies before the subject must unregister first.
#include "framework/core/Observer.h"

#include <vector>

class Subject {
public:
    virtual ~Subject() = default;

    /// Appends the observer; registering it again makes it recompute twice per notification.
    void Register(Observer* observer) { mObservers.push_back(observer); }

    /// Removes every registration of the observer.
    void Unregister(Observer* observer) { std::erase(mObservers, observer); }

    void Notify() {
        // Observers registered while notifying are told from the next notification on.
        for (size_t i = 0, n = mObservers.size(); i < n; ++i) mObservers[i]->ReCompute();
    }

protected:
    std::vector<Observer*> mObservers;
};
