#pragma once
// A node's input or output that the tree template binds either to a blackboard variable (by
// name) or to a constant. Reading a bound parameter reads the variable at that moment, so values
// the game writes between ticks reach the node.
#include "engine/bt/Blackboard.h"

#include <string>

namespace engine {

template <class T>
class BBParameter {
public:
    BBParameter() = default;
    BBParameter(T constant) : mValue(std::move(constant)) {}

    void SetConstant(T value) {
        mName.clear();
        mSlot = nullptr;
        mValue = std::move(value);
    }
    void BindTo(Blackboard* blackboard, std::string variable) {
        mBlackboard = blackboard;
        mName = std::move(variable);
        mSlot = nullptr;
    }
    /// True when the parameter reads a blackboard variable.
    bool IsBound() const { return !mName.empty(); }
    /// The variable's name; empty for a constant.
    const std::string& name() const { return mName; }

    /// The variable's value (T{} with a logged error when it is missing or of another type), or
    /// the constant.
    T value() const {
        if (!IsBound()) return mValue;
        if (!mBlackboard) return T{};
        if (const T* held = Held()) return *held;
        return mBlackboard->Get<T>(mName);  // missing or of another type: logged
    }
    /// Writes the variable, or replaces the constant.
    void SetValue(T value) {
        if (!IsBound()) {
            mValue = std::move(value);
        } else if (T* held = Held()) {
            *held = std::move(value);
        } else if (mBlackboard) {
            mBlackboard->Set<T>(mName, std::move(value));
        }
    }

private:
    // Nodes read their parameters every tick: the variable is looked up by name once, then
    // read in place.
    T* Held() const {
        if (!mSlot && mBlackboard) mSlot = mBlackboard->Slot(mName);
        return mSlot ? std::get_if<T>(mSlot) : nullptr;
    }

    Blackboard* mBlackboard = nullptr;
    std::string mName;
    T mValue{};
    mutable BlackboardValue* mSlot = nullptr;
};

}  // namespace engine
