#pragma once
// A news item: a headline with a short text, shown at most once per run.
#include "game/data/RefTipNews.h"
#include "game/goals/TipInfo.h"

#include <memory>

class TipNews;

class TipNewsInfo : public TipInfo {
public:
    TipNews* tipNews = nullptr;
    std::shared_ptr<RefTipNews> refTipNews;

    void Init(TipNews* source, TipType type, std::shared_ptr<RefTipNews> row);

    void Use() override { canUse = false; }
    /// Frees the source's place; the item itself stays used until the next launch.
    void Recycle() override;
    std::string GetIconStr() const override;
};
