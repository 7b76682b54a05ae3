#pragma once
// A synchronous publish/subscribe bus keyed by an id type. Delivery runs on the sender's stack,
// in registration order, over a copy of the id's listeners: a listener that registers or
// unregisters while a message is delivered changes only later deliveries. A listener bound to a
// scene object that has been destroyed since is skipped, never called.
#include "engine/core/Subscription.h"
#include "framework/core/Delegate.h"
#include "framework/core/SendType.h"
#include "framework/core/Singleton.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

/// A bus listener: two are equal when they call the same member function on the same receiver.
using BroadcastCallBack = Delegate<void(const MsgPayload&)>;

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    BaseSend() : mHandles(std::make_shared<Handles>(*this)) {}
    BaseSend(const BaseSend&) = delete;
    BaseSend& operator=(const BaseSend&) = delete;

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

    /// Registers as BaseRegisterMsg does; the handle unregisters an equal callback when it is
    /// destroyed. Two handles for equal callbacks share the one registration.
    [[nodiscard]] engine::Subscription BaseSubscribe(T id, const BroadcastCallBack& callback) {
        BaseRegisterMsg(id, callback);
        engine::ListenerId handle = ++mHandles->next;
        mHandles->live.emplace(handle, std::make_pair(id, callback));
        return engine::Subscription(mHandles, handle);
    }

    void BaseSendMsg(T id, const MsgPayload& payload) {
        auto it = broadcastTable.find(id);
        if (it == broadcastTable.end()) return;
        const std::vector<BroadcastCallBack> listeners = it->second;
        for (const auto& callback : listeners)
            if (callback.ReceiverAlive()) callback(payload);
    }

    /// Number of listeners of the id.
    size_t ListenerCount(T id) const {
        auto it = broadcastTable.find(id);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

protected:
    std::map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
    // The handles' link to the bus; it dies with the bus, after which handles do nothing.
    struct Handles final : engine::SubscriptionSource {
        explicit Handles(BaseSend& b) : bus(b) {}
        void Unsubscribe(engine::ListenerId handle) override {
            auto it = live.find(handle);
            if (it == live.end()) return;
            auto [id, callback] = std::move(it->second);
            live.erase(it);
            bus.BaseUnregisterMsg(id, callback);
        }
        BaseSend& bus;
        engine::ListenerId next = 0;
        std::map<engine::ListenerId, std::pair<T, BroadcastCallBack>> live;
    };
    std::shared_ptr<Handles> mHandles;
};
