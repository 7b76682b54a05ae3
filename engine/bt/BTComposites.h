#pragma once
// The tree's control nodes. Composites run their children in order; decorators change what their
// one child reports. A running child is resumed where it left off on the next tick.
#include "engine/bt/BTNode.h"

#include <memory>
#include <vector>

namespace engine {

class BTComposite : public BTNode {
public:
    void AddChild(std::unique_ptr<BTNode> child);
    const std::vector<std::unique_ptr<BTNode>>& children() const { return mChildren; }
    void Bind(const BTContext& context) override;

protected:
    void OnEnter() override { mIndex = 0; }
    void AbortChildren() override;
    /// Ticks the children from the current one on while each ends with `next`, which then
    /// becomes the result; any other status of a child is the result at once.
    NodeStatus TickInTurn(NodeStatus next);
    std::vector<std::unique_ptr<BTNode>> mChildren;
    size_t mIndex = 0;  // the child being run
};

/// Runs children in order while they succeed: fails with the first failure, succeeds when all
/// did (an empty sequence succeeds).
class BTSequence final : public BTComposite {
protected:
    NodeStatus OnExecute() override;
};

/// Runs children in order while they fail: succeeds with the first success, fails when all did
/// (an empty selector fails).
class BTSelector final : public BTComposite {
protected:
    NodeStatus OnExecute() override;
};

class BTDecorator : public BTNode {
public:
    void SetChild(std::unique_ptr<BTNode> child);
    BTNode* child() const { return mChild.get(); }
    void Bind(const BTContext& context) override;

protected:
    void AbortChildren() override {
        if (mChild) mChild->Abort();
    }
    std::unique_ptr<BTNode> mChild;
};

/// Runs its child again each time it succeeds: a fixed number of times, a number drawn from an
/// inclusive range each time the repeat starts (the global random generator, so runs repeat), or
/// forever. A failure of the child ends the repeat with failure. One child run at most completes
/// per tick, so a child that succeeds at once cannot spin the frame.
class BTRepeat final : public BTDecorator {
public:
    void SetTimes(int times) { SetTimesRange(times, times); }
    void SetTimesRange(int minTimes, int maxTimes);
    void SetForever() { mForever = true; }
    bool forever() const { return mForever; }
    /// How many runs this start asked for (after the draw); -1 while repeating forever.
    int targetCount() const { return mForever ? -1 : mTarget; }
    int completedCount() const { return mDone; }

protected:
    void OnEnter() override;
    NodeStatus OnExecute() override;

private:
    int mMin = 1;
    int mMax = 1;
    bool mForever = false;
    int mTarget = 1;
    int mDone = 0;
};

/// Success becomes failure and failure success; running stays running.
class BTInverter final : public BTDecorator {
protected:
    NodeStatus OnExecute() override;
};

/// Failure becomes success; running stays running.
class BTForceSuccess final : public BTDecorator {
protected:
    NodeStatus OnExecute() override;
};

}  // namespace engine
