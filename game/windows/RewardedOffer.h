#pragma once
// The advert button of a reward window: the window's SuccessAD runs once the advert was watched,
// unless the window is gone by then.
#include "engine/scene/Object.h"
#include "game/world/RewardAd.h"

#include <string_view>

template <class Window>
bool ShowRewardADFor(Window* window, std::string_view placement) {
    engine::Ref<Window> self(window);
    return ShowRewardAD(placement,
                        [self] {
                            if (self) self->SuccessAD();
                        },
                        {});
}
