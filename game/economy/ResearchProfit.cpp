#include "game/economy/ResearchProfit.h"

float ResearchProfit(ProfitType /*type*/, int /*facID*/) {
    // wired by: research — return UpgradeMgr::Instance().GetProfit(type, facID);
    return 0.0f;
}
