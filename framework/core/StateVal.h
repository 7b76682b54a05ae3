#pragma once
// A computed value: a bound expression produces it, and it recomputes eagerly whenever a source
// it observes announces a change. Sources are usually registered lazily by the OnInited action,
// which runs once, on the first read:
//
//     mPrice.BindExpr([this] { return mBase * mLevelFactor.Val(); })
//         .BindInted([this] { mPrice.Observe(mLevelFactor).Observe(mKeyLV); });
//
// Cycles (A observes B observes A) recurse without bound; the wiring must not build them.
#include "engine/core/Subscription.h"
#include "framework/core/Observer.h"
#include "framework/core/OnChangeTrigger.h"
#include "framework/core/Subject.h"

#include <functional>
#include <utility>

template <class T>
using Expr = std::function<T()>;

template <class T>
class StateVal : public Subject, public Observer {
public:
    /// The value; the first read computes it and runs OnInited.
    const T& Val() {
        if (!inited) Init();
        return _val;
    }
    /// Stores the value and notifies the observers, also when it is unchanged.
    void SetVal(T value) {
        _val = std::move(value);
        Notify();
    }

    void Init() {
        ReCompute();
        inited = true;
        if (OnInited) OnInited();
    }

    StateVal& BindExpr(Expr<T> expr) {
        mComputer = std::move(expr);
        return *this;
    }
    StateVal& BindInted(std::function<void()> action) {
        OnInited = std::move(action);
        return *this;
    }
    /// The registration ends with this value, so a source may outlive it (and it a source).
    StateVal& Observe(Subject& subject) {
        mSources += subject.Subscribe(this);
        return *this;
    }
    /// Recomputes on every raise of the trigger's change event.
    StateVal& Observe(OnChangeTrigger& trigger) {
        mSources += trigger.OnChangeAct().Add([this] { ReCompute(); });
        return *this;
    }

    void ReCompute() override { SetVal(ComputeVal()); }
    virtual T ComputeVal() { return mComputer ? mComputer() : T{}; }

    bool IsInited() const { return inited; }

protected:
    T _val{};
    Expr<T> mComputer;
    std::function<void()> OnInited;
    bool inited = false;

private:
    engine::SubscriptionBag mSources;
};
