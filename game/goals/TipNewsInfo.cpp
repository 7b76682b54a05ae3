/*
 * Ties a news row to its source; Recycle lowers the source's count but leaves canUse false, so the
 * headline never returns.
 */
#include "game/goals/TipNewsInfo.h"

#include "game/data/ResConfig.h"
#include "game/goals/TipNews.h"

void TipNewsInfo::Init(TipNews* source, TipType type, std::shared_ptr<RefTipNews> row) {
    TipInfo::Init(type);
    tipNews = source;
    refTipNews = std::move(row);
}

void TipNewsInfo::Recycle() {
    if (tipNews) tipNews->ChangeShowCount(-1);
}

std::string TipNewsInfo::GetIconStr() const {
    return ResConfig::DefaultOrBuiltIn().Sprite_News;
}
