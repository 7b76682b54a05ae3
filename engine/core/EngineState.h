#pragma once
// Engine state is held per context. Each module keeps its state in one struct that its facade
// reads through a pointer; the engine context (engine/platform) makes a fresh one of each and
// installs it, and when the context ends each is torn down and the one before is put back. So
// a test, or a second boot in the same process, starts from nothing. Without a context the
// facades read a process default, which is what code running before main sees.
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// A module's state made for one context; destroying it ends the module's share of it.
class ModuleState {
public:
    virtual ~ModuleState() = default;
};

/// Makes a fresh State current for its lifetime. The state is destroyed while still current,
/// so a teardown that calls back into its own facade reads the dying state, not the outer one.
template <class State>
class InstalledState final : public ModuleState {
public:
    explicit InstalledState(State*& current)
        : mCurrent(current),
          mState(std::make_unique<State>()),
          mPrevious(std::exchange(current, mState.get())) {}
    ~InstalledState() override {
        mState.reset();
        mCurrent = mPrevious;
    }
    InstalledState(const InstalledState&) = delete;
    InstalledState& operator=(const InstalledState&) = delete;

private:
    State*& mCurrent;
    std::unique_ptr<State> mState;
    State* mPrevious;
};

template <class State>
std::unique_ptr<ModuleState> InstallFreshState(State*& current) {
    return std::make_unique<InstalledState<State>>(current);
}

/// Where a facade finds its module's state: the current context's, else a process default made
/// on first use. The slot itself is constant-initialised, so a static initialiser in another
/// file may already use the facade.
template <class State>
class StateSlot {
public:
    constexpr StateSlot() = default;
    State& operator*() const { return mCurrent ? *mCurrent : ProcessDefault(); }
    State* operator->() const { return &**this; }
    std::unique_ptr<ModuleState> InstallFresh() { return InstallFreshState(mCurrent); }

private:
    static State& ProcessDefault() {
        static State state;
        return state;
    }
    State* mCurrent = nullptr;
};

/// Layers above the engine keep process-wide slots (singletons, table caches, buses) that the
/// engine cannot name; they register here how to empty themselves, and the current context
/// runs that when it ends.
namespace context {

void AtEnd(std::function<void()> teardown);

/// Remembers which context a slot's teardown is registered with.
struct Mark {
    const void* context = nullptr;
};
/// As AtEnd, once per context for the slot `mark` stands for, however often it is asked: for
/// slots filled in many places (a cache on every insert, a queue on every push).
void AtEndOnce(Mark& mark, std::function<void()> teardown);
/// One pointer per context that the layers above keep their session of managers in: a context
/// starts with it empty, and the outer context's comes back when an inner one ends, as the
/// engine's own state does. Its owner frees what it points to through AtEnd.
void*& AboveSlot();
/// Runs the registered teardowns newest first, including any registered while they run.
void RunTeardowns();
/// The teardown list of the current context.
std::unique_ptr<ModuleState> NewTeardownState();

}  // namespace context

}  // namespace engine
