/*
 * Raises a random unseen headline when its countdown runs out, and asks TipMgr each update whether
 * gifts and guides leave room for news.
 */
#include "game/goals/TipNews.h"

#include "game/data/RefTipNews.h"
#include "game/goals/TipMgr.h"

void TipNews::Init() {
    FillFromTable<TipNewsInfo, RefTipNews>(this, TipType::News);
    mNewsCD = CountDown(spawnTime, [this] { RandomTip(); });
}

void TipNews::LogicUpdate() {
    UpdateTips();
    if (TipMgr::Instance().CanShowNews() && curShowCount < maxShowCount) mNewsCD.Tick();
}

void TipNews::RandomTip() {
    // The filter accepts everything because UsableTips already skips used items.
    RaiseOneOf(UsableTips([](const TipInfo&) { return true; }));
}
