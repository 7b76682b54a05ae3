#pragma once
// Anything that announces its changes through a parameterless event: keyed properties and the
// observable values that recompute when one of them changes.
#include "engine/core/Event.h"

class OnChangeTrigger {
public:
    virtual ~OnChangeTrigger() = default;
    virtual engine::Event<>& OnChangeAct() = 0;
};
