#pragma once
// The windows and toasts the economy's events call for: the new-floor greeting, the offline
// window, the refusal and time-warp toasts, the loading window's close; the question the touch
// zoom asks of the interface; and the way the factory view opens its collect-all offer. One lives
// for each game with an interface; it listens from before the managers start until it goes.
#include "engine/core/Subscription.h"

class EconomyPrompts {
public:
    EconomyPrompts();
    ~EconomyPrompts();
    EconomyPrompts(const EconomyPrompts&) = delete;
    EconomyPrompts& operator=(const EconomyPrompts&) = delete;

private:
    engine::SubscriptionBag mListeners;
};
