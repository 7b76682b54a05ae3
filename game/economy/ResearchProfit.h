#pragma once
// The one door through which the economy asks for research bonuses.
#include "game/data/TableEnums.h"

/// The research total of one profit type for a factory (0 = the entries of every factory).
/// Without any research bought every type adds nothing, which is what this returns until the
/// research catalogue exists.
float ResearchProfit(ProfitType type, int facID);
