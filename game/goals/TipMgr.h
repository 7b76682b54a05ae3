#pragma once
// The three tip sources and their per-frame update. Nothing of the tips is saved: every launch
// starts with fresh sources.
#include "framework/core/Singleton.h"
#include "game/goals/TipGift.h"
#include "game/goals/TipGuide.h"
#include "game/goals/TipNews.h"

#include <memory>

class TipMgr : public Singleton<TipMgr> {
public:
    std::unique_ptr<TipGift> tipGift = std::make_unique<TipGift>();
    std::unique_ptr<TipGuide> tipGuide = std::make_unique<TipGuide>();
    std::unique_ptr<TipNews> tipNews = std::make_unique<TipNews>();
    bool inited = false;

    /// After the tables: one tip per row of the three tip tables, timers from zero.
    void Init();
    /// Gifts, guides, then news; nothing before Init.
    void LogicUpdate();
    void Clear() { inited = false; }
    /// News waits while any gift or guide is pending.
    bool CanShowNews() const;
};
