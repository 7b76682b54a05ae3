#pragma once
// What the three tip sources share: one tip per row of their table, the count of tips pending
// under a limit, and raising a tip, which sends it on the bus for the main display to show.
#include "engine/core/Random.h"
#include "framework/core/Send.h"
#include "game/goals/TipInfo.h"

#include <memory>
#include <vector>

template <class Tip>
class TipSource {
public:
    explicit TipSource(int limit) : maxShowCount(limit) {}

    std::vector<std::unique_ptr<Tip>> infoList;
    int curShowCount = 0;
    int maxShowCount;

    void Clear() {}
    void ChangeShowCount(int count) { curShowCount += count; }

protected:
    /// Replaces infoList with one Info per row of Row's table, in table order.
    template <class Info, class Row, class Source>
    void FillFromTable(Source* source, TipType type) {
        infoList.clear();
        for (const auto& [index, row] : Row::cacheMap) {
            auto tip = std::make_unique<Info>();
            tip->Init(source, type, row);
            infoList.push_back(std::move(tip));
        }
    }
    void UpdateTips() {
        for (auto& tip : infoList) tip->LogicUpdate();
    }
    /// The usable tips that also pass the filter, in infoList order.
    template <class Filter>
    std::vector<Tip*> UsableTips(Filter accept) const {
        std::vector<Tip*> usable;
        for (const auto& tip : infoList)
            if (tip->canUse && accept(*tip)) usable.push_back(tip.get());
        return usable;
    }
    /// Uses and raises one of the candidates, drawn at random; nothing when there are none.
    void RaiseOneOf(const std::vector<Tip*>& candidates) {
        if (candidates.empty()) return;
        Tip* tip = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        tip->Use();
        curShowCount += 1;
        Raise(tip);
    }
    static void Raise(TipInfo* tip) { Send::SendMsg(SendType::ShowTip, {tip}); }
};
