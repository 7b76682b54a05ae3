#pragma once
// Tells the player with a toast when progress stops reaching the save file (a full disk, a
// failing or read-only storage). The store then keeps the session in memory and tries the file
// again later; without the toast a player could lose a session without knowing it. A file locked
// by another program is said once ("Storage busy"): the store retries every frame.
#include "engine/core/Subscription.h"

class SaveStatusTip {
public:
    /// Shows the toast now if saving is failing, again whenever saving starts failing later,
    /// and each time the player comes back to a game that still cannot save. Call once windows
    /// can open.
    static void Start();
    static void Stop();

private:
    static void ShowIfNotSaving();
    static inline engine::SubscriptionBag sSubscriptions;
    static inline bool sBusyShown = false;
};
