/*
 * Runs one instance of a tree and guards it against being stopped or restarted from inside its own
 * tick. Setting a template defines its variables, then builds nodes bound to this component's
 * blackboard. Tick drives the root and marks the tree finished when the root is done and repeat is
 * off. Restart and Stop share Halt, which acts at once or leaves a request for Tick to carry out.
 */
#include "engine/bt/BehaviorTree.h"

#include "engine/bt/BTComposites.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

namespace engine {

// Follows running children down from the root. If several children of a composite run, the last in
// order is taken; a node with no running child is itself the answer.
const BTNode* BehaviorTree::RunningLeaf() const {
    const BTNode* node = mRoot && mRoot->IsRunning() ? mRoot.get() : nullptr;
    while (node) {
        const BTNode* next = nullptr;
        if (auto* composite = dynamic_cast<const BTComposite*>(node)) {
            for (const auto& child : composite->children())
                if (child->IsRunning()) next = child.get();
        } else if (auto* decorator = dynamic_cast<const BTDecorator*>(node)) {
            if (decorator->child() && decorator->child()->IsRunning()) next = decorator->child();
        }
        if (!next) return node;
        node = next;
    }
    return nullptr;
}

bool BehaviorTree::Load(std::string_view templatePath) {
    std::shared_ptr<const BTTemplate> tree = BTTemplate::Load(templatePath);
    if (!tree) {
        Stop();
        mRoot.reset();
        mTemplate.reset();
        return false;
    }
    SetTemplate(std::move(tree));
    return true;
}

void BehaviorTree::SetTemplate(std::shared_ptr<const BTTemplate> tree) {
    // Variables come before nodes because leaf parameters are bound to the blackboard during the
    // build.
    mTemplate = std::move(tree);
    // The owner may have written variables before the template arrived; they keep their values.
    if (mTemplate) mTemplate->DefineVariables(mBlackboard, /*keepExisting=*/true);
    Rebuild();
}

void BehaviorTree::SetRoot(std::unique_ptr<BTNode> root) {
    Stop();
    mRoot = std::move(root);
    // The nodes receive pointers to these members, so a later SetTraceLabel reaches them without a
    // new Bind.
    if (mRoot) mRoot->Bind({&mBlackboard, gameObject(), &mTraceLabel});
    mFinished = false;
}

void BehaviorTree::Rebuild() {
    Stop();
    mRoot = mTemplate ? mTemplate->Build({&mBlackboard, gameObject(), &mTraceLabel}) : nullptr;
    mFinished = false;
}

NodeStatus BehaviorTree::Tick() {
    if (!mRoot) return mLastStatus = NodeStatus::Failure;
    if (mFinished || mTicking) return mLastStatus;
    mTicking = true;
    mLastStatus = mRoot->Tick();
    mTicking = false;
    // Cleared before Halt, which now acts at once because mTicking is off. A request outranks
    // finishing: if a leaf calls Restart and the root then succeeds, the tree is not marked
    // finished. Of two requests in one tick, the later wins.
    Pending pending = mPending;
    mPending = Pending::None;
    if (pending != Pending::None) {
        Halt(pending);
    } else if (mLastStatus != NodeStatus::Running && !mRepeat) {
        mFinished = true;
    }
    return mLastStatus;
}

void BehaviorTree::Restart() {
    Halt(Pending::Restart);
}

void BehaviorTree::Stop() {
    Halt(Pending::Stop);
}

void BehaviorTree::Halt(Pending how) {
    // Aborting the nodes on the call stack would pull them out from under the tick.
    if (mTicking) {
        mPending = how;
        return;
    }
    if (mRoot) mRoot->Abort();
    mFinished = how == Pending::Stop;
}

void BehaviorTree::Update() {
    if (mTickOnUpdate) Tick();
}

void BehaviorTree::OnDisable() {
    // A disabled tree leaves no node half-run; the next tick after Restart starts at the root.
    if (mRoot && !mTicking) mRoot->Abort();
}

const ComponentFields& BehaviorTree::Fields() {
    // The prefab's blackboard is defined before the template is set, as it always was.
    static const ComponentFields table{{"repeat", &BehaviorTree::mRepeat},
                                       {"tickOnUpdate", &BehaviorTree::mTickOnUpdate},
                                       {"blackboard", &BehaviorTree::ReadBlackboard},
                                       {"template", &BehaviorTree::ReadTemplate}};
    return table;
}

// Overwrites variables already there. SetTemplate keeps existing ones of the same type, so a
// prefab value of 5 survives a template value of 3.
void BehaviorTree::ReadBlackboard(const nlohmann::json& fields, PrefabContext& context) {
    mBlackboard.DefineFromJson(fields.at("blackboard"), context.PrefabPath());
}

void BehaviorTree::ReadTemplate(const nlohmann::json& fields, PrefabContext& context) {
    std::string path;
    if (!prefab::Read(fields, "template", path, context)) return;
    std::shared_ptr<const BTTemplate> tree = BTTemplate::Load(path);
    // Unlike Load, a failure here leaves the current nodes and template in place.
    if (!tree) context.ReportError("tree template " + path + " cannot be loaded");
    if (tree) SetTemplate(std::move(tree));
}

}  // namespace engine
