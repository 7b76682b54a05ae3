#include "framework/core/Simulation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

#include <cmath>
#include <exception>

namespace Vornex::Schedule {

int Simulation::Event<void>::CompareTo(const Event& other) const {
    float a = tick, b = other.tick;
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // At least one is NaN: NaN sorts before every number and equals itself.
    bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    if (aNaN) return bNaN ? 0 : -1;
    return 1;
}

int Simulation::QueueOrder::operator()(const EventPtr& a, const EventPtr& b) const {
    if (int byTime = a->CompareTo(*b)) return byTime;
    return a->mQueueOrder < b->mQueueOrder ? -1 : (a->mQueueOrder > b->mQueueOrder ? 1 : 0);
}

HeapQueue<Simulation::EventPtr, Simulation::QueueOrder>& Simulation::Queue() {
    static HeapQueue<EventPtr, QueueOrder> eventQueue;
    // Queued and pooled events belong to the engine context they were made in.
    static engine::context::Mark mark;
    engine::context::AtEndOnce(mark, [] {
        eventQueue.Clear();
        Pools().clear();
    });
    return eventQueue;
}

std::unordered_map<std::type_index, Simulation::Pool>& Simulation::Pools() {
    static std::unordered_map<std::type_index, Pool> eventPools;
    static engine::context::Mark mark;
    engine::context::AtEndOnce(mark, [] { eventPools.clear(); });
    return eventPools;
}

void Simulation::Push(EventPtr event, float delay) {
    static uint64_t nextQueueOrder = 0;
    event->tick = engine::Time::time() + delay;
    event->mQueueOrder = ++nextQueueOrder;
    Queue().Push(std::move(event));
}

std::shared_ptr<Simulation::Call> Simulation::ScheduleCall(float delay) {
    std::shared_ptr<Call> call = New<Call>();
    call->IsTriggered = false;
    Push(call, delay);
    return call;
}

int Simulation::Tick() {
    auto& queue = Queue();
    const float now = engine::Time::time();
    try {
        while (!queue.IsEmpty() && now >= queue.Peek()->tick) {
            EventPtr event = queue.Pop();
            const float scheduledFor = event->tick;
            event->ExecuteEvent();
            // An event that queued itself again while running is still in use: not cleaned up
            // and not pooled.
            if (event->tick > scheduledFor) continue;
            event->Cleanup();
            if (!event->ShouldCache) continue;
            const auto& pooled = *event;  // typeid of a plain reference: no call inside it
            auto pool = Pools().find(typeid(pooled));
            if (pool == Pools().end()) {
                engine::LogError("No Pool for: {0}", engine::TypeName(typeid(pooled)));
                continue;
            }
            pool->second.push_back(std::move(event));
        }
    } catch (const std::exception& e) {
        // A failing action ends this tick; the events not run yet stay queued.
        engine::LogError("Scheduled event failed: {0}", e.what());
    } catch (...) {
        engine::LogError("Scheduled event failed");
    }
    return queue.Count();
}

void Simulation::Clear() {
    Queue().Clear();
}

int Simulation::QueuedCount() {
    return Queue().Count();
}

}  // namespace Vornex::Schedule
