#pragma once
// Leaves are the game's actions and conditions. A leaf overrides OnEnter, OnExecute and OnExit;
// its template fields are read through its field table (engine/bt/LeafFields.h) and the build
// context.
#include "engine/bt/BBParameter.h"
#include "engine/bt/BTNode.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Declares a leaf's type name, the name templates and the registry use.
#define GS_BT_LEAF(Type)                                      \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Type; \
    std::string_view TypeName() const override {              \
        return StaticTypeName;                                \
    }                                                         \
                                                              \
private:

class BTBuildContext;

class BTLeaf : public BTNode {
public:
    virtual std::string_view TypeName() const = 0;
};

/// What a leaf's field readers see: the tree's blackboard and error reporting that names the
/// template and the node.
class BTBuildContext {
public:
    BTBuildContext(std::string templatePath, Blackboard* blackboard)
        : mTemplatePath(std::move(templatePath)), mBlackboard(blackboard) {}

    const std::string& templatePath() const { return mTemplatePath; }
    Blackboard* blackboard() const { return mBlackboard; }
    /// Where in the template the node being built sits ("root/2/0").
    const std::string& nodePath() const { return mNodePath; }
    void SetNodePath(std::string path) { mNodePath = std::move(path); }

    void ReportError(std::string_view message);
    int errorCount() const { return mErrors; }

    /// A plain field (bool, int, float, text, 3-vector). False when absent; a field of the wrong
    /// kind is reported and leaves out unchanged.
    template <class T>
    bool Read(const nlohmann::json& fields, const char* key, T& out) {
        const nlohmann::json* value = Find(fields, key);
        if (!value) return false;
        if (!FromJson(*value, out)) {
            ReportError(std::string("field ") + key + " must be of type " +
                        std::string(VariableTypeName(VariableTypeOf<T>())));
            return false;
        }
        return true;
    }

    /// A parameter: {"var": "Name"} binds it to the blackboard variable, any other value is the
    /// constant. A variable the blackboard lacks or holds as another type is reported (the binding
    /// is kept, so a variable defined later still reaches the node).
    template <class T>
    bool ReadParam(const nlohmann::json& fields, const char* key, BBParameter<T>& out) {
        const nlohmann::json* value = Find(fields, key);
        if (!value) return false;
        std::string name;
        switch (VariableOf(*value, key, name)) {
            case ParamForm::Malformed:
                return false;
            case ParamForm::Variable:
                CheckVariable(key, name, VariableTypeOf<T>());
                out.BindTo(mBlackboard, std::move(name));
                return true;
            case ParamForm::Constant:
                break;
        }
        T constant{};
        if (!FromJson(*value, constant)) {
            ReportError(std::string("field ") + key + " must be of type " +
                        std::string(VariableTypeName(VariableTypeOf<T>())) + " or {\"var\": name}");
            return false;
        }
        out.SetConstant(std::move(constant));
        return true;
    }

private:
    enum class ParamForm { Constant, Variable, Malformed };
    /// The field's value, or null when the field is absent.
    static const nlohmann::json* Find(const nlohmann::json& fields, const char* key);
    /// Whether a parameter's value names a variable (its name in `name`), is a constant, or is
    /// an object of another shape (reported).
    ParamForm VariableOf(const nlohmann::json& value, const char* key, std::string& name);
    static bool FromJson(const nlohmann::json& v, bool& out);
    static bool FromJson(const nlohmann::json& v, int& out);
    static bool FromJson(const nlohmann::json& v, float& out);
    static bool FromJson(const nlohmann::json& v, std::string& out);
    static bool FromJson(const nlohmann::json& v, Vector3& out);
    static bool FromJson(const nlohmann::json& v, Ref<GameObject>& out);
    void CheckVariable(const char* key, const std::string& name, VariableType type);

    std::string mTemplatePath;
    Blackboard* mBlackboard;
    std::string mNodePath;
    int mErrors = 0;
};

}  // namespace engine
