/*
 * Each static call is forwarded to the object Instance() returns, where the registrations are
 * kept. SendMsg also writes a log line first when the debug flag is on.
 */
#include "framework/core/Send.h"

#include "engine/core/Log.h"
#include "framework/core/DebugMgr.h"

namespace {

// Whether the debug manager's IsDebugLog flag equals 1; off while no debug manager exists.
bool IsDebugLogOn() {
    Vornex::Core::DebugMgr* debug = Vornex::Core::DebugMgr::Instance();
    return debug && Vornex::Core::DebugMgr::IsOn(debug->IsDebugLog);
}

}  // namespace

void Send::RegisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(id, callback);
}

void Send::UnregisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(id, callback);
}

engine::Subscription Send::Subscribe(SendType id, const BroadcastCallBack& callback) {
    return Instance().BaseSubscribe(id, callback);
}

void Send::SendMsg(SendType id, const MsgPayload& payload) {
    // Logged before delivery, so messages that listeners send in response appear after the one
    // that caused them.
    if (IsDebugLogOn()) engine::LogInfo("SendMsg {0}", ToString(id));
    Instance().BaseSendMsg(id, payload);
}
