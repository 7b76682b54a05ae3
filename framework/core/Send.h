#pragma once
// The game's message bus: models announce what happened, views and the scene listen while
// they are alive. Views hold their registrations as Subscriptions (Subscribe) in a bag that their
// message tear-down empties; RegisterMsg/UnregisterMsg pair up by equal callbacks.
#include "framework/core/BaseSend.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType id, const BroadcastCallBack& callback);
    static void UnregisterMsg(SendType id, const BroadcastCallBack& callback);
    /// RegisterMsg with a handle that unregisters the callback when destroyed.
    [[nodiscard]] static engine::Subscription Subscribe(SendType id,
                                                        const BroadcastCallBack& callback);
    /// Delivers the payload to every listener of the id before returning.
    static void SendMsg(SendType id, const MsgPayload& payload = {});
};
