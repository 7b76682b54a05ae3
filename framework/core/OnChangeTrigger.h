/*
 * Gives StateVal an event to observe, each raise of which recomputes it.
 */
#pragma once
#include "engine/core/Event.h"

class OnChangeTrigger {
public:
    virtual ~OnChangeTrigger() = default;
    virtual engine::Event<>& OnChangeAct() = 0;
};
