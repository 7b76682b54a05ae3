/*
 * Asks FactoryMgr again whether the chosen direction is open, then hands it the move.
 */
#include "game/windows/main/MainDisplayPart.h"

#include "game/economy/FactoryMgr.h"

void MainDisplayPart::NextFactor(bool isNext) {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (isNext ? !factories.IsShowNext() : !factories.IsShowPre()) return;
    factories.NextFactor(isNext);
}
