#pragma once
// The component that runs a tree on its object: it owns the tree's blackboard and one instance
// of the template's nodes. The owner ticks it (the game drives its robots one tick per frame);
// with tickOnUpdate it ticks itself in Update.
#include "engine/bt/BTNode.h"
#include "engine/bt/BTTemplate.h"
#include "engine/bt/Blackboard.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class BehaviorTree final : public Component {
    GS_COMPONENT(BehaviorTree)
public:
    /// Loads a template: defines its variables (existing ones keep their values) and builds
    /// fresh nodes. False when the template cannot be loaded (the tree then has no nodes).
    bool Load(std::string_view templatePath);
    void SetTemplate(std::shared_ptr<const BTTemplate> tree);
    /// Uses an already built graph (tests and code-built trees).
    void SetRoot(std::unique_ptr<BTNode> root);
    const std::shared_ptr<const BTTemplate>& treeTemplate() const { return mTemplate; }

    /// One tick from the root. A finished tree (root done, repeat off) no longer ticks and reports
    /// its last result until Restart; a tree without nodes reports failure.
    NodeStatus Tick();
    /// Aborts whatever runs (their exit steps run) so the next tick starts at the root. Called
    /// during a tick, it takes effect when that tick returns.
    void Restart();
    /// Aborts whatever runs and stops ticking until Restart.
    void Stop();

    bool IsRunning() const { return mRoot && mRoot->IsRunning(); }
    bool IsFinished() const { return mFinished; }
    NodeStatus lastStatus() const { return mLastStatus; }
    BTNode* root() const { return mRoot.get(); }
    /// The deepest node running now (the leaf at work), or null while nothing runs.
    const BTNode* RunningLeaf() const;
    Blackboard& blackboard() { return mBlackboard; }
    const Blackboard& blackboard() const { return mBlackboard; }

    /// Start over when the root finishes (default off: the owner restarts it).
    bool repeat() const { return mRepeat; }
    void SetRepeat(bool repeat) { mRepeat = repeat; }
    bool tickOnUpdate() const { return mTickOnUpdate; }
    /// Names the tree in the log: every node that finishes logs "<label> <node> <result>".
    /// Empty (the default) logs nothing.
    void SetTraceLabel(std::string label) { mTraceLabel = std::move(label); }
    const std::string& traceLabel() const { return mTraceLabel; }
    void SetTickOnUpdate(bool tick) { mTickOnUpdate = tick; }

    /// Fields: "template" (resource path), "blackboard" (variable definitions that override or
    /// add to the template's), "repeat", "tickOnUpdate".
    static const engine::ComponentFields& Fields();
    void ReadBlackboard(const nlohmann::json& fields, engine::PrefabContext& context);
    void ReadTemplate(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Rebuild();

    std::shared_ptr<const BTTemplate> mTemplate;
    std::unique_ptr<BTNode> mRoot;
    Blackboard mBlackboard;
    NodeStatus mLastStatus = NodeStatus::Failure;
    bool mFinished = false;
    bool mTicking = false;
    enum class Pending { None, Restart, Stop };
    Pending mPending = Pending::None;
    /// Restarts or stops the tree now, or after the tick that is running.
    void Halt(Pending how);
    bool mRepeat = false;
    bool mTickOnUpdate = false;
    std::string mTraceLabel;
};

}  // namespace engine
