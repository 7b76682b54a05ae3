#pragma once
// A guide tip: a one-line hint about a feature. Raising it uses it; it may come again its row's
// Time seconds after it was raised, whether or not its window was closed by then.
#include "framework/core/CountDown.h"
#include "game/data/RefTipGuide.h"
#include "game/goals/TipInfo.h"

#include <memory>

class TipGuide;

class TipGuideInfo : public TipInfo {
public:
    TipGuide* tipGuide = nullptr;
    std::shared_ptr<RefTipGuide> refTipGuide;
    CountDown mCanUseCD;

    void Init(TipGuide* source, TipType type, std::shared_ptr<RefTipGuide> row);
    ::TipGuideType GuideType() const;
    /// Only the guides from Achievement on are ever raised.
    bool CheckCanUse() const { return GuideType() > ::TipGuideType::Research; }

    void Use() override;
    void Recycle() override;
    void LogicUpdate() override;
    std::string GetIconStr() const override;
};
