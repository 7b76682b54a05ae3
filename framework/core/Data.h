#pragma once
// Observable value assets. A Data<T> tells its immediate subscribers inside the change and its
// other subscribers one scheduler tick later, each delivery carrying the value of the moment of
// its change. Untyped code reaches any Data through GenericData, with values boxed in std::any
// and listeners taking the box (ObjectAction); such listeners can be removed again and can be
// named as the silent subscriber of a change, which then skips them.
#include "engine/core/Application.h"
#include "framework/core/Delegate.h"
#include "framework/core/Simulation.h"

#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

/// A listener taking a boxed value.
using ObjectAction = Delegate<void(const std::any&)>;

/// Reacts to the values of one GenericData and may write back through valueOperation.
class DataOperator {
public:
    using ValueOperation = std::function<void(const std::any&)>;
    virtual ~DataOperator() = default;

    /// Set by GenericData::AddOperator to the data's SetValue (boxed).
    ValueOperation valueOperation;

    virtual void Init(std::type_index valueType) = 0;
    virtual void OnValueUpdate(const std::any& value, std::type_index valueType) = 0;
};

class GenericData {
public:
    virtual ~GenericData() = default;

    virtual void SubscribeImmediate(const ObjectAction& action, bool invokeActionOnSubscribe) = 0;
    virtual void Subscribe(const ObjectAction& action, bool invokeActionOnSubscribe) = 0;
    virtual void Unsubscribe(const ObjectAction& action) = 0;
    virtual std::any GetValue() const = 0;
    /// Sets the value when the box holds exactly the value type; anything else is ignored.
    virtual void SetValue(const std::any& value) = 0;
    virtual void SetValueSilent(const std::any& value, const ObjectAction& silentSubscriber) = 0;
    virtual void SetCurrentValueAsDefault() = 0;
    virtual void SetDefaultValueAsValue() = 0;
    virtual std::type_index GetValueType() const = 0;
    /// Announces the current value again.
    virtual void TriggerUpdate() = 0;

    /// Feeds the operator every value, starting with the current one, and lets it set values.
    void AddOperator(std::shared_ptr<DataOperator> op);
    const std::vector<std::shared_ptr<DataOperator>>& Operators() const { return operators; }

protected:
    std::vector<std::shared_ptr<DataOperator>> operators;
};

template <class T>
class Data : public GenericData {
public:
    using Action = Delegate<void(T)>;

    /// The editor's default; the value starts at it and returns to it when the application quits.
    explicit Data(T defaultValue = T{})
        : defaultValue(defaultValue), _value(std::move(defaultValue)) {
        actions.resize(10);
        OnEnable();
    }
    ~Data() override {
        // Deliveries still queued must not reach a value that no longer exists.
        for (auto& call : actions)
            if (call) {
                call->Cancel();
                call->Action = nullptr;
            }
    }
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    const T& Value() const { return _value; }
    void SetValue(T value) { SetValue(std::move(value), ObjectAction{}); }

    /// Registers the quit handler the first time the asset is enabled.
    void OnEnable() {
        if (initialized) return;
        mQuitListener = engine::Application::Quitting().Add([this] { _value = defaultValue; });
        initialized = true;
    }

    void SubscribeImmediate(const Action& action, bool invokeActionOnSubscribe = false) {
        subscribersImmediate.push_back(action);
        if (invokeActionOnSubscribe) action(_value);
    }
    void Subscribe(const Action& action, bool invokeActionOnSubscribe = false) {
        subscribers.push_back(action);
        if (invokeActionOnSubscribe) action(_value);
    }
    /// Removes the action from both lists.
    void Unsubscribe(const Action& action) {
        EraseFirst(subscribersImmediate, action);
        EraseFirst(subscribers, action);
    }

    void SubscribeImmediate(const ObjectAction& action,
                            bool invokeActionOnSubscribe = false) override {
        SubscribeImmediate(WrapperFor(action), invokeActionOnSubscribe);
    }
    void Subscribe(const ObjectAction& action, bool invokeActionOnSubscribe = false) override {
        Subscribe(WrapperFor(action), invokeActionOnSubscribe);
    }
    void Unsubscribe(const ObjectAction& action) override {
        for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
            if (it->first == action) {
                Action wrapper = it->second;
                callbacks.erase(it);
                Unsubscribe(wrapper);
                return;
            }
    }

    /// Stores the value; a change is announced to every subscriber but the silent one.
    virtual void SetValue(T value, const ObjectAction& silentSubscriber) {
        bool changed = !SameValue(_value, value);
        _value = std::move(value);
        if (changed) Trigger(_value, silentSubscriber);
    }
    void SetValue(const std::any& value) override {
        if (const T* typed = std::any_cast<T>(&value)) SetValue(*typed, ObjectAction{});
    }
    void SetValueSilent(const std::any& value, const ObjectAction& silentSubscriber) override {
        if (const T* typed = std::any_cast<T>(&value)) SetValue(*typed, silentSubscriber);
    }

    std::any GetValue() const override { return _value; }
    std::type_index GetValueType() const override { return typeid(T); }
    void SetCurrentValueAsDefault() override { defaultValue = _value; }
    void SetDefaultValueAsValue() override { _value = defaultValue; }
    void TriggerUpdate() override { Trigger(_value, ObjectAction{}); }

    const T& DefaultValue() const { return defaultValue; }
    /// Slots for deliveries waiting for the next tick (10 at creation, grown when all are busy).
    size_t ActionSlotCount() const { return actions.size(); }

protected:
    void Trigger(const T& value, const ObjectAction& silentSubscriber) {
        Action silent = silentSubscriber ? FindWrapper(silentSubscriber) : Action{};
        const std::vector<Action> immediate = subscribersImmediate;
        for (const auto& action : immediate)
            if (!silent || !(action == silent)) action(value);

        size_t slot = 0;
        while (slot < actions.size() && actions[slot]) ++slot;
        if (slot == actions.size()) actions.emplace_back();

        auto call = Vornex::Schedule::Simulation::ScheduleCall(0);
        call->Action = [this, slot, value, silent] {
            const std::vector<Action> deferred = subscribers;
            for (const auto& action : deferred)
                if (!silent || !(action == silent)) action(value);
            actions[slot] = nullptr;
        };
        actions[slot] = std::move(call);
    }

    T defaultValue;
    T _value;
    bool initialized = false;
    std::vector<Action> subscribersImmediate;
    std::vector<Action> subscribers;
    /// Object-typed listeners and the typed wrappers made for them.
    std::vector<std::pair<ObjectAction, Action>> callbacks;
    /// Pending deferred deliveries; an empty slot is free.
    std::vector<std::shared_ptr<Vornex::Schedule::Simulation::Call>> actions;

private:
    static bool SameValue(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            // Boxed floating-point values compare NaN equal to NaN.
            if (std::isnan(a) && std::isnan(b)) return true;
        }
        return a == b;
    }
    static void EraseFirst(std::vector<Action>& list, const Action& action) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == action) {
                list.erase(it);
                return;
            }
    }
    Action FindWrapper(const ObjectAction& action) const {
        for (const auto& [objectAction, wrapper] : callbacks)
            if (objectAction == action) return wrapper;
        return Action{};
    }
    // One wrapper per object-typed listener, shared by both lists, so one Unsubscribe removes
    // it everywhere.
    Action WrapperFor(const ObjectAction& action) {
        if (Action known = FindWrapper(action)) return known;
        Action wrapper([action](T value) { action(std::any(std::move(value))); });
        callbacks.emplace_back(action, wrapper);
        return wrapper;
    }

    engine::Subscription mQuitListener;
};

class IntData : public Data<int> {
public:
    using Data<int>::Data;
};

class FloatData : public Data<float> {
public:
    using Data<float>::Data;
};
