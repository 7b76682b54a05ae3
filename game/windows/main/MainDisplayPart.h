#pragma once
// A part of the main display: the top bar, the two bottom bars and the side columns. MainWindow
// makes each once (InitCtrl), has it listen while the display is open (InitMsg fills its
// subscriptions, ClearMsg ends them) and ticks its refresh timer every frame.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/CountDown.h"

class MainDisplayPart : public engine::Component {
public:
    CountDown mCountDown;

    virtual void InitCtrl() {}
    virtual void InitMsg() {}
    virtual void ClearMsg() { mSubscriptions.Clear(); }
    void Tick() { mCountDown.Tick(); }
    /// The previous/next world buttons of a bar. They show only when the move is possible; a
    /// stale tap between two refreshes is dropped.
    static void NextFactor(bool isNext);

protected:
    // Filled by InitMsg, emptied by ClearMsg.
    engine::SubscriptionBag mSubscriptions;
};
