/*
 * Checks a JSON behaviour tree document and turns its node graph into fresh node objects. Parse
 * and Load both end in FromJson, which keeps the whole document; DefineVariables then reads its
 * variables and Build its nodes. Build leaves the recursion to a Builder, which picks a node class
 * by "type". Building does not change the document, so it can be repeated.
 */
#include "engine/bt/BTTemplate.h"

#include "engine/assets/Resources.h"
#include "engine/bt/BTComposites.h"
#include "engine/bt/BTLeafRegistry.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The whole recursion shares one mContext, and each Build call overwrites its node path. A parent
// therefore has to report its own errors before it builds children, or the path would name a
// descendant.
class Builder {
public:
    Builder(const std::string& path, const BTContext& context)
        : mContext(path, context.blackboard) {}

    // Returns null for a node that cannot be made, and its subtree is lost with it. `where` is the
    // place in the graph: the first child of the root's second child is "root/1/0".
    std::unique_ptr<BTNode> Build(const nlohmann::json& node, const std::string& where) {
        mContext.SetNodePath(where);
        if (!node.is_object()) {
            mContext.ReportError("a node must be an object");
            return nullptr;
        }
        auto typeField = node.find("type");
        if (typeField == node.end() || !typeField->is_string()) {
            mContext.ReportError("a node needs a text \"type\"");
            return nullptr;
        }
        std::string type = typeField->get<std::string>();
        std::unique_ptr<BTNode> built;
        if (type == "Sequence") {
            built = BuildComposite(std::make_unique<BTSequence>(), node, where);
        } else if (type == "Selector") {
            built = BuildComposite(std::make_unique<BTSelector>(), node, where);
        } else if (type == "Repeat") {
            auto repeat = std::make_unique<BTRepeat>();
            // Read before the child, so a bad count drops the whole subtree without building it.
            if (!ReadTimes(*repeat, node)) return nullptr;
            built = BuildDecorator(std::move(repeat), node, where);
        } else if (type == "Inverter") {
            built = BuildDecorator(std::make_unique<BTInverter>(), node, where);
        } else if (type == "ForceSuccess") {
            built = BuildDecorator(std::make_unique<BTForceSuccess>(), node, where);
        } else if (std::unique_ptr<BTLeaf> leaf = BTLeafRegistry::Create(type)) {
            // Fields absent from the JSON are not read, so the leaf keeps what its constructor
            // set.
            const LeafFields& fields = BTLeafRegistry::FieldsOf(type);
            for (const auto& field : fields.entries())
                if (node.contains(field.name)) fields.Read(field, *leaf, node, mContext);
            // A misspelt field would otherwise leave its default in place without a word.
            for (const auto& [key, value] : node.items())
                if (key != "type" && key != "name" && !fields.Find(key))
                    LogWarning("BehaviorTree {} at {}: {} has no field {}", mContext.templatePath(),
                               where, type, key);
            built = std::move(leaf);
        } else {
            mContext.ReportError("unknown node type " + type + "; the node is left out");
            return nullptr;
        }
        if (!built) return nullptr;
        auto name = node.find("name");
        built->SetName(name != node.end() && name->is_string() ? name->get<std::string>() : type);
        return built;
    }

private:
    std::unique_ptr<BTNode> BuildComposite(std::unique_ptr<BTComposite> composite,
                                           const nlohmann::json& node, const std::string& where) {
        // A composite without "children" is accepted silently and stays empty; a value that is not
        // a list is reported, but the empty composite is still returned.
        auto children = node.find("children");
        if (children == node.end()) return composite;
        if (!children->is_array()) {
            mContext.ReportError("\"children\" must be a list of nodes");
            return composite;
        }
        for (size_t i = 0; i < children->size(); ++i)
            composite->AddChild(Build((*children)[i], where + "/" + std::to_string(i)));
        return composite;
    }

    std::unique_ptr<BTNode> BuildDecorator(std::unique_ptr<BTDecorator> decorator,
                                           const nlohmann::json& node, const std::string& where) {
        auto child = node.find("child");
        if (child == node.end()) {
            // Looking up a key in a const object requires that it exists; Build has already
            // checked that "type" is text.
            mContext.ReportError("a " + node["type"].get<std::string>() + " needs a \"child\"");
        } else {
            decorator->SetChild(Build(*child, where + "/0"));
        }
        return decorator;
    }

    // Takes 3 as a fixed count, [2, 5] as a range, and "forever" or no field as endless. Numbers
    // must be JSON integers of zero or more, so 2.5, -1 and [5, 2] all reach the error.
    bool ReadTimes(BTRepeat& repeat, const nlohmann::json& node) {
        auto times = node.find("times");
        if (times == node.end() || (times->is_string() && times->get<std::string>() == "forever")) {
            repeat.SetForever();
            return true;
        }
        if (times->is_number_integer() && times->get<int>() >= 0) {
            repeat.SetTimes(times->get<int>());
            return true;
        }
        if (times->is_array() && times->size() == 2 && (*times)[0].is_number_integer() &&
            (*times)[1].is_number_integer() && (*times)[0].get<int>() >= 0 &&
            (*times)[0].get<int>() <= (*times)[1].get<int>()) {
            repeat.SetTimesRange((*times)[0].get<int>(), (*times)[1].get<int>());
            return true;
        }
        mContext.ReportError(
            "\"times\" must be a count, [min, max] or \"forever\"; the repeat is left out");
        return false;
    }

    BTBuildContext mContext;
};

}  // namespace

std::shared_ptr<const BTTemplate> BTTemplate::Parse(std::string_view text, std::string path) {
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        LogError("BehaviorTree: {} is not valid JSON", path);
        return nullptr;
    }
    return FromJson(std::move(root), std::move(path));
}

std::shared_ptr<const BTTemplate> BTTemplate::FromJson(nlohmann::json root, std::string path) {
    // The at("root") in Build relies on this check. It tests presence only; the node itself is
    // judged when it is built.
    if (!root.is_object() || !root.contains("root")) {
        LogError("BehaviorTree: {} must be an object with a \"root\" node", path);
        return nullptr;
    }
    auto tree = std::make_shared<BTTemplate>();
    // Kept whole because DefineVariables needs the "blackboard" key that sits beside "root".
    tree->mRoot = std::make_shared<const nlohmann::json>(std::move(root));
    tree->mPath = std::move(path);
    return tree;
}

std::shared_ptr<const BTTemplate> BTTemplate::Load(std::string_view path) {
    std::shared_ptr<const nlohmann::json> doc = Resources::LoadJson(path);
    if (!doc) {
        LogError("BehaviorTree: tree template {} not found", path);
        return nullptr;
    }
    // FromJson takes the document by value, so this copies it and leaves the loaded one untouched.
    return FromJson(*doc, std::string(path));
}

void BTTemplate::DefineVariables(Blackboard& blackboard, bool keepExisting) const {
    if (auto it = mRoot->find("blackboard"); it != mRoot->end())
        blackboard.DefineFromJson(*it, mPath, keepExisting);
}

std::unique_ptr<BTNode> BTTemplate::Build(const BTContext& context) const {
    Builder builder(mPath, context);
    std::unique_ptr<BTNode> root = builder.Build(mRoot->at("root"), "root");
    // One call on the finished graph is enough, since composites pass the context on to their
    // children.
    if (root) root->Bind(context);
    return root;
}

}  // namespace engine
