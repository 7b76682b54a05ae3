/*
 * Builds one tip per news row and raises a random unused one whenever the timer fires. TipMgr
 * decides whether the timer may run, and RandomTip and Recycle move curShowCount up and down.
 */
#include "game/goals/TipNews.h"

#include "engine/core/Random.h"
#include "framework/core/Send.h"
#include "game/data/RefTipNews.h"
#include "game/goals/TipMgr.h"

void TipNews::Init() {
    infoList.clear();
    for (const auto& [index, row] : RefTipNews::cacheMap) {
        auto tip = std::make_unique<TipNewsInfo>();
        tip->Init(this, TipType::News, row);
        infoList.push_back(std::move(tip));
    }
    mNewsCD = CountDown(spawnTime, [this] { RandomTip(); });
}

void TipNews::LogicUpdate() {
    for (auto& tip : infoList) tip->LogicUpdate();
    if (TipMgr::Instance().CanShowNews() && curShowCount < maxShowCount) mNewsCD.Tick();
}

void TipNews::RandomTip() {
    std::vector<TipInfo*> candidates;
    for (auto& tip : infoList)
        if (tip->canUse) candidates.push_back(tip.get());
    // Once every headline has been used nothing is raised, and the count stays as it was.
    if (candidates.empty()) return;
    TipInfo* news = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    news->Use();
    curShowCount += 1;
    Send::SendMsg(SendType::ShowTip, {news});
}
