#pragma once
// The guide tips: every two minutes a random usable hint about a feature, at most two pending.
#include "framework/core/CountDown.h"
#include "game/goals/TipGuideInfo.h"
#include "game/goals/TipSource.h"

class TipGuide : public TipSource<TipGuideInfo> {
public:
    TipGuide() : TipSource(2) {}

    float randomTime = 120;
    CountDown mGuideCountDown;

    void Init();
    /// Advances the cooldowns of used guides, then the guide timer while below the limit.
    void LogicUpdate();

    /// Raises one usable guide of the types from Achievement on, picked at random.
    void RandomGuide();
};
