/*
 * Raises a random feature hint each time its countdown runs out. LogicUpdate updates the tips
 * before it checks the limit, so their cooldowns go on even while the guide timer stands still.
 */
#include "game/goals/TipGuide.h"

#include "engine/core/Log.h"
#include "game/data/RefTipGuide.h"

void TipGuide::Init() {
    FillFromTable<TipGuideInfo, RefTipGuide>(this, TipType::Guide);
    mGuideCountDown = CountDown(
        randomTime, [this] { RandomGuide(); }, "TipGuide");
}

void TipGuide::LogicUpdate() {
    UpdateTips();
    if (curShowCount < maxShowCount) mGuideCountDown.Tick();
}

void TipGuide::RandomGuide() {
    // UsableTips also drops guides whose canUse is false, so one still cooling down is not drawn.
    std::vector<TipGuideInfo*> candidates = UsableTips(
        [](const TipGuideInfo& guide) { return guide.GuideType() > ::TipGuideType::Research; });
    engine::LogInfo("RandomGuide list {0}", candidates.size());
    RaiseOneOf(candidates);
}
