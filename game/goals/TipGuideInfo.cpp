/*
 * Keeps a used guide out of the draw until its cooldown ends; Recycle frees only the source's
 * place and leaves that cooldown running.
 */
#include "game/goals/TipGuideInfo.h"

#include "game/data/ResConfig.h"
#include "game/goals/TipGuide.h"

void TipGuideInfo::Init(TipGuide* source, TipType type, std::shared_ptr<RefTipGuide> row) {
    TipInfo::Init(type);
    tipGuide = source;
    refTipGuide = std::move(row);
    canUse = true;
    // The callback holds this, so the tip must keep its address; TipGuide owns its tips through
    // unique_ptr.
    mCanUseCD = CountDown(refTipGuide ? refTipGuide->Time : 0, [this] { canUse = true; });
}

::TipGuideType TipGuideInfo::GuideType() const {
    return refTipGuide ? refTipGuide->TipGuideType : ::TipGuideType::Upgrade;
}

void TipGuideInfo::Use() {
    canUse = false;
    mCanUseCD.Reset();
}

void TipGuideInfo::Recycle() {
    if (tipGuide) tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::LogicUpdate() {
    if (!canUse) mCanUseCD.Tick();
}

std::string TipGuideInfo::GetIconStr() const {
    return ResConfig::DefaultOrBuiltIn().Sprite_Guide;
}
