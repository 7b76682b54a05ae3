/*
 * Stores named variables as variants and builds them from JSON definitions. The alternative a
 * variant holds is the variable's type, so no separate type field is kept and the enum, the name
 * table and the variant must list the types in one order. A JSON entry passes through type
 * parsing, the check against a variable already held, the default value and the optional literal
 * before Define stores it; the lookups and error reports then read the type back from the variant.
 */
#include "engine/bt/Blackboard.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <array>

namespace engine {
namespace {

// Indexed by VariableType, so a new type needs its name at the same position as its enumerator and
// its variant alternative.
constexpr std::array<std::string_view, 6> kTypeNames = {"Bool", "Int",     "Float",
                                                        "Text", "Vector3", "Object"};

/// A JSON literal as a value of the given type; empty when the kinds disagree.
std::optional<BlackboardValue> ValueFromJson(VariableType type, const nlohmann::json& v) {
    switch (type) {
        case VariableType::Bool:
            if (v.is_boolean()) return BlackboardValue(v.get<bool>());
            break;
        case VariableType::Int:
            // Only integer literals count: 3 is accepted, while 3.0 is a floating-point number in
            // JSON and is refused. The Float case below takes both.
            if (v.is_number_integer()) return BlackboardValue(v.get<int>());
            break;
        case VariableType::Float:
            if (v.is_number()) return BlackboardValue(v.get<float>());
            break;
        case VariableType::Text:
            if (v.is_string()) return BlackboardValue(v.get<std::string>());
            break;
        case VariableType::Vector3: {
            Vector3 out{};
            if (prefab::ReadVector3(v, out)) return BlackboardValue(out);
            break;
        }
        case VariableType::Object:
            // A scene object cannot be written as a literal, so null is the one accepted value and
            // gives an empty reference.
            if (v.is_null()) return BlackboardValue(Ref<GameObject>());
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string_view VariableTypeName(VariableType type) {
    return kTypeNames[static_cast<size_t>(type)];
}

std::optional<VariableType> ParseVariableType(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (text::EqualsIgnoreCase(name, kTypeNames[i])) return static_cast<VariableType>(i);
    return std::nullopt;
}

BlackboardValue DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Bool:
            return false;
        case VariableType::Int:
            return 0;
        case VariableType::Float:
            // The literal's C++ type picks the variant alternative: a plain 0 here would create an
            // Int variable.
            return 0.f;
        case VariableType::Text:
            return std::string();
        case VariableType::Vector3:
            return Vector3(0.f);
        case VariableType::Object:
            return Ref<GameObject>();
    }
    return false;
}

void Blackboard::Define(std::string name, BlackboardValue value) {
    // Replaces the type along with the value, unlike Set, which refuses a value of another type.
    mVariables.insert_or_assign(std::move(name), std::move(value));
}

std::optional<VariableType> Blackboard::TypeOf(std::string_view name) const {
    auto it = mVariables.find(name);
    if (it == mVariables.end()) return std::nullopt;
    // The variant's index is the enumerator's number: a held float has index 2, which is
    // VariableType::Float.
    return static_cast<VariableType>(it->second.index());
}

std::vector<std::string> Blackboard::Names() const {
    std::vector<std::string> out;
    out.reserve(mVariables.size());
    // The map is ordered, so the names come out sorted, not in order of definition.
    for (const auto& [name, value] : mVariables) out.push_back(name);
    return out;
}

Transform* Blackboard::GetTransform(std::string_view name) const {
    // A missing variable or one of another type is logged by Get and read as an empty reference,
    // which ends in the null result below.
    GameObject* go = Get<Ref<GameObject>>(name).Get();
    return go ? go->transform() : nullptr;
}

void Blackboard::DefineFromJson(const nlohmann::json& variables, std::string_view source,
                                bool keepExisting) {
    if (!variables.is_object()) {
        LogError("Blackboard: {}: \"blackboard\" must be an object of variables", source);
        return;
    }
    for (const auto& [name, entry] : variables.items()) {
        auto typeField = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeField == entry.end() || !typeField->is_string()) {
            LogError("Blackboard: {}: variable {} needs a text \"type\"", source, name);
            continue;
        }
        std::optional<VariableType> type = ParseVariableType(typeField->get<std::string>());
        if (!type) {
            LogError("Blackboard: {}: variable {} has an unknown type {}", source, name,
                     typeField->get<std::string>());
            continue;
        }
        if (keepExisting) {
            if (std::optional<VariableType> held = TypeOf(name)) {
                // With an Int 5 held, an Int definition of 0 is skipped and 5 stays. A Float
                // definition of 0.5 falls through after the warning, and Define replaces the 5
                // with 0.5.
                if (*held == *type) continue;
                LogWarning("Blackboard: {}: variable {} changes type from {} to {}", source, name,
                           VariableTypeName(*held), VariableTypeName(*type));
            }
        }
        BlackboardValue value = DefaultValue(*type);
        if (auto v = entry.find("value"); v != entry.end()) {
            if (auto parsed = ValueFromJson(*type, *v)) {
                value = std::move(*parsed);
            } else {
                // Only the literal is dropped: the variable is still defined with its type's
                // default, so nodes that look it up find the type they expect.
                LogError("Blackboard: {}: the value of variable {} is not of type {}", source, name,
                         VariableTypeName(*type));
            }
        }
        Define(name, std::move(value));
    }
}

void Blackboard::ReportMissing(std::string_view name, const char* verb) const {
    LogError("Blackboard: cannot {} variable {}: no such variable", verb, name);
}

void Blackboard::ReportMismatch(std::string_view name, VariableType asked, const char* verb) const {
    // The name must exist, since the iterator is used without a check; Find and Set call this only
    // after their own lookup succeeded.
    auto it = mVariables.find(name);
    LogError("Blackboard: cannot {} variable {} as {}: it holds {}", verb, name,
             VariableTypeName(asked),
             VariableTypeName(static_cast<VariableType>(it->second.index())));
}

}  // namespace engine
