#include "game/goals/TipMgr.h"

void TipMgr::Init() {
    // A second start in one process (a rebuilt scene) begins as a new launch would.
    tipGift = std::make_unique<TipGift>();
    tipGuide = std::make_unique<TipGuide>();
    tipNews = std::make_unique<TipNews>();
    tipGift->Init();
    tipGuide->Init();
    tipNews->Init();
    inited = true;
}

void TipMgr::LogicUpdate() {
    if (!inited) return;
    tipGift->LogicUpdate();
    tipGuide->LogicUpdate();
    tipNews->LogicUpdate();
}

bool TipMgr::CanShowNews() const {
    return tipGift->curShowCount == 0 && tipGuide->curShowCount == 0;
}
