#pragma once
// Typed variables by name, shared by the nodes of one tree. A variable keeps the type it was
// defined with: reading or writing it as another type is logged and leaves it unchanged, so a
// template that disagrees with the code shows up in the log instead of corrupting state.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class VariableType { Bool, Int, Float, Text, Vector3, Object };

using BlackboardValue = std::variant<bool, int, float, std::string, Vector3, Ref<GameObject>>;

/// The variable type a C++ type is stored as (compile error for anything else).
template <class T>
constexpr VariableType VariableTypeOf();
template <>
constexpr VariableType VariableTypeOf<bool>() {
    return VariableType::Bool;
}
template <>
constexpr VariableType VariableTypeOf<int>() {
    return VariableType::Int;
}
template <>
constexpr VariableType VariableTypeOf<float>() {
    return VariableType::Float;
}
template <>
constexpr VariableType VariableTypeOf<std::string>() {
    return VariableType::Text;
}
template <>
constexpr VariableType VariableTypeOf<Vector3>() {
    return VariableType::Vector3;
}
template <>
constexpr VariableType VariableTypeOf<Ref<GameObject>>() {
    return VariableType::Object;
}

/// "Bool", "Int", "Float", "Text", "Vector3", "Object".
std::string_view VariableTypeName(VariableType type);
/// Parses a type name (the names above, any case); empty when unknown.
std::optional<VariableType> ParseVariableType(std::string_view name);
/// The value a new variable of that type holds.
BlackboardValue DefaultValue(VariableType type);

class Blackboard {
public:
    Blackboard() = default;
    // Slots are handed out by address (see Slot): a copy would leave them pointing elsewhere.
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    /// Adds a variable (or resets an existing one to the new type and value).
    void Define(std::string name, BlackboardValue value);
    void Define(std::string name, VariableType type) {
        Define(std::move(name), DefaultValue(type));
    }

    bool Has(std::string_view name) const { return mVariables.find(name) != mVariables.end(); }
    std::optional<VariableType> TypeOf(std::string_view name) const;
    std::vector<std::string> Names() const;

    /// The variable's value; a missing variable or another type is logged and reads T{}.
    template <class T>
    T Get(std::string_view name) const {
        if (const T* value = Find<T>(name, "read")) return *value;
        return T{};
    }
    /// True (and out written) when the variable exists with type T; silent otherwise.
    template <class T>
    bool TryGet(std::string_view name, T& out) const {
        auto it = mVariables.find(name);
        if (it == mVariables.end()) return false;
        const T* value = std::get_if<T>(&it->second);
        if (!value) return false;
        out = *value;
        return true;
    }
    /// Writes the variable, defining it when missing; a variable of another type is logged and
    /// keeps its value (returns false).
    template <class T>
    bool Set(std::string_view name, T value) {
        auto it = mVariables.find(name);
        if (it == mVariables.end()) {
            mVariables.emplace(std::string(name), BlackboardValue(std::move(value)));
            return true;
        }
        T* slot = std::get_if<T>(&it->second);
        if (!slot) {
            ReportMismatch(name, VariableTypeOf<T>(), "write");
            return false;
        }
        *slot = std::move(value);
        return true;
    }
    bool Set(std::string_view name, const char* text) { return Set(name, std::string(text)); }
    /// Where the variable's value is kept, or null when it is missing. Variables are never
    /// removed and a redefinition keeps their place, so the slot holds the variable for the
    /// blackboard's life: a node or a game object that reads or writes the same variable every
    /// frame looks it up once (its type may still change; read it with std::get_if).
    BlackboardValue* Slot(std::string_view name) {
        auto it = mVariables.find(name);
        return it == mVariables.end() ? nullptr : &it->second;
    }
    /// The transform of an object variable, or null.
    Transform* GetTransform(std::string_view name) const;

    /// Reads definitions {"Name": {"type": "Float", "value": 3}, ...}; bad entries are logged and
    /// skipped. `source` names the asset in messages. With keepExisting, a variable already
    /// defined with the same type keeps its value (one of another type is redefined, with a
    /// warning, since the nodes were written against the definition).
    void DefineFromJson(const nlohmann::json& variables, std::string_view source,
                        bool keepExisting = false);

private:
    template <class T>
    const T* Find(std::string_view name, const char* verb) const {
        auto it = mVariables.find(name);
        if (it == mVariables.end()) {
            ReportMissing(name, verb);
            return nullptr;
        }
        const T* value = std::get_if<T>(&it->second);
        if (!value) ReportMismatch(name, VariableTypeOf<T>(), verb);
        return value;
    }
    void ReportMissing(std::string_view name, const char* verb) const;
    void ReportMismatch(std::string_view name, VariableType asked, const char* verb) const;

    std::map<std::string, BlackboardValue, std::less<>> mVariables;
};

}  // namespace engine
