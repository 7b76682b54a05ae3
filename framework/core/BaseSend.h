#pragma once
// A synchronous publish/subscribe bus keyed by an id type. Delivery runs on the sender's stack,
// in registration order, over a copy of the id's listeners: a listener that registers or
// unregisters while a message is delivered changes only later deliveries.
#include "framework/core/Delegate.h"
#include "framework/core/SendType.h"
#include "framework/core/Singleton.h"

#include <algorithm>
#include <map>
#include <vector>

/// A bus listener: two are equal when they call the same member function on the same receiver.
using BroadcastCallBack = Delegate<void(const MsgPayload&)>;

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    /// Adds the callback to the id's listeners unless an equal one is already there.
    void BaseRegisterMsg(T id, const BroadcastCallBack& callback) {
        auto& list = broadcastTable[id];
        if (std::find(list.begin(), list.end(), callback) != list.end()) return;
        list.push_back(callback);
    }

    /// Removes the first equal callback; an unknown one is ignored.
    void BaseUnregisterMsg(T id, const BroadcastCallBack& callback) {
        auto it = broadcastTable.find(id);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), callback);
        if (found != list.end()) list.erase(found);
    }

    void BaseSendMsg(T id, const MsgPayload& payload) {
        auto it = broadcastTable.find(id);
        if (it == broadcastTable.end()) return;
        const std::vector<BroadcastCallBack> listeners = it->second;
        for (const auto& callback : listeners) callback(payload);
    }

    /// Number of listeners of the id.
    size_t ListenerCount(T id) const {
        auto it = broadcastTable.find(id);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

protected:
    std::map<T, std::vector<BroadcastCallBack>> broadcastTable;
};
