#pragma once
// The time-ordered event scheduler. Code schedules an event to run some seconds of game time
// from now; the launcher calls Tick once at the start of every frame, which runs every due
// event, earliest first.
//
// Ownership: events are shared objects. The queue holds a reference while an event is queued,
// a caller may keep the one Schedule/ScheduleCall returns (to cancel it or read IsTriggered),
// and a type's pool holds the events kept for reuse (ShouldCache). An event nobody refers to
// any more is freed.
#include "engine/core/EngineState.h"
#include "framework/core/HeapQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vornex::Schedule {

class Simulation {
public:
    /// Event<> is the abstract event; Event<T> adds the per-type OnExecute hook.
    template <class T = void>
    class Event;
    class Call;
    /// F is the signature of the action, for example CallWithArgs<void(int, float)>.
    template <class F>
    class CallWithArgs;
    template <class T>
    class InstanceRegister;

    /// An event of type T, reused from T's pool when one is spare.
    template <class T>
    static std::shared_ptr<T> New();
    /// New<T> due `delay` seconds from now, queued.
    template <class T>
    static std::shared_ptr<T> Schedule(float delay);
    /// Queues the event again, due `delay` seconds from now, even if it is still queued.
    /// The event must have come from New/Schedule (or be owned by a shared_ptr); otherwise an
    /// error is logged and null returned.
    template <class T>
    static std::shared_ptr<T> Reschedule(T& event, float delay);
    /// A Call due `delay` seconds from now; the caller stores its Action and may Cancel it.
    static std::shared_ptr<Call> ScheduleCall(float delay);
    /// Runs every due event; returns the number still queued.
    static int Tick();
    /// Empties the queue; pools stay as they are.
    static void Clear();
    static int QueuedCount();

    template <class T>
    static T* GetModel();
    template <class T>
    static void SetModel(std::unique_ptr<T> instance);
    template <class T>
    static void DestroyModel();

private:
    using EventPtr = std::shared_ptr<Event<>>;
    using Pool = std::vector<EventPtr>;
    // Due time first; events due at the same time run in the order they were queued, so a
    // value announced twice in one frame reaches its listeners in that order.
    struct QueueOrder {
        int operator()(const EventPtr& a, const EventPtr& b) const;
    };
    static HeapQueue<EventPtr, QueueOrder>& Queue();
    static std::unordered_map<std::type_index, Pool>& Pools();
    static void Push(EventPtr event, float delay);
};

template <>
class Simulation::Event<void> : public std::enable_shared_from_this<Simulation::Event<void>> {
public:
    virtual ~Event() = default;

    /// Absolute due time in seconds of game time.
    float tick = 0;
    /// When set, the event goes back to its type's pool after it has run.
    bool ShouldCache = false;

    /// Orders by tick with the total order of floats (NaN first, then ascending).
    virtual int CompareTo(const Event& other) const;
    virtual void Execute() = 0;
    virtual bool Precondition() { return true; }
    virtual void ExecuteEvent() {
        if (Precondition()) Execute();
    }
    virtual void Cleanup() {}

private:
    friend class Simulation;
    uint64_t mQueueOrder = 0;
};

template <class T>
class Simulation::Event : public Simulation::Event<void> {
public:
    /// Called with the event after every execution of any event of type T.
    static inline std::function<void(T&)> OnExecute;

    void ExecuteEvent() override {
        if (!Precondition()) return;
        Execute();
        if (OnExecute) OnExecute(static_cast<T&>(*this));
    }
};

class Simulation::Call : public Simulation::Event<Simulation::Call> {
public:
    std::function<void()> Action;
    bool IsCanceled = false;
    bool IsTriggered = false;

    void Cancel() { IsCanceled = true; }
    bool Precondition() override { return !IsCanceled; }
    void Execute() override {
        if (Action) Action();
        IsTriggered = true;
    }
    void Cleanup() override {
        Action = nullptr;
        IsCanceled = false;
    }
};

template <class R, class... Args>
class Simulation::CallWithArgs<R(Args...)>
    : public Simulation::Event<Simulation::CallWithArgs<R(Args...)>> {
public:
    std::function<R(Args...)> Action;
    std::tuple<std::decay_t<Args>...> args;

    void Execute() override {
        if (Action) std::apply(Action, args);
    }
    void Cleanup() override {
        Action = nullptr;
        args = {};
    }
};

template <class T>
class Simulation::InstanceRegister {
public:
    /// The per-type slot, filled with a new T the first time the type is touched; a new
    /// engine context starts with a new T.
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> slot = std::make_unique<T>();
        static engine::context::Mark mark;
        engine::context::AtEndOnce(mark, [] { slot = std::make_unique<T>(); });
        return slot;
    }
};

template <class T>
std::shared_ptr<T> Simulation::New() {
    static_assert(std::is_base_of_v<Event<>, T>, "Simulation events derive from Event<T>");
    auto& pools = Pools();
    auto it = pools.find(typeid(T));
    if (it == pools.end()) {
        Pool pool;
        pool.reserve(4);
        pool.push_back(std::make_shared<T>());
        it = pools.emplace(typeid(T), std::move(pool)).first;
    }
    if (it->second.empty()) return std::make_shared<T>();
    EventPtr top = std::move(it->second.back());
    it->second.pop_back();
    return std::static_pointer_cast<T>(std::move(top));
}

template <class T>
std::shared_ptr<T> Simulation::Schedule(float delay) {
    std::shared_ptr<T> event = New<T>();
    Push(event, delay);
    return event;
}

template <class T>
std::shared_ptr<T> Simulation::Reschedule(T& event, float delay) {
    EventPtr owned = event.weak_from_this().lock();
    if (!owned) {
        engine::LogError("Reschedule of an event the scheduler does not own");
        return nullptr;
    }
    Push(owned, delay);
    return std::static_pointer_cast<T>(std::move(owned));
}

template <class T>
T* Simulation::GetModel() {
    return InstanceRegister<T>::instance().get();
}

template <class T>
void Simulation::SetModel(std::unique_ptr<T> instance) {
    InstanceRegister<T>::instance() = std::move(instance);
}

template <class T>
void Simulation::DestroyModel() {
    InstanceRegister<T>::instance().reset();
}

}  // namespace Vornex::Schedule
