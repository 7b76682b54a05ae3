#pragma once
// A tree template: the JSON asset that names a tree's blackboard variables and its node graph
// (format in docs/assets.md). Every tree instance builds its own nodes from it, so node state is
// never shared between the objects that run the same template.
#include "engine/bt/BTNode.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Blackboard;

class BTTemplate {
public:
    /// Parses template text; null (with the reason logged) when it is not a template.
    static std::shared_ptr<const BTTemplate> Parse(std::string_view text, std::string path);
    static std::shared_ptr<const BTTemplate> FromJson(nlohmann::json root, std::string path);
    /// `<path>.json` under the asset root ("BT/RobotBT"); null when missing (logged) or invalid.
    static std::shared_ptr<const BTTemplate> Load(std::string_view path);

    const std::string& path() const { return mPath; }
    const nlohmann::json& json() const { return *mRoot; }

    /// Defines the template's variables on the blackboard with their initial values; with
    /// keepExisting a variable already there with the same type keeps its value.
    void DefineVariables(Blackboard& blackboard, bool keepExisting = false) const;
    /// Builds the node graph bound to the context. An unknown node type or a bad field is logged
    /// with the node's place and skipped; the rest is built. Null when the root itself cannot be
    /// built.
    std::unique_ptr<BTNode> Build(const BTContext& context) const;

private:
    std::shared_ptr<const nlohmann::json> mRoot;
    std::string mPath;
};

}  // namespace engine
