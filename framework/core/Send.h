#pragma once
// The game's message bus: models announce what happened, views and the scene listen while
// they are alive.
#include "framework/core/BaseSend.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType id, const BroadcastCallBack& callback);
    static void UnregisterMsg(SendType id, const BroadcastCallBack& callback);
    /// Delivers the payload to every listener of the id before returning.
    static void SendMsg(SendType id, const MsgPayload& payload = {});
};
