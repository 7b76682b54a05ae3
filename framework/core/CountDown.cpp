/*
 * Advances the timer, zeroing its time before the action runs.
 */
#include "framework/core/CountDown.h"

#include "engine/core/Time.h"

void CountDown::Tick() {
    _mCurTime += engine::Time::deltaTime();
    if (mTargetTime > _mCurTime) return;
    _mCurTime = 0;
    if (mAction) mAction();
}
