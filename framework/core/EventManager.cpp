#include "framework/core/EventManager.h"

#include "engine/core/EngineState.h"

namespace Vornex::Mgrs {

std::unordered_map<std::type_index, std::vector<EventManager::Listener>>&
EventManager::Listeners() {
    static std::unordered_map<std::type_index, std::vector<Listener>> listeners;
    // Listeners belong to the engine context they subscribed in.
    static engine::context::Mark mark;
    engine::context::AtEndOnce(mark, [] { listeners.clear(); });
    return listeners;
}

void EventManager::Broadcast(const GameEvent& event) {
    auto found = Listeners().find(typeid(event));
    if (found == Listeners().end()) return;
    // The combined handler is fixed when the broadcast starts.
    const std::vector<Listener> listeners = found->second;
    for (const auto& l : listeners) l.wrapper(event);
}

void EventManager::Clear() {
    Listeners().clear();
}

}  // namespace Vornex::Mgrs
