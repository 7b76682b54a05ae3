/*
 * Control nodes that decide, tick by tick, which child runs and what its result means to the
 * parent. Composites share one stepping loop and differ only in the status that moves them on.
 * Decorators tick a single child and translate or count its results, each choosing its own answer
 * when that child is absent.
 */
#include "engine/bt/BTComposites.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

void BTComposite::AddChild(std::unique_ptr<BTNode> child) {
    if (child) mChildren.push_back(std::move(child));
}

void BTComposite::Bind(const BTContext& context) {
    BTNode::Bind(context);
    for (auto& child : mChildren) child->Bind(context);
}

void BTComposite::AbortChildren() {
    for (auto& child : mChildren) child->Abort();
}

NodeStatus BTComposite::TickInTurn(NodeStatus next) {
    // The index outlives the call: if child 0 succeeds in a sequence and child 1 is running, the
    // next tick starts at child 1 without ticking child 0 again.
    while (mIndex < mChildren.size()) {
        NodeStatus status = mChildren[mIndex]->Tick();
        if (status != next) return status;
        ++mIndex;
    }
    return next;
}

NodeStatus BTSequence::OnExecute() {
    return TickInTurn(NodeStatus::Success);
}

NodeStatus BTSelector::OnExecute() {
    return TickInTurn(NodeStatus::Failure);
}

void BTDecorator::SetChild(std::unique_ptr<BTNode> child) {
    mChild = std::move(child);
}

void BTDecorator::Bind(const BTContext& context) {
    BTNode::Bind(context);
    if (mChild) mChild->Bind(context);
}

void BTRepeat::SetTimesRange(int minTimes, int maxTimes) {
    mForever = false;
    // Swapped bounds are put in order and negatives become zero, so (5, -2) gives 0 to 5.
    mMin = std::max(0, std::min(minTimes, maxTimes));
    mMax = std::max(0, std::max(minTimes, maxTimes));
}

void BTRepeat::OnEnter() {
    mDone = 0;
    mTarget = mMin == mMax ? mMin : Random::Range(mMin, mMax + 1);
}

NodeStatus BTRepeat::OnExecute() {
    // A target of zero succeeds before the child is looked at.
    if (!mForever && mDone >= mTarget) return NodeStatus::Success;
    if (!mChild) return NodeStatus::Failure;
    NodeStatus status = mChild->Tick();
    if (status != NodeStatus::Success) return status;
    ++mDone;
    if (!mForever && mDone >= mTarget) return NodeStatus::Success;
    // Runs remain, but the next waits for another tick.
    return NodeStatus::Running;
}

NodeStatus BTInverter::OnExecute() {
    if (!mChild) return NodeStatus::Failure;
    switch (mChild->Tick()) {
        case NodeStatus::Success:
            return NodeStatus::Failure;
        case NodeStatus::Failure:
            return NodeStatus::Success;
        case NodeStatus::Running:
            return NodeStatus::Running;
    }
    return NodeStatus::Failure;
}

NodeStatus BTForceSuccess::OnExecute() {
    if (!mChild) return NodeStatus::Success;
    NodeStatus status = mChild->Tick();
    return status == NodeStatus::Running ? NodeStatus::Running : NodeStatus::Success;
}

}  // namespace engine
