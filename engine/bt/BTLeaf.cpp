/*
 * Reads leaf fields from a tree template's JSON and reports what does not fit. A parameter is
 * first sorted into constant, variable or malformed; constants then go through the FromJson
 * overload for their type, and variables are checked against the blackboard. Each overload returns
 * false on a mismatch and leaves the output untouched, so the caller can report the error with its
 * key.
 */
#include "engine/bt/BTLeaf.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

namespace engine {

void BTBuildContext::ReportError(std::string_view message) {
    // The count lets a caller see that a build had errors, since reporting does not stop it.
    ++mErrors;
    LogError("BehaviorTree: {} at {}: {}", mTemplatePath, mNodePath, message);
}

const nlohmann::json* BTBuildContext::Find(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    // A key holding JSON null still yields a pointer, so "absent" and "null" stay distinct; object
    // references rely on that.
    return it == fields.end() ? nullptr : &*it;
}

BTBuildContext::ParamForm BTBuildContext::VariableOf(const nlohmann::json& value, const char* key,
                                                     std::string& name) {
    // Only objects can name a variable; the kind of a constant is checked later by FromJson.
    if (!value.is_object()) return ParamForm::Constant;
    auto var = value.find("var");
    if (var == value.end() || !var->is_string()) {
        ReportError(std::string("field ") + key + " must be a constant or {\"var\": name}");
        return ParamForm::Malformed;
    }
    name = var->get<std::string>();
    return ParamForm::Variable;
}

bool BTBuildContext::FromJson(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool BTBuildContext::FromJson(const nlohmann::json& v, int& out) {
    // Stricter than the float overload: 3 is accepted here but 3.0 is not, while a float field
    // takes both.
    if (!v.is_number_integer()) return false;
    out = v.get<int>();
    return true;
}

bool BTBuildContext::FromJson(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool BTBuildContext::FromJson(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool BTBuildContext::FromJson(const nlohmann::json& v, Vector3& out) {
    return prefab::ReadVector3(v, out);
}

bool BTBuildContext::FromJson(const nlohmann::json& v, Ref<GameObject>& out) {
    // An object constant can only be "none": objects reach a tree through its blackboard.
    if (!v.is_null()) return false;
    out.Reset();
    return true;
}

void BTBuildContext::CheckVariable(const char* key, const std::string& name, VariableType type) {
    if (!mBlackboard) return;
    std::optional<VariableType> held = mBlackboard->TypeOf(name);
    if (!held) {
        ReportError(std::string("field ") + key + " names a missing variable " + name);
    } else if (*held != type) {
        ReportError(std::string("field ") + key + " wants " + std::string(VariableTypeName(type)) +
                    " but variable " + name + " is " + std::string(VariableTypeName(*held)));
    }
}

}  // namespace engine
