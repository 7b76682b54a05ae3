#pragma once
// A node of a behaviour tree. A node starts (enter) on the first tick after it was idle, runs
// (execute) on every tick until it returns success or failure, and stops (exit) then or when its
// branch is aborted. A running node is resumed on the next tick, so long actions span frames.
#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace engine {

class Blackboard;
class GameObject;

enum class NodeStatus { Success, Failure, Running };

template <>
struct EnumTraits<NodeStatus> {
    static constexpr EnumMember<NodeStatus> Members[] = {{"Success", NodeStatus::Success},
                                                         {"Failure", NodeStatus::Failure},
                                                         {"Running", NodeStatus::Running}};
};

/// "Success", "Failure", "Running".
std::string_view NodeStatusName(NodeStatus status);

/// What every node of one tree instance shares.
struct BTContext {
    Blackboard* blackboard = nullptr;
    GameObject* owner = nullptr;  // the object carrying the tree; null for a detached tree
    /// When set and not empty, every node that finishes logs "<label> <node> <result>", so one
    /// walker's route can be followed in the log.
    const std::string* traceLabel = nullptr;
};

class BTNode {
public:
    virtual ~BTNode() = default;
    BTNode() = default;
    BTNode(const BTNode&) = delete;
    BTNode& operator=(const BTNode&) = delete;

    /// One step: enter when idle, execute, and exit when the result is not running.
    NodeStatus Tick();
    /// Stops a running node and its running descendants (deepest first, each one's exit step
    /// runs); an idle node is left alone. The next tick starts the node afresh.
    void Abort();
    bool IsRunning() const { return mRunning; }

    /// The node's label in logs: the template's "name", else its type.
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /// Hands the tree's context to this node (composites pass it on to their children).
    virtual void Bind(const BTContext& context) { mContext = context; }
    Blackboard* blackboard() const { return mContext.blackboard; }
    GameObject* owner() const { return mContext.owner; }

protected:
    virtual void OnEnter() {}
    virtual NodeStatus OnExecute() = 0;
    virtual void OnExit() {}
    /// Aborts whatever descendants are running (composites and decorators).
    virtual void AbortChildren() {}

private:
    std::string mName;
    BTContext mContext;
    bool mRunning = false;
};

}  // namespace engine
