/*
 * Drives a node's life cycle: Tick enters it once, executes it until it finishes, then exits it.
 */
#include "engine/bt/BTNode.h"

#include "engine/core/Log.h"

namespace engine {

std::string_view NodeStatusName(NodeStatus status) {
    return EnumName(status, "Failure");
}

NodeStatus BTNode::Tick() {
    if (!mRunning) {
        mRunning = true;
        OnEnter();
    }
    NodeStatus status = OnExecute();
    // If OnExecute led to an Abort of this node, OnExit has already run and must not repeat.
    if (status != NodeStatus::Running && mRunning) {
        mRunning = false;
        OnExit();
        if (mContext.traceLabel && !mContext.traceLabel->empty())
            LogDebug("{} {} {}", *mContext.traceLabel, mName, NodeStatusName(status));
    }
    return status;
}

void BTNode::Abort() {
    if (!mRunning) return;
    AbortChildren();
    mRunning = false;
    OnExit();
}

}  // namespace engine
