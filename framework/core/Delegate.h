#pragma once
// A callable bound to a receiver and one of its member functions (or to a free function) that
// compares equal to another delegate bound to the same receiver and function. Listener lists
// that must find a handler again to remove it hold these, not std::function:
//
//     Send::RegisterMsg(SendType::CoinChange, {this, &MainTopView::OnCoinChange});
//     Send::UnregisterMsg(SendType::CoinChange, {this, &MainTopView::OnCoinChange});
//
// A delegate made from any other callable (a lambda) equals only its own copies.
//
// A delegate bound to a scene object knows when that object is destroyed: ReceiverAlive turns
// false, so lists holding stale delegates can skip them instead of calling into freed memory,
// and a new object that happens to reuse the address never equals the dead one's delegate.
#include "engine/scene/Object.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <class C, class M>
    requires std::derived_from<C, M> Delegate(C* receiver, R (M::*method)(Args...))
        : mTarget(std::make_shared<Member<C, R (C::*)(Args...)>>(receiver, method)) {}

    template <class C, class M>
    requires std::derived_from<C, M> Delegate(const C* receiver, R (M::*method)(Args...) const)
        : mTarget(std::make_shared<Member<const C, R (C::*)(Args...) const>>(receiver, method)) {}

    Delegate(R (*function)(Args...)) : mTarget(std::make_shared<Function>(function)) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>) Delegate(F callable)
        : mTarget(std::make_shared<Callable<F>>(std::move(callable))) {}

    explicit operator bool() const { return mTarget != nullptr; }

    /// False once the scene object the delegate is bound to was destroyed; true otherwise.
    bool ReceiverAlive() const { return !mTarget || mTarget->Alive(); }

    /// Calls the bound function; an empty delegate does nothing and returns R{}.
    R operator()(Args... args) const {
        if (!mTarget) return R();
        return mTarget->Invoke(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.mTarget == b.mTarget) return true;
        if (!a.mTarget || !b.mTarget) return false;
        return typeid(*a.mTarget) == typeid(*b.mTarget) && a.mTarget->Same(*b.mTarget);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R Invoke(Args... args) const = 0;
        /// Called only with a target of the same dynamic type.
        virtual bool Same(const Target& other) const = 0;
        virtual bool Alive() const { return true; }
    };

    template <class C, class Method>
    struct Member final : Target {
        static constexpr bool kSceneObject = std::is_base_of_v<engine::Object, C>;
        Member(C* r, Method m) : receiver(r), method(m) {
            if constexpr (kSceneObject)
                if (r) liveness = r->LivenessToken();
        }
        R Invoke(Args... args) const override {
            return (receiver->*method)(std::forward<Args>(args)...);
        }
        bool Same(const Target& other) const override {
            const auto& o = static_cast<const Member&>(other);
            return receiver == o.receiver && method == o.method && liveness == o.liveness;
        }
        bool Alive() const override { return !liveness || liveness->alive; }
        C* receiver;
        Method method;
        std::shared_ptr<const engine::Object::Liveness> liveness;
    };

    struct Function final : Target {
        explicit Function(R (*f)(Args...)) : function(f) {}
        R Invoke(Args... args) const override { return function(std::forward<Args>(args)...); }
        bool Same(const Target& other) const override {
            return function == static_cast<const Function&>(other).function;
        }
        R (*function)(Args...);
    };

    template <class F>
    struct Callable final : Target {
        explicit Callable(F f) : callable(std::move(f)) {}
        R Invoke(Args... args) const override { return callable(std::forward<Args>(args)...); }
        bool Same(const Target&) const override { return false; }
        mutable F callable;
    };

    std::shared_ptr<const Target> mTarget;
};
