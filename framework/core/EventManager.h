#pragma once
// A type-keyed event manager: listeners subscribe to an event class and receive every event
// broadcast with exactly that runtime type.
#include "framework/core/Delegate.h"

#include <any>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vornex::Mgrs {

class GameEvent {
public:
    virtual ~GameEvent() = default;
};

class EventManager {
public:
    template <class T>
    using Handler = Delegate<void(const T&)>;

    /// Subscribes the handler to events of type T; a handler already subscribed stays once.
    template <class T>
    static void AddListener(const Handler<T>& handler) {
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        auto& list = Listeners()[typeid(T)];
        for (const auto& l : list)
            if (const auto* h = std::any_cast<Handler<T>>(&l.handler); h && *h == handler) return;
        list.push_back(
            {handler, [handler](const GameEvent& e) { handler(static_cast<const T&>(e)); }});
    }

    template <class T>
    static void RemoveListener(const Handler<T>& handler) {
        auto found = Listeners().find(typeid(T));
        if (found == Listeners().end()) return;
        auto& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (const auto* h = std::any_cast<Handler<T>>(&it->handler); h && *h == handler) {
                list.erase(it);
                break;
            }
        if (list.empty()) Listeners().erase(found);
    }

    /// Calls the listeners of the event's runtime type, in subscription order.
    static void Broadcast(const GameEvent& event);
    static void Clear();

private:
    struct Listener {
        std::any handler;
        std::function<void(const GameEvent&)> wrapper;
    };
    static std::unordered_map<std::type_index, std::vector<Listener>>& Listeners();
};

}  // namespace Vornex::Mgrs
