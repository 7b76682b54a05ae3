#include "framework/core/Send.h"

#include "engine/core/Log.h"

namespace {

// Whether the debug manager's IsDebugLog flag equals 1. The debug manager wires its flag in
// here; while no debug manager exists the flag reads as off.
bool IsDebugLogOn() {
    return false;
}

}  // namespace

void Send::RegisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(id, callback);
}

void Send::UnregisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(id, callback);
}

void Send::SendMsg(SendType id, const MsgPayload& payload) {
    if (IsDebugLogOn()) engine::LogInfo("SendMsg {0}", ToString(id));
    Instance().BaseSendMsg(id, payload);
}
