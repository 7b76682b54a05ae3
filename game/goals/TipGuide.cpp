/*
 * Offers a random guide tip from time to time while curShowCount is below maxShowCount.
 * LogicUpdate ticks the timer, which calls RandomGuide; that picks among the usable tips, uses
 * one, counts it and sends it as ShowTip.
 */
#include "game/goals/TipGuide.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/Send.h"
#include "game/data/RefTipGuide.h"

void TipGuide::Init() {
    infoList.clear();
    for (const auto& [index, row] : RefTipGuide::cacheMap) {
        auto tip = std::make_unique<TipGuideInfo>();
        tip->Init(this, TipType::Guide, row);
        infoList.push_back(std::move(tip));
    }
    mGuideCountDown = CountDown(
        randomTime, [this] { RandomGuide(); }, "TipGuide");
}

void TipGuide::LogicUpdate() {
    for (auto& tip : infoList) tip->LogicUpdate();
    if (curShowCount < maxShowCount) mGuideCountDown.Tick();
}

void TipGuide::RandomGuide() {
    std::vector<TipGuideInfo*> candidates;
    // Guide types up to and including Research are not offered by the timer.
    for (auto& tip : infoList)
        if (tip->canUse && tip->GuideType() > ::TipGuideType::Research)
            candidates.push_back(tip.get());
    engine::LogInfo("RandomGuide list {0}", candidates.size());
    // Nothing is counted when no tip is usable, so the limit does not hold the timer back.
    if (candidates.empty()) return;
    TipGuideInfo* guide = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    guide->Use();
    curShowCount += 1;
    Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo*>(guide)});
}
