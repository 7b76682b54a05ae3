#pragma once
// The news: every three minutes one headline not shown yet in this run, but only while no gift
// or guide is pending; at most one news item pending.
#include "framework/core/CountDown.h"
#include "game/goals/TipNewsInfo.h"
#include "game/goals/TipSource.h"

class TipNews : public TipSource<TipInfo> {
public:
    TipNews() : TipSource(1) {}

    float spawnTime = 180;
    CountDown mNewsCD;

    void Init();
    /// The news timer keeps its progress while it waits for the other tips to clear.
    void LogicUpdate();

    /// Raises one news item that was not shown yet, picked at random.
    void RandomTip();
};
